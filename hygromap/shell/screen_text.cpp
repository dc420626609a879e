#include "hygromap/shell/screen_text.hpp"

#include <string>

#include "hygromap/engine/pair_rules.hpp"
#include "platform/pc.hpp"

namespace hygromap {

void writeAt(platform::Display& display, int row, int col, std::string_view text) {
  display.setCursor(row, col);
  display.write(text);
}

void clearMessageRow(platform::Display& display) { writeAt(display, engine::kMessageRow, 5, std::string(73, ' ')); }

void showMessageAndWait(platform::Pc& pc, std::string_view text, int column) {
  clearMessageRow(pc.display());
  writeAt(pc.display(), engine::kMessageRow, column, text);
  pc.keyboard().read();
}

}  // namespace hygromap
