#pragma once
// What one visit of the graphical chart works on: the screen, the property record, the
// geometry and cursor, the adiabatic line being followed, the five points, and the values
// shown last with the heading under which W writes them.
#include <array>
#include <cstdint>
#include <string>

#include "chart/engine/record.hpp"
#include "chart/graph/drawing.hpp"
#include "chart/graph/geometry.hpp"
#include "chart/screen/screen.hpp"

namespace platform {
class Pc;
class TextFile;
}  // namespace platform

namespace chart::graph {

// One entry of the point table.
struct ChartPoint {
  std::int16_t IDEF = 0;  // 1 when the point is defined
  std::int16_t IPX = 0;   // dot position of its marker
  std::int16_t IPY = 0;
  std::array<float, engine::prop::kCount> PTS{};  // V(1) to V(11) right after its calculation
};
inline constexpr int kPointCount = 5;

// The heading of the next block that W writes.
struct Heading {
  std::string TITLE;   // 25 characters
  std::string SUFFIX;  // 6 characters
};

struct ChartSession {
  ChartSession(platform::Pc& pcIn, screen::Screen& screenIn, engine::PropertyRecord& recordIn, platform::TextFile& recordFile)
      : pc(pcIn), screen(screenIn), record(recordIn), CHARTOUT(recordFile) {}

  platform::Pc& pc;              // line input for G, in the command box
  screen::Screen& screen;
  engine::PropertyRecord& record;  // V/ISTAT
  platform::TextFile& CHARTOUT;    // the record file of W
  Geometry GEOM;
  Cursor CURS;
  float TWBLIN = 0.0f;  // wet bulb of the adiabatic line followed, degrees F; 0.0 still to be found
  std::int16_t IWOK = 0;  // 1 once C, D, G or P has shown values that W may write
  std::array<ChartPoint, kPointCount> points;
  Heading heading;
  engine::PropertyRecord shown;  // the values and flags SHOWPR put in the legend last

  ChartPoint& Point(int N) { return points[static_cast<std::size_t>(N - 1)]; }
};

}  // namespace chart::graph
