#include "hygromap/shell/panel.hpp"

#include <algorithm>
#include <string>

#include "hygromap/basic/screen_text.hpp"
#include "hygromap/rules/atmosphere_rules.hpp"
#include "platform/cp437.hpp"
#include "platform/display.hpp"

namespace hygromap::shell {
namespace {

constexpr char kRule = charset::Cp437Char(U'─');

}  // namespace

std::string ToFrame(std::string_view text, int col) {
  std::string fitted(text.substr(0, static_cast<std::size_t>(std::max(kLastInnerColumn - col + 1, 0))));
  fitted.resize(static_cast<std::size_t>(std::max(kLastInnerColumn - col + 1, 0)), ' ');
  return fitted;
}

int PanelColour(const ColourSlots& slots, engine::UnitSystem unit) {
  return unit == engine::UnitSystem::SI ? slots[6] : slots[3];
}

void PrintPropertyLine(platform::Display& display, const engine::EngineState& state, int i) {
  constexpr int kLineColumn = 3;
  display.SetCursor(i + 6, kLineColumn);
  display.WriteLine(ToFrame(basic::PropertyLine(state.v, engine::PropertyAt(i), state.unit), kLineColumn));
}

void PropertyPanel(platform::Display& display, const ColourSlots& slots, const engine::EngineState& state) {
  display.SetColour(PanelColour(slots, state.unit), slots[0]);
  for (int i = 1; i <= engine::kPropertyCount; ++i) PrintPropertyLine(display, state, i);
  display.SetCursor(18, 8);
  display.WriteLine(std::string(64, kRule));
  display.SetCursor(19, 9);
  display.Write("Current atmospheric pressure =   ");
  constexpr int kPressureColumn = 42;
  display.SetCursor(19, kPressureColumn);
  display.WriteLine(ToFrame(basic::PressureText(rules::ShownPressure(state), state.unit), kPressureColumn));
}

}  // namespace hygromap::shell
