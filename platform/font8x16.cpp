#include <array>

#include "platform/font.hpp"

namespace platform {

// Interim 8x16 glyphs: the 8x8 set with every row doubled.
const std::uint8_t* glyph8x16(std::uint8_t code) {
  static const auto table = [] {
    std::array<std::uint8_t, 256 * 16> rows{};
    for (int c = 0; c < 256; ++c)
      for (int r = 0; r < 16; ++r) rows[c * 16 + r] = glyph8x8(static_cast<std::uint8_t>(c))[r / 2];
    return rows;
  }();
  return &table[code * 16];
}

}  // namespace platform
