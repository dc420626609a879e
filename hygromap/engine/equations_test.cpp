#include "hygromap/engine/equations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hygromap::engine {
namespace {

constexpr float kPatm = 14.696f;

// Expected values are hand calculations from the relations' constants (double
// precision) and, where named, values of the published psychrometric tables.

TEST(SaturationPressure, MatchesTableValuesOverWater) {
  EXPECT_NEAR(*SaturationPressure(491.69f), 0.0887420, 1e-6);   // tables: 0.0887 psia at 32 F
  EXPECT_NEAR(*SaturationPressure(559.69f), 0.949175, 1e-5);    // tables: 0.9503 psia at 100 F
  EXPECT_NEAR(*SaturationPressure(671.69f), 14.696, 5e-4);      // boiling at 1 atm, to display precision
}

TEST(SaturationPressure, SwitchesToTheIceFormJustBelowFreezing) {
  const float justBelow = std::nextafter(491.69f, 0.0f);
  // The ice form gives the slightly higher pressure at the boundary: 0.0891933 psia.
  EXPECT_NEAR(*SaturationPressure(justBelow), 0.0891933, 1e-6);
  EXPECT_GT(*SaturationPressure(justBelow), *SaturationPressure(491.69f));
  EXPECT_NEAR(*SaturationPressure(459.69f), 0.0186131, 1e-7);  // tables: 0.01857 psia at 0 F
}

TEST(SaturationPressure, ReportsItsDomainLimits) {
  EXPECT_FALSE(SaturationPressure(0.0f));
  EXPECT_FALSE(SaturationPressure(-10.0f));
  EXPECT_FALSE(SaturationPressure(1990.0f));  // beyond the water form's pole at 1987.8 R
  EXPECT_TRUE(SaturationPressure(1.0f));      // far below freezing the ice form just tends to 0
}

TEST(SaturationTemperature, InvertsSaturationPressureWithinItsRange) {
  EXPECT_NEAR(SaturationTemperature(14.696f), 212.0, 5e-4);
  EXPECT_NEAR(SaturationTemperature(0.5f), 79.5799, 1e-3);
  EXPECT_NEAR(SaturationTemperature(0.09f), 32.5907, 1e-3);
  EXPECT_NEAR(SaturationTemperature(680.0f), 499.934, 1e-3);
}

TEST(SaturationTemperature, ClampsThePressureTo009And680Psia) {
  EXPECT_EQ(SaturationTemperature(0.0f), SaturationTemperature(0.09f));
  EXPECT_EQ(SaturationTemperature(0.01f), SaturationTemperature(0.09f));
  EXPECT_EQ(SaturationTemperature(5000.0f), SaturationTemperature(680.0f));
}

TEST(DewPointFromVapourPressure, FitsByRange) {
  struct Case {
    float pv;
    double dp;
  };
  const Case cases[] = {
      {0.0f, 0.0},            // dry air
      {-0.1f, 0.0},           // no vapour at all
      {0.0005f, -51.358363},  // very dry cubic
      {0.001f, -50.759165},   // its upper end
      {0.05f, 18.983016},     // cold cubic
      {0.25347f, 59.718073},  // power fit: DB 80 F at RH 50 % has DP 59.72 F on the chart
  };
  for (const Case& c : cases) EXPECT_NEAR(DewPointFromVapourPressure(c.pv), c.dp, 1e-3) << c.pv;
}

TEST(DewPointFromVapourPressure, FitsMeetAtOneAtmosphereButJumpAt00886) {
  const float above = std::nextafter(14.696f, 100.0f);
  EXPECT_NEAR(DewPointFromVapourPressure(14.696f), DewPointFromVapourPressure(above), 0.05);
  EXPECT_NEAR(DewPointFromVapourPressure(14.696f), 211.975, 1e-3);
  // At 0.0886 psia the cold cubic gives 38.26 F, the power fit just above 31.98 F.
  EXPECT_NEAR(DewPointFromVapourPressure(0.0886f), 38.2551, 1e-3);
  EXPECT_NEAR(DewPointFromVapourPressure(std::nextafter(0.0886f, 1.0f)), 31.9826, 1e-3);
}

// The searches rely on this to leave a trial's wet bulb without its dew point: below
// 0.08 psia the fits give dew points under 32 F (the correlation's ice sets), up to
// 1 psia under 105 F (its water sets), swept by a relative step of 1e-4.
TEST(DewPointFromVapourPressure, StaysWithinTheCorrelationsSetsBelowOnePsia) {
  for (float pv = 1e-12f; pv <= 1.0f; pv *= 1.0001f) {
    ASSERT_LT(DewPointFromVapourPressure(pv), pv <= 0.08f ? 32.0f : 105.0f) << pv;
  }
}

TEST(LatentHeat, BranchesAndClamps) {
  struct Case {
    float T;
    double lh;
  };
  const Case cases[] = {
      {459.69f, 1220.844},          // sublimation at 0 F
      {300.0f, 1220.844},           // clamped to 0 F
      {491.68f, 1219.2199},         // sublimation just below freezing
      {491.69f, 1075.8965},         // vaporisation starts at freezing
      {559.69f, 1037.1481},         // 1075.8965 - 0.56983 x 68
      {609.69f, 1007.7037},         // third branch at 150 F
      {959.69f, 717.09892},         // 500 F
      {2000.0f, 717.09892},         // clamped to 500 F
  };
  for (const Case& c : cases) EXPECT_NEAR(LatentHeat(c.T), c.lh, 2e-3) << c.T;
  // The second branch just below 150 F lies about one BTU/lb above the third.
  EXPECT_NEAR(LatentHeat(std::nextafter(609.69f, 0.0f)) - LatentHeat(609.69f), 0.953, 2e-3);
  EXPECT_EQ(ClampedLatentHeatTemperature(100.0f), 459.69f);
  EXPECT_EQ(ClampedLatentHeatTemperature(1000.0f), 959.69f);
}

TEST(WetBulbCorrelation, PicksTheSetOfTheCell) {
  const auto b3 = [](float t, float td) { return WetBulbCorrelationSet(t, td)->b3; };
  EXPECT_FLOAT_EQ(b3(200.0f, 90.0f), 1.442215f);  // set 2
  EXPECT_FLOAT_EQ(b3(70.0f, 0.0f), 1.082753f);    // set 5: Tlim is 45.345 at DP 0
  EXPECT_FLOAT_EQ(b3(40.0f, 0.0f), 1.130519f);    // set 4
  EXPECT_FLOAT_EQ(b3(180.0f, 50.0f), 1.404192f);  // set 1 includes 180
  EXPECT_FLOAT_EQ(b3(180.0f, 20.0f), 1.074474f);  // set 6 starts at 180
  EXPECT_FLOAT_EQ(b3(400.0f, 20.0f), 1.070437f);  // set 7
  EXPECT_FALSE(WetBulbCorrelationSet(150.0f, 110.0f));  // DP above 105
  EXPECT_FALSE(WetBulbCorrelationSet(20.0f, 40.0f));    // water DP, DB below 32
  EXPECT_FALSE(WetBulbCorrelationSet(-10.0f, 5.0f));    // DB below 0
  EXPECT_FALSE(WetBulbCorrelationSet(600.0f, 50.0f));   // DB above 500
}

TEST(WetBulbFromDewPoint, CorrelationValues) {
  EXPECT_NEAR(*WetBulbFromDewPoint(200.0f, 90.0f, 0.0f, kPatm), 107.31932, 1e-3);
  EXPECT_NEAR(*WetBulbFromDewPoint(70.0f, 0.0f, 0.0f, kPatm), 45.457113, 1e-3);
  EXPECT_EQ(*WetBulbFromDewPoint(70.0f, 70.0f, 0.0f, kPatm), 70.0f);  // d = 0
  EXPECT_EQ(*WetBulbFromDewPoint(70.0f, -5.0f, 0.0f, kPatm), *WetBulbFromDewPoint(70.0f, 0.0f, 0.0f, kPatm));
  EXPECT_EQ(ClampedDewPoint(-5.0f), 0.0f);
  EXPECT_EQ(ClampedDewPoint(5.0f), 5.0f);
}

TEST(WetBulbFromDewPoint, SetSevenJoinsSetSixAtThreeHundred) {
  for (float td : {0.0f, 8.0f, 16.0f, 24.0f, 31.0f}) {
    const float below = *WetBulbFromDewPoint(std::nextafter(300.0f, 0.0f), td, 0.0f, kPatm);
    const float at = *WetBulbFromDewPoint(300.0f, td, 0.0f, kPatm);
    EXPECT_NEAR(at, below, 0.3) << td;
  }
}

// Where the correlation has no set, the wet bulb is the one whose psychrometric vapour
// pressure is the state's: check it against the relation and against the tables.
TEST(WetBulbFromDewPoint, OutsideTheCellsSolvesThePsychrometricRelation) {
  struct Case {
    float db, pv;
    double wb;  // hand calculation by bisection on the psychrometric relation
  };
  const Case cases[] = {
      {150.0f, 1.27477f, 114.5796},    // DP 110 F
      {600.0f, 0.178133f, 132.4178},   // DB above 500 F, DP 50 F
      {-10.0f, 0.00621853f, -12.6659}, // below 0 F, DP -20 F
  };
  for (const Case& c : cases) {
    const std::optional<float> wb = WetBulbFromDewPoint(c.db, DewPointFromVapourPressure(c.pv), c.pv, kPatm);
    ASSERT_TRUE(wb) << c.db;
    EXPECT_NEAR(*wb, c.wb, 2e-3) << c.db;
    // Far from saturation one step of a 32-bit WB moves PV by a relative 1e-5.
    EXPECT_NEAR(VapourPressureFromWetBulb(c.db, *wb, kPatm)->pv, c.pv, 2e-5 * c.pv + 1e-7) << c.db;
  }
}

TEST(WetBulbFromVapourPressure, FailsWithoutAPhysicalWetBulb) {
  EXPECT_FALSE(WetBulbFromVapourPressure(150.0f, kPatm, kPatm));
  EXPECT_FALSE(WetBulbFromVapourPressure(150.0f, -0.1f, kPatm));
  // Dry air has a wet bulb too: 43.5087 F at DB 70 F by bisection on the relation
  // (the charts read about 44 F).
  const std::optional<float> dry = WetBulbFromVapourPressure(70.0f, 0.0f, kPatm);
  ASSERT_TRUE(dry);
  EXPECT_NEAR(*dry, 43.5087, 2e-3);
}

// Searches leave a trial state's wet bulb for later where WetBulbFromVapourPressureIsCertain
// says it will be found: over dry bulbs, pressures and vapour pressures from the ends of
// each range to ordinary air, every such answer has a wet bulb.
TEST(WetBulbFromVapourPressure, IsFoundWhereItIsCertain) {
  const float dryBulbs[] = {-459.69f, -221.5f, 0, 31.99f, 32, 50, 100, 150, 200, 212, 250, 300, 400, 500};
  const float pressures[] = {0.1001f, 3.5f, 14.696f, 30, 100, 599, 1000, 1e5f, 9.9e5f};
  const float fractions[] = {0, 1e-9f, 1e-4f, 0.01f, 0.1f, 0.3f, 0.5f, 0.8f, 0.83f, 0.9f, 0.999f};
  int certain = 0;
  for (float db : dryBulbs) {
    for (float patm : pressures) {
      for (float fraction : fractions) {
        const float pv = fraction * patm;
        if (!WetBulbFromVapourPressureIsCertain(db, pv, patm)) continue;
        ++certain;
        EXPECT_TRUE(WetBulbFromVapourPressure(db, pv, patm)) << "DB " << db << ", PV " << pv << ", Patm " << patm;
      }
    }
  }
  EXPECT_GT(certain, 300);
  struct Case {
    float db, pv, patm;
    bool certain;
  };
  const Case cases[] = {
      {150, 2.0f, kPatm, true},      // hot humid air, dew point 126 F
      {50, 1.7f, kPatm, true},       // far above saturation, as a search's first guesses meet it
      {-221.5f, 1e-8f, kPatm, true},  // a secant's guess below 0 F
      {50, 12.5f, kPatm, false},     // supersaturated within a sixth of Patm
      {150, kPatm, kPatm, false},    // PV at Patm
      {150, -0.01f, kPatm, false},
      {501, 1.0f, kPatm, false},     // beyond the equations' range
      {150, 1.0f, 0.05f, false},     // under the ice form's pressures
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WetBulbFromVapourPressureIsCertain(c.db, c.pv, c.patm), c.certain) << "DB " << c.db << ", PV " << c.pv;
  }
}

TEST(VapourPressureFromWetBulb, SaturatedAirGivesTheSaturationPressure) {
  const WetBulbVapour wet = *VapourPressureFromWetBulb(70.0f, 70.0f, kPatm);
  EXPECT_NEAR(wet.pv, 0.363072, 1e-6);
  EXPECT_NEAR(wet.lh, 1054.2430, 1e-3);
}

TEST(VapourPressureFromWetBulb, UnsaturatedAir) {
  // DB 80 F, WB 66.726 F: LH 1056.1086 at the wet bulb, PV 0.254436 psia (the chart's
  // RH 50 % state, PV 0.2535 psia, lies within 0.001 psia).
  const WetBulbVapour wet = *VapourPressureFromWetBulb(80.0f, 66.726f, kPatm);
  EXPECT_NEAR(wet.pv, 0.254436, 2e-6);
  EXPECT_NEAR(wet.lh, 1056.1086, 1e-3);
}

// Beyond the driest air of a wet bulb the relation turns negative; its absolute value is
// kept and marked as mirrored. WB 35.44 F: PV 0.0988 psia at DB 36.0 F and again at 73.7 F.
TEST(VapourPressureFromWetBulb, MarksTheMirroredValue) {
  const WetBulbVapour physical = *VapourPressureFromWetBulb(36.0111f, 35.44f, kPatm);
  const WetBulbVapour mirrored = *VapourPressureFromWetBulb(73.6657f, 35.44f, kPatm);
  EXPECT_FALSE(physical.mirrored);
  EXPECT_TRUE(mirrored.mirrored);
  EXPECT_NEAR(physical.pv, 0.098825, 1e-5);
  EXPECT_NEAR(mirrored.pv, 0.098834, 1e-5);
  EXPECT_EQ(mirrored.pv, -*SignedVapourPressureFromWetBulb(73.6657f, 35.44f, kPatm));
  EXPECT_EQ(mirrored.lh, physical.lh);
}

TEST(Enthalpy, SwitchesFormAtThirtyTwoDegreeDewPoint) {
  // 0.2405 x 70 - 143.35 x 0.01 + 1050 x 0.01 + 0.448 x 38 x 0.01
  EXPECT_NEAR(*Enthalpy(70.0f, 32.0f, 0.01f, 1050.0f), 26.07174, 1e-4);
  // 0.24 x 70 + 0.01 x (1061 + 0.444 x 70)
  EXPECT_NEAR(*Enthalpy(70.0f, 32.001f, 0.01f, 1050.0f), 27.7208, 1e-4);
}

// A search's trial state leaves its enthalpy for later where EnthalpyIsCertain says so:
// at the ends of that range, with the highest dew point the fits give (that of the
// largest float) and either form and latent-heat branch, the enthalpy is found.
TEST(Enthalpy, IsFoundWhereItIsCertain) {
  const float highestDewPoint = DewPointFromVapourPressure(std::numeric_limits<float>::max());
  for (float db : {-1e6f, 0.0f, 1e6f}) {
    for (float hr : {-1e8f, 0.0f, 1e8f}) {
      ASSERT_TRUE(EnthalpyIsCertain(db, hr));
      for (float dp : {-1e6f, 0.0f, 32.0f, 33.0f, highestDewPoint}) {
        for (float lh : {717.0f, 1221.0f}) {
          EXPECT_TRUE(Enthalpy(db, dp, hr, lh)) << db << " " << dp << " " << hr << " " << lh;
        }
      }
    }
  }
  EXPECT_FALSE(EnthalpyIsCertain(1e7f, 0.01f));
  EXPECT_FALSE(EnthalpyIsCertain(80, 1e9f));
}

TEST(SimpleRelations, HandCalculatedValues) {
  EXPECT_NEAR(*RelativeHumidity(0.25f, 0.5f), 50.0, 1e-5);
  EXPECT_NEAR(*VapourPressureFromRH(40.0f, 0.5f), 0.2, 1e-7);
  EXPECT_NEAR(*VapourPressureFromHR(0.01f, kPatm), 0.2325537, 1e-6);    // 14.696 / 0.63194 x 0.01
  EXPECT_NEAR(*VapourPressureFromSV(70.0f, 13.5f, kPatm), 0.159497, 1e-5);
  EXPECT_NEAR(*HumidityRatio(0.25f, kPatm), 0.01076319, 1e-7);           // 0.62194 / 14.446 x 0.25
  EXPECT_NEAR(*SpecificVolume(70.0f, 0.25f, kPatm), 13.584576, 1e-5);    // 529.69 x 53.35 / (14.446 x 144)
  EXPECT_NEAR(*HumidityRatioFromEnthalpy(30.0f, 70.0f), 0.01205498, 1e-7);
  EXPECT_NEAR(*EnthalpyFromHumidityRatio(0.01205498f, 70.0f), 30.0, 1e-4);
  EXPECT_NEAR(*DryBulbFromSV(13.8f, 0.25f, kPatm), 78.39981, 1e-3);
}

TEST(SimpleRelations, ReportTheirDomainLimits) {
  EXPECT_FALSE(RelativeHumidity(0.25f, 0.0f));
  EXPECT_FALSE(HumidityRatio(kPatm, kPatm));
  EXPECT_FALSE(SpecificVolume(70.0f, kPatm, kPatm));
  EXPECT_FALSE(VapourPressureFromSV(70.0f, 0.0f, kPatm));
  EXPECT_FALSE(VapourPressureFromHR(-0.62194f, kPatm));
  const float huge = std::numeric_limits<float>::max();
  EXPECT_FALSE(VapourPressureFromRH(huge, huge));     // overflows a 32-bit value
  EXPECT_FALSE(Enthalpy(70.0f, 50.0f, huge, 1050.0f));
  EXPECT_FALSE(DryBulbFromSV(huge, 0.0f, kPatm));
}

}  // namespace
}  // namespace hygromap::engine
