// The 8x16 glyphs of the 640x480 mode's cells, from the table that fontgen makes while
// building.
#include "platform/font.hpp"
#include "platform/fontgen/console_glyphs.hpp"

namespace platform {

const std::uint8_t* Glyph8x16(std::uint8_t code) { return &kConsoleGlyphs8x16[code * 16]; }

}  // namespace platform
