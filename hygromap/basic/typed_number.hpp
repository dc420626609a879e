#pragma once
// Numbers typed at the calculator's prompts, read as BASIC's VAL reads them.
#include <optional>
#include <string_view>

namespace hygromap::basic {

// The longest leading decimal number of the text after leading blanks (optional
// sign, digits, a decimal point, an exponent with E or D), 0 when there is none;
// nullopt for a number beyond the 32-bit range, which no value can hold.
std::optional<float> LeadingValue(std::string_view text);

// A typed number as a value holds it: the nearest 32-bit float, nullopt beyond the 32-bit
// range (magnitudes above 3.4028235E+38), which no value can hold.
std::optional<float> StoredValue(double typed);

}  // namespace hygromap::basic
