#include "hygromap/basic/display/write_at.hpp"

#include "platform/display.hpp"

namespace hygromap::basic::display {

void WriteAt(platform::Display& display, int row, int col, std::string_view text) {
  display.SetCursor(row, col);
  display.Write(text);
}

void WriteAt(platform::Display& display, int row, int col, std::string_view text, int fg, int bg) {
  display.SetColour(fg, bg);
  WriteAt(display, row, col, text);
}

}  // namespace hygromap::basic::display
