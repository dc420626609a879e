#pragma once
// Text compared without regard to the case of its letters, as DOS matched file names,
// commands and switches: only the ASCII letters have a case; every other byte (the PC's
// accented letters too) stands for itself.
#include <cstddef>
#include <string>
#include <string_view>

namespace charset {

// c in lower case when it is an ASCII capital, else c.
constexpr char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a and b are the same text but for the case of their letters.
constexpr bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  return true;
}

// The text with its letters in lower case: the key under which every spelling of a name
// meets.
inline std::string LowerLetters(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerLetter(c);
  return lower;
}

}  // namespace charset
