#include "hygromap/shell/typed_number.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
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

}  // namespace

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
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (isDigit(text, e)) {
      const std::size_t end = skipDigits(text, e);
      number += 'E';
      number += text.substr(i + 1, end - i - 1);
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;  // a number too large for the machine reads as none
}

}  // namespace hygromap
