#pragma once
// Numbers and texts laid out as BASIC's PRINT USING lays them out: a run of '#' with an
// optional point is a right-aligned numeric field rounded to the decimals shown (a value
// too wide is printed in full after "%"), a backslash, blanks and a backslash form a text
// field of that width (left-aligned, cut to fit), and every other character stands for
// itself.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace hygromap::basic {

// One value for a field of a mask: a number for '#' fields, a text for '\ \' fields.
using MaskValue = std::variant<double, std::string_view>;

// Fills the mask's fields in order with values. The output stops at the first field
// left without a value; a value of the wrong kind for its field fills it with blanks.
std::string FormatMask(std::string_view mask, std::initializer_list<MaskValue> values);

// One numeric field, e.g. FormatNumber("####.###", 14.696) == "  14.696".
std::string FormatNumber(std::string_view mask, double value);

}  // namespace hygromap::basic
