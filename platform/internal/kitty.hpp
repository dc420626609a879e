#pragma once
// Images in the kitty graphics protocol (kitty, WezTerm, Ghostty) of a picture's
// pixels.
#include <cstdint>
#include <string>

#include "platform/internal/picture.hpp"

namespace platform {

// Appends the commands that send the picture pixels in rect as image `id` and
// place it at the text cursor without moving the cursor. Sending an id again
// replaces that image where it stands. The terminal is asked not to answer.
void AppendKittyImage(const Picture& picture, PixelRect rect, std::uint32_t id, std::string& out);

// Appends the command that removes every image placed on the screen.
void AppendKittyClear(std::string& out);

}  // namespace platform
