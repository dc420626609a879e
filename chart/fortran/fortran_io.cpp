#include "chart/fortran/fortran_io.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace chart::fortran {
namespace {

// Significant digits of the general form, and the blanks that follow its fixed-point form
// in place of an exponent ("E+nn").
constexpr int kSignificantDigits = 4;
constexpr int kExponentColumns = 4;
// Digits after the first that hold the exact decimal value of any 32-bit real (the longest,
// near the smallest subnormal, has 112 significant digits).
constexpr int kExactFloatDigits = 120;

// A value as decimal digits: magnitude 0.d1d2d3... x 10^point; no digits for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  // The digit at 0-based position k from the first, '0' beyond those held.
  char Digit(int k) const {
    return k >= 0 && k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0';
  }
};

// The exact decimal value of a 32-bit real, through std::to_chars, which, unlike printf,
// ignores the locale's decimal comma.
Decimal ExactDecimal(float value) {
  char buffer[kExactFloatDigits + 16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                 std::chars_format::scientific, kExactFloatDigits).ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  // The exponent ends where to_chars stopped: it writes no terminator.
  const char* exponentStart = text.data() + e + 1;
  if (*exponentStart == '+') ++exponentStart;
  int exponent = 0;
  std::from_chars(exponentStart, end, exponent);
  Decimal decimal{value < 0, std::string(1, text[0]) + std::string(text.substr(2, e - 2)), exponent + 1};
  if (value == 0) decimal.digits.clear();
  return decimal;
}

// `decimal` rounded to its first `count` digits, an exact half away from zero, as Fortran
// runtimes round; a carry out of the first digit moves the point (9.9996 -> 0.1000 x 10^2).
Decimal Rounded(Decimal decimal, int count) {
  const bool up = decimal.Digit(count) >= '5' && count >= 0 && !decimal.digits.empty();
  decimal.digits.resize(static_cast<std::size_t>(std::max(count, 0)), '0');
  if (!up) return decimal;
  int k = count - 1;
  for (; k >= 0 && decimal.digits[static_cast<std::size_t>(k)] == '9'; --k)
    decimal.digits[static_cast<std::size_t>(k)] = '0';
  if (k >= 0) {
    ++decimal.digits[static_cast<std::size_t>(k)];
  } else {
    decimal.digits.insert(decimal.digits.begin(), '1');
    decimal.digits.pop_back();
    ++decimal.point;
  }
  if (count == 0) decimal.digits = "1";
  return decimal;
}

// Fixed point with `decimals` decimals, "0" before the point below 1; with no decimals the
// point stays ("1234.").
std::string FixedPoint(float value, int decimals) {
  const Decimal exact = ExactDecimal(value);
  const Decimal decimal = Rounded(exact, exact.point + decimals);
  std::string text = decimal.negative ? "-" : "";
  if (decimal.point <= 0) text += '0';
  for (int k = 0; k < decimal.point; ++k) text += decimal.Digit(k);
  text += '.';
  for (int k = decimal.point; k < decimal.point + decimals; ++k) text += decimal.Digit(k);
  return text;
}

// 0.ddddE+nn: four mantissa digits below the point, the exponent with its sign and two digits.
std::string ExponentForm(const Decimal& significant) {
  const int magnitude = std::abs(significant.point);
  std::string text = significant.negative ? "-0." : "0.";
  text += significant.digits;
  text += significant.point < 0 ? "E-" : "E+";
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

// `text` right-justified in `width` columns, or `width` asterisks when it is longer.
std::string RightJustified(const std::string& text, int width) {
  const auto columns = static_cast<std::size_t>(width);
  if (text.size() > columns) return std::string(columns, '*');
  return std::string(columns - text.size(), ' ') + text;
}

std::string Asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first item of a reply: leading blanks skipped, up to a blank, a comma or the end.
std::string_view FirstItem(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find_first_of(" ,"));
}

// Moves `at` past a run of digits; returns how many there were.
std::size_t SkipDigits(std::string_view item, std::size_t& at) {
  const std::size_t start = at;
  while (at < item.size() && IsDigit(item[at])) ++at;
  return at - start;
}

// Moves `at` past a plus or minus sign, if there is one.
void SkipSign(std::string_view item, std::size_t& at) {
  if (at < item.size() && (item[at] == '+' || item[at] == '-')) ++at;
}

// Whether `item` is an integer constant: [sign] digits.
bool IsIntegerConstant(std::string_view item) {
  std::size_t at = 0;
  SkipSign(item, at);
  return SkipDigits(item, at) > 0 && at == item.size();
}

// Whether `item` is a real constant: [sign] digits [. [digits]] or [sign] . digits, then
// optionally E or D with an optional sign and digits.
bool IsRealConstant(std::string_view item) {
  std::size_t at = 0;
  SkipSign(item, at);
  std::size_t mantissaDigits = SkipDigits(item, at);
  if (at < item.size() && item[at] == '.') {
    ++at;
    mantissaDigits += SkipDigits(item, at);
  }
  if (mantissaDigits == 0) return false;
  if (at < item.size() && std::string_view("EeDd").find(item[at]) != std::string_view::npos) {
    ++at;
    SkipSign(item, at);
    if (SkipDigits(item, at) == 0) return false;
  }
  return at == item.size();
}

// The number of a checked constant through std::from_chars (no leading plus, exponent
// letter E); nothing when it lies outside the range of T.
template <typename T>
std::optional<T> ConstantValue(std::string_view item) {
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  std::string text(item);
  for (char& c : text)
    if (c == 'D' || c == 'd') c = 'e';
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

std::string IntegerField(int value, int width) { return RightJustified(std::to_string(value), width); }

std::string FixedField(float value, int width, int decimals) {
  if (!std::isfinite(value)) return Asterisks(width);
  return RightJustified(FixedPoint(value, decimals), width);
}

std::string GeneralField(float value, int width) {
  if (!std::isfinite(value)) return Asterisks(width);
  const std::string trailingBlanks(kExponentColumns, ' ');
  const int fixedWidth = width - kExponentColumns;
  if (value == 0) return RightJustified(FixedPoint(0, kSignificantDigits - 1), fixedWidth) + trailingBlanks;
  const Decimal significant = Rounded(ExactDecimal(value), kSignificantDigits);
  // Rounded magnitude 0.1 to below 10000 (point 0 to 4): one decimal fewer per power of ten.
  if (significant.point >= 0 && significant.point <= kSignificantDigits) {
    const int decimals = kSignificantDigits - significant.point;
    return RightJustified(FixedPoint(value, decimals), fixedWidth) + trailingBlanks;
  }
  return RightJustified(ExponentForm(significant), width);
}

bool IsBlankRecord(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::optional<std::int16_t> ListInteger(std::string_view line) {
  const std::string_view item = FirstItem(line);
  if (!IsIntegerConstant(item)) return std::nullopt;
  return ConstantValue<std::int16_t>(item);
}

std::optional<float> ListReal(std::string_view line) {
  const std::string_view item = FirstItem(line);
  if (!IsRealConstant(item)) return std::nullopt;
  return ConstantValue<float>(item);
}

}  // namespace chart::fortran
