/*
 * Checks when a variable counts as set and which words it accepts. Both tests work on one real
 * variable of the process and unset it at their end, so that neither leaves a value for the other.
 */
#include "platform/internal/environment.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kVariable = "HYG_ENVIRONMENT_TEST";

TEST(EnvironmentValue, AnEmptyValueCountsAsUnset) {
  unsetenv(kVariable);
  EXPECT_EQ(EnvironmentValue(kVariable), std::nullopt);
  setenv(kVariable, "", 1);
  EXPECT_EQ(EnvironmentValue(kVariable), std::nullopt);
  // A single blank is a value; only the empty text counts as unset.
  setenv(kVariable, " ", 1);
  EXPECT_EQ(EnvironmentValue(kVariable), " ");
  setenv(kVariable, "0", 1);
  EXPECT_EQ(EnvironmentValue(kVariable), "0");
  unsetenv(kVariable);
}

// The words a variable takes, in any letter case; anything else named once on the
// error stream with what it takes, and taken away.
TEST(ChosenWord, TakesItsWordsInAnyCaseAndNamesThemForAnyOtherValue) {
  struct Case {
    const char* value;  // nullptr: unset
    std::optional<std::string> chosen;
    const char* told;
  };
  const Case cases[] = {
      {nullptr, std::nullopt, ""},
      {"sixel", "sixel", ""},
      {"SIXEL", "sixel", ""},
      {"Kitty", "kitty", ""},
      {"foo", std::nullopt, "hygromap: HYG_ENVIRONMENT_TEST=foo is none of braille, sixel, kitty; chosen as if unset\n"},
      {"sixels", std::nullopt, "hygromap: HYG_ENVIRONMENT_TEST=sixels is none of braille, sixel, kitty; chosen as if unset\n"},
  };
  for (const Case& c : cases) {
    if (c.value) {
      setenv(kVariable, c.value, 1);
    } else {
      unsetenv(kVariable);
    }
    // The zeroed buffer reads as "" when nothing is written, which is what the accepted words and
    // the unset variable must leave. The stream is closed before the comparison so that all its
    // output has reached the buffer.
    char buffer[256] = {};
    std::FILE* err = fmemopen(buffer, sizeof buffer, "w");
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(ChosenWord(kVariable, {"braille", "sixel", "kitty"}, "hygromap", err), c.chosen) << c.value;
    std::fclose(err);
    EXPECT_STREQ(buffer, c.told) << c.value;
    if (!c.chosen) {
      // This also holds for the case that began unset; for the refused words it shows that the
      // variable was removed.
      EXPECT_EQ(EnvironmentValue(kVariable), std::nullopt) << "the programs started after say it again";
    }
  }
  unsetenv(kVariable);
}

}  // namespace
}  // namespace platform
