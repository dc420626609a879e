#include "hygromap/shell/report_commands.hpp"

#include <string>

#include "hygromap/report/report.hpp"
#include "hygromap/shell/calculator.hpp"
#include "hygromap/shell/screen_text.hpp"
#include "platform/pc.hpp"

namespace hygromap {
namespace {

// A failure told in the style of the calculator's other row-20 messages, centred.
void tellFailure(platform::Pc& pc, std::string_view text) {
  showMessageAndWait(pc, text, 40 - static_cast<int>(text.size()) / 2);
  clearMessageRow(pc.display());
}

}  // namespace

void SaveReport(platform::Pc& pc, Calculator& calculator) {
  switch (report::SaveReport(pc, calculator.engine)) {
    case report::SaveOutcome::Saved: break;
    case report::SaveOutcome::EntryNotWritten:
      tellFailure(pc, "[ SAVE ERROR ] nothing saved, Press any key to continue..");
      break;
    case report::SaveOutcome::ReportNotUpdated:
      tellFailure(pc, "[ SAVE ERROR ] HYGROMAP.RPT unchanged, Press any key to continue..");
      break;
  }
  pc.display().clear();
}

void PrintReport(platform::Pc& pc, Calculator& calculator) {
  if (!report::PrintReport(pc, calculator.engine, calculator.given.first, calculator.given.second))
    tellFailure(pc, "[ PRINTER ERROR ] nothing printed, Press any key to continue..");
}

}  // namespace hygromap
