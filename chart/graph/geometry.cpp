/*
 * Converts between values and dots along an axis, interpolates in tables, and fills the geometry
 * record. SetChartAxes must run before the axes of a Geometry are used: until then their scales
 * are 0, and PIXVAL divides by the scale.
 */
#include "chart/graph/geometry.hpp"

#include <algorithm>

#include "chart/engine/record.hpp"

namespace chart::graph {

namespace prop = engine::prop;

// The order is fixed: the position in the table is the number in the label and the j of
// ChartVariableAt.
const std::array<ChartVariable, kChartVariableCount> kChartVariables = {{
    {"1)DRY BULB T.F ", prop::TDB, 0.0f, 250.0f},
    {"2)WET BULB T.F ", prop::TWB, 0.0f, 250.0f},
    {"3)DEW POINT T.F", prop::TDP, 0.0f, 250.0f},
    {"4)PSI @ DEW PT.", prop::PV, 0.0f, 2.869f},     // psia
    {"5)ENTALPY BTU/#", prop::H, 5.5f, 232.75f},     // BTU per pound of dry air
    {"6)ABS.HUMIDITY ", prop::W, 0.0f, 0.15f},       // pound per pound
    {"7)SP. VOLUME   ", prop::VOL, 12.0f, 22.15f},   // cubic feet per pound of dry air
    {"8)REL. HUMIDITY", prop::RH, 0.013f, 0.9999f},  // fraction
}};

const ChartVariable& ChartVariableAt(int j) { return kChartVariables[static_cast<std::size_t>(j - 1)]; }

std::int16_t IPIX(const Axis& axis, float VAL) {
  if (VAL < axis.VMIN || VAL > axis.VMAX) return 0;
  // Adding 0.5 and cutting the fraction rounds to the nearest dot: 75 F gives 154.2 + 0.5, so 154.
  const auto p = static_cast<int>(axis.IPMIN + (static_cast<double>(VAL) - axis.VMIN) * axis.SCALE + 0.5);
  return static_cast<std::int16_t>(std::clamp<int>(p, axis.IPMIN, axis.IPMAX));
}

float PIXVAL(const Axis& axis, std::int16_t IP) {
  if (IP < axis.IPMIN || IP > axis.IPMAX) return 0.0f;
  const auto v = static_cast<float>(axis.VMIN + static_cast<double>(IP - axis.IPMIN) / axis.SCALE);
  // The scale is a rounded float, so a dot at the edge could otherwise come out slightly beyond
  // the range.
  return std::clamp(v, axis.VMIN, axis.VMAX);
}

float TABINT(float X, std::span<const float> XA, std::span<const float> YA) {
  if (X <= XA.front()) return YA.front();
  if (X >= XA.back()) return YA.back();
  // The two end checks guarantee that the search stops inside the table.
  std::size_t i = 1;
  while (XA[i] <= X) ++i;
  return static_cast<float>(YA[i - 1] + (static_cast<double>(X) - XA[i - 1]) * (YA[i] - YA[i - 1]) /
                                            (static_cast<double>(XA[i]) - XA[i - 1]));
}

void SetChartAxes(Geometry& GEOM) {
  GEOM.TMIN = 0.0f;
  GEOM.TMAX = 250.0f;
  GEOM.WMIN = 0.0f;
  GEOM.WMAX = 0.15f;
  GEOM.IXMIN = 0;
  GEOM.IXMAX = 514;
  GEOM.IYMIN = 16;  // text lines 0 and 1 below the chart hold the temperature labels
  GEOM.IYMAX = 199;
  // 514 / 250 = 2.056 dots per degree F; below, 183 / 0.15 = 1220 dots per unit.
  GEOM.XSCALE = static_cast<float>((GEOM.IXMAX - GEOM.IXMIN) / (static_cast<double>(GEOM.TMAX) - GEOM.TMIN));
  GEOM.YSCALE = static_cast<float>((GEOM.IYMAX - GEOM.IYMIN) / (static_cast<double>(GEOM.WMAX) - GEOM.WMIN));
}

void SetVariableRanges(Geometry& GEOM) {
  for (std::size_t j = 0; j < kChartVariables.size(); ++j) {
    GEOM.VMIN[j] = kChartVariables[j].VMIN;
    GEOM.VMAX[j] = kChartVariables[j].VMAX;
  }
}

float SaturationHumidity(float T) { return TABINT(T, kSaturationT, kSaturationW); }
// Swapping the tables works because the humidity ratios ascend too.
float SaturationTemperature(float W) { return TABINT(W, kSaturationW, kSaturationT); }

}  // namespace chart::graph
