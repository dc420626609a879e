#include "chart/engine/relations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/engine/engine_test_support.hpp"

namespace chart::engine {
namespace {

using namespace prop;
using test_support::GivenRecord;
using test_support::kSeaLevel;

// Relative tolerance for results checked against a hand calculation in double: a few
// roundings of 32-bit inputs and results (each 6e-8).
constexpr double kHandRel = 1e-6;

void ExpectRelNear(double expected, double actual, double rel) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

// ---- PSATCL -------------------------------------------------------------------------

struct SaturationCase {
  float rankine;
  double hand;  // exp(A0 + A1 / T + A2 ln T) in double with the set of that side
  const char* name;  // the side of the correlation and the temperature
};

class PsatclHand : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(PsatclHand, MatchesHandCalculation) {
  const SaturationCase& c = GetParam();
  Real PS = -1.0;
  ASSERT_EQ(PSATCL(c.rankine, PS), 0) << c.name;
  ExpectRelNear(c.hand, PS, kHandRel);
}

INSTANTIATE_TEST_SUITE_P(
    WaterAndIce, PsatclHand,
    ::testing::Values(SaturationCase{529.69f, 0.3626432459488699, "Water70F"},
                      SaturationCase{559.69f, 0.9471805632736763, "Water100F"},
                      SaturationCase{671.69f, 14.407234010339533, "Water212F"},
                      // 32 F itself takes the water form.
                      SaturationCase{491.69f, 0.08853130194456484, "Water32F"},
                      SaturationCase{459.69f, 0.01861316393697785, "Ice0F"},
                      SaturationCase{419.69f, 0.0018695810064513101, "IceMinus40F"}),
    test_support::CaseName());

// Published steam-table values (psia); the engine's correlation stays within 1 % of them
// on the chart's range and within 2 % at the boiling point.
TEST(Psatcl, AgreesWithPublishedTables) {
  const struct {
    float fahrenheit;
    double table;
    double rel;
  } cases[] = {{0.0f, 0.018515, 0.01},
               {32.0f, 0.08865, 0.01},
               {70.0f, 0.36334, 0.01},
               {100.0f, 0.95052, 0.01},
               {212.0f, 14.696, 0.02}};
  for (const auto& c : cases) {
    Real PS;
    ASSERT_EQ(PSATCL(test_support::Rankine(c.fahrenheit), PS), 0);
    ExpectRelNear(c.table, PS, c.rel);
  }
}

TEST(Psatcl, IceFormJustBelowFreezingGivesHigherPressure) {
  Real water, ice;
  ASSERT_EQ(PSATCL(491.69f, water), 0);
  ASSERT_EQ(PSATCL(std::nextafter(491.69f, 0.0f), ice), 0);
  // Hand calculation: 0.0891933 over ice against 0.0885313 over water; the forms do not meet.
  ExpectRelNear(0.08919334711029316, ice, kHandRel);
  EXPECT_GT(ice, water);
}

TEST(Psatcl, RefusesTemperatureNotAboveZero) {
  for (float T : {0.0f, -1.0f, -459.69f}) {
    Real PS = 7.0;
    EXPECT_EQ(PSATCL(T, PS), 1) << T;
    EXPECT_EQ(PS.F32(), 7.0f) << "no result stored";
  }
}

// ---- TRAN ---------------------------------------------------------------------------

TEST(Tran, InvertsSaturationPressureAt70F) {
  Real PS, T;
  std::int16_t ITC = -1;
  ASSERT_EQ(PSATCL(529.69f, PS), 0);
  ASSERT_EQ(TRAN(PS, T, ITC), 0);
  EXPECT_NEAR(T, 529.69, 1e-4);
  // Stepped by hand: from 400 R (ice set) the first step lands at -0.0154 R and the start
  // is abandoned; from 500 R: 532.969, 529.722, 529.69000, 529.68994, converged.
  EXPECT_EQ(ITC, 4);
}

TEST(Tran, RoundTripsOverTheChartAndBeyond) {
  for (float F :
       {-100.0f, -40.0f, 0.0f, 31.0f, 32.0f, 50.0f, 70.0f, 100.0f, 150.0f, 212.0f, 300.0f}) {
    Real PS, T;
    std::int16_t ITC = 0;
    const float R = test_support::Rankine(F);
    ASSERT_EQ(PSATCL(R, PS), 0);
    ASSERT_EQ(TRAN(PS, T, ITC), 0) << F;
    // The Newton tolerance plus one 32-bit step at these magnitudes.
    EXPECT_NEAR(T, R, 2e-4) << F;
    EXPECT_LT(ITC, 20) << F;
  }
}

TEST(Tran, JustBelowFreezingAnswersWithTheWaterForm) {
  // 31.9 F over ice is 0.0890 psia; starting from 500 R on the water side TRAN finds the
  // water-form temperature of that pressure, 32.0712 F by hand: the forms do not meet.
  Real PS, T;
  std::int16_t ITC = 0;
  ASSERT_EQ(PSATCL(491.59f, PS), 0);
  ASSERT_EQ(TRAN(PS, T, ITC), 0);
  EXPECT_NEAR(T, 491.76123115806587, 2e-4);
}

TEST(Tran, RefusesPressureNotAboveZeroAtOnce) {
  for (float PS : {0.0f, -0.5f}) {
    Real T = 123.0;
    std::int16_t ITC = 9;
    EXPECT_EQ(TRAN(PS, T, ITC), 2);
    EXPECT_EQ(ITC, 0);
    EXPECT_EQ(T.F32(), 123.0f);
  }
}

TEST(Tran, TinyPressureRunsPastTheStepLimit) {
  // 1e-30 psia lies far below any chart: the last start wanders for more than 100 steps.
  Real T;
  std::int16_t ITC = 0;
  EXPECT_EQ(TRAN(1e-30f, T, ITC), -2);
  EXPECT_GT(ITC, kStepLimit);
}

// ---- RATIO1, RATIO2 -----------------------------------------------------------------

TEST(Ratios, VapourRatioAndBack) {
  Real R;
  ASSERT_EQ(RATIO1(1.0f, 3.0f, R), 0);
  EXPECT_EQ(R.F32(), 0.5f);
  ASSERT_EQ(RATIO1(0.2030477f, kSeaLevel, R), 0);
  ExpectRelNear(0.014010099239752553, R, kHandRel);  // 0.2030477 / 14.4929523
  ASSERT_EQ(RATIO2(0.5f, 3.0f, R), 0);
  EXPECT_EQ(R.F32(), 1.0f);
}

TEST(Ratios, ZeroDivisorsAndOverflowFailWithOwnCodes) {
  Real R = 5.0;
  EXPECT_EQ(RATIO1(2.0f, 2.0f, R), 3);
  EXPECT_EQ(RATIO2(-1.0f, kSeaLevel, R), 4);
  // 1 + A is 6e-8 and A x B is -3e38: the quotient is no 32-bit number.
  EXPECT_EQ(RATIO2(std::nextafter(-1.0f, 0.0f), 3e38f, R), 4);
  EXPECT_EQ(R.F32(), 5.0f) << "no result stored";
}

// ---- Property routines on the 70 F / 60 F state ---------------------------------------

// The state of dry bulb 529.69 R, wet bulb 519.69 R at sea level, worked by hand in double:
// PSWB 0.2559685, PV 0.2030477, dew point 513.27576 R, W 0.008712879, VOL 13.539698,
// RH 0.5599102, H 26.357011.
constexpr double kHandPV = 0.2030476675998852;
constexpr double kHandW = 0.00871287930741829;
constexpr double kHandVOL = 13.53969821141484;
constexpr double kHandH = 26.357011415395206;
constexpr double kHandRH = 0.5599102420027243;
constexpr double kHandPSDB = 0.3626432459488699;

PropertyRecord HandState() {
  return GivenRecord({{TDB, 529.69f},
                      {TWB, 519.69f},
                      {TDP, 513.27576f},
                      {PSDB, 0.36264325f},
                      {PSWB, 0.25596849f},
                      {PV, 0.20304767f},
                      {W, 0.0087128793f},
                      {VOL, 13.539698f},
                      {RH, 0.55991024f}});
}

struct PropertyCase {
  const char* name;
  void (*routine)(PropertyRecord&, RoutineCodes&);
  int result;
  double hand;
};

class PropertyRoutine : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyRoutine, ComputesHandValueAndSetsFlag) {
  const PropertyCase& c = GetParam();
  PropertyRecord record = HandState();
  record.ISTAT(c.result) = kMissing;
  RoutineCodes codes;
  c.routine(record, codes);
  EXPECT_EQ(codes.IERR, 0);
  EXPECT_EQ(codes.IROUT, 0);
  EXPECT_EQ(codes.ICHG, 1);
  EXPECT_TRUE(record.Known(c.result));
  ExpectRelNear(c.hand, record.V(c.result), kHandRel);
}

INSTANTIATE_TEST_SUITE_P(
    State70F60F, PropertyRoutine,
    ::testing::Values(
        PropertyCase{"PVCAL1", PVCAL1, PV, kHandPV},
        // From W with 0.62194 in place of HUMCAL's 0.6219: not quite the PV that gave W.
        PropertyCase{"PVCAL2", PVCAL2, PV, 0.20303478275216783},
        // P - R TDB / VOL cancels to 1/72 of P: worked from the 32-bit inputs themselves.
        PropertyCase{"PVCAL3", PVCAL3, PV, 0.20304667976365742},
        PropertyCase{"ENTALP", ENTALP, H, kHandH}, PropertyCase{"HUMCAL", HUMCAL, W, kHandW},
        PropertyCase{"VSACAL", VSACAL, VOL, kHandVOL},
        PropertyCase{
            "RHPVPS1",
            [](PropertyRecord& r, RoutineCodes& c) { RHPVPS(r, c, RhpvpsMode::RelativeHumidity); },
            RH, kHandRH},
        PropertyCase{"RHPVPS2",
                     [](PropertyRecord& r, RoutineCodes& c) {
                       RHPVPS(r, c, RhpvpsMode::SaturationAtDryBulb);
                     },
                     PSDB, kHandPSDB},
        PropertyCase{
            "RHPVPS3",
            [](PropertyRecord& r, RoutineCodes& c) { RHPVPS(r, c, RhpvpsMode::VapourPressure); },
            PV, kHandPV}),
    test_support::CaseName());

TEST(Humcal, FollowedByPvcal2DoesNotReturnThePressure) {
  PropertyRecord record = GivenRecord({{PV, 0.2030477f}});
  RoutineCodes codes;
  HUMCAL(record, codes);
  record.ISTAT(PV) = kMissing;
  PVCAL2(record, codes);
  // By hand: W = 0.6219 X, back with 0.62194: 0.2030348 instead of 0.2030477.
  EXPECT_NE(record.V(PV), 0.2030477f);
  ExpectRelNear(0.20303480937446242, record.V(PV), kHandRel);
}

TEST(Pvcal1, WetBulbAtFreezingTakesIceCoefficient) {
  // TDB 501.69, TWB 491.69: by hand 0.0420713 with the ice HW, 0.0358840 with water's.
  PropertyRecord record = GivenRecord({{TDB, 501.69f}, {TWB, 491.69f}, {PSWB, 0.08853130f}});
  RoutineCodes codes;
  PVCAL1(record, codes);
  ASSERT_EQ(codes.IERR, 0);
  ExpectRelNear(0.04207131410351654, record.V(PV), kHandRel);
}

TEST(Entalp, DewPointAtFreezingTakesIcePair) {
  // TDB 529.69, PV 0.0885313: by hand 20.954270 with the ice pair, 20.955618 with water's.
  PropertyRecord record = GivenRecord({{TDB, 529.69f}, {TDP, 491.69f}, {PV, 0.0885313f}});
  RoutineCodes codes;
  ENTALP(record, codes);
  ASSERT_EQ(codes.IERR, 0);
  EXPECT_NEAR(record.V(H), 20.954269976474897, 2e-5);
  record.V(TDP) = std::nextafter(491.69f, 1000.0f);
  ENTALP(record, codes);
  EXPECT_NEAR(record.V(H), 20.955617966939258, 2e-5);
}

// ---- Failures of the property routines -----------------------------------------------

struct FailureCase {
  const char* name;
  void (*routine)(PropertyRecord&, RoutineCodes&);
  PropertyRecord record;
  int result;
  std::int16_t IERR, IROUT;
};

class PropertyFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PropertyFailure, ReportsCodesAndStoresNothing) {
  const FailureCase& c = GetParam();
  PropertyRecord record = c.record;
  record.V(c.result) = 42.0f;
  RoutineCodes codes;
  c.routine(record, codes);
  EXPECT_EQ(codes.IERR, c.IERR);
  EXPECT_EQ(codes.IROUT, c.IROUT);
  EXPECT_EQ(codes.ICHG, 0);
  EXPECT_TRUE(record.Missing(c.result));
  EXPECT_EQ(record.V(c.result), 42.0f);
}

const float kP = kSeaLevel;

INSTANTIATE_TEST_SUITE_P(
    ZeroDivisorsAndOverflow, PropertyFailure,
    ::testing::Values(
        FailureCase{"Pvcal1EqualBulbs", PVCAL1,
                    GivenRecord({{TDB, 529.69f}, {TWB, 529.69f}, {PSWB, 0.36f}}), PV, 16, 0},
        FailureCase{"Pvcal1SaturationAtPressure", PVCAL1,
                    GivenRecord({{TDB, 529.69f}, {TWB, 519.69f}, {PSWB, kP}}), PV, 16, 3},
        // W = -0.62194 makes the vapour ratio exactly -1.
        FailureCase{"Pvcal2RatioMinusOne", PVCAL2, GivenRecord({{W, -0.62194f}}), PV, 17, 4},
        FailureCase{"Pvcal3ZeroVolume", PVCAL3, GivenRecord({{TDB, 529.69f}, {VOL, 0.0f}}), PV, 18,
                    0},
        FailureCase{"Pvcal3VolumeTooSmall", PVCAL3, GivenRecord({{TDB, 529.69f}, {VOL, 1e-44f}}),
                    PV, 18, 0},
        FailureCase{"EntalpPressureAtAtmospheric", ENTALP,
                    GivenRecord({{TDB, 529.69f}, {TDP, 519.69f}, {PV, kP}}), H, 19, 3},
        FailureCase{"HumcalPressureAtAtmospheric", HUMCAL, GivenRecord({{PV, kP}}), W, 20, 3},
        FailureCase{"VsacalZeroPressure", VSACAL,
                    GivenRecord({{TDB, 529.69f}, {W, 0.01f}, {PV, 0.0f}}), VOL, 21, 0},
        FailureCase{"VsacalOverflow", VSACAL,
                    GivenRecord({{TDB, 529.69f}, {W, 1e30f}, {PV, 1e-30f}}), VOL, 21, 0},
        FailureCase{
            "Rhpvps1ZeroSaturation",
            [](PropertyRecord& r, RoutineCodes& c) { RHPVPS(r, c, RhpvpsMode::RelativeHumidity); },
            GivenRecord({{PV, 0.2f}, {PSDB, 0.0f}}), RH, 22, 0},
        FailureCase{"Rhpvps2ZeroHumidity",
                    [](PropertyRecord& r, RoutineCodes& c) {
                      RHPVPS(r, c, RhpvpsMode::SaturationAtDryBulb);
                    },
                    GivenRecord({{PV, 0.2f}, {RH, 0.0f}}), PSDB, 22, 0},
        FailureCase{
            "Rhpvps3Overflow",
            [](PropertyRecord& r, RoutineCodes& c) { RHPVPS(r, c, RhpvpsMode::VapourPressure); },
            GivenRecord({{PSDB, 3e38f}, {RH, 10.0f}}), PV, 22, 0}),
    test_support::CaseName());

TEST(Rhpvps, VapourPressureModeNeverFailsOnZeros) {
  PropertyRecord record = GivenRecord({{PSDB, 0.0f}, {RH, 0.0f}});
  RoutineCodes codes;
  RHPVPS(record, codes, RhpvpsMode::VapourPressure);
  EXPECT_EQ(codes.IERR, 0);
  EXPECT_TRUE(record.Known(PV));
  EXPECT_EQ(record.V(PV), 0.0f);
}

TEST(Phases, BoundaryValueSides) {
  EXPECT_EQ(&PhaseWaterAtBoundary(491.69f), &kWater);
  EXPECT_EQ(&PhaseIceAtBoundary(491.69f), &kIce);
  EXPECT_EQ(&PhaseWaterAtBoundary(std::nextafter(491.69f, 0.0f)), &kIce);
  EXPECT_EQ(&PhaseIceAtBoundary(std::nextafter(491.69f, 1000.0f)), &kWater);
}

}  // namespace
}  // namespace chart::engine
