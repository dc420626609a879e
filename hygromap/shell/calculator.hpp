#pragma once
// The calculator's state between commands, and its start-up and command loop.
#include <string_view>

#include "hygromap/engine/property_state.hpp"
#include "hygromap/shell/colours.hpp"

namespace platform {
class Pc;
}

namespace hygromap::shell {

// The two properties of the last pair entry (0 while none was entered); the
// report names them.
struct GivenPair {
  int first = 0;
  int second = 0;
};

struct Calculator {
  ScreenColours colours;       // chosen once at start-up
  engine::EngineState engine;  // the property vector, Patm, the unit system, the last conversion
  GivenPair given;
  // The panel shows a state: New's, or a pair's as solved. A Run left without a solve
  // (Q after a refusal, or in the middle of a pass) leaves typed values beside the
  // old state's, which Sv and Prt refuse to record.
  bool panelSolved = true;
  int menuChoice = 1;          // the item the menu bar opens on
  int helpSwitch = 1;          // +1 or -1: whether Help adds " /s"
};

// The menu bar's twelve commands, each its number, a point and its label, closed by "@".
inline constexpr std::string_view kMenuText =
    "1.Unit@2.Run@3.New@4.Table@5.AtmP@6.Dos@7.Sv@8.Ls@9.Prt@10.Help@11.Chart@12.Quit@";
inline constexpr int kMenuItemCount = 12;

// Start-up: the welcome program, the display test, the engine's first state and
// the panel; then the command loop until Quit. Returns the exit status.
int RunCalculator(platform::Pc& pc);

// The adapter test: "MONO" when the platform reports a monochrome display.
ScreenColours TestAdapter(platform::Pc& pc);

// Carries out one menu command; false for Quit.
bool CarryOut(platform::Pc& pc, Calculator& calculator, int choice);

}  // namespace hygromap::shell
