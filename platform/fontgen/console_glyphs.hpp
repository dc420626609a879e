#pragma once
// The 8x16 glyphs of the 256 codes of code page 437, in code order, 16 rows per
// glyph, most significant bit leftmost. Generated at build time from the
// system's console fonts (see fontgen.cpp).
#include <array>
#include <cstdint>

namespace platform {

extern const std::array<std::uint8_t, 256 * 16> kConsoleGlyphs8x16;

}  // namespace platform
