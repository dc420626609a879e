#include "platform/number_text.hpp"

#include <cstdio>

namespace platform {

std::string BasicNumberText(float value) {
  // Single precision holds seven significant decimal digits.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(value));
  std::string text = digits;
  if (text.starts_with("0.")) {
    text.erase(0, 1);
  } else if (text.starts_with("-0.")) {
    text.erase(1, 1);
  }
  if (!text.starts_with("-")) text.insert(0, " ");
  return text + " ";
}

}  // namespace platform
