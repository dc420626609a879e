/*
 * Draws windows with BWINDOW on a test display and reads back characters and attributes, both on
 * the frame and just outside it. ExplodeSteps is pure arithmetic and is tested without a display.
 * BWINDOW writes to the request it is given, so each drawing here starts from a fresh one.
 */
#include "hyglogo/window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "charset/cp437.hpp"
#include "hyglogo/test_screen.hpp"

namespace hyglogo {
namespace {

using charset::Cp437Char;
using namespace charset::cp437_literals;

class Window : public TestScreen {
 protected:
  // The whole screen in row order, so that two drawings can be compared with a single ==.
  std::vector<platform::Cell> Screen() const {
    std::vector<platform::Cell> cells;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) cells.push_back(display.CellAt(row, col));
    return cells;
  }
  // Colours 14 on 1 make the attribute 0x1E (1 * 16 + 14) that the tests expect. The other fields
  // keep their defaults: no title, shadow or explosion.
  static WindowRequest Request(WindowRect rect, int style) {
    WindowRequest r;
    r.rect = rect;
    r.style = style;
    r.fg = 14;
    r.bg = 1;
    return r;
  }
};

TEST_F(Window, EachStyleDrawsItsBorderAroundABlankInterior) {
  struct Case { int style; std::string_view top, middle, bottom; };
  const std::vector<Case> cases = {
      {1, "┌───┐"_cp437, "│   │"_cp437, "└───┘"_cp437},
      {2, "╔═══╗"_cp437, "║   ║"_cp437, "╚═══╝"_cp437},
      {3, "╓───╖"_cp437, "║   ║"_cp437, "╙───╜"_cp437},
      {4, "╒═══╕"_cp437, "│   │"_cp437, "╘═══╛"_cp437},
      {5, "     ", "     ", "     "},
  };
  for (const Case& c : cases) {
    // Clear must leave 0x07 outside the frame, since the four cells checked last, one beyond each
    // side, have to differ from the window's 0x1E.
    display.SetAttribute(0x07);
    display.Clear();
    for (int row = 1; row <= 25; ++row) display.PutCell(row, 1, '.', 0x07);
    WindowRequest r = Request({5, 11, 6, 13}, c.style);  // interior rows 5-6, columns 11-13
    BWINDOW(pc, r);
    EXPECT_EQ(Cells(4, 10, 5), c.top) << c.style;
    EXPECT_EQ(Cells(5, 10, 5), c.middle) << c.style;
    EXPECT_EQ(Cells(6, 10, 5), c.middle) << c.style;
    EXPECT_EQ(Cells(7, 10, 5), c.bottom) << c.style;
    for (int row = 4; row <= 7; ++row)
      for (int col = 10; col <= 14; ++col) EXPECT_EQ(display.CellAt(row, col).attr, 0x1E) << c.style;
    EXPECT_EQ(display.CellAt(3, 10).attr, 0x07) << c.style;
    EXPECT_EQ(display.CellAt(8, 14).attr, 0x07) << c.style;
    EXPECT_EQ(display.CellAt(5, 9).attr, 0x07) << c.style;
    EXPECT_EQ(display.CellAt(5, 15).attr, 0x07) << c.style;
  }
}

TEST_F(Window, FullScreenDoubleFrameOnTheOuterEdge) {
  WindowRequest r = Request({2, 2, 24, 79}, 2);
  BWINDOW(pc, r);
  EXPECT_EQ(Cells(1, 1, 80), Cp437Char(U'╔') + std::string(78, Cp437Char(U'═')) + Cp437Char(U'╗'));
  EXPECT_EQ(Cells(25, 1, 80), Cp437Char(U'╚') + std::string(78, Cp437Char(U'═')) + Cp437Char(U'╝'));
  for (int row = 2; row <= 24; ++row)
    EXPECT_EQ(Cells(row, 1, 80), Cp437Char(U'║') + std::string(78, ' ') + Cp437Char(U'║')) << row;
  // The frame takes rows 1 to 25 and columns 1 to 80, so no cell may keep another attribute.
  for (const platform::Cell& cell : Screen()) EXPECT_EQ(cell.attr, 0x1E);
  EXPECT_FALSE(display.cursorVisible());
}

TEST(ExplodeSteps, FullScreenWindowOpensInThirteenDrawings) {
  // Columns from 38-43 by three on either side to 2-79; rows from 12-14 by one to 2-24.
  const std::vector<WindowRect> expected = {
      {12, 38, 14, 43}, {11, 35, 15, 46}, {10, 32, 16, 49}, {9, 29, 17, 52}, {8, 26, 18, 55},
      {7, 23, 19, 58},  {6, 20, 20, 61},  {5, 17, 21, 64},  {4, 14, 22, 67}, {3, 11, 23, 70},
      {2, 8, 24, 73},   {2, 5, 24, 76},   {2, 2, 24, 79},
  };
  // The centre is rows 13-13 and columns 41-40, an empty width, and the first drawing already
  // grows it. The rows are full after eleven drawings; the columns need two more.
  EXPECT_EQ(ExplodeSteps({2, 2, 24, 79}), expected);
}

TEST(ExplodeSteps, SmallWindowsEndOnTheirOwnSize) {
  struct Case { WindowRect full; std::size_t drawings; };
  // A window equal to its own centre, even one with an empty interior, is still drawn once. In the
  // last case the left edge goes 20, 17, 14, 11 and is then held at 10 instead of 8, which makes
  // four drawings.
  for (const Case c : {Case{{5, 10, 5, 10}, 1}, Case{{5, 10, 6, 11}, 1}, Case{{5, 10, 4, 9}, 1},
                       Case{{3, 10, 9, 30}, 4}}) {
    const auto steps = ExplodeSteps(c.full);
    EXPECT_EQ(steps.size(), c.drawings);
    EXPECT_EQ(steps.back(), c.full);
  }
}

TEST_F(Window, ExplodingOpeningEndsAsTheWindowDrawnAtOnce) {
  WindowRequest atOnce = Request({4, 10, 12, 40}, 1);
  BWINDOW(pc, atOnce);
  const auto drawnAtOnce = Screen();
  display.Clear();
  WindowRequest exploding = Request({4, 10, 12, 40}, 1);
  exploding.explode = -1;
  BWINDOW(pc, exploding);
  // Each drawing covers the smaller one before it, so no inner border may remain.
  EXPECT_EQ(Screen(), drawnAtOnce);
}

TEST_F(Window, OneShotRequestsComeBackCleared) {
  WindowRequest r = Request({4, 10, 12, 40}, 1);
  r.explode = -1;
  r.shadow = 0x08;
  r.title = "Hi";
  BWINDOW(pc, r);
  EXPECT_EQ(r.explode, 0);
  EXPECT_EQ(r.shadow, 0);
  EXPECT_EQ(r.title, "");
  EXPECT_EQ(r.style, 1);
  // The title is still there in the last drawing because the requests are cleared only after all
  // the drawings.
  EXPECT_EQ(Cells(3, 9, 6), "┌[Hi]─"_cp437);
  EXPECT_EQ(display.CellAt(14, 7).ch, 0xB0);  // the shadow of the last drawing
}

// The top line is 12 long and 5 of it are reserved, which leaves 7. A longer title is left out
// whole, not cut short.
TEST_F(Window, TitleFitsUpToThreeLessThanTheInteriorWidth) {
  const WindowRect rect{5, 11, 6, 20};  // interior 10 wide: titles of up to 7 characters
  WindowRequest fits = Request(rect, 2);
  fits.title = "Seven!!";
  BWINDOW(pc, fits);
  EXPECT_EQ(Cells(4, 10, 12), "╔[Seven!!]═╗"_cp437);
  WindowRequest tooLong = Request(rect, 2);
  tooLong.title = "Eight!!!";
  BWINDOW(pc, tooLong);
  EXPECT_EQ(Cells(4, 10, 12), Cp437Char(U'╔') + std::string(10, Cp437Char(U'═')) + Cp437Char(U'╗'));
}

TEST_F(Window, TitleInItsOwnColourKeepsTheBracketsInTheBorderColours) {
  WindowRequest r = Request({5, 11, 6, 20}, 1);
  r.title = "Log";
  r.titleColour = 15;
  BWINDOW(pc, r);
  EXPECT_EQ(Cells(4, 10, 7), "┌[Log]─"_cp437);
  EXPECT_EQ(display.CellAt(4, 11).attr, 0x1E);
  // Only the title's letters are written a second time, in 15 on 1 (0x1F); the brackets at columns
  // 11 and 15 belong to the border line.
  for (int col = 12; col <= 14; ++col) EXPECT_EQ(display.CellAt(4, col).attr, 0x1F);
  EXPECT_EQ(display.CellAt(4, 15).attr, 0x1E);
}

TEST_F(Window, ShadowLiesTwoColumnsLeftAndOneRowBelow) {
  struct Case { int shadow; std::uint8_t attr; };
  // As 0 means no shadow, -1 stands for attribute 0; another value is used as the attribute
  // itself.
  for (const Case c : {Case{-1, 0x00}, Case{0x70, 0x70}}) {
    display.Clear();
    WindowRequest r = Request({5, 11, 6, 13}, 1);  // frame rows 4-7, columns 10-14
    r.shadow = c.shadow;
    BWINDOW(pc, r);
    for (int row = 5; row <= 7; ++row) {
      EXPECT_EQ(Cells(row, 8, 2), "░░"_cp437) << row;
      EXPECT_EQ(display.CellAt(row, 8).attr, c.attr);
    }
    EXPECT_EQ(Cells(4, 8, 2), "  ");
    // The bottom strip is as long as the frame, 5 cells, but starts at column 8. The blanks at
    // columns 7 and 13 show both its ends.
    EXPECT_EQ(Cells(8, 7, 7), " ░░░░░ "_cp437);
    EXPECT_EQ(display.CellAt(8, 12).attr, c.attr);
  }
}

TEST_F(Window, StyleZeroDrawsBlankAndComesBackAsFive) {
  WindowRequest r = Request({5, 11, 6, 13}, 0);
  // The x lies under the top left corner, so the test shows that a blank border is really written
  // and not skipped.
  display.PutCell(4, 10, 'x', 0x07);
  BWINDOW(pc, r);
  EXPECT_EQ(r.style, 5);
  EXPECT_EQ(Cells(4, 10, 5), "     ");
  EXPECT_EQ(display.CellAt(4, 10).attr, 0x1E);
}

TEST_F(Window, UnknownStylesDrawNothingButStillClearTheOneShots) {
  const auto before = Screen();
  // Only style 0 is rewritten to 5; these values come back as they were. The clearing happens
  // whether or not anything was drawn, so a leftover request cannot affect a later call.
  for (int style : {-1, 6, 9}) {
    WindowRequest r = Request({5, 11, 6, 13}, style);
    r.explode = -1;
    r.shadow = -1;
    r.title = "T";
    BWINDOW(pc, r);
    EXPECT_EQ(Screen(), before) << style;
    EXPECT_EQ(r.style, style);
    EXPECT_EQ(r.explode, 0);
    EXPECT_EQ(r.shadow, 0);
    EXPECT_EQ(r.title, "");
  }
}

}  // namespace
}  // namespace hyglogo
