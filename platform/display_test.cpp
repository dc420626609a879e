/*
 * Tests the virtual display through its public calls: which cells a change reports, how written
 * text moves the cursor and scrolls, how attributes are composed, and how glyphs and dots behave
 * at the screen's edges. Each test makes its own Display, which starts as a blank text screen with
 * the cursor home. CellsChangedBy does a presenter's part, comparing each cell's last change with
 * the generation noted beforehand.
 */
#include "platform/display.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/font.hpp"
#include "tests/support/screen_text.hpp"

namespace platform {
namespace {

using test_support::CellText;

// The cells a presenter must look at again after one change, as (row, col).
std::vector<std::pair<int, int>> CellsChangedBy(Display& d, const std::function<void(Display&)>& change) {
  // Must be read before the change: any cell with a higher number afterwards was altered by it.
  const std::uint64_t shown = d.generation();
  change(d);
  std::vector<std::pair<int, int>> changed;
  for (int row = 1; row <= d.rows(); ++row)
    for (int col = 1; col <= d.cols(); ++col)
      if (d.CellChanged(row, col) > shown) changed.emplace_back(row, col);
  return changed;
}

// The steps share one display and build on each other: the second write to dot (8, 8) reports
// nothing only because the first has already coloured it. Mode changes and the cursor move to row
// 25 stand outside the measured calls, so their own effects are not counted.
TEST(Display, ReportsExactlyTheCellsWhoseLookChanged) {
  using Cells = std::vector<std::pair<int, int>>;
  Display d;
  d.SetMode(VideoMode::Graphics640x200);
  // A dot lies in the 8x8 cell over it; in the 640x480 mode cells are 8x16.
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.SetPixel(639, 199, 1); }), (Cells{{25, 80}}));
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.SetPixel(8, 8, 1); }), (Cells{{2, 2}}));
  // Writing a dot its own colour again changes nothing; nor does one off the screen.
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.SetPixel(8, 8, 1); }), Cells{});
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.SetPixel(640, 0, 1); }), Cells{});
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.PutCell(3, 4, 'A', 7); }), (Cells{{3, 4}}));
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.SetCursor(5, 5); }), Cells{});
  // Clear reports every cell, even those that were blank already.
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.Clear(); }).size(), 25u * 80u);
  d.SetMode(VideoMode::Graphics640x480);
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.SetPixel(15, 479, 4); }), (Cells{{30, 2}}));
  d.SetMode(VideoMode::Text80x25);
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.Write("ab"); }), (Cells{{1, 1}, {1, 2}}));
  d.SetCursor(25, 1);
  EXPECT_EQ(CellsChangedBy(d, [](Display& s) { s.WriteLine(); }).size(), 25u * 80u);  // scrolled
}

// Starting at column 79 leaves room for two characters, so the third needs the new row. Its
// attribute 0x1E is background 1 * 16 + foreground 14.
TEST(Display, WriteAdvancesWrapsAndScrolls) {
  Display d;
  d.SetColour(14, 1);
  d.SetCursor(25, 79);
  d.Write("abc");  // 'a','b' on row 25, then wrap scrolls the screen up one row
  EXPECT_EQ(CellText(d, 24, 79, 2), "ab");
  EXPECT_EQ(d.CellAt(25, 1).ch, 'c');
  EXPECT_EQ(d.CellAt(25, 1).attr, 0x1E);
  EXPECT_EQ(d.cursorRow(), 25);
  EXPECT_EQ(d.cursorCol(), 2);
}

TEST(Display, WriteLineEndsWithCarriageReturnAndLineFeed) {
  Display d;
  d.SetCursor(3, 10);
  d.WriteLine("x");
  EXPECT_EQ(d.CellAt(3, 10).ch, 'x');
  EXPECT_EQ(d.cursorRow(), 4);
  EXPECT_EQ(d.cursorCol(), 1);
}

// Column 80 is the last valid one, and writing it directly does not wrap. Without the bounds
// check, column 81 of row 1 would index the first cell of row 2.
TEST(Display, PutCellLeavesCursorAndIgnoresOffScreen) {
  Display d;
  d.SetCursor(5, 5);
  d.PutCell(1, 80, 219, 0x4F);
  d.PutCell(26, 1, 'x', 0x07);
  d.PutCell(1, 81, 'x', 0x07);
  EXPECT_EQ(d.CellAt(1, 80), (Cell{219, 0x4F}));
  EXPECT_EQ(d.cursorRow(), 5);
  EXPECT_EQ(d.cursorCol(), 5);
}

TEST(Display, AttributesCombineForegroundBackgroundAndBlink) {
  // For example, 11 on 5 is 5 * 16 + 11 = 91; 20 on 1 adds 128 for blinking.
  struct Case { int fg, bg, attr; };
  for (const Case c : {Case{11, 5, 91}, Case{7, 1, 23}, Case{15, 1, 31}, Case{14, 1, 30}, Case{20, 1, 148}})
    EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
}

// The expected dots come from the same font table the display paints with, so the test checks
// placement and bit order, leftmost dot in the highest bit, not the shape of the letter.
TEST(Display, GraphicsCellPaintsGlyphAndBlankReleasesIt) {
  Display d;
  d.SetMode(VideoMode::Graphics640x200);
  EXPECT_EQ(d.rows(), 25);
  d.PutCell(1, 1, 'A', 1);
  EXPECT_TRUE(d.HoldsText(1, 1));
  const std::uint8_t* glyph = Glyph8x8('A');
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b) EXPECT_EQ(d.Pixel(b, r), (glyph[r] & (0x80 >> b)) ? 1 : 0);
  // A blank has no set bits, so painting it returns all 64 dots to 0 and the cell no longer counts
  // as text.
  d.PutCell(1, 1, ' ', 1);
  EXPECT_FALSE(d.HoldsText(1, 1));
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b) EXPECT_EQ(d.Pixel(b, r), 0);
}

TEST(Display, PixelsOutsideTheScreenAreIgnoredAndReadAsZero) {
  Display d;
  d.SetMode(VideoMode::Graphics640x480);
  EXPECT_EQ(d.rows(), 30);
  d.SetPixel(-1, 0, 15);
  // Row 479 is the last, so an unchecked x of 640 would land one past the end of the dot buffer.
  d.SetPixel(640, 479, 15);
  d.SetPixel(639, 479, 12);
  EXPECT_EQ(d.Pixel(639, 479), 12);
  EXPECT_EQ(d.Pixel(640, 0), 0);
  EXPECT_EQ(d.Pixel(0, -1), 0);
}

TEST(Display, SetModeClearsAndHomesTheCursor) {
  Display d;
  d.Write("hello");
  // Selecting the mode already in use still clears the screen.
  d.SetMode(VideoMode::Text80x25);
  EXPECT_EQ(d.CellAt(1, 1).ch, ' ');
  EXPECT_EQ(d.cursorCol(), 1);
}

}  // namespace
}  // namespace platform
