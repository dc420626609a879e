#include "hygromap/basic/typed_number.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace hygromap::basic {
namespace {

bool IsDigit(std::string_view text, std::size_t i) {
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (IsDigit(text, i)) ++i;
  return i;
}

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t mantissa = i;
  i = SkipDigits(text, i);
  bool anyDigit = i > mantissa;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = i + 1;
    i = SkipDigits(text, fraction);
    anyDigit = anyDigit || i > fraction;
  }
  if (!anyDigit) return 0.0;
  std::string number(text.substr(start, i - start));
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (IsDigit(text, e)) {
      const std::size_t end = SkipDigits(text, e);
      number += 'E';
      number += text.substr(i + 1, end - i - 1);
    }
  }
  return std::strtod(number.c_str(), nullptr);  // beyond double's range: plus or minus infinity
}

}  // namespace

std::optional<float> LeadingValue(std::string_view text) { return StoredValue(LeadingNumber(text)); }

std::optional<float> StoredValue(double typed) {
  if (!(std::fabs(typed) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(typed);
}

}  // namespace hygromap::basic
