#include "hygromap/engine/property_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hygromap::engine {
namespace {

using P = Property;

TEST(PropertyTexts, LabelsAre23CharactersInPropertyOrder) {
  const char* expected[] = {"Dry-bulb Temp.     (DB)", "Wet-bulb Temp.     (WB)", "Relative Humidity  (RH)",
                            "Dew-point Temp     (DP)", "Humidity Ratio     (HR)", "Air Specific Volume(SV)",
                            "Enthalpy           (EN)", "Satur.Vap.Pressure (PS)", "Latent Heat of vap.(LH)",
                            "Vapor Pressure     (PV)"};
  for (int i = 1; i <= kPropertyCount; ++i) {
    EXPECT_EQ(Label(i), expected[i - 1]) << i;
    EXPECT_EQ(Label(i).size(), 23u) << i;
  }
  EXPECT_EQ(Label(0), "");
  EXPECT_EQ(Label(P::PV), expected[9]);
}

TEST(PropertyTexts, UnitTextsAreCodePage437WithEnglishFirstAndSiAtOffsetTen) {
  const std::string degreeF = "\xF8" "F", degreeC = "\xF8" "C";
  const std::string english[] = {degreeF, degreeF, "%", degreeF, "Lb water/Lb dry air", "ft^3/Lb dry air",
                                 "BTU/Lb dry air", "psi", "BTU/Lb dry air", "psi"};
  const std::string si[] = {degreeC, degreeC, "%", degreeC, "kg water/kg dry air", "m^3/kg dry air",
                            "kJ/kg dry air", "Pascal", "kJ/kg dry air", "Pascal"};
  for (int i = 1; i <= kPropertyCount; ++i) {
    EXPECT_EQ(UnitText(i), english[i - 1]) << i;
    EXPECT_EQ(UnitText(10 + i), si[i - 1]) << i;
    EXPECT_EQ(UnitText(UnitSystem::SI, PropertyAt(i)), si[i - 1]) << i;
  }
  EXPECT_EQ(static_cast<unsigned char>(UnitText(1)[0]), 248u);
}

TEST(PropertyVectorAccess, OneBasedIndexAndPropertyNameReachTheSameValue) {
  PropertyVector v;
  v.At(5) = 0.01f;
  v[P::PV] = 0.25f;
  EXPECT_EQ(v[P::HR], 0.01f);
  EXPECT_EQ(v.At(10), 0.25f);
  EXPECT_EQ(v.values[0], 0.0f);
}

TEST(TemperatureConversion, FreezingAndBoilingPoints) {
  EXPECT_FLOAT_EQ(FahrenheitFromCelsius(0.0f), 32.0f);
  EXPECT_FLOAT_EQ(FahrenheitFromCelsius(100.0f), 212.0f);
  EXPECT_FLOAT_EQ(FahrenheitFromCelsius(-40.0f), -40.0f);
  EXPECT_FLOAT_EQ(CelsiusFromFahrenheit(212.0f), 100.0f);
  EXPECT_FLOAT_EQ(CelsiusFromFahrenheit(32.0f), 0.0f);
}

TEST(RoundTo3, RoundsToThreeDecimalsWithHalvesUpwards) {
  struct Case {
    float x, expected;
  };
  const Case cases[] = {
      {101.351728f, 101.352f},  // 14.696 psia in kPa
      {0.0625f, 0.063f},        // an exact half rounds up
      {-0.0625f, -0.062f},      // and up means towards plus infinity
      {-1.2346f, -1.235f},
      {7.0f, 7.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(RoundTo3(c.x), c.expected) << c.x;
}

// kPa to psia and back by the engine's single-precision pressure factor, 6896.552f
// (6896.55224609375): 80 kPa is 11.60000038 psia, where the decimal 6896.552 would give
// 11.59999943.
TEST(PressureConversion, KilopascalsUseTheEnginePressureFactor) {
  EXPECT_EQ(PatmFromKilopascals(80.0f), 11.60000038f);
  EXPECT_LT(PatmFromKilopascals(101.325f), EngineConstants::kStandardAtmosphere);
  for (float kpa : {79.495f, 89.874f, 95.461f, 101.325f, 107.478f})
    EXPECT_EQ(RoundTo3(KilopascalsFromPatm(PatmFromKilopascals(kpa))), RoundTo3(kpa)) << kpa;
}

TEST(UnitConversion, StartUpConversionOfTheZeroVectorGivesFreezingPoint) {
  EngineState state = InitEngine();
  EXPECT_EQ(state.patm, 14.696f);
  EXPECT_EQ(state.unit, UnitSystem::English);
  ConvertToEnglish(state);
  EXPECT_EQ(state.converted, UnitSystem::English);
  EXPECT_FLOAT_EQ(state.v[P::DB], 32.0f);
  EXPECT_FLOAT_EQ(state.v[P::WB], 32.0f);
  EXPECT_FLOAT_EQ(state.v[P::DP], 32.0f);
  EXPECT_FLOAT_EQ(state.v[P::EN], 7.68f);  // 0.24 x 32
  EXPECT_EQ(state.unit, UnitSystem::English);  // the caller switches the unit flag
}

// DB 40 F, RH 20 %: its enthalpy comes from the ice-side form (dew point 6.65 F).
// Hand calculation: WB 28.9479, DP 6.64713, HR 0.00103263, SV 12.6181, EN 10.5810,
// PS 0.121799, LH 1071.338, PV 0.0243599.
PropertyVector DryColdState() {
  PropertyVector v;
  v[P::DB] = 40.0f;
  v[P::WB] = 28.9479f;
  v[P::RH] = 20.0f;
  v[P::DP] = 6.64713f;
  v[P::HR] = 0.00103263f;
  v[P::SV] = 12.6181f;
  v[P::EN] = 10.5810f;
  v[P::PS] = 0.121799f;
  v[P::LH] = 1071.338f;
  v[P::PV] = 0.0243599f;
  return v;
}

TEST(UnitConversion, ToSiAppliesTheFactorsAndRecomputesEnthalpy) {
  PropertyVector v = DryColdState();
  ConvertToSI(v);
  EXPECT_NEAR(v[P::DB], 4.44444, 1e-5);
  EXPECT_NEAR(v[P::WB], -1.69561, 1e-5);
  EXPECT_NEAR(v[P::DP], -14.08493, 1e-5);
  EXPECT_EQ(v[P::RH], 20.0f);
  EXPECT_EQ(v[P::HR], 0.00103263f);
  EXPECT_NEAR(v[P::SV], 12.6181 * 0.0624279, 1e-6);
  EXPECT_NEAR(v[P::PS], 0.121799 * 6896.552, 1e-3);
  EXPECT_NEAR(v[P::LH], 1071.338 * 2.333335, 1e-3);
  EXPECT_NEAR(v[P::PV], 0.0243599 * 6896.552, 1e-4);
  // 4.44444 + (1.805 x 4.44444 + 2501) x 0.00103263
  EXPECT_NEAR(v[P::EN], 7.035336, 1e-5);
}

TEST(UnitConversion, RoundTripKeepsEveryValueButRecomputesEnthalpy) {
  const PropertyVector before = DryColdState();
  EngineState state;
  state.v = before;
  ConvertToSI(state);
  EXPECT_EQ(state.converted, UnitSystem::SI);
  ConvertToEnglish(state);
  EXPECT_EQ(state.converted, UnitSystem::English);
  for (int i = 1; i <= kPropertyCount; ++i) {
    if (PropertyAt(i) == P::EN) continue;
    EXPECT_NEAR(state.v.At(i), before.At(i), 1e-6 * std::max(1.0f, std::fabs(before.At(i)))) << Label(i);
  }
  // 0.24 x 40 + (0.444 x 40 + 1061) x 0.00103263, not the 10.581 of the ice-side form.
  EXPECT_NEAR(state.v[P::EN], 10.713960, 1e-5);
}

TEST(UnitConversion, ToggleUnitsSwitchesSystemAndNotesTheConversion) {
  EngineState state = StartUpState();
  ToggleUnits(state);
  EXPECT_EQ(state.unit, UnitSystem::SI);
  EXPECT_EQ(state.converted, UnitSystem::SI);
  EXPECT_NEAR(state.v[P::DB], 0.0f, 1e-6);
  ToggleUnits(state);
  EXPECT_EQ(state.unit, UnitSystem::English);
  EXPECT_EQ(state.converted, UnitSystem::English);
  EXPECT_NEAR(state.v[P::DB], 32.0f, 1e-5);
}

// Saturated air at 32 F and 14.696 psia, by hand from the relations: PV the water-form
// saturation pressure at 491.69 R, 0.0887420 psia (psychrometric tables give 0.0887);
// HR 0.62194 x 0.088742 / (14.696 - 0.088742) = 0.00377841; SV 491.69 x 53.35 /
// (14.607258 x 144) = 12.470808; the dew-point fit gives 32.02 F, so EN takes the form
// above 32 F: 0.24 x 32 + 0.00377841 x (1061 + 0.444 x 32) = 11.742578.
// A value typed and kept when Run was left may be finite here and beyond the float
// range in the other units: LH 3e38 BTU/lb is 7e38 kJ/kg.
TEST(UnitConversion, AValueBeyondTheOtherUnitsIsFoundAndNeverConverted) {
  EngineState state = StartUpState();
  EXPECT_EQ(OverflowInOtherUnits(state), std::nullopt);
  state.v[Property::LH] = 3e38f;
  EXPECT_EQ(OverflowInOtherUnits(state), Property::LH);
  const EngineState before = state;
  ToggleUnitsTwice(state);
  EXPECT_EQ(state, before) << "the round trip would come back infinite";
  state.v[Property::LH] = -3e38f;
  EXPECT_EQ(OverflowInOtherUnits(state), Property::LH);
}

TEST(ResetState, DefaultStateIsSaturatedAirAtFreezingPoint) {
  const EngineState state = StartUpState();
  const PropertyVector& v = state.v;
  EXPECT_EQ(v[P::DB], 32.0f);
  EXPECT_EQ(v[P::WB], 32.0f);
  EXPECT_EQ(v[P::DP], 32.0f);
  EXPECT_EQ(v[P::RH], 100.0f);
  // Single-precision constants move the pressure in its seventh digit.
  EXPECT_NEAR(v[P::PV], 0.0887420, 3e-7);
  EXPECT_EQ(v[P::PS], v[P::PV]);
  EXPECT_FLOAT_EQ(v[P::LH], 1075.8965f);
  EXPECT_NEAR(v[P::HR], 0.00377841, 1e-8);
  EXPECT_NEAR(v[P::SV], 12.470808, 1e-5);
  EXPECT_NEAR(v[P::EN], 11.742578, 1e-5);
  EXPECT_EQ(state.patm, 14.696f);
  EXPECT_EQ(state.converted, UnitSystem::English);
}

TEST(ResetState, InSiGivesTheDefaultStateInSiUnits) {
  EngineState state = StartUpState();
  ToggleUnits(state);
  state.v[P::DB] = 35.0f;  // any earlier state
  state.patm = 12.0f;
  ResetState(state);
  const PropertyVector& v = state.v;
  EXPECT_NEAR(v[P::DB], 0.0f, 1e-6);
  EXPECT_NEAR(v[P::WB], 0.0f, 1e-6);
  EXPECT_NEAR(v[P::DP], 0.0f, 1e-6);
  EXPECT_EQ(v[P::RH], 100.0f);
  EXPECT_NEAR(v[P::HR], 0.00377841, 1e-8);
  EXPECT_NEAR(v[P::SV], 0.778526, 1e-5);   // 12.470808 x 0.0624279
  EXPECT_NEAR(v[P::PS], 612.0141, 1e-3);   // 0.0887420 x 6896.552
  EXPECT_NEAR(v[P::PV], 612.0141, 1e-3);
  EXPECT_NEAR(v[P::LH], 2510.4270, 1e-3);  // 1075.8965 x 2.333335
  EXPECT_NEAR(v[P::EN], 9.449806, 3e-5);   // 2501 x HR at 0 C
  EXPECT_EQ(state.patm, 14.696f);
  EXPECT_FLOAT_EQ(RoundTo3(state.patm * EngineConstants::kPressureFactor / 1000.0f), 101.352f);
}

TEST(ResetState, DoesNotDependOnTheEarlierState) {
  EngineState a = StartUpState();
  EngineState b = a;
  b.v[P::DB] = 150.0f;
  b.v[P::PS] = 3.7f;
  ResetState(b);
  EXPECT_EQ(a, b);
}

TEST(SnapToSaturation, NearlySaturatedStateBecomesExactlySaturated) {
  PropertyVector v = DryColdState();
  v[P::RH] = 99.99995f;
  SnapToSaturation(v);
  EXPECT_EQ(v[P::RH], 100.0f);
  EXPECT_EQ(v[P::WB], v[P::DB]);
  EXPECT_EQ(v[P::DP], v[P::DB]);
  EXPECT_EQ(v[P::PS], v[P::PV]);
}

TEST(SnapToSaturation, RelativeHumidityOfNinetyNinePointNineIsLeftAlone) {
  PropertyVector v = DryColdState();
  v[P::RH] = 99.9f;
  const PropertyVector before = v;
  SnapToSaturation(v);
  EXPECT_EQ(v, before);
}

TEST(SnapToSaturation, WetBulbEqualToDryBulbMakesDewPointAndHumiditySaturated) {
  PropertyVector v = DryColdState();
  v[P::WB] = v[P::DB];
  v[P::RH] = 99.2f;
  SnapToSaturation(v);
  EXPECT_EQ(v[P::RH], 100.0f);
  EXPECT_EQ(v[P::DP], v[P::DB]);
  EXPECT_EQ(v[P::PS], v[P::PV]);
  EXPECT_EQ(v[P::HR], 0.00103263f);  // the rest stays
}

}  // namespace
}  // namespace hygromap::engine
