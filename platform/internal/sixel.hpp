#pragma once
// Sixel images (the DEC graphics that xterm, foot, WezTerm, mlterm, Konsole and
// Windows Terminal show) of a picture's pixels.
#include <string>

#include "platform/internal/picture.hpp"

namespace platform {

// Appends one sixel image of the picture pixels in rect, drawn by the terminal
// at the text cursor: its colour registers set to the PC colours it uses, square
// pixels, and every pixel of rect painted (so it replaces what was there).
void AppendSixel(const Picture& picture, PixelRect rect, std::string& out);

}  // namespace platform
