#include "hygro/cli/number_text.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>

namespace hygro::cli {
namespace {

// Every text reads back to the very float it was written from, in as few digits as that takes.
TEST(ShortestText, ReadsBackToTheSameFloat) {
  for (const float value : {65.0f, 0.1f, 0.0131459f, 14.696f, 1e-7f, -40.0f, FLT_MAX, 3.0e-45f}) {
    const std::string text = ShortestText(value);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
  }
  EXPECT_EQ(ShortestText(65.0f), "65");
  EXPECT_EQ(ShortestText(0.1f), "0.1");
}

TEST(ParseNumber, WholeTextsOnly) {
  EXPECT_EQ(ParseNumber("75"), 75.0f);
  EXPECT_EQ(ParseNumber(" +0.5 "), 0.5f);
  EXPECT_EQ(ParseNumber("-1e2"), -100.0f);
  EXPECT_EQ(ParseNumber("1e60"), 1e60) << "read as typed: the engine refuses what it cannot hold";
  for (const char* bad : {"", " ", "75F", "1,5", "abc", "nan", "inf", "--1", "+-10", "++1", "+ 1", "0x10"})
    EXPECT_EQ(ParseNumber(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace hygro::cli
