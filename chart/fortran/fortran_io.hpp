#pragma once
// Number fields and typed replies as the chart program's Fortran runtime wrote and read
// them: integer fields (Iw), fixed-point fields (Fw.d), the general form with four
// significant digits (Gw.4), and list-directed reading of one integer or real from a
// typed line. Fields round the exact value of the 32-bit real, an exact half away from zero.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chart::fortran {

// Iw: `value` right-justified in `width` columns; `width` asterisks when it does not fit.
std::string IntegerField(int value, int width);

// Fw.d: `value` in fixed point with `decimals` decimals (a 0 before the point below 1),
// right-justified in `width` columns; `width` asterisks when it does not fit (or is not a
// finite number).
std::string FixedField(float value, int width, int decimals);

// Gw.4: `value` with four significant digits in `width` columns (at least 11). A magnitude
// that rounds to 0.1 up to below 10000 is written in fixed point with exactly four
// significant digits, right-justified in the first width - 4 columns and followed by four
// blanks (1234 is written "1234." with its point); any other value in exponent form
// 0.ddddE+nn right-justified in `width` columns. An exact zero is written as the Fortran 90
// G edit writes it: fixed point with three decimals, "0.000", followed by four blanks.
std::string GeneralField(float value, int width);

// A typed line with no item on it (empty or all blanks): list-directed input skips such a
// line and goes on reading the next one.
bool IsBlankRecord(std::string_view line);

// The first item of a list-directed reply read as a 16-bit integer: leading blanks are
// skipped, the item ends at a blank, a comma or the end of the line, the rest of the line
// is ignored. Nothing when the item is no integer (a point, letters, an empty item before a
// comma) or lies outside -32768 to 32767, or when the line holds no item.
std::optional<std::int16_t> ListInteger(std::string_view line);

// The first item of a list-directed reply read as a 32-bit real: an optional sign, digits
// with or without a decimal point, an optional exponent (E or D, either case, optional
// sign). Nothing when the item is no number or lies outside the range of a 32-bit real.
std::optional<float> ListReal(std::string_view line);

}  // namespace chart::fortran
