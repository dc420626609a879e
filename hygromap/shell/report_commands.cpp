#include "hygromap/shell/report_commands.hpp"

#include <string>

#include "hygromap/report/report.hpp"
#include "hygromap/shell/calculator.hpp"
#include "hygromap/shell/message_row.hpp"
#include "platform/pc.hpp"

namespace hygromap {

void SaveReport(platform::Pc& pc, Calculator& calculator) {
  const report::SaveOutcome outcome = report::SaveReport(pc, calculator.engine);
  engine::ToggleUnitsTwice(calculator.engine);
  switch (outcome) {
    case report::SaveOutcome::Saved: break;
    case report::SaveOutcome::EntryNotWritten:
      TellFailure(pc, "[ SAVE ERROR ] nothing saved, Press any key to continue..");
      break;
    case report::SaveOutcome::ReportNotUpdated:
      TellFailure(pc, "[ SAVE ERROR ] HYGROMAP.RPT unchanged, Press any key to continue..");
      break;
  }
  pc.display().Clear();
}

void PrintReport(platform::Pc& pc, Calculator& calculator) {
  const bool printed = report::PrintReport(pc, calculator.engine, calculator.given.first, calculator.given.second);
  engine::ToggleUnitsTwice(calculator.engine);
  if (!printed) TellFailure(pc, "[ PRINTER ERROR ] nothing printed, Press any key to continue..");
}

}  // namespace hygromap
