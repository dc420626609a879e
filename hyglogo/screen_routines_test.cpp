#include "hyglogo/screen_routines.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "charset/cp437.hpp"
#include "hyglogo/test_screen.hpp"

namespace hyglogo {
namespace {

using namespace charset::cp437_literals;

TEST(MakeAttribute, BackgroundHighForegroundLowBlinkFromBitFour) {
  struct Case { int fg, bg, attr; };
  // 11 on 5 is 5 * 16 + 11 = 91. Foreground 20 exceeds 15, so it splits into colour 4 and blink:
  // 128 + 16 + 4 = 148.
  for (const Case c : {Case{11, 5, 91}, Case{7, 1, 23}, Case{15, 1, 31}, Case{14, 1, 30}, Case{20, 1, 148},
                       Case{0, 0, 0}, Case{15, 7, 127}})
    EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
}

using ScreenRoutines = TestScreen;

TEST_F(ScreenRoutines, PrintAtWritesCellsAndLeavesTheCursor) {
  display.SetCursor(7, 7);
  PrintAt(pc, "Hi═"_cp437, 3, 10, 0x1E, 0, 0);
  // Reads one cell more on each side of the three written, so a write that starts early or runs
  // long shows up.
  EXPECT_EQ(Cells(3, 9, 5), " Hi═ "_cp437);
  for (int col = 10; col <= 12; ++col) EXPECT_EQ(display.CellAt(3, col).attr, 0x1E);
  EXPECT_EQ(display.CellAt(3, 13).attr, 0x07);
  EXPECT_EQ(display.cursorRow(), 7);
  EXPECT_EQ(display.cursorCol(), 7);
}

TEST_F(ScreenRoutines, PrintAtRunsOnIntoTheNextRowAndNotOffThePage) {
  PrintAt(pc, "abcd", 4, 79, 0x1F, 0, 1);
  EXPECT_EQ(Cells(4, 79, 2), "ab");
  EXPECT_EQ(Cells(5, 1, 3), "cd ");
  EXPECT_EQ(display.CellAt(5, 2).attr, 0x1F);

  // Row 25, column 80 is cell 1999, the last of 2000, so y and z fall outside the page.
  PrintAt(pc, "xyz", 25, 80, 0x1F, 0, 0);  // only the x is on the page; nothing scrolls
  EXPECT_EQ(display.CellAt(25, 80).ch, 'x');
  // Row 1 would hold y and z if the write wrapped to the top; row 4 below would have moved if the
  // page had scrolled.
  EXPECT_EQ(Cells(1, 1, 2), "  ");
  EXPECT_EQ(Cells(4, 79, 2), "ab");
}

TEST_F(ScreenRoutines, PrintAtOfEmptyTextOrAPageNotOnViewChangesNothing) {
  const auto before = display.generation();
  PrintAt(pc, "", 5, 5, 0x1F, 0, 0);
  PrintAt(pc, "hidden", 5, 5, 0x1F, 1, 0);
  EXPECT_EQ(display.generation(), before);
}

TEST_F(ScreenRoutines, MonochromeDisplayHasOnePageAndIgnoresThePageNumber) {
  const char* saved = std::getenv("NO_COLOR");
  // Copied because the setenv call below may invalidate the pointer getenv returned; afterwards
  // saved serves only to tell unset from set.
  const std::string savedValue = saved ? saved : "";
  setenv("NO_COLOR", "1", 1);
  PrintAt(pc, "mono", 5, 5, 0x0F, 1, 0);
  // Restored before the check, so that later tests in this process see the environment as it was.
  if (saved) setenv("NO_COLOR", savedValue.c_str(), 1); else unsetenv("NO_COLOR");
  EXPECT_EQ(Cells(5, 5, 4), "mono");
}

// The platform's 8x8 'H' and 'i', one string per glyph row.
const std::vector<std::string> kBigHi = {
    "XX...XX....XX...",
    "XX...XX.........",
    "XX...XX...XXX...",
    "XXXXXXX....XX...",
    "XX...XX....XX...",
    "XX...XX....XX...",
    "XX...XX...XXXX..",
    "................",
};

TEST_F(ScreenRoutines, BigTextWritesTheFillOnSetFontBitsOnly) {
  for (int row = 1; row <= 25; ++row) PrintAt(pc, std::string(80, '.'), row, 1, 0x1E, 0, 0);
  BigText(display, "Hi", "░"_cp437, 3, 8, 91);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 16; ++c) {
      const platform::Cell cell = display.CellAt(3 + r, 8 + c);
      const bool set = kBigHi[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X';
      EXPECT_EQ(cell.ch, set ? 0xB0 : '.') << r << "," << c;
      EXPECT_EQ(cell.attr, set ? 91 : 0x1E) << r << "," << c;
    }
  EXPECT_EQ(Cells(2, 8, 16), std::string(16, '.'));
  EXPECT_EQ(Cells(11, 8, 16), std::string(16, '.'));
  EXPECT_EQ(display.CellAt(3, 7).ch, '.');
  // The last cell written is the last set bit of the bottom row that has one.
  EXPECT_EQ(display.cursorRow(), 9);
  EXPECT_EQ(display.cursorCol(), 8 + 13 + 1);
}

TEST_F(ScreenRoutines, BigTextTakesCodesModulo128AndTheFullBlockForNoFill) {
  BigText(display, "\xC8", "", 3, 8, 0x1F);  // 200 draws as 72, 'H'
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(display.CellAt(3 + r, 8 + c).ch, kBigHi[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X' ? 219 : ' ') << r << "," << c;
}

TEST_F(ScreenRoutines, BigTextOfEmptyTextDrawsNothing) {
  const auto before = display.generation();
  BigText(display, "", "*", 3, 8, 0x1F);
  EXPECT_EQ(display.generation(), before);
}

TEST_F(ScreenRoutines, FlushKeysEmptiesTheBufferSoWaitKeyWaitsForANewKey) {
  keys.Type("abc");
  FlushKeys(pc.keyboard());
  EXPECT_TRUE(keys.empty());
  // The exception stands in for waiting: a leftover a, b or c would be returned instead of thrown
  // past.
  EXPECT_THROW(WaitKey(pc.keyboard()), platform::EndOfInput);  // a test PC's keys have run out
}

TEST_F(ScreenRoutines, WaitKeyGivesCharacterAndScanCode) {
  keys.Push(platform::ExtendedKey(platform::scan::kUp));
  keys.Push(platform::CharKey('q'));
  // An extended key carries character 0 and its scan code, here 72, while CharKey leaves the scan
  // code 0. Keys come back in the order pushed.
  EXPECT_EQ(WaitKey(pc.keyboard()), (platform::Key{0, 72}));
  EXPECT_EQ(WaitKey(pc.keyboard()), (platform::Key{'q', 0}));
}

}  // namespace
}  // namespace hyglogo
