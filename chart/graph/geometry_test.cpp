/*
 * Checks the chart's geometry against figures worked by hand: the two axes, the mapping between
 * values and dots, the saturation table and the table of chart variables. The mapping tests take
 * each axis through a table of cases that includes values or dots just past both ends. IPIX and
 * PIXVAL are checked separately because rounding to whole dots keeps one from being the exact
 * inverse of the other.
 */
#include "chart/graph/geometry.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace chart::graph {
namespace {

// Only the axes are filled in here; a test that needs the variable ranges calls SetVariableRanges
// itself.
Geometry ChartGeometry() {
  Geometry GEOM;
  SetChartAxes(GEOM);
  return GEOM;
}

TEST(Geometry, AxesOfTheChart) {
  const Geometry GEOM = ChartGeometry();
  EXPECT_FLOAT_EQ(GEOM.XSCALE, 514.0f / 250.0f);  // dots per degree F
  EXPECT_FLOAT_EQ(GEOM.YSCALE, 183.0f / 0.15f);   // dots per unit of humidity ratio
  EXPECT_EQ(GEOM.IXMIN, 0);
  EXPECT_EQ(GEOM.IXMAX, 514);
  EXPECT_EQ(GEOM.IYMIN, 16);
  EXPECT_EQ(GEOM.IYMAX, 199);
}

// One row serves both directions: the IPIX test feeds in `value` and expects `dot`, the PIXVAL
// test feeds in `dot` and expects `value`. `yAxis` picks the axis, and `name` is printed when the
// row fails.
struct MappingCase {
  const char* name;
  bool yAxis;
  float value;
  std::int16_t dot;
};

// Column trunc(2.056 T + 0.5) and row trunc(16 + 1220 W + 0.5); a value off the axis maps
// to 0, not to the nearest edge.
TEST(Geometry, IpixMapsValuesToDots) {
  const Geometry GEOM = ChartGeometry();
  const std::vector<MappingCase> cases = {
      {"0 F", false, 0.0f, 0},          {"100 F", false, 100.0f, 206},
      {"250 F", false, 250.0f, 514},    {"251 F is off the axis", false, 251.0f, 0},
      {"-1 F is off the axis", false, -1.0f, 0},
      {"W 0", true, 0.0f, 16},          {"W 0.15", true, 0.15f, 199},
      {"W 0.03: 16 + 36.6", true, 0.03f, 53}, {"W -0.001 is off the axis", true, -0.001f, 0},
  };
  for (const MappingCase& c : cases)
    EXPECT_EQ(IPIX(c.yAxis ? GEOM.YAxis() : GEOM.XAxis(), c.value), c.dot) << c.name;
}

// Column x stands for x / 2.056 degrees F, row y for (y - 16) / 1220; a dot off the axis
// gives 0.0.
TEST(Geometry, PixvalMapsDotsToValues) {
  const Geometry GEOM = ChartGeometry();
  // Column 206 gives 206 / 2.056 = 100.19 F, not the 100 F that IPIX puts there, since a dot keeps
  // only the rounded position.
  const std::vector<MappingCase> cases = {
      {"x -4 is off the axis", false, 0.0f, -4}, {"x 0", false, 0.0f, 0},
      {"x 206", false, 100.194553f, 206},        {"x 514", false, 250.0f, 514},
      {"x 515 is off the axis", false, 0.0f, 515},
      {"y 16", true, 0.0f, 16},                  {"y 50", true, 34.0f / 1220.0f, 50},
      {"y 199", true, 0.15f, 199},               {"y 200 is off the axis", true, 0.0f, 200},
      {"y 15 is off the axis", true, 0.0f, 15},
  };
  for (const MappingCase& c : cases)
    EXPECT_FLOAT_EQ(PIXVAL(c.yAxis ? GEOM.YAxis() : GEOM.XAxis(), c.dot), c.value) << c.name;
}

// Between entries the table is linear: 5 F lies halfway between 0.0008 and 0.0013, giving 0.00105,
// and 0.00105 leads back to 5 F. Past either end both functions hold the end value, unlike IPIX
// and PIXVAL, which give 0 off the axis.
TEST(Geometry, SaturationTableBothWays) {
  EXPECT_FLOAT_EQ(SaturationHumidity(0.0f), 0.0008f);
  EXPECT_FLOAT_EQ(SaturationHumidity(-20.0f), 0.0008f);
  EXPECT_FLOAT_EQ(SaturationHumidity(5.0f), (0.0008f + 0.0013f) / 2);
  EXPECT_FLOAT_EQ(SaturationHumidity(75.0f), (0.0157f + 0.0222f) / 2);
  EXPECT_FLOAT_EQ(SaturationHumidity(139.78f), 0.1499f);
  EXPECT_FLOAT_EQ(SaturationHumidity(200.0f), 0.1499f);
  EXPECT_FLOAT_EQ(SaturationTemperature(0.00105f), 5.0f);
  EXPECT_FLOAT_EQ(SaturationTemperature(0.0157f), 70.0f);
  EXPECT_FLOAT_EQ(SaturationTemperature(0.0001f), 0.0f);
  EXPECT_FLOAT_EQ(SaturationTemperature(0.16f), 139.78f);
}

TEST(Geometry, ChartVariablesStandForTheirProperties) {
  // Chart variables count from 1 without gaps, but their property numbers skip 4 and 5, so
  // variable 4 reads property 6.
  const std::vector<int> properties = {1, 2, 3, 6, 7, 8, 9, 10};
  for (int j = 1; j <= kChartVariableCount; ++j) {
    EXPECT_EQ(ChartVariableAt(j).label.size(), 15u) << j;
    EXPECT_EQ(ChartVariableAt(j).property, properties[static_cast<std::size_t>(j - 1)]) << j;
  }
  Geometry GEOM;
  SetVariableRanges(GEOM);
  // The range arrays count from 0, so index 4 belongs to chart variable 5 and index 7 to variable
  // 8.
  EXPECT_FLOAT_EQ(GEOM.VMIN[4], 5.5f);     // enthalpy, BTU per pound
  EXPECT_FLOAT_EQ(GEOM.VMAX[7], 0.9999f);  // relative humidity
}

}  // namespace
}  // namespace chart::graph
