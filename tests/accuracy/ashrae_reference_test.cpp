#include "tests/accuracy/ashrae_reference.hpp"

#include <gtest/gtest.h>

namespace accuracy {
namespace {

// Saturation pressures of the Handbook's table of the properties of water (kPa): the
// Hyland-Wexler forms meet them to within 0.03 %.
TEST(AshraeReference, SaturationPressureOfTheHandbookTable) {
  const struct {
    double t, pws;
  } table[] = {{-20.0, 0.10326}, {-10.0, 0.25990}, {0.0, 0.61121}, {10.0, 1.2282},
               {20.0, 2.3392},   {30.0, 4.2467},   {50.0, 12.352},  {100.0, 101.42}};
  for (const auto& row : table) EXPECT_NEAR(SaturationPressure(row.t), row.pws, 3e-4 * row.pws) << row.t;
  for (double t : {-40.0, -20.0, -0.5, 0.0, 20.0, 80.0}) EXPECT_NEAR(SaturationTemperature(SaturationPressure(t)), t, 1e-6);
}

// The ideal-gas relations, worked by hand: saturated air at 20 C and 101.325 kPa has
// W = 0.621945 x 2.33881 / (101.325 - 2.33881) = 0.0146951; air at 40 C with a 20 C wet
// bulb ((2501 - 46.52) Ws - 20.12) / (2501 + 74.4 - 83.72) = 0.0064008 (the Handbook's
// worked example gives 0.00646 from its tabulated Ws, which includes the enhancement
// factor of real air).
TEST(AshraeReference, IdealGasRelationsWorkedByHand) {
  EXPECT_NEAR(HumidityRatio(SaturationPressure(20.0), 101.325), 0.0146951, 2e-7);
  EXPECT_NEAR(HumidityRatioFromWetBulb(40.0, 20.0, 101.325), 0.0064008, 2e-7);
  // Saturated air: the wet bulb is the dry bulb, over water and over ice.
  for (double t : {-10.0, 25.0})
    EXPECT_NEAR(HumidityRatioFromWetBulb(t, t, 101.325), HumidityRatio(SaturationPressure(t), 101.325), 1e-12) << t;
}

TEST(AshraeReference, StateOfTheChartPoint) {
  // 80 F, 50 %: the chart reads WB 66.7 F, DP 59.7 F, W 0.0110, h 31.2 BTU/lb.
  const EnglishState state = StateFromDryBulbAndRh(80.0, 50.0, 14.696);
  EXPECT_NEAR(state.wb, 66.7, 0.1);
  EXPECT_NEAR(state.dp, 59.7, 0.1);
  EXPECT_NEAR(state.hr, 0.0110, 1e-4);
  EXPECT_NEAR(state.en, 31.2, 0.1);
  // Saturated air: WB = DP = DB.
  const EnglishState saturated = StateFromDryBulbAndRh(70.0, 100.0, 14.696);
  EXPECT_NEAR(saturated.wb, 70.0, 1e-6);
  EXPECT_NEAR(saturated.dp, 70.0, 1e-6);
}

}  // namespace
}  // namespace accuracy
