#pragma once
// Character-cell glyphs of the PC character set, one byte per glyph row,
// most significant bit leftmost.
#include <cstdint>

namespace platform {

// The 8 rows of the 8x8 glyph of a code (the 640x200 mode's cells and big letters).
const std::uint8_t* Glyph8x8(std::uint8_t code);

// The 16 rows of the 8x16 glyph of a code (the 640x480 mode's cells).
const std::uint8_t* Glyph8x16(std::uint8_t code);

}  // namespace platform
