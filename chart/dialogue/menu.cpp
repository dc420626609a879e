#include "chart/dialogue/menu.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace chart::dialogue {
namespace {

// The menu as shown on the screen; the lines of blanks space the choices.
constexpr std::array<std::string_view, 9> kMenuLines = {
    "      ",
    " ENTER CHOICE :",
    "       ",
    " 1) CALCULATIONS WITHOUT GRAPHICS.( More versatile.)",
    "        ",
    " 2) GRAPHICAL REPRESENTATION.(Some restrictions.)",
    "      ",
    " 3) EXIT THE PROGRAM.",
    "       "};

enum Choice : std::int16_t { kCalculations = 1, kGraphical = 2, kExit = 3 };

// Shows the menu and reads replies until one is a choice; IRC is that choice.
std::int16_t ReadChoice(console::Teletype& console) {
  for (;;) {
    for (std::string_view line : kMenuLines) console.Show(line);
    const auto IRC = console.ReadInteger();
    if (IRC && *IRC >= kCalculations && *IRC <= kExit) return *IRC;
  }
}

}  // namespace

void RunMainMenu(console::Teletype& console, const MenuChoices& choices) {
  console.Show("******* PSYCHROMETRIC CHART PROGRAM **********");
  for (;;) {
    switch (ReadChoice(console)) {
      case kCalculations: choices.calculations(); break;
      case kGraphical: choices.graphical(); break;
      default:
        console.Show("  ***** END OF PSYCHROMETRIC CHART PROGRAM *********");
        console.Show("Stop - Program terminated.");
        return;
    }
  }
}

}  // namespace chart::dialogue
