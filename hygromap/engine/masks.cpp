#include "hygromap/engine/masks.hpp"
namespace hygromap::engine {
std::string FormatMask(std::string_view, std::initializer_list<MaskValue>) { return {}; }
std::string FormatNumber(std::string_view, double) { return {}; }
std::string PropertyLineLayout(Property, std::string_view, float, std::string_view) { return {}; }
std::string PropertyLine(const PropertyVector&, Property, UnitSystem) { return {}; }
}
