#pragma once
// The chart's geometry: dry-bulb temperature (degrees F) across, humidity ratio (pound of
// water per pound of dry air) up, both mapped linearly onto dot coordinates counted from
// the bottom left; the saturation table; the eight variables the chart shows.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace chart::graph {

// One axis: its value range, its dot range and its dots per unit of value.
struct Axis {
  float VMAX = 0.0f;
  float VMIN = 0.0f;
  std::int16_t IPMIN = 0;
  std::int16_t IPMAX = 0;
  float SCALE = 0.0f;
};

// The dot coordinate of VAL, rounded and kept within the dot range; 0 (not the nearest
// edge) for a value outside the axis's range.
std::int16_t IPIX(const Axis& axis, float VAL);

// The value at dot coordinate IP, kept within the value range; 0.0 for a dot outside.
float PIXVAL(const Axis& axis, std::int16_t IP);

// Y at X by linear interpolation in the table (XA ascending); the end values beyond it.
float TABINT(float X, std::span<const float> XA, std::span<const float> YA);

// The eight chart variables shown in the legend, their ranges on the chart and the
// property of the record V/ISTAT each stands for.
inline constexpr int kChartVariableCount = 8;
struct ChartVariable {
  std::string_view label;  // 15 characters, in the legend and in CHARTOUT.LIS
  int property;            // index 1 to 11 of the property record
  float VMIN;
  float VMAX;
};
extern const std::array<ChartVariable, kChartVariableCount> kChartVariables;

// Chart variable j, 1 to 8.
const ChartVariable& ChartVariableAt(int j);

// The geometry record GEOM.
struct Geometry {
  float TMIN = 0.0f, TMAX = 0.0f;  // dry-bulb range of the x axis, degrees F
  float WMIN = 0.0f, WMAX = 0.0f;  // humidity-ratio range of the y axis
  float XSCALE = 0.0f;             // dots per degree F
  float YSCALE = 0.0f;             // dots per unit of humidity ratio
  std::int16_t IXMIN = 0, IXMAX = 0;  // dot columns of the chart's left and right edges
  std::int16_t IYMIN = 0, IYMAX = 0;  // dot rows of its bottom and top edges
  std::array<float, kChartVariableCount> VMIN{};  // acceptable range of chart variable j + 1
  std::array<float, kChartVariableCount> VMAX{};

  Axis XAxis() const { return Axis{TMAX, TMIN, IXMIN, IXMAX, XSCALE}; }
  Axis YAxis() const { return Axis{WMAX, WMIN, IYMIN, IYMAX, YSCALE}; }
};

// Sets the axes of the chart: 0 to 250 degrees F on dots 0 to 514, humidity ratio 0 to
// 0.15 on dot rows 16 to 199.
void SetChartAxes(Geometry& GEOM);
// Copies the ranges of the eight chart variables into GEOM.
void SetVariableRanges(Geometry& GEOM);

// The saturation curve, 0 to 139.78 degrees F: the table of saturation humidity ratio
// against temperature, interpolated both ways.
inline constexpr std::array<float, 15> kSaturationT = {0.0f,  10.0f, 20.0f, 30.0f,  40.0f,
                                                       50.0f, 60.0f, 70.0f, 80.0f,  90.0f,
                                                       100.0f, 110.0f, 120.0f, 130.0f, 139.78f};
inline constexpr std::array<float, 15> kSaturationW = {0.0008f, 0.0013f, 0.0022f, 0.0035f, 0.0052f,
                                                       0.0076f, 0.011f,  0.0157f, 0.0222f, 0.0309f,
                                                       0.0428f, 0.0588f, 0.0805f, 0.1101f, 0.1499f};

// The saturation humidity ratio at dry bulb T, and the saturation temperature at W.
float SaturationHumidity(float T);
float SaturationTemperature(float W);

}  // namespace chart::graph
