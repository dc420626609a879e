#include "charset/letter_case.hpp"

#include <gtest/gtest.h>

namespace charset {
namespace {

// Only the ASCII letters have a case: '@' and '`', '[' and '{' differ by the case bit yet
// are no letters, and the PC's accented capitals (0x90 is E acute, 0x82 e acute) stay
// themselves, as DOS compared names.
TEST(LetterCase, OnlyAsciiLettersMeetTheirOtherCase) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"HYGROMAP.RPT", "hygromap.rpt", true}, {"Patm", "PATM", true},  {"copy", "COPY", true},
      {"@", "`", false},                      {"[", "{", false},       {"\x90", "\x82", false},
      {"del", "dele", false},                 {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(SameLetters(c.a, c.b), c.same) << c.a << " " << c.b;
  EXPECT_EQ(LowerLetters("HYGtmp.1 @[\x90"), "hygtmp.1 @[\x90");
}

}  // namespace
}  // namespace charset
