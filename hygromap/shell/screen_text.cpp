/*
 * Writes text at a place on the PC display, and shows a message by blanking the message row,
 * writing there and then reading the keyboard.
 */
#include "hygromap/shell/screen_text.hpp"

#include <string>

#include "hygromap/engine/pair_rules.hpp"
#include "platform/pc.hpp"

namespace hygromap {

void WriteAt(platform::Display& display, int row, int col, std::string_view text) {
  display.SetCursor(row, col);
  display.Write(text);
}

// The 73 blanks cover columns 5 to 77.
void ClearMessageRow(platform::Display& display) { WriteAt(display, engine::kMessageRow, 5, std::string(73, ' ')); }

void ShowMessageAndWait(platform::Pc& pc, std::string_view text, int column) {
  ClearMessageRow(pc.display());
  WriteAt(pc.display(), engine::kMessageRow, column, text);
  pc.keyboard().Read();
}

}  // namespace hygromap
