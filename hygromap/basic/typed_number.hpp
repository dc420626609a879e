#pragma once
// Numbers typed at the calculator's prompts, read as BASIC's VAL reads them.
#include <string_view>

namespace hygromap::basic {

// The longest leading decimal number of the text after leading blanks (optional
// sign, digits, a decimal point, an exponent with E or D), 0 when there is none.
// A number beyond the 32-bit range becomes the largest value of its sign.
float LeadingValue(std::string_view text);

}  // namespace hygromap::basic
