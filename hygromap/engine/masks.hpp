#pragma once
// Number and text layouts written as masks: a run of '#' with an optional point is a
// right-aligned numeric field rounded to the decimals shown (a value too wide is printed
// in full after "%"), a backslash, blanks and a backslash form a text field of that
// width (left-aligned, cut to fit), and every other character stands for itself.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "hygromap/engine/property_state.hpp"

namespace hygromap::engine {

// One value for a field of a mask: a number for '#' fields, a text for '\ \' fields.
using MaskValue = std::variant<double, std::string_view>;

// Fills the mask's fields in order with values. The output stops at the first field
// left without a value; a value of the wrong kind for its field fills it with blanks.
std::string FormatMask(std::string_view mask, std::initializer_list<MaskValue> values);

// One numeric field, e.g. FormatNumber("####.###", 14.696) == "  14.696".
std::string FormatNumber(std::string_view mask, double value);

// Value masks of the property line: three decimals, five for HR.
inline constexpr std::string_view kValueMask = "######.###";
inline constexpr std::string_view kHumidityRatioMask = "####.#####";
// The property line: 6 blanks, label in 25 characters, " =    ", the value in 10, four
// blanks, the unit in 21 (72 characters).
inline constexpr std::string_view kPropertyLineMask =
    "      \\                       \\ =    ######.###    \\                   \\";
inline constexpr std::string_view kHumidityRatioLineMask =
    "      \\                       \\ =    ####.#####    \\                   \\";
// The panel's pressure line: value in 8 with 3 decimals, four blanks, a 7-character text.
inline constexpr std::string_view kPressureMask = "####.###    \\     \\";

// PropertyLineLayout: one property line from label, value and unit text.
std::string PropertyLineLayout(Property p, std::string_view label, float value, std::string_view unit);
// The line of property p of v in the given unit system: L(p), V(p), U(unit + p).
std::string PropertyLine(const PropertyVector& v, Property p, UnitSystem unit);

}  // namespace hygromap::engine
