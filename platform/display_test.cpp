#include "platform/display.hpp"

#include <gtest/gtest.h>

#include "platform/font.hpp"
#include "tests/support/screen_text.hpp"

namespace platform {
namespace {

using test_support::CellText;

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
  struct Case { int fg, bg, attr; };
  for (const Case c : {Case{11, 5, 91}, Case{7, 1, 23}, Case{15, 1, 31}, Case{14, 1, 30}, Case{20, 1, 148}})
    EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr) << c.fg << "," << c.bg;
}

TEST(Display, GraphicsCellPaintsGlyphAndBlankReleasesIt) {
  Display d;
  d.SetMode(VideoMode::Graphics640x200);
  EXPECT_EQ(d.rows(), 25);
  d.PutCell(1, 1, 'A', 1);
  EXPECT_TRUE(d.HoldsText(1, 1));
  const std::uint8_t* glyph = Glyph8x8('A');
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b) EXPECT_EQ(d.Pixel(b, r), (glyph[r] & (0x80 >> b)) ? 1 : 0);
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
  d.SetPixel(640, 479, 15);
  d.SetPixel(639, 479, 12);
  EXPECT_EQ(d.Pixel(639, 479), 12);
  EXPECT_EQ(d.Pixel(640, 0), 0);
  EXPECT_EQ(d.Pixel(0, -1), 0);
}

TEST(Display, SetModeClearsAndHomesTheCursor) {
  Display d;
  d.Write("hello");
  d.SetMode(VideoMode::Text80x25);
  EXPECT_EQ(d.CellAt(1, 1).ch, ' ');
  EXPECT_EQ(d.cursorCol(), 1);
}

}  // namespace
}  // namespace platform
