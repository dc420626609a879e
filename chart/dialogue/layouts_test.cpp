/*
 * Pins the dialogue's line layouts character by character, blanks included, by comparing whole
 * lines and then slicing single fields out of them. Column numbers in the comments count from 1,
 * while substr offsets count from 0.
 */
#include "chart/dialogue/layouts.hpp"

#include <gtest/gtest.h>

namespace chart::dialogue {
namespace {

// Fixtures written column by column from the record-file layouts.

TEST(Layouts, ListLineNumberInTwoColumnsThenThePaddedName) {
  EXPECT_EQ(ListLine(1), "     1  DRY BULB DEG.F       ");
  EXPECT_EQ(ListLine(7), "     7  ENTALPY. BTU/#BD.AIR ");
  EXPECT_EQ(ListLine(10), "    10  RELATIVE HUMIDITY    ");
}

TEST(Layouts, HeadingIsFourLinesWithTheGivenPairIn74Columns) {
  const auto lines = HeadingLines(1, 70.0f, 2, 60.0f);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], " FOR DRY BULB DEG.F        =  70.0000 AND WET BULB DEG.F        =  60.0000");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  const std::string& given = lines[1];
  // 1 blank + 4 + 21 + 2 + 9 + 5 + 21 + 2 + 9 = 74; the size is asserted first because the fixed
  // offsets below depend on it.
  ASSERT_EQ(given.size(), 74u);
  EXPECT_EQ(given.substr(1, 4), "FOR ");                    // columns 2 to 5
  EXPECT_EQ(given.substr(5, 21), "DRY BULB DEG.F       ");   // columns 6 to 26
  EXPECT_EQ(given.substr(28, 9), "  70.0000");               // columns 29 to 37
  EXPECT_EQ(given.substr(42, 21), "WET BULB DEG.F       ");  // columns 43 to 63
  EXPECT_EQ(given.substr(65, 9), "  60.0000");               // columns 66 to 74
}

TEST(Layouts, HeadingShowsAsterisksForAValueTooWide) {
  // 123456.0000 needs 11 columns and the field has 9, so asterisks fill it and the text after it
  // keeps its place.
  EXPECT_EQ(HeadingLines(7, 123456.0f, 10, 0.5f)[1],
            " FOR ENTALPY. BTU/#BD.AIR  =********* AND RELATIVE HUMIDITY     =   0.5000");
}

TEST(Layouts, ValueLineIs47ColumnsWithTheGeneralForm) {
  // A value below 0.1 takes the exponent form, with four significant digits.
  EXPECT_EQ(ValueLine(8, 0.008713f), "   8   HUMIDITY #H2O/#BD.AIR  =      0.8713E-02");
  const std::string pressure = ValueLine(11, 14.696f);
  // Four significant digits round 14.696 to 14.70; the four blanks after it stand where an
  // exponent would go.
  EXPECT_EQ(pressure, "  11   PATM. PSIA             =       14.70    ");
  ASSERT_EQ(pressure.size(), 47u);
  EXPECT_EQ(pressure.substr(2, 2), "11");   // columns 3 and 4
  EXPECT_EQ(pressure[30], '=');             // column 31
  EXPECT_EQ(pressure.substr(38, 5), "14.70");  // fixed point ends in column 43
}

}  // namespace
}  // namespace chart::dialogue
