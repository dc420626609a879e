#include "hygromap/shell/report_commands.hpp"

#include <optional>
#include <string>

#include "hygromap/report/report.hpp"
#include "hygromap/shell/calculator.hpp"
#include "hygromap/shell/message_row.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {

void SaveReport(platform::Pc& pc, Calculator& calculator) {
  const std::optional<engine::Property> tooLarge = engine::OverflowInOtherUnits(calculator.engine);
  if (!tooLarge && !calculator.panelSolved) {
    TellFailure(pc, UnsolvedPanelMessage("SAVE ERROR"));
    return;
  }
  const report::SaveOutcome outcome = report::SaveReport(pc, calculator.engine);
  engine::ToggleUnitsTwice(calculator.engine);
  switch (outcome) {
    case report::SaveOutcome::Saved: break;
    case report::SaveOutcome::ValueTooLarge:
      TellFailure(pc, TooLargeMessage("SAVE ERROR", *tooLarge, "save"));
      break;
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
  const std::optional<engine::Property> tooLarge = engine::OverflowInOtherUnits(calculator.engine);
  if (!tooLarge && !calculator.panelSolved) {
    TellFailure(pc, UnsolvedPanelMessage("PRINTER ERROR"));
    return;
  }
  const report::PrintOutcome outcome =
      report::PrintReport(pc, calculator.engine, calculator.given.first, calculator.given.second);
  if (outcome == report::PrintOutcome::ValueTooLarge) TellFailure(pc, TooLargeMessage("PRINTER ERROR", *tooLarge, "print"));
  engine::ToggleUnitsTwice(calculator.engine);
  if (outcome == report::PrintOutcome::NotPrinted)
    TellFailure(pc, "[ PRINTER ERROR ] nothing printed, Press any key to continue..");
}

}  // namespace hygromap::shell
