#include "hygromap/si_chart/chart_formulas.hpp"

#include <gtest/gtest.h>

namespace hygromap::si_chart {
namespace {

TEST(ChartSaturationPressure, AgreesWithSteamTablesOverWater) {
  // Saturation pressure over liquid water, kPa (ASHRAE Handbook, Fundamentals, table of
  // the thermodynamic properties of water at saturation). The fit's 273.16 K for 0 C
  // shifts it by about 0.06 %, hence 0.2 %.
  struct Case { double t, kPa; };
  for (const Case c : {Case{0, 0.6112}, Case{10, 1.2282}, Case{20, 2.3392}, Case{25, 3.1699}, Case{30, 4.2467},
                       Case{50, 12.352}})
    EXPECT_NEAR(ChartSaturationPressure(c.t), c.kPa, 0.002 * c.kPa) << c.t;
}

TEST(ChartSaturationHumidity, TopEdgeAtThirtyTwoDegreesIsJustAboveThirtyGramsPerKilogram) {
  EXPECT_NEAR(ChartSaturationHumidity(32), 30.8, 0.1);
  // 0.622 x 0.6117 / (101 - 0.6117) x 1000 by hand from the pressure at 0 C.
  EXPECT_NEAR(ChartSaturationHumidity(0), 3.790, 0.005);
}

TEST(ChartRelativeHumidity, FitAgreesWithPsychrometricTables) {
  // Relative humidity from dry and wet bulb near sea level (psychrometric tables); the
  // fit is good to about 2 percent here.
  struct Case { double db, wb, rh; };
  for (const Case c : {Case{25, 20, 63}, Case{20, 15, 59}, Case{30, 25, 67}})
    EXPECT_NEAR(*ChartRelativeHumidity(c.db, c.wb), c.rh, 2) << c.db << "/" << c.wb;
}

TEST(ChartRelativeHumidity, EqualBulbsAreSaturatedWithoutTheFit) {
  for (double t : {-5.0, 0.0, 25.0}) {
    EXPECT_EQ(ChartRelativeHumidity(t, t), 100) << t;
    EXPECT_EQ(ChartRelativeHumidity(t, t - 0.0009), 100) << t;
  }
}

TEST(ChartRelativeHumidity, UndefinedAtOrBelowFreezingWhenTheBulbsDiffer) {
  EXPECT_FALSE(ChartRelativeHumidity(0, -2).has_value());
  EXPECT_FALSE(ChartRelativeHumidity(-5, -7).has_value());
}

TEST(ChartRelativeHumidity, NeverBelowZero) {
  // A wet bulb far below the dry bulb takes the cubic below zero.
  EXPECT_EQ(ChartRelativeHumidity(50, 10), 0);
}

TEST(ChartHumidityAt, MarkerOfTwentyFiveOverTwentyAtAboutTwelvePointSix) {
  EXPECT_NEAR(ChartHumidityAt(25, *ChartRelativeHumidity(25, 20)), 12.6, 0.1);
  EXPECT_NEAR(ChartHumidityAt(25, 100), ChartSaturationHumidity(25), 1e-9);
}

}  // namespace
}  // namespace hygromap::si_chart
