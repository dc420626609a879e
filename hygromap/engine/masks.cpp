#include "hygromap/engine/masks.hpp"

#include <cmath>
#include <cstdio>
#include <cstdint>

namespace hygromap::engine {
namespace {

// A numeric field: its width in the mask and the decimals it shows.
struct NumericField {
  std::size_t width;
  int decimals;
};

// The numeric field starting at position i of the mask: '#'s, optionally a point and
// more '#'s (".###" counts too); nullopt when mask[i] does not start one.
std::optional<NumericField> NumericFieldAt(std::string_view mask, std::size_t i) {
  std::size_t end = i;
  while (end < mask.size() && mask[end] == '#') ++end;
  const bool point = end < mask.size() && mask[end] == '.' && (end > i || (end + 1 < mask.size() && mask[end + 1] == '#'));
  if (!point) {
    if (end == i) return std::nullopt;
    return NumericField{end - i, 0};
  }
  std::size_t decimalsEnd = end + 1;
  while (decimalsEnd < mask.size() && mask[decimalsEnd] == '#') ++decimalsEnd;
  return NumericField{decimalsEnd - i, static_cast<int>(decimalsEnd - end - 1)};
}

// The width of the text field "\  \" starting at position i, or 0 when there is none.
std::size_t TextFieldAt(std::string_view mask, std::size_t i) {
  if (mask[i] != '\\') return 0;
  std::size_t end = i + 1;
  while (end < mask.size() && mask[end] == ' ') ++end;
  if (end >= mask.size() || mask[end] != '\\') return 0;
  return end - i + 1;
}

// The value with the given decimals, rounded half away from zero, "-" for a negative value.
std::string FixedText(double value, int decimals) {
  constexpr double kExactIntegerLimit = 9e15;  // doubles hold every integer below 2^53
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::floor(std::fabs(value) * scale + 0.5);
  char text[512];  // room for every double in fixed point
  if (!(scaled < kExactIntegerLimit)) {
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }
  const auto units = static_cast<std::uint64_t>(scaled);
  const auto divisor = static_cast<std::uint64_t>(scale);
  const char* sign = value < 0.0 ? "-" : "";
  if (decimals == 0) {
    std::snprintf(text, sizeof text, "%s%llu", sign, static_cast<unsigned long long>(units));
  } else {
    std::snprintf(text, sizeof text, "%s%llu.%0*llu", sign, static_cast<unsigned long long>(units / divisor), decimals,
                  static_cast<unsigned long long>(units % divisor));
  }
  return text;
}

std::string NumberInField(const NumericField& field, double value) {
  const std::string text = FixedText(value, field.decimals);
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

std::string PropertyLineLayout(Property p, std::string_view label, float value, std::string_view unit) {
  return FormatMask(p == Property::HR ? kHumidityRatioLineMask : kPropertyLineMask, {label, double(value), unit});
}

std::string PropertyLine(const PropertyVector& v, Property p, UnitSystem unit) {
  return PropertyLineLayout(p, Label(p), v[p], UnitText(unit, p));
}

}  // namespace hygromap::engine
