#pragma once
// PNG pictures of the graphics modes' frame buffers.
#include <string>

#include "platform/screen_image.hpp"

namespace platform {

// Writes the display's dots as an RGB picture, one pixel a dot (two-colour mode: black
// and white; sixteen-colour mode: the PC colours). False when the file cannot be written.
[[nodiscard]] bool WritePng(const Display& display, const std::string& path);

}  // namespace platform
