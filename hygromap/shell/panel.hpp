#pragma once
// The property panel: the ten property lines, a rule and the atmospheric pressure.
#include "hygromap/engine/property_state.hpp"
#include "hygromap/shell/colours.hpp"

namespace platform {
class Display;
}

namespace hygromap {

// The panel's foreground: slot 6 in SI, slot 3 in English units.
int PanelColour(const ColourSlots& slots, engine::UnitSystem unit);

// Draws rows 7..16, 18 and 19. The calculator snaps a saturated state to its exact
// form first (engine::SnapToSaturation), so that the panel shows it that way.
void PropertyPanel(platform::Display& display, const ColourSlots& slots, const engine::EngineState& state);

// Property i's panel line at row i + 6, column 3, in the colour in force.
void PrintPropertyLine(platform::Display& display, const engine::EngineState& state, int i);

}  // namespace hygromap
