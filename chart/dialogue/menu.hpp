#pragma once
// The chart program's main menu: the title once, then the three choices in a loop.
#include <functional>

#include "chart/console/teletype.hpp"

namespace chart::dialogue {

// What the menu's first two choices run; each returns to the menu with the screen in
// 80x25 text mode.
struct MenuChoices {
  std::function<void()> calculations;  // 1: the text calculation dialogue (TXTCAL)
  std::function<void()> graphical;     // 2: the graphical chart (GRCHRT)
};

// Shows the title line and runs the menu until choice 3, which shows the closing lines.
void RunMainMenu(console::Teletype& console, const MenuChoices& choices);

}  // namespace chart::dialogue
