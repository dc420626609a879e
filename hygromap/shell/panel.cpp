#include "hygromap/shell/panel.hpp"

#include <string>

#include "hygromap/engine/masks.hpp"
#include "platform/cp437.hpp"
#include "platform/display.hpp"

namespace hygromap {
namespace {

constexpr char kRule = platform::Cp437Char(U'─');

// Patm in psi, or in kPa rounded to three decimals; the stored value stays in psia.
std::string PressureLine(const engine::EngineState& state) {
  if (state.unit == engine::UnitSystem::SI)
    return engine::FormatMask(engine::kPressureMask, {engine::RoundTo3(engine::KilopascalsFromPatm(state.patm)), "kPa"});
  return engine::FormatMask(engine::kPressureMask,
                            {state.patm, engine::UnitText(state.unit, engine::Property::PS)});
}

}  // namespace

int PanelColour(const ColourSlots& slots, engine::UnitSystem unit) {
  return unit == engine::UnitSystem::SI ? slots[6] : slots[3];
}

void PrintPropertyLine(platform::Display& display, const engine::EngineState& state, int i) {
  display.SetCursor(i + 6, 3);
  display.WriteLine(engine::PropertyLine(state.v, engine::PropertyAt(i), state.unit));
}

void PropertyPanel(platform::Display& display, const ColourSlots& slots, const engine::EngineState& state) {
  display.SetColour(PanelColour(slots, state.unit), slots[0]);
  for (int i = 1; i <= engine::kPropertyCount; ++i) PrintPropertyLine(display, state, i);
  display.SetCursor(18, 8);
  display.WriteLine(std::string(64, kRule));
  display.SetCursor(19, 9);
  display.Write("Current atmospheric pressure =   ");
  display.SetCursor(19, 42);
  display.WriteLine(PressureLine(state));
}

}  // namespace hygromap
