#include "hygromap/basic/print_using.hpp"

#include <gtest/gtest.h>

namespace hygromap::basic {
namespace {

TEST(FormatNumber, RightAlignedAndRoundedToTheDecimalsShown) {
  struct Case {
    const char* mask;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"######.###", 32.0, "    32.000"},
      {"######.###", 0.5, "     0.500"},
      {"######.###", -24.4841, "   -24.484"},
      {"######.###", 1075.8965, "  1075.897"},    // a half rounds up
      {"######.###", 1075.8965f, "  1075.896"},   // the float lies below: 1075.896484
      {"####.#####", 0.010915f, "   0.01092"},    // the float just below 0.010915 shows as typed
      {"######.###", 0.0625, "     0.063"},       // an exact half rounds away from zero
      {"######.###", -0.0625, "    -0.063"},
      {"######.###", 123456.7, "123456.700"},     // exactly fills the field
      {"######.###", 999999.96, "%1000000.000"},  // rounding makes it too wide
      {"######.###", 12345678.0, "%12345680.000"}, // seven significant digits
      {"####.#####", 0.0037784, "   0.00378"},
      {"####.#####", 0.010915, "   0.01092"},
      {"####.###", 14.696, "  14.696"},
      {"####.###", 101.35173, " 101.352"},
      {"#####.###", -17.778, "  -17.778"},
      {"#####.#####", 0.022220, "    0.02222"},
      {"###", 7.5, "  8"},
      {".##", 0.25, ".25"},                       // no room for the 0
      {"##.##", 0.25, " 0.25"},
      {"#.##", -0.5, "-.50"},
      {"####.###", 0.0004, "   0.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatMask, TextFieldsAndLiteralsAroundNumbers) {
  EXPECT_EQ(FormatMask("####.###    \\     \\", {14.696, "psi"}), "  14.696    psi    ");
  EXPECT_EQ(FormatMask("####.###    \\     \\", {101.352, "kPa"}), " 101.352    kPa    ");
  EXPECT_EQ(FormatMask("\\  \\|", {"longer"}), "long|");  // cut to the field's width
  EXPECT_EQ(FormatMask("Range Error : should between #####.### and #####.### ", {0.0, 100.0}),
            "Range Error : should between     0.000 and   100.000 ");
  EXPECT_EQ(FormatMask("Press any key to continue..", {}), "Press any key to continue..");
  EXPECT_EQ(FormatMask("a ##.# b ##.# c", {1.25}), "a  1.3 b ");  // stops at a field without a value
  EXPECT_EQ(FormatMask("[##]", {"x"}), "[  ]");                   // a text for a number field
}

}  // namespace
}  // namespace hygromap::basic
