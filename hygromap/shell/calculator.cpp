#include "hygromap/shell/calculator.hpp"

#include <optional>
#include <string>
#include <vector>

#include "hygromap/basic/screen_text.hpp"
#include "hygromap/report/report.hpp"
#include "hygromap/shell/atmospheric_pressure.hpp"
#include "hygromap/shell/external_commands.hpp"
#include "hygromap/shell/menu_bar.hpp"
#include "hygromap/shell/message_row.hpp"
#include "hygromap/shell/panel.hpp"
#include "hygromap/shell/report_commands.hpp"
#include "hygromap/shell/run_command.hpp"
#include "hygromap/shell/si_chart_command.hpp"
#include "hygromap/shell/table_screen.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

constexpr int kMenuRow = 1;

enum Command { kUnit = 1, kRun, kNew, kTable, kAtmP, kDos, kSv, kLs, kPrt, kHelp, kChart, kQuit };

const std::vector<std::string>& HelpLines() {
  static const std::vector<std::string> lines = {
      " Toggle switch between English and Metric (SI) units",
      " Choose two independent variables to enter values. Enter 'Q' or 'q' to return ",
      " Clear all the display values, Patm will change to 1 atm",
      " View a table of (in)dependent variables ",
      " Renew the atmospheric pressure ",
      " Exit to DOS shell, enter 'EXIT' to return",
      " Save the display values to file : named 'HYGROMAP.RPT' ",
      " List 'HYGROMAP.RPT' ",
      " Print the display values ** make sure your printer is ON **",
      " See the user manual ",
      " See the Psychrometric Chart  (for SI unit only) ",
      " Exit from this program, return to DOS ",
  };
  return lines;
}

void Quit(platform::Pc& pc) {
  pc.display().SetMode(platform::VideoMode::Text80x25);
  pc.display().Clear();
}

void NewState(platform::Pc& pc, Calculator& calculator) {
  engine::ResetState(calculator.engine);
  calculator.panelSolved = true;
  engine::SnapToSaturation(calculator.engine.v);
  PropertyPanel(pc.display(), calculator.colours.slots, calculator.engine);
}

// Unit: refused, the units kept, while a value would not fit the other units.
void SwitchUnits(platform::Pc& pc, engine::EngineState& state) {
  if (const std::optional<engine::Property> tooLarge = engine::OverflowInOtherUnits(state))
    TellFailure(pc, TooLargeMessage("UNIT ERROR", *tooLarge, "convert"));
  else
    engine::ToggleUnits(state);
}

}  // namespace

ScreenColours TestAdapter(platform::Pc& pc) {
  platform::Display& display = pc.display();
  display.Clear();
  display.SetMode(platform::VideoMode::Text80x25);
  display.Clear();
  const AdapterKind kind = pc.Monochrome() ? AdapterKind::Mono : AdapterKind::Ega;
  return ScreenColours{kind, ColourSlotsFor(kind)};
}

bool CarryOut(platform::Pc& pc, Calculator& calculator, int choice) {
  engine::EngineState& state = calculator.engine;
  switch (choice) {
    case kUnit: SwitchUnits(pc, state); break;
    case kRun: RunPair(pc, calculator); break;
    case kNew: NewState(pc, calculator); break;
    case kTable: PairTableScreen(pc); break;
    case kAtmP: AtmosphericPressure(pc, state.unit == engine::UnitSystem::SI, state.patm); break;
    case kDos: DosShell(pc); break;
    case kSv: SaveReport(pc, calculator); break;
    case kLs: ListReport(pc); break;
    case kPrt: PrintReport(pc, calculator); break;
    case kHelp: StartHelp(pc, calculator.helpSwitch); break;
    case kChart:
      SiChartCommand(pc, calculator);
      calculator.menuChoice = 1;
      break;
    case kQuit: Quit(pc); return false;
    default: break;
  }
  return true;
}

int RunCalculator(platform::Pc& pc) {
  report::TidyAfterInterruptedSave();
  pc.Shell("hyglogo");
  Calculator calculator;
  calculator.colours = TestAdapter(pc);
  pc.display().Clear();
  calculator.engine = engine::InitEngine();
  calculator.helpSwitch = 1;
  calculator.engine.unit = engine::UnitSystem::English;
  engine::ConvertToEnglish(calculator.engine);
  NewState(pc, calculator);
  calculator.menuChoice = 1;
  do {
    engine::SnapToSaturation(calculator.engine.v);
    PropertyPanel(pc.display(), calculator.colours.slots, calculator.engine);
    calculator.menuChoice = MenuBar(pc, calculator.colours, basic::UnitBanner(calculator.engine.converted), kMenuRow, kMenuItemCount,
                                    calculator.menuChoice, kMenuText, HelpLines());
  } while (CarryOut(pc, calculator, calculator.menuChoice));
  return 0;
}

}  // namespace hygromap::shell
