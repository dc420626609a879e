#include "hygromap/shell/message_row.hpp"

#include <algorithm>
#include <string>

#include "hygromap/basic/display/write_at.hpp"
#include "hygromap/basic/screen_text.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

// The part of row 20 that a message may fill and that is cleared after it: a message
// longer than that (a range with bounds printed in full) is cut at its end.
constexpr int kFirstClearedColumn = 5, kLastClearedColumn = 77;

}  // namespace

void ClearMessageRow(platform::Display& display) {
  basic::display::WriteAt(display, basic::kMessageRow, kFirstClearedColumn, std::string(kLastClearedColumn - kFirstClearedColumn + 1, ' '));
}

void ShowMessageAndWait(platform::Pc& pc, std::string_view text, int column) {
  ClearMessageRow(pc.display());
  basic::display::WriteAt(pc.display(), basic::kMessageRow, column, text.substr(0, static_cast<std::size_t>(std::max(kLastClearedColumn - column + 1, 0))));
  pc.keyboard().Read();
}

void ShowRefusalAndWait(platform::Pc& pc, const engine::Refusal& refusal) {
  const basic::RowMessage message = basic::RefusalMessage(refusal);
  ShowMessageAndWait(pc, message.text, message.column);
}

void TellFailure(platform::Pc& pc, std::string_view text) {
  ShowMessageAndWait(pc, text, 40 - static_cast<int>(text.size()) / 2);
  ClearMessageRow(pc.display());
}

std::string TooLargeMessage(std::string_view error, engine::Property p, std::string_view action) {
  return "[ " + std::string(error) + " ] " + std::string(engine::Abbreviation(p)) + " too large to " + std::string(action) +
         ", Press any key to continue..";
}

std::string UnsolvedPanelMessage(std::string_view error) {
  return "[ " + std::string(error) + " ] unsolved panel: Run or New, Press any key to continue..";
}

}  // namespace hygromap::shell
