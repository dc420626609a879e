#pragma once
// The chart program's graphical chart on a virtual 640x200 display, for the
// benchmarks: drawn whole, or its cursor moved one step.
#include <cstdint>

#include "chart/graph/drawing.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace bench {

struct ChartOnDisplay {
  void Draw() {
    dashes.gap = 0;
    chart::graph::DRWCHT(screen, GEOM, CURS);
  }
  // The cross one step along (the old one removed, the new one drawn), back and
  // forth across the chart.
  void MoveCursor() {
    chart::graph::XORCUR(screen, CURS.CX, CURS.CY);
    CURS.CX = static_cast<std::int16_t>(CURS.CX + step);
    if (CURS.CX >= 500 || CURS.CX <= 20) step = static_cast<std::int16_t>(-step);
    chart::graph::XORCUR(screen, CURS.CX, CURS.CY);
  }

  platform::Display display;
  platform::ScriptedKeys keys;
  platform::Keyboard keyboard{keys};
  chart::screen::DashPattern dashes;
  chart::screen::Screen screen{display, keyboard, dashes};
  chart::graph::Geometry GEOM;
  chart::graph::Cursor CURS;
  std::int16_t step = 8;
};

}  // namespace bench
