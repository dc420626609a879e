// The 8x8 glyphs of the 640x200 mode's cells and big letters: a complete code page 437
// set in code order, from the system's SDL2_gfx headers.
#include "platform/font.hpp"

#include <SDL2/SDL2_gfxPrimitives_font.h>

namespace platform {

const std::uint8_t* Glyph8x8(std::uint8_t code) { return &gfxPrimitivesFontdata[code * 8]; }

}  // namespace platform
