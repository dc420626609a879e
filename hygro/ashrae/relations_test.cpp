#include "hygro/ashrae/relations.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hygro::ashrae {
namespace {

constexpr UnitSystem kSi = UnitSystem::SI;
constexpr UnitSystem kIp = UnitSystem::IP;

double Fahrenheit(double celsius) { return celsius * 1.8 + 32.0; }
double Psia(double pascal) { return pascal / kPascalPerPsi; }

// The Handbook's table of water at saturation (Fundamentals 2017, ch. 1, Table 3), over
// ice below 0.01 C: the Hyland-Wexler forms meet it to within 0.03 % (to the table's last
// digit at -60 and -40 C). Each value also in IP, where the F and psia coefficients must give the
// same pressure to the rounding of their 8 digits.
TEST(SaturationPressure, MeetsTheHandbookTableInBothUnitSystems) {
  const struct {
    double t, pascal, tolerance;
  } table[] = {{-60.0, 1.08, 5e-3},    {-40.0, 12.84, 5e-4},     {-20.0, 103.26, 3e-4},  {-10.0, 259.90, 3e-4},
               {0.0, 611.15, 3e-4},    {0.01, 611.65, 3e-4},     {20.0, 2339.3, 3e-4},   {25.0, 3169.9, 3e-4},
               {40.0, 7385.1, 3e-4},   {60.0, 19947.0, 3e-4},    {80.0, 47416.0, 3e-4},  {100.0, 101420.0, 3e-4},
               {150.0, 476160.0, 3e-4}, {200.0, 1554900.0, 3e-4}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.t);
    EXPECT_NEAR(SaturationPressure(row.t, kSi), row.pascal, row.tolerance * row.pascal);
    const double si = SaturationPressure(row.t, kSi);
    EXPECT_NEAR(SaturationPressure(Fahrenheit(row.t), kIp), Psia(si), 2e-6 * Psia(si));
  }
}

TEST(SaturationPressure, EndsAreThoseOfTheRange) {
  for (UnitSystem units : {kSi, kIp}) {
    const UnitConstants& range = ConstantsOf(units);
    EXPECT_EQ(SaturationEndsOf(units).lowest, SaturationPressure(range.lowestTemperature, units));
    EXPECT_EQ(SaturationEndsOf(units).triplePoint, SaturationPressure(range.triplePoint, units));
    EXPECT_EQ(SaturationEndsOf(units).highest, SaturationPressure(range.highestTemperature, units));
  }
}

TEST(SaturationPressure, SlopeIsTheDerivativeOnBothSides) {
  for (UnitSystem units : {kSi, kIp}) {
    for (double t : {-90.0, -5.0, 0.005, 0.5, 30.0, 180.0}) {
      const double x = units == kSi ? t : Fahrenheit(t), h = 1e-5;
      const double difference = (SaturationPressure(x + h, units) - SaturationPressure(x - h, units)) / (2.0 * h);
      EXPECT_NEAR(SaturationPressureSlope(x, units), difference, 1e-6 * difference) << t;
    }
  }
}

// The dew point inverts the saturation pressure to rounding over ice and water, at the
// range's ends too, and has no answer beyond them.
TEST(DewPoint, InvertsTheSaturationPressureOverTheWholeRange) {
  for (UnitSystem units : {kSi, kIp}) {
    const UnitConstants& range = ConstantsOf(units);
    for (double fraction : {0.0, 0.1, 0.3, 0.3334, 0.5, 0.9, 1.0}) {
      const double t = range.lowestTemperature + fraction * (range.highestTemperature - range.lowestTemperature);
      const std::optional<double> dp = DewPointFromVapourPressure(SaturationPressure(t, units), units);
      ASSERT_TRUE(dp) << t;
      EXPECT_NEAR(*dp, t, 1e-10 * (t + range.absoluteZero)) << t;
    }
    EXPECT_NEAR(*DewPointFromVapourPressure(SaturationPressure(range.triplePoint, units), units), range.triplePoint,
                1e-9);
    EXPECT_FALSE(DewPointFromVapourPressure(SaturationPressure(range.lowestTemperature, units) * 0.99, units));
    EXPECT_FALSE(DewPointFromVapourPressure(SaturationPressure(range.highestTemperature, units) * 1.01, units));
    EXPECT_FALSE(DewPointFromVapourPressure(0.0, units));
  }
}

// The Handbook's first worked example: air at 40 C with a 20 C wet bulb at 101.325 kPa.
// The Handbook prints W = 0.00646, h = 56.7 kJ/kg, v = 0.896 m^3/kg, RH 14 %, working
// from its tabulated Ws* = 0.014758, which holds the enhancement factor of real air; the
// ideal-gas Ws* = 0.621945 x 2338.80 / (101325 - 2338.80) = 0.0146951 gives by eq 33
// W = (2454.48 x 0.0146951 - 20.12) / 2491.68 = 0.0064008 (worked by hand).
TEST(IdealGasRelations, HandbookWorkedExampleAtFortyCelsius) {
  const double w = HumidityRatioFromWetBulb(40.0, 20.0, 101325.0, kSi);
  EXPECT_NEAR(w, 0.0064008, 1e-7);
  EXPECT_NEAR(w, 0.00646, 0.01 * 0.00646);  // within the enhancement factor's 1 % here
  EXPECT_NEAR(MoistAirEnthalpy(40.0, w, kSi), 56.7, 0.05);
  EXPECT_NEAR(MoistAirVolume(40.0, w, 101325.0, kSi), 0.896, 0.0005);
  const double pv = VapourPressureFromHumidityRatio(w, 101325.0, kSi);
  EXPECT_NEAR(RelativeHumidityFromVapourPressure(40.0, pv, kSi), 14.0, 0.5);
  EXPECT_NEAR(*WetBulbFromHumidityRatio(40.0, w, 101325.0, kSi), 20.0, 1e-9);
}

// At 1500 m (the Handbook's standard atmosphere, ch. 1 Table 1: 84.556 kPa), air at 25 C
// and 50 %, worked by hand from eq 5/6, 20, 26, 32, 9b, 10, 11, 12: W = 0.621945 x
// 1584.608 / (84556 - 1584.608) = 0.0118781, v = 1.031459 m^3/kg, h = 55.4094 kJ/kg,
// SH = 0.0117386, AH = 11.5158 g/m^3, rho = 0.981016 kg/m^3, MU = 49.0451 %.
TEST(IdealGasRelations, MoistAirAtAltitude) {
  const double p = 84556.0, t = 25.0;
  const double w = HumidityRatioFromVapourPressure(VapourPressureFromRelativeHumidity(t, 50.0, kSi), p, kSi);
  EXPECT_NEAR(w, 0.0118781, 1e-7);
  EXPECT_NEAR(MoistAirVolume(t, w, p, kSi), 1.031459, 1e-6);
  EXPECT_NEAR(MoistAirEnthalpy(t, w, kSi), 55.4094, 1e-4);
  EXPECT_NEAR(SpecificHumidityFromHumidityRatio(w, kSi), 0.0117386, 1e-7);
  EXPECT_NEAR(AbsoluteHumidity(t, w, p, kSi), 11.5158, 1e-4);
  EXPECT_NEAR(MoistAirDensity(t, w, p, kSi), 0.981016, 1e-6);
  EXPECT_NEAR(DegreeOfSaturation(t, w, p, kSi), 49.0451, 1e-4);
}

// Every relation solved for W or t gives back what the forward relation was given.
TEST(IdealGasRelations, InversesUndoTheirRelations) {
  for (UnitSystem units : {kSi, kIp}) {
    const double p = StandardAtmosphere(units), t = units == kSi ? 30.0 : 86.0, w = 0.012;
    const double v = MoistAirVolume(t, w, p, units), h = MoistAirEnthalpy(t, w, units);
    const double ah = AbsoluteHumidity(t, w, p, units), rho = MoistAirDensity(t, w, p, units);
    EXPECT_NEAR(HumidityRatioFromVolume(t, v, p, units), w, 1e-12);
    EXPECT_NEAR(DryBulbFromVolume(v, w, p, units), t, 1e-10);
    EXPECT_NEAR(HumidityRatioFromEnthalpy(t, h, units), w, 1e-12);
    EXPECT_NEAR(DryBulbFromEnthalpy(h, w, units), t, 1e-10);
    EXPECT_NEAR(HumidityRatioFromAbsoluteHumidity(t, ah, p, units), w, 1e-12);
    EXPECT_NEAR(DryBulbFromAbsoluteHumidity(ah, w, p, units), t, 1e-10);
    EXPECT_NEAR(HumidityRatioFromDensity(t, rho, p, units), w, 1e-12);
    EXPECT_NEAR(DryBulbFromDensity(rho, w, p, units), t, 1e-10);
    EXPECT_NEAR(HumidityRatioFromDegreeOfSaturation(t, DegreeOfSaturation(t, w, p, units), p, units), w, 1e-12);
    EXPECT_NEAR(HumidityRatioFromSpecificHumidity(SpecificHumidityFromHumidityRatio(w, units), units), w, 1e-15);
    const double wb = *WetBulbFromHumidityRatio(t, w, p, units);
    EXPECT_NEAR(DryBulbFromWetBulb(wb, w, p, units), t, 1e-9);
  }
}

// The IP forms are the SI forms in other units, to the rounding of their coefficients:
// the same air gives the same volume, wet bulb and enthalpy rise (the two enthalpies have
// their zero at 0 C and at 0 F), from dry cold air to humid hot air.
TEST(IdealGasRelations, IpFormsAgreeWithSiForms) {
  const struct {
    double t, w, p;
  } states[] = {{-40.0, 0.00005, 101325.0}, {-5.0, 0.002, 84556.0}, {25.0, 0.01, 101325.0}, {60.0, 0.05, 200000.0}};
  constexpr double kCubicFeetPerCubicMetre = 35.3146667, kPoundsPerKilogram = 2.20462262;
  constexpr double kBtuPerLbPerKjPerKg = 1.0 / 2.326;
  for (const auto& s : states) {
    SCOPED_TRACE(s.t);
    const double tf = Fahrenheit(s.t), pf = Psia(s.p);
    EXPECT_NEAR(MoistAirVolume(tf, s.w, pf, kIp),
                MoistAirVolume(s.t, s.w, s.p, kSi) * kCubicFeetPerCubicMetre / kPoundsPerKilogram, 1e-5 * 16.0);
    EXPECT_NEAR(*WetBulbFromHumidityRatio(tf, s.w, pf, kIp), Fahrenheit(*WetBulbFromHumidityRatio(s.t, s.w, s.p, kSi)),
                0.05);
    const double riseSi = MoistAirEnthalpy(s.t, s.w, kSi) - MoistAirEnthalpy(0.0, 0.0, kSi);
    const double riseIp = MoistAirEnthalpy(tf, s.w, kIp) - MoistAirEnthalpy(32.0, 0.0, kIp);
    EXPECT_NEAR(riseIp, riseSi * kBtuPerLbPerKjPerKg, 0.005 * std::abs(riseIp) + 0.01);
  }
}

// Near freezing both forms of the psychrometer equation can have a root. At 3 C and
// 1 atm the water form at t* = 0 (Ws* = 0.621945 x 611.154 / 100713.8 = 0.0037740, over
// ice below the triple point) gives W = (2501 x 0.0037740 - 3.018) / 2506.58 = 0.0025617
// (hand): moister air has its wet bulb above freezing, drier air below, on ice;
// each wet bulb gives back its humidity ratio through its own form.
TEST(WetBulb, WaterFormAboveFreezingIceFormBelow) {
  const double p = 101325.0, t = 3.0;
  const double boundary = HumidityRatioFromWetBulb(t, 0.0, p, kSi);
  EXPECT_NEAR(boundary, 0.0025617, 1e-7);
  for (double w : {boundary * 0.9, boundary * 0.999, boundary, boundary * 1.001, boundary * 1.2}) {
    const double wb = *WetBulbFromHumidityRatio(t, w, p, kSi);
    EXPECT_EQ(wb >= 0.0, w >= boundary) << w;
    EXPECT_NEAR(HumidityRatioFromWetBulb(t, wb, p, kSi), w, 1e-15) << w;
  }
  // Well above freezing the water form always has the root: air at 10 C, however dry.
  EXPECT_GE(*WetBulbFromHumidityRatio(10.0, 1e-6, p, kSi), 0.0);
}

// The wet bulb: the root of eq 33 found by Newton steps agrees with plain halving of the
// same equation, at sea level and at Denver (12.1 psia), and lies between the dew point and
// the dry bulb. Thinner air dries a wick faster: the same air has a lower wet bulb there.
TEST(WetBulb, AgreesWithHalvingAndFallsWithPressure) {
  auto halving = [](double t, double w, double p) {
    double lo = -148.0, hi = t;
    for (int i = 0; i < 200; ++i) (HumidityRatioFromWetBulb(t, 0.5 * (lo + hi), p, kIp) < w ? lo : hi) = 0.5 * (lo + hi);
    return lo;
  };
  const double t = 90.0, seaLevel = kStandardAtmospherePsia, denver = 12.1;
  for (double p : {seaLevel, denver}) {
    const double w = HumidityRatioFromVapourPressure(VapourPressureFromRelativeHumidity(t, 20.0, kIp), p, kIp);
    const double wb = *WetBulbFromHumidityRatio(t, w, p, kIp);
    EXPECT_NEAR(wb, halving(t, w, p), 1e-9) << p;
    EXPECT_GT(wb, *DewPointFromVapourPressure(VapourPressureFromHumidityRatio(w, p, kIp), kIp));
    EXPECT_LT(wb, t);
  }
  const double atSea = *WetBulbFromHumidityRatio(
      t, HumidityRatioFromVapourPressure(VapourPressureFromRelativeHumidity(t, 20.0, kIp), seaLevel, kIp), seaLevel, kIp);
  const double atDenver = *WetBulbFromHumidityRatio(
      t, HumidityRatioFromVapourPressure(VapourPressureFromRelativeHumidity(t, 20.0, kIp), denver, kIp), denver, kIp);
  EXPECT_GT(atSea - atDenver, 1.0);
}

TEST(WetBulb, NoneAboveSaturationOrBeyondTheDewPointRange) {
  EXPECT_FALSE(WetBulbFromHumidityRatio(20.0, 0.02, 101325.0, kSi));  // Ws(20 C) = 0.0147
  EXPECT_FALSE(WetBulbFromHumidityRatio(20.0, 1e-12, 101325.0, kSi));  // dew point below -100 C
  EXPECT_EQ(*WetBulbFromHumidityRatio(20.0, SaturationHumidityRatio(20.0, 101325.0, kSi), 101325.0, kSi), 20.0);
}

// Above the boiling point at the pressure the bulb cannot pass it: air at 150 C and 1 atm
// has a wet bulb below 100 C, and saturation holds any humidity ratio.
TEST(WetBulb, BelowTheBoilingPointInAirHotterThanIt) {
  const double p = 101325.0;
  EXPECT_TRUE(std::isinf(SaturationHumidityRatio(150.0, p, kSi)));
  for (double w : {0.01, 0.5, 5.0}) {
    const double wb = *WetBulbFromHumidityRatio(150.0, w, p, kSi);
    EXPECT_LT(wb, 100.0) << w;
    EXPECT_NEAR(HumidityRatioFromWetBulb(150.0, wb, p, kSi), w, 1e-9 * w) << w;
  }
}

}  // namespace
}  // namespace hygro::ashrae
