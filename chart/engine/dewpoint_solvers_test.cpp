#include "chart/engine/dewpoint_solvers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/engine/engine_test_support.hpp"

namespace chart::engine {
namespace {

using namespace prop;
using test_support::GivenRecord;
using test_support::kSeaLevel;
using test_support::State70F60FInRankine;

// "A few hundredths of a degree".
constexpr double kFewHundredths = 0.03;

using test_support::Solver;

struct FeedBackCase {
  const char* name;
  std::vector<int> inputs;
  Solver routine;
};

class DewPointFeedBack : public ::testing::TestWithParam<FeedBackCase> {};

TEST_P(DewPointFeedBack, ReturnsTheStateDewPoint) {
  const PropertyRecord state = State70F60FInRankine();
  PropertyRecord record;
  for (int i : GetParam().inputs) record.Set(i, state.V(i));
  record.Set(P, state.V(P));
  RoutineCodes codes;
  std::int16_t ITC = 0;
  GetParam().routine(record, codes, ITC);
  EXPECT_EQ(codes.IERR, 0);
  EXPECT_EQ(codes.IROUT, 0);
  EXPECT_EQ(codes.ICHG, 1);
  EXPECT_TRUE(record.Known(TDP));
  // The state's dew point by hand: 513.27576 R (53.5858 F).
  EXPECT_NEAR(record.V(TDP), 513.27576, kFewHundredths);
  EXPECT_LT(ITC, 10);
}

INSTANTIATE_TEST_SUITE_P(State70F60F, DewPointFeedBack,
                         ::testing::Values(FeedBackCase{"TDEW2", {VOL, H}, TDEW2},
                                           FeedBackCase{"TDEW3", {TDB, H}, TDEW3},
                                           FeedBackCase{"TDEW4", {H, RH}, TDEW4}),
                         test_support::CaseName());

TEST(Tdew1, WetBulbAndEnthalpyLandHalfADegreeHigh) {
  const PropertyRecord state = State70F60FInRankine();
  PropertyRecord record = GivenRecord({{TWB, state.V(TWB)}, {H, state.V(H)}});
  RoutineCodes codes;
  std::int16_t ITC = 0;
  TDEW1(record, codes, ITC);
  ASSERT_EQ(codes.IERR, 0);
  EXPECT_TRUE(record.Known(TDP));
  // Stepped by hand from 518.69 R (the first start): 514.1207, 513.7698, 513.76898,
  // 513.76898; 0.49 degree above the state's dew point of 513.27576 R.
  EXPECT_NEAR(record.V(TDP), 513.76898, 2e-4);
  EXPECT_EQ(ITC, 4);
}

struct Tdew1Case {
  const char* name;
  float TWB, P, H;
  std::int16_t IERR, IROUT, ITC;
};

class Tdew1Starts : public ::testing::TestWithParam<Tdew1Case> {};

// Outcomes of the three starts, each stepped by hand.
TEST_P(Tdew1Starts, ReportsTheLastStart) {
  const Tdew1Case& c = GetParam();
  PropertyRecord record = GivenRecord({{TWB, c.TWB}, {H, c.H}}, c.P);
  RoutineCodes codes;
  std::int16_t ITC = -1;
  TDEW1(record, codes, ITC);
  EXPECT_EQ(codes.IERR, c.IERR);
  EXPECT_EQ(codes.IROUT, c.IROUT);
  EXPECT_EQ(ITC, c.ITC);
  EXPECT_TRUE(record.Missing(TDP));
}

INSTANTIATE_TEST_SUITE_P(
    AllAbandoned, Tdew1Starts,
    ::testing::Values(
        // Wet bulb 0.5 R: every start lies below 0 R, where the saturation pressure is refused.
        Tdew1Case{"StartsBelowZero", 0.5f, kSeaLevel, 26.0f, 12, 1, 0},
        // Wet bulb 42 R: the vapour ratio underflows to 0 and the slope FP is 0 at each start.
        Tdew1Case{"ZeroSlope", 42.2328987f, 0.0301857647f, 2.66611934f, 12, 0, 0},
        // The last start's second step goes below 0 R.
        Tdew1Case{"LastStartBelowZero", 589.821289f, 18.7459259f, 4.90779877f, 12, 1, 2},
        // The last start wanders for 101 steps.
        Tdew1Case{"LastStartPastLimit", 544.53186f, 53.7158089f, 99.5001373f, -12, 0, 101},
        // The wet-bulb terms fail before any start: no saturation pressure at -1 R ...
        Tdew1Case{"WetBulbBelowZero", -1.0f, kSeaLevel, 26.0f, 12, 1, 0}),
    test_support::CaseName());

TEST(Tdew1, SaturationAtPressureFailsBeforeTheSearch) {
  // ... or the wet bulb's saturation pressure equals P.
  Real PSW;
  ASSERT_EQ(PSATCL(519.69f, PSW), 0);
  PropertyRecord record = GivenRecord({{TWB, 519.69f}, {H, 26.0f}}, PSW.F32());
  RoutineCodes codes;
  std::int16_t ITC = 7;
  TDEW1(record, codes, ITC);
  EXPECT_EQ(codes.IERR, 12);
  EXPECT_EQ(codes.IROUT, 3);
  EXPECT_EQ(ITC, 0);
}

TEST(Tdew1, FirstStartAtAtmosphericPressureIsSkipped) {
  // P is the saturation pressure at the first start (1 degree below the wet bulb): that
  // start is abandoned without an inner code and the second start finds the dew point.
  Real PSD;
  ASSERT_EQ(PSATCL(518.69f, PSD), 0);
  PropertyRecord record = GivenRecord({{TWB, 519.69f}, {H, 20.0f}}, PSD.F32());
  RoutineCodes codes;
  std::int16_t ITC = 0;
  TDEW1(record, codes, ITC);
  EXPECT_EQ(codes.IERR, 0);
  EXPECT_EQ(codes.IROUT, 0);
  EXPECT_TRUE(record.Known(TDP));
}

// With P the saturation pressure at a start value, that start fails at once (the vapour
// ratio divides by 0): which start TDEW4 takes shows in whether it fails.
std::int16_t Tdew4ErrorWithPressureSaturatedAt(float startRankine, float enthalpy) {
  Real PS;
  EXPECT_EQ(PSATCL(startRankine, PS), 0);
  PropertyRecord record = GivenRecord({{H, enthalpy}, {RH, 0.5f}}, PS.F32());
  RoutineCodes codes;
  std::int16_t ITC = 0;
  TDEW4(record, codes, ITC);
  return codes.IERR;
}

TEST(Tdew4, StartsAt500ForEnthalpy60AndAt600AboveIt) {
  const float justAbove60 = std::nextafter(60.0f, 100.0f);
  EXPECT_EQ(Tdew4ErrorWithPressureSaturatedAt(500.0f, 60.0f), 15);
  EXPECT_EQ(Tdew4ErrorWithPressureSaturatedAt(600.0f, 60.0f), 0);
  EXPECT_EQ(Tdew4ErrorWithPressureSaturatedAt(600.0f, justAbove60), 15);
}

using test_support::SolverFailure;

class DewPointFails : public ::testing::TestWithParam<SolverFailure> {};

TEST_P(DewPointFails, ReportsCodesAndLeavesFlag) { test_support::ExpectSolverFailure(GetParam()); }

float SaturatedAt(float rankineValue) {
  Real PS;
  if (PSATCL(rankineValue, PS) != 0) ADD_FAILURE() << "no saturation pressure at " << rankineValue << " R";
  return PS.F32();
}

INSTANTIATE_TEST_SUITE_P(
    ZeroDivisorsAndStepLimits, DewPointFails,
    ::testing::Values(
        // P equal to the saturation pressure at the start 560 R: vapour ratio divides by 0.
        SolverFailure{"Tdew2Ratio", TDEW2,
                      GivenRecord({{H, 26.0f}, {VOL, 13.5f}}, SaturatedAt(560.0f)), TDP, 13, 3},
        // Enthalpy 0 with a normal volume drives the iterate below 0 R.
        SolverFailure{"Tdew2BelowZero", TDEW2, GivenRecord({{H, 0.0f}, {VOL, 13.0f}}), TDP, 13, 1},
        // Dry bulb 10 R: the start 10 degrees below it is 0 R.
        SolverFailure{"Tdew3StartAtZero", TDEW3, GivenRecord({{TDB, 10.0f}, {H, 26.0f}}), TDP, 14,
                      1},
        SolverFailure{"Tdew4Ratio", TDEW4,
                      GivenRecord({{H, 20.0f}, {RH, 0.5f}}, SaturatedAt(500.0f)), TDP, 15, 3},
        // Enthalpy -1000: the enthalpy relation's dry bulb T1 is negative.
        SolverFailure{"Tdew4NegativeDryBulb", TDEW4, GivenRecord({{H, -1000.0f}, {RH, 0.5f}}), TDP,
                      15, 0},
        // Far off any chart, where Newton's method does not settle within 100 steps.
        SolverFailure{"Tdew2Wanders", TDEW2,
                      GivenRecord({{H, 7233.55859f}, {VOL, 14.0851717f}}, 9.52409077f), TDP, -13,
                      0},
        SolverFailure{"Tdew3Wanders", TDEW3,
                      GivenRecord({{TDB, 325.1604f}, {H, 0.343550712f}}, 0.0153282862f), TDP, -14,
                      0},
        SolverFailure{"Tdew4Wanders", TDEW4,
                      GivenRecord({{H, 25.5903931f}, {RH, 0.145479709f}}, 9.73561954f), TDP, -15,
                      0}),
    test_support::CaseName());

}  // namespace
}  // namespace chart::engine
