/*
 * Draws text on the display one cell at a time, at normal size or as 8x8 letters, and passes key
 * requests to the keyboard. PrintAt treats the page as one run of cells and drops whatever falls
 * outside it. BigText instead steps through font bits and moves the cursor as it draws, so the two
 * leave different state behind.
 */
#include "hyglogo/screen_routines.hpp"

#include "platform/cp437.hpp"
#include "platform/font.hpp"

namespace hyglogo {
namespace {

// Codes 0 to 127 are the ones the BIOS 8x8 font table holds.
constexpr int kBigTextCodes = 128;
constexpr int kBigLetterSize = 8;
constexpr char kFullBlock = charset::Cp437Char(U'█');

}  // namespace

void PrintAt(platform::Pc& pc, std::string_view text, int row, int col, std::uint8_t attr, int page,
             int /*fast: nothing to wait for, see the header*/) {
  if (page != 0 && !pc.Monochrome()) return;  // a page that is not on view
  platform::Display& display = pc.display();
  const int cols = display.cols();
  const int pageCells = display.rows() * cols;
  const int start = (row - 1) * cols + (col - 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cell = start + static_cast<int>(i);
    // Tested before the division below, which needs a cell on the page. With 80 columns, text at
    // (4, 79) starts at cell 318, and its third character, cell 320, becomes row 5, column 1.
    if (cell < 0 || cell >= pageCells) continue;
    display.PutCell(cell / cols + 1, cell % cols + 1, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void BigText(platform::Display& display, std::string_view text, std::string_view fill, int row, int col,
             std::uint8_t attr) {
  const auto fillChar = static_cast<std::uint8_t>(fill.empty() ? kFullBlock : fill.front());
  for (int r = 0; r < kBigLetterSize; ++r) {
    int column = col;
    for (const char ch : text) {
      // The inner cast must precede the modulo: where char is signed, 0xC8 is -56 and would stay
      // negative, while as 200 it gives 72.
      const std::uint8_t bits = platform::Glyph8x8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(ch) % kBigTextCodes))[r];
      for (int bit = 0; bit < kBigLetterSize; ++bit, ++column) {
        // Bit 0 tests the leftmost pixel. The loop header advances column even for a clear bit,
        // which keeps the letters 8 columns apart.
        if (!(bits & (0x80 >> bit))) continue;
        display.PutCell(row + r, column, fillChar, attr);
        display.SetCursor(row + r, column + 1);
      }
    }
  }
}

void FlushKeys(platform::Keyboard& keyboard) { keyboard.Flush(); }

platform::Key WaitKey(platform::Keyboard& keyboard) { return keyboard.Read(); }

}  // namespace hyglogo
