#include "chart/graph/commands.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "chart/graph/calculation.hpp"
#include "chart/graph/chart_test_support.hpp"

namespace chart::graph {
namespace {

namespace prop = engine::prop;

class CommandsTest : public ChartTest {
 protected:
  std::vector<std::uint8_t> Picture() { return pc.display().pixels(); }
  // Dots changed on the chart, left of the legend and the command box (column 65 on).
  int ChangedDots(const std::vector<std::uint8_t>& before) {
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += i % 640 < 520 && before[i] != pc.display().pixels()[i];
    return changed;
  }
  // The lines of CHARTOUT.LIS once closed.
  std::vector<std::string> RecordFileLines() {
    EXPECT_TRUE(CHARTOUT.Close());
    std::istringstream text(test_support::ReadAll("CHARTOUT.LIS"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
      EXPECT_EQ(line.back(), '\r');
      lines.push_back(line.substr(0, line.size() - 1));
    }
    return lines;
  }
};

TEST_F(CommandsTest, WriteBeforeAnyValuesWritesNothing) {
  Type("Ww");
  Run();
  EXPECT_EQ(beeps(), 0);
  EXPECT_TRUE(RecordFileLines().empty());
}

TEST_F(CommandsTest, CalculateThenWriteTwice) {
  Type("cWW");
  Run();
  EXPECT_EQ(Cells(66, 23, 11), "  145.9    ");  // 300 / 2.056 degrees F at the start
  EXPECT_EQ(Cells(66, 13, 11), " 0.2787E-01");  // (50 - 16) / 1220
  const std::vector<std::string> lines = RecordFileLines();
  ASSERT_EQ(lines.size(), 20u);  // twice: heading, eight values, a line of 13 blanks
  EXPECT_EQ(lines[0], " VALUES @ CURSOR LOCATION  :    ");
  EXPECT_EQ(lines[1], "       1)DRY BULB T.F   =        145.9144");
  EXPECT_EQ(lines[6], "       6)ABS.HUMIDITY   =          0.0279");
  EXPECT_EQ(lines[9], std::string(13, ' '));
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)].size(), 41u) << k;
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(lines[k + 10], lines[k]) << k;
}

TEST_F(CommandsTest, DefineErasePoints) {
  Run();
  const std::vector<std::uint8_t> chart = Picture();
  Type("P3");
  Run();
  EXPECT_EQ(ChangedDots(chart), 29);  // marker III under the cross
  EXPECT_EQ(session.Point(3).IDEF, 1);
  EXPECT_EQ(session.Point(3).IPX, 300);
  EXPECT_EQ(session.Point(3).PTS[prop::TDB - 1], record.V(prop::TDB));
  EXPECT_EQ(Cells(66, 23, 11), "  145.9    ");
  EXPECT_EQ(beeps(), 0);

  Type("p3");
  Run();
  EXPECT_EQ(beeps(), 1);  // already defined
  EXPECT_EQ(ChangedDots(chart), 29);

  Press(platform::scan::kRight);
  Type("E3");
  Run();
  EXPECT_EQ(session.Point(3).IDEF, 0);
  XORCUR(screen, session.CURS.CX, session.CURS.CY);
  XORCUR(screen, 300, 50);
  EXPECT_EQ(ChangedDots(chart), 0);  // the marker gone from where it was drawn
  XORCUR(screen, 300, 50);
  XORCUR(screen, session.CURS.CX, session.CURS.CY);

  Type("D3");
  Run();
  EXPECT_EQ(beeps(), 2);  // no longer defined
}

TEST_F(CommandsTest, RefusedPointNumbers) {
  Run();
  const std::vector<std::uint8_t> chart = Picture();
  for (const char* refused : {"E2", "E6", "P0", "P6", "Px", "D1"}) {
    const int before = beeps();
    Type(refused);
    Run();
    EXPECT_EQ(beeps(), before + 1) << refused;
    EXPECT_EQ(ChangedDots(chart), 0) << refused;
    EXPECT_EQ(Cells(65, 7, 15), " C: CALCULATE  ") << refused;  // the menu again
  }
}

TEST_F(CommandsTest, DifferenceOfTwoPoints) {
  Type("P1");
  Press(platform::scan::kRight);
  Press(platform::scan::kRight);
  Type("P2D12W");
  Run();
  EXPECT_EQ(beeps(), 0);
  EXPECT_NEAR(record.V(prop::TDB), -16 / 2.056, 1e-5);  // 300 minus 316 dots, degrees F
  EXPECT_EQ(Cells(66, 23, 11), " -7.782    ");
  EXPECT_EQ(Cells(66, 13, 11), "  0.000    ");  // the same row: no difference of humidity ratio
  const std::vector<std::string> lines = RecordFileLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "  DIFFERENCE :  POINTS     1- 2 ");
  EXPECT_EQ(lines[1], "       1)DRY BULB T.F   =         -7.7821");
}

TEST_F(CommandsTest, DifferenceShowsItsDigits) {
  Type("P1P2D1");
  RunUntilKeysRunOut();
  EXPECT_EQ(Box(7, 1), (std::vector<std::string>{"GIVE FIRST PT. ", "  NUMBER : ?   ", "  1            ",
                                                  "GIVE SEC. PT.  ", "  NUMBER : ?   ", std::string(15, ' '),
                                                  std::string(15, ' ')}));
}

// At 75 F and relative humidity 0.5 the humidity ratio is close to 0.0093 (psychrometric
// tables): row 16 + 11.3 rounds down to 27; 75 F is column 154.2, rounded down to 154.
TEST_F(CommandsTest, GoToTwoValues) {
  Type("G1 75\n8.5\n");
  Run();
  EXPECT_EQ(session.CURS.CX, 154);
  EXPECT_EQ(session.CURS.CY, 27);
  EXPECT_EQ(beeps(), 0);
  EXPECT_EQ(Cells(66, 23, 11), "  75.00    ");
  EXPECT_EQ(Cells(66, 9, 11), " 0.5000    ");
  EXPECT_EQ(Cells(65, 7, 15), " C: CALCULATE  ");
  EXPECT_EQ(session.TWBLIN, 0.0f);
}

TEST_F(CommandsTest, GoToPrompts) {
  Type("G1");
  RunUntilKeysRunOut();
  EXPECT_EQ(Box(7, 2), (std::vector<std::string>{"SELECT FIRST   ", "VARIABLE NO.   ", "(0 TO RESTART) ",
                                                  "1              ", " ENTER :       ", "1)DRY BULB T.F "}));
  EXPECT_EQ(pc.display().cursorRow(), 24);  // text line 1
  EXPECT_EQ(pc.display().cursorCol(), 68);  // column 67
}

TEST_F(CommandsTest, GoToRefusesValuesOffTheChart) {
  Type("G1300\n");
  RunUntilKeysRunOut();
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(Cells(67, 1, 11), std::string(11, ' '));  // cleared for the next try
}

TEST_F(CommandsTest, GoToReadsAgainWhereTheReplyIsNoNumber) {
  Type("G1abc\n");
  RunUntilKeysRunOut();
  EXPECT_EQ(Cells(67, 1, 3), "abc");  // stays until typed over
  EXPECT_EQ(pc.display().cursorCol(), 68);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(CommandsTest, GoToAbandonedWithZero) {
  Run();
  const std::vector<std::uint8_t> before = Picture();
  Type("G0");
  Run();
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(Cells(65, 7, 15), " C: CALCULATE  ");
  EXPECT_EQ(ChangedDots(before), 0);
}

// W writes what the legend shows, although a PgUp step and an abandoned G have worked on
// the property record since.
TEST_F(CommandsTest, WriteKeepsToTheValuesShown) {
  Type("C");
  Press(platform::scan::kPgUp);
  Type("G0W");
  Run();
  EXPECT_EQ(Cells(66, 23, 11), "  145.9    ");
  const std::vector<std::string> lines = RecordFileLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], " VALUES @ CURSOR LOCATION  :    ");
  EXPECT_EQ(lines[1], "       1)DRY BULB T.F   =        145.9144");
}

// The same variable twice gives the driver too little to work on: nothing is calculated,
// and enthalpy, volume and relative humidity, left at 0.0 below their ranges, beep.
TEST_F(CommandsTest, GoToWithTooLittleGiven) {
  Type("G175\n180\n");
  Run();
  EXPECT_EQ(beeps(), 3);
  EXPECT_EQ(session.CURS.CX, 164);  // 80 F
  EXPECT_EQ(session.CURS.CY, 16);   // no humidity ratio
  EXPECT_EQ(Cells(66, 23, 11), "  80.00    ");
  EXPECT_EQ(Cells(66, 21, 12), std::string(12, ' '));
}

TEST_F(CommandsTest, OtherKeysBeepAndChangeNothing) {
  Run();
  const std::vector<std::uint8_t> before = Picture();
  Type("X5 ");
  Press(platform::scan::kHome);
  Run();
  EXPECT_EQ(beeps(), 4);
  EXPECT_EQ(ChangedDots(before), 0);
  EXPECT_EQ(Cells(65, 7, 15), " C: CALCULATE  ");
}

TEST(Legend, ShowsKnownValuesInTheGeneralForm) {
  platform::Display display;
  platform::ScriptedKeys keys;
  platform::Keyboard keyboard(keys);
  screen::DashPattern dashes;
  screen::Screen screen(display, keyboard, dashes);
  screen.SETMOD(screen::kGraphicsMode);
  for (int line = 9; line <= 23; line += 2) {
    screen.SETCUR(66, static_cast<std::int16_t>(line));
    screen.WRCELL('Z', 1, 12);
  }
  engine::PropertyRecord values;
  values.Set(prop::TDB, 75.0f);
  values.Set(prop::W, 0.0093f);
  values.Set(prop::H, 1234.4f);
  values.Set(prop::RH, 0.0f);
  values.V(prop::TWB) = 60.0f;  // not known: blank
  SHOWPR(screen, values);
  EXPECT_EQ(ChartCells(display, 66, 23, 12), "  75.00     ");
  EXPECT_EQ(ChartCells(display, 66, 21, 12), std::string(12, ' '));
  EXPECT_EQ(ChartCells(display, 66, 15, 12), "  1234.     ");
  EXPECT_EQ(ChartCells(display, 66, 13, 12), " 0.9300E-02 ");
  EXPECT_EQ(ChartCells(display, 66, 9, 12), "  0.000     ");
}

}  // namespace
}  // namespace chart::graph
