#include "hygromap/shell/message_row.hpp"

#include <string>

#include "hygromap/basic/write_at.hpp"
#include "hygromap/engine/pair_rules.hpp"
#include "platform/pc.hpp"

namespace hygromap {

void ClearMessageRow(platform::Display& display) {
  basic::WriteAt(display, engine::kMessageRow, 5, std::string(73, ' '));
}

void ShowMessageAndWait(platform::Pc& pc, std::string_view text, int column) {
  ClearMessageRow(pc.display());
  basic::WriteAt(pc.display(), engine::kMessageRow, column, text);
  pc.keyboard().Read();
}

void TellFailure(platform::Pc& pc, std::string_view text) {
  ShowMessageAndWait(pc, text, 40 - static_cast<int>(text.size()) / 2);
  ClearMessageRow(pc.display());
}

}  // namespace hygromap
