#include "platform/font.hpp"

// A complete code page 437 set in code order, from the system's SDL2_gfx headers.
#include <SDL2/SDL2_gfxPrimitives_font.h>

namespace platform {

const std::uint8_t* Glyph8x8(std::uint8_t code) { return &gfxPrimitivesFontdata[code * 8]; }

}  // namespace platform
