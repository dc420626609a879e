#include "hygromap/shell/report_commands.hpp"

#include <string>

#include "hygromap/report/report.hpp"
#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

namespace hygromap {
namespace {

constexpr int kMessageRow = 20;

// A failure told in the style of the calculator's other row-20 messages; any key goes on.
void tellFailure(platform::Pc& pc, std::string_view text) {
  platform::Display& display = pc.display();
  display.setCursor(kMessageRow, 5);
  display.write(std::string(73, ' '));
  display.setCursor(kMessageRow, 40 - static_cast<int>(text.size()) / 2);
  display.write(text);
  pc.keyboard().read();
  display.setCursor(kMessageRow, 5);
  display.write(std::string(73, ' '));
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
