#pragma once
// The welcome program's direct screen and keyboard routines: they write cells
// straight into the text screen, never move the cursor unless said, never scroll
// and know nothing of windows.
#include <cstdint>
#include <string_view>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/pc.hpp"

namespace hyglogo {

// The attribute byte of a colour pair: background in bits 4-6, foreground in
// bits 0-3, blink (bit 7) for foregrounds 16 to 31.
inline std::uint8_t MakeAttribute(int fg, int bg) { return platform::MakeAttribute(fg, bg); }

// Writes each character of text (code page 437) with attr into consecutive cells
// from (row, col) on, running on from column 1 of the next row past column 80;
// the cursor does not move. page selects the display page on a colour display,
// where only page 0 is shown; a monochrome display has one page and ignores it.
// fast = 0 would wait for the horizontal retrace before each cell on a PC's
// colour adapter, against snow; this display has no snow, so no write waits.
void PrintAt(platform::Pc& pc, std::string_view text, int row, int col, std::uint8_t attr, int page, int fast);

// text in letters of 8x8 cells from the 8x8 PC font (codes taken modulo 128):
// each set bit of a glyph row writes the first character of fill (219, the full
// block, when fill is empty) with attr; clear bits leave their cells unchanged.
// Letter k of text covers columns col + 8k to col + 8k + 7 of rows row to row + 7.
// The cursor is left after the last cell written.
void BigText(platform::Display& display, std::string_view text, std::string_view fill, int row, int col,
             std::uint8_t attr);

// Discards every key waiting to be read, at once.
void FlushKeys(platform::Keyboard& keyboard);

// Waits for a key and returns its character code and scan code. There is no mouse
// on this platform, so only a key ends the wait.
platform::Key WaitKey(platform::Keyboard& keyboard);

}  // namespace hyglogo
