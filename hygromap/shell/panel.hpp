#pragma once
// The property panel: the ten property lines, a rule and the atmospheric pressure.
#include <string>
#include <string_view>

#include "hygromap/engine/property_state.hpp"
#include "hygromap/shell/colours.hpp"

namespace platform {
class Display;
}

namespace hygromap::shell {

// The last column inside the screen's frame (its right half blocks stand in column
// 80). Nothing the panel or a typed entry writes passes it: a value printed in full
// after "%" is cut there instead of running over the frame onto the next row.
inline constexpr int kLastInnerColumn = 79;

// Text written from column col, cut at kLastInnerColumn or filled with blanks up to
// it, so that it also covers whatever a longer line or a typed entry left there.
std::string ToFrame(std::string_view text, int col);

// The panel's foreground: slot 6 in SI, slot 3 in English units.
int PanelColour(const ColourSlots& slots, engine::UnitSystem unit);

// Draws rows 7..16, 18 and 19. The calculator snaps a saturated state to its exact
// form first (engine::SnapToSaturation), so that the panel shows it that way.
void PropertyPanel(platform::Display& display, const ColourSlots& slots, const engine::EngineState& state);

// Property i's panel line at row i + 6, column 3, in the colour in force.
void PrintPropertyLine(platform::Display& display, const engine::EngineState& state, int i);

}  // namespace hygromap::shell
