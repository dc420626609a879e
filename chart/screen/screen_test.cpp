#include "chart/screen/screen.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace chart::screen {
namespace {

using Dot = std::pair<int, int>;  // (X, Y) counted from the bottom
using Dots = std::set<Dot>;

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() { screen.SETMOD(kGraphicsMode); }

  // Every lit dot, in the chart's coordinates.
  Dots LitDots() const {
    Dots dots;
    for (int x = 0; x < 640; ++x)
      for (int y = 0; y < kDotRows; ++y)
        if (screen.RDDOT(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) dots.insert({x, y});
    return dots;
  }

  platform::Display display;
  platform::ScriptedKeys keys;
  platform::Keyboard keyboard{keys};
  DashPattern dashes;
  Screen screen{display, keyboard, dashes};
};

TEST_F(ScreenTest, DotsCountRowsFromTheBottomAndIgnoreTheOutside) {
  screen.WRDOT(0, 0, 1);
  screen.WRDOT(639, 199, 1);
  screen.WRDOT(-1, 5, 1);
  screen.WRDOT(5, 200, 1);
  EXPECT_EQ(display.Pixel(0, 199), 1);    // bottom left
  EXPECT_EQ(display.Pixel(639, 0), 1);    // top right
  EXPECT_EQ(LitDots(), (Dots{{0, 0}, {639, 199}}));
  EXPECT_EQ(screen.RDDOT(-3, 0), 0);
  EXPECT_EQ(screen.RDDOT(0, 201), 0);
  screen.WRDOT(0, 0, 0);
  EXPECT_EQ(screen.RDDOT(0, 0), 0);
}

struct LineCase {
  const char* name;
  std::int16_t x1, y1, x2, y2;
  Dots dots;
};

// The walk visits max(|dx|, |dy|) dots from the start, leaving the end point out; the
// slanted cases are worked by hand from the error term e = 2*minor - major.
TEST_F(ScreenTest, SolidLineWalk) {
  const std::vector<LineCase> cases = {
      {"temperature tick: five dots, not six", 0, 16, 0, 21, {{0, 16}, {0, 17}, {0, 18}, {0, 19}, {0, 20}}},
      {"both ends equal draws nothing", 7, 7, 7, 7, {}},
      {"shallow rise", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"steep fall to the left", 3, 5, 1, 0, {{3, 5}, {3, 4}, {2, 3}, {2, 2}, {1, 1}}},
      {"clipped at the left edge", 1, 3, -3, 3, {{1, 3}, {0, 3}}},
      {"clipped at the top", 10, 198, 10, 203, {{10, 198}, {10, 199}}},
  };
  for (const LineCase& c : cases) {
    screen.SETMOD(kGraphicsMode);
    screen.DRWLIN(c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(LitDots(), c.dots) << c.name;
  }
}

TEST_F(ScreenTest, ConsecutiveLinesCloseAFrame) {
  screen.DRWLIN(0, 16, 514, 16, 1);
  screen.DRWLIN(514, 16, 514, 199, 1);
  screen.DRWLIN(514, 199, 0, 199, 1);
  screen.DRWLIN(0, 199, 0, 16, 1);
  for (const Dot& corner : {Dot{0, 16}, Dot{514, 16}, Dot{514, 199}, Dot{0, 199}})
    EXPECT_EQ(screen.RDDOT(static_cast<std::int16_t>(corner.first), static_cast<std::int16_t>(corner.second)), 1);
  EXPECT_EQ(LitDots().size(), 2u * 514 + 2u * 183);
}

Dots Row(std::initializer_list<int> xs, int y) {
  Dots dots;
  for (int x : xs) dots.insert({x, y});
  return dots;
}

TEST_F(ScreenTest, DashPatternAndItsCarriedGap) {
  screen.DSHLIN(2, 0, 0, 20, 0, 1);
  EXPECT_EQ(LitDots(), Row({0, 1, 6, 7, 12, 13, 18, 19}, 0));
  EXPECT_EQ(dashes.gap, 0);  // the last dash began at 18: no gap since

  // A line after one that ended two dots into a gap: its dash, then the rest of the gap.
  screen.SETMOD(kGraphicsMode);
  dashes.gap = 2;
  screen.DSHLIN(2, 0, 0, 10, 0, 1);
  EXPECT_EQ(LitDots(), Row({0, 1, 4, 5}, 0));
  EXPECT_EQ(dashes.gap, 4);
}

TEST_F(ScreenTest, GapCounterAtFourLeavesTheNextLineNoGap) {
  screen.DSHLIN(2, 0, 0, 6, 0, 1);  // dash 0 and 1, gap 2 to 5
  EXPECT_EQ(dashes.gap, 4);
  screen.DSHLIN(3, 0, 1, 6, 1, 1);  // a dash of 3, then at once another of 3
  Dots expected = Row({0, 1}, 0);
  expected.merge(Row({0, 1, 2, 3, 4, 5}, 1));
  EXPECT_EQ(LitDots(), expected);
}

TEST_F(ScreenTest, TextLinesCountFromTheBottom) {
  screen.SETCUR(0, 0);
  EXPECT_EQ(display.cursorRow(), 25);
  EXPECT_EQ(display.cursorCol(), 1);
  screen.SETCUR(79, 24);
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorCol(), 80);
}

TEST_F(ScreenTest, CellsAreWrittenAtTheCursorWhichStays) {
  screen.SETCUR(65, 7);  // screen line 18
  screen.WRCELL('A', 1, 3);
  EXPECT_EQ(display.cursorRow(), 18);
  EXPECT_EQ(display.cursorCol(), 66);
  for (int col = 66; col <= 68; ++col) EXPECT_EQ(display.CellAt(18, col).ch, 'A');
  EXPECT_EQ(display.CellAt(18, 69).ch, ' ');

  // A line of text line 7 (dots 56 to 63) through those cells; blanks clear their dots.
  screen.DRWLIN(0, 60, 640, 60, 1);
  screen.WRCELL(' ', 1, 2);
  for (int x = 520; x < 536; ++x) EXPECT_EQ(screen.RDDOT(static_cast<std::int16_t>(x), 60), 0) << x;
  EXPECT_EQ(screen.RDDOT(536, 60), 1);
  EXPECT_EQ(screen.RDDOT(519, 60), 1);

  screen.SETCUR(78, 7);
  screen.WRCELL('B', 1, 5);  // stops at the end of the line
  EXPECT_EQ(display.CellAt(18, 80).ch, 'B');
  EXPECT_EQ(display.CellAt(19, 1).ch, ' ');
}

TEST_F(ScreenTest, ConsoleCharactersAdvanceTheCursor) {
  screen.SETCUR(66, 23);
  screen.WRCHR('7');
  screen.WRCHR('5');
  EXPECT_EQ(display.CellAt(2, 67).ch, '7');
  EXPECT_EQ(display.CellAt(2, 68).ch, '5');
  EXPECT_EQ(display.cursorCol(), 69);
  // The glyph is drawn in the foreground: some dots of line 23 (rows 184 to 191) are lit.
  int lit = 0;
  for (int x = 528; x < 536; ++x)
    for (int y = 184; y < 192; ++y) lit += screen.RDDOT(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  EXPECT_GT(lit, 0);
}

TEST_F(ScreenTest, ModesBeepAndKeys) {
  screen.WRDOT(3, 3, 1);
  screen.SETMOD(kGraphicsMode);
  EXPECT_EQ(display.mode(), platform::VideoMode::Graphics640x200);
  EXPECT_EQ(screen.RDDOT(3, 3), 0);
  screen.SETMOD(kTextMode);
  EXPECT_EQ(display.mode(), platform::VideoMode::Text80x25);

  screen.BEEP();
  EXPECT_EQ(display.beeps(), 1);

  keys.Push(platform::ExtendedKey(platform::scan::kEnd));
  keys.Type("C");
  EXPECT_EQ(screen.GETKEY(), (KeyCode{0, 79}));
  EXPECT_EQ(screen.GETKEY(), (KeyCode{1, 67}));
}

}  // namespace
}  // namespace chart::screen
