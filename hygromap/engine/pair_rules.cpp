#include "hygromap/engine/pair_rules.hpp"
namespace hygromap::engine {
PairOutcome ClassifyPair(Property, Property) { return PairOutcome::Solve; }
std::optional<RowMessage> PairMessage(Property, Property, const PropertyVector&) { return {}; }
RowMessage NoSolutionMessage() { return {}; }
std::optional<RangeBounds> DryBulbRangeBounds(const PropertyVector&, Property, float, UnitSystem) { return {}; }
bool OutsideRange(const RangeBounds&, float) { return false; }
RowMessage RangeErrorMessage(Property, const RangeBounds&) { return {}; }
}
