#pragma once
// The Chart command: the SI psychrometric chart at 101 kPa on the 640x480 screen,
// dry bulb 0 to 50 C across and humidity ratio 0 to 30 g/kg upwards, with the current
// state marked on it and the ten current values listed beside it. A picture only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "hygromap/engine/property_state.hpp"
#include "platform/graphics.hpp"
#include "platform/pc.hpp"

namespace hygromap::si_chart {

// Where the saturation curve runs and what it meets, traced for t = 0 to 32 C by 0.25.
struct SaturationCurve {
  std::vector<platform::LogicalPoint> points;  // (t in C, Ws in g/kg)
  float topHumidity = 0;                       // TopHumidity: Ws at 32 C, the chart's top edge, g/kg
  std::array<float, 6> crossingTemperature{};  // CrossingTemperature(k) at [k - 1]: where Ws meets 5k g/kg, C
};
SaturationCurve TraceSaturationCurve();

// The state marker's humidity ratio, g/kg, for dry bulb db and wet bulb wb in C;
// nothing where the relative-humidity fit is undefined (db <= 0 C with wb != db).
std::optional<float> MarkerHumidity(float db, float wb);

// Line i (1..10) of the value list: the property's two-letter code, its value with
// three decimals and its SI unit; HR in g water per kg dry air.
std::string ValueListLine(const engine::PropertyVector& v, int i);

// Draws the whole chart for the state v (in SI units) and leaves the display in the
// 640x480 mode with the text cursor after the value list.
void DrawChart(platform::Display& display, const engine::PropertyVector& v);

// The Chart command: draws the chart, waits for any key, returns to the cleared 80x25
// text screen.
void ShowChart(platform::Pc& pc, const engine::PropertyVector& v);

}  // namespace hygromap::si_chart
