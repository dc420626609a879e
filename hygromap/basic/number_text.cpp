#include "hygromap/basic/number_text.hpp"

#include <cstdio>
#include <string_view>

namespace hygromap::basic {

std::string NumberText(float value) {
  // Single precision holds seven significant decimal digits.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(value));
  std::string_view magnitude = digits;
  const bool negative = magnitude.starts_with('-');
  if (negative) magnitude.remove_prefix(1);
  if (magnitude.starts_with("0.")) magnitude.remove_prefix(1);
  return (negative ? "-" : " ") + std::string(magnitude) + " ";
}

}  // namespace hygromap::basic
