#pragma once
// The lines of the text calculation dialogue in record-file form: each begins with the
// blank that the console uses up as line control.
#include <array>
#include <string>
#include <string_view>

namespace chart::dialogue {

// Columns of a variable name in every layout: the name followed by blanks.
inline constexpr std::size_t kNameColumns = 21;

// The name of property 1 to 11 of the property record, padded to kNameColumns.
std::string VariableName(int i);

// L1, a line of the list of input variables (screen only):
// "    " + i in 2 columns + "  " + name.
std::string ListLine(int i);

// L2, the heading of one calculation, four lines: an empty line, the line naming the two
// given variables and their values (9 columns, 4 decimals), two empty lines.
std::array<std::string, 4> HeadingLines(int N1, float valueN1, int N2, float valueN2);

// L3, the line of one property: "  " + i in 2 columns + "   " + name + "  =" + the value
// in the 16-column general form.
std::string ValueLine(int i, float value);

}  // namespace chart::dialogue
