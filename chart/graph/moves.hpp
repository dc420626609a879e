#pragma once
// Cursor moves of the chart: the arrow keys, PgUp and PgDn along the line of constant wet
// bulb through the cursor (the adiabatic line), and the choice of the cursor's speed.
// Every move that would leave the chart or cross the saturation curve is cut back to the
// edge or the curve, with a beep.
#include <cstdint>
#include <optional>

#include "chart/graph/drawing.hpp"
#include "chart/graph/geometry.hpp"
#include "chart/graph/session.hpp"

namespace chart::graph {

// Limits of the cursor, so that its cross stays inside the frame.
inline constexpr std::int16_t kTopRow = 197;
inline constexpr std::int16_t kRightColumn = 510;

struct Position {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Position&) const = default;
};

// Where Up, Down, Right or Left (by scan code) takes the cursor, ISTEP dots away.
Position ArrowMove(screen::Screen& screen, const Geometry& GEOM, const Cursor& CURS, std::int16_t scan);

// PgDn: one step right and down the adiabatic line (TWBLIN found first when it is 0.0).
// Nothing, after a beep, when the cursor is on the bottom edge.
std::optional<Position> PageDown(ChartSession& session);

// PgUp: one step left and up the adiabatic line, stopping on the saturation curve and at
// the top edge.
Position PageUp(ChartSession& session);

// Removes the cross at the cursor, draws it at `to` and moves the cursor there.
void MoveCursor(screen::Screen& screen, Cursor& CURS, Position to);

// The speed menu in the command box: "1", "2" or "3" sets ISTEP to 16, 8 or 1 dots; any
// other key is refused with a beep.
void SelectSpeed(screen::Screen& screen, Cursor& CURS);

}  // namespace chart::graph
