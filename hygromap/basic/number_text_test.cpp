#include "hygromap/basic/number_text.hpp"

#include <gtest/gtest.h>

namespace hygromap::basic {
namespace {

TEST(NumberText, SignPlaceDigitsAndATrailingBlank) {
  struct Case { float value; const char* text; };
  for (const Case c : {Case{0, " 0 "}, Case{5, " 5 "}, Case{30, " 30 "}, Case{-2, "-2 "}, Case{0.5f, " .5 "},
                       Case{-0.25f, "-.25 "}, Case{12.625f, " 12.625 "}, Case{1e7f, " 1E+07 "}})
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace hygromap::basic
