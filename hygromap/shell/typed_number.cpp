/*
 * Turns typed text into a float by reading the longest number at its start and ignoring what
 * follows, so that text without a number gives 0 and a huge one gives the largest float of its
 * sign.
 */
#include "hygromap/shell/typed_number.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>

namespace hygromap {
namespace {

bool isDigit(std::string_view text, std::size_t i) {
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (isDigit(text, i)) ++i;
  return i;
}

double leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t mantissa = i;
  i = skipDigits(text, i);
  bool anyDigit = i > mantissa;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = i + 1;
    i = skipDigits(text, fraction);
    anyDigit = anyDigit || i > fraction;
  }
  if (!anyDigit) return 0.0;
  std::string number(text.substr(start, i - start));
  // D marks an exponent as E does, but strtod does not know it, so the copy gets an E: "1.5D2x"
  // becomes "1.5E2", 150. Without a digit after the mark, as in "5E+", the exponent is left out
  // and 5 remains.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (isDigit(text, e)) {
      const std::size_t end = skipDigits(text, e);
      number += 'E';
      number += text.substr(i + 1, end - i - 1);
    }
  }
  return std::strtod(number.c_str(), nullptr);  // beyond double's range: plus or minus infinity
}

}  // namespace

float leadingValue(std::string_view text) {
  const double value = leadingNumber(text);
  // Clamped while still a double, because converting a value beyond float's range is undefined;
  // infinities end here too.
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

}  // namespace hygromap
