#pragma once
// Text written from a row and column on, as BASIC's LOCATE then PRINT with a
// closing semicolon: console output that wraps after column 80 and leaves the
// cursor after the text.
#include <string_view>

namespace platform {
class Display;
}  // namespace platform

namespace hygromap::basic::display {

// In the colour in force.
void WriteAt(platform::Display& display, int row, int col, std::string_view text);

// In the colours given (COLOR fg, bg first), which stay in force afterwards.
void WriteAt(platform::Display& display, int row, int col, std::string_view text, int fg, int bg);

}  // namespace hygromap::basic::display
