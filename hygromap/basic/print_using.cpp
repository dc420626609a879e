#include "hygromap/basic/print_using.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace hygromap::basic {
namespace {

// A numeric field: its width in the mask and the decimals it shows.
struct NumericField {
  std::size_t width;
  int decimals;
  bool point;
};

// The numeric field starting at position i of the mask: '#'s, optionally a point and
// more '#'s (".###" counts too); nullopt when mask[i] does not start one.
std::optional<NumericField> NumericFieldAt(std::string_view mask, std::size_t i) {
  std::size_t end = i;
  while (end < mask.size() && mask[end] == '#') ++end;
  const bool point = end < mask.size() && mask[end] == '.' && (end > i || (end + 1 < mask.size() && mask[end + 1] == '#'));
  if (!point) {
    if (end == i) return std::nullopt;
    return NumericField{end - i, 0, false};
  }
  std::size_t decimalsEnd = end + 1;
  while (decimalsEnd < mask.size() && mask[decimalsEnd] == '#') ++decimalsEnd;
  return NumericField{decimalsEnd - i, static_cast<int>(decimalsEnd - end - 1), true};
}

// The width of the text field "\  \" starting at position i, or 0 when there is none.
std::size_t TextFieldAt(std::string_view mask, std::size_t i) {
  if (mask[i] != '\\') return 0;
  std::size_t end = i + 1;
  while (end < mask.size() && mask[end] == ' ') ++end;
  if (end >= mask.size() || mask[end] != '\\') return 0;
  return end - i + 1;
}

// Single-precision values carry seven significant decimal digits; a value is shown from
// those digits, so that 0.010915 typed in shows as 0.01092 although the nearest float
// lies just below it.
constexpr int kSignificantDigits = 7;

// Adds one to a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The digits of |value| x 10^decimals, from its seven significant digits rounded half
// away from zero.
std::string ScaledDigits(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, std::fabs(value));
  std::string digits = std::string(1, text[0]) + std::string(text + 2, kSignificantDigits - 1);
  const int exponent = std::atoi(text + kSignificantDigits + 2);
  const int power = exponent - (kSignificantDigits - 1) + decimals;
  if (power >= 0) return digits + std::string(static_cast<std::size_t>(power), '0');
  const int dropped = -power;
  if (dropped > kSignificantDigits) return "0";
  const auto kept = static_cast<std::size_t>(kSignificantDigits - dropped);
  const bool roundUp = digits[kept] >= '5';
  digits.resize(kept);
  if (digits.empty()) digits = "0";
  if (roundUp) IncrementDigits(digits);
  return digits;
}

// The value with the given decimals, "-" before a negative value; the 0 before the point
// is left out where the field has no room for it, as ".25" in ".##".
std::string FixedText(double value, const NumericField& field) {
  if (!std::isfinite(value)) {
    char text[16];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
  }
  std::string digits = ScaledDigits(value, field.decimals);
  const auto decimals = static_cast<std::size_t>(field.decimals);
  if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string text = value < 0.0 ? "-" : "";
  const std::size_t integerDigits = digits.size() - decimals;
  text += digits.substr(0, integerDigits);
  if (field.decimals > 0 || field.point) text += "." + digits.substr(integerDigits);
  const bool bareZero = integerDigits == 1 && digits[0] == '0' && field.point;
  if (bareZero && text.size() > field.width) text.erase(text.size() - decimals - 2, 1);
  return text;
}

std::string NumberInField(const NumericField& field, double value) {
  const std::string text = FixedText(value, field);
  if (text.size() > field.width) return "%" + text;
  return std::string(field.width - text.size(), ' ') + text;
}

std::string TextInField(std::size_t width, std::string_view text) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

}  // namespace

std::string FormatMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  std::string out;
  const MaskValue* next = values.begin();
  std::size_t i = 0;
  while (i < mask.size()) {
    const std::optional<NumericField> number = NumericFieldAt(mask, i);
    const std::size_t textWidth = number ? 0 : TextFieldAt(mask, i);
    if (!number && textWidth == 0) {
      out += mask[i++];
      continue;
    }
    if (next == values.end()) break;
    if (number) {
      const double* value = std::get_if<double>(next);
      out += value ? NumberInField(*number, *value) : std::string(number->width, ' ');
      i += number->width;
    } else {
      const std::string_view* text = std::get_if<std::string_view>(next);
      out += text ? TextInField(textWidth, *text) : std::string(textWidth, ' ');
      i += textWidth;
    }
    ++next;
  }
  return out;
}

std::string FormatNumber(std::string_view mask, double value) { return FormatMask(mask, {value}); }

}  // namespace hygromap::basic
