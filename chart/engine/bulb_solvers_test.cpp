#include "chart/engine/bulb_solvers.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "chart/engine/engine_test_support.hpp"

namespace chart::engine {
namespace {

using namespace prop;
using test_support::GivenRecord;
using test_support::kSeaLevel;
using test_support::State70F60FInRankine;

// "A few thousandths of a degree": the state itself carries 32-bit roundings.
constexpr double kFewThousandths = 0.005;

// A record holding only the listed values of the 70 F / 60 F state, result missing.
PropertyRecord FromState(const std::vector<int>& inputs) {
  const PropertyRecord state = State70F60FInRankine();
  PropertyRecord record;
  for (int i : inputs) record.Set(i, state.V(i));
  record.Set(P, state.V(P));
  return record;
}

struct FeedBackCase {
  const char* name;
  std::vector<int> inputs;
  void (*routine)(PropertyRecord&, RoutineCodes&, std::int16_t&);
  int result;
  float expectedRankine;
};

void TDRY2_(PropertyRecord& r, RoutineCodes& c, std::int16_t&) { TDRY2(r, c); }
void TDRY4_(PropertyRecord& r, RoutineCodes& c, std::int16_t&) { TDRY4(r, c); }
void TDRY5_(PropertyRecord& r, RoutineCodes& c, std::int16_t&) { TDRY5(r, c); }
void TDRY6_(PropertyRecord& r, RoutineCodes& c, std::int16_t&) { TDRY6(r, c); }

class FeedBack : public ::testing::TestWithParam<FeedBackCase> {};

// The state's own values fed back in give its dry bulb (70 F) or wet bulb (60 F) again.
TEST_P(FeedBack, ReturnsTheStateTemperature) {
  const FeedBackCase& c = GetParam();
  PropertyRecord record = FromState(c.inputs);
  RoutineCodes codes;
  std::int16_t ITC = 0;
  c.routine(record, codes, ITC);
  EXPECT_EQ(codes.IERR, 0);
  EXPECT_EQ(codes.IROUT, 0);
  EXPECT_EQ(codes.ICHG, 1);
  EXPECT_TRUE(record.Known(c.result));
  EXPECT_NEAR(record.V(c.result), c.expectedRankine, kFewThousandths);
  EXPECT_LT(ITC, 10) << "well under ten steps";
}

INSTANTIATE_TEST_SUITE_P(
    State70F60F, FeedBack,
    ::testing::Values(FeedBackCase{"TDRY1", {TWB, PSWB, RH}, TDRY1, TDB, 529.69f},
                      // The quadratic's other root is negative; the positive one is taken.
                      FeedBackCase{"TDRY2", {TWB, PSWB, VOL}, TDRY2_, TDB, 529.69f},
                      FeedBackCase{"TDRY3", {RH, VOL}, TDRY3, TDB, 529.69f},
                      FeedBackCase{"TDRY4", {TDP, PV, H}, TDRY4_, TDB, 529.69f},
                      FeedBackCase{"TDRY5", {TWB, PSWB, PV}, TDRY5_, TDB, 529.69f},
                      FeedBackCase{"TDRY6", {PV, VOL}, TDRY6_, TDB, 529.69f},
                      FeedBackCase{"TWETCL", {TDB, PV}, TWETCL, TWB, 519.69f}),
    test_support::CaseName());

TEST(Twetcl, ConvergingStepIsNotCounted) {
  // Stepped by hand from 560.01 R: 533.2196, 521.4618, 519.7219, 519.6900, then 519.6900
  // again (change below 0.0001, not counted): four counted steps.
  PropertyRecord record = FromState({TDB, PV});
  RoutineCodes codes;
  std::int16_t ITC = 0;
  TWETCL(record, codes, ITC);
  ASSERT_EQ(codes.IERR, 0);
  EXPECT_EQ(ITC, 4);
}

TEST(Tdry1, ZeroHumidityFailsAtOnce) {
  PropertyRecord record = FromState({TWB, PSWB});
  record.Set(RH, 0.0f);
  RoutineCodes codes;
  std::int16_t ITC = 0;
  TDRY1(record, codes, ITC);
  EXPECT_EQ(codes.IERR, 5);
  EXPECT_EQ(codes.IROUT, 0);
  EXPECT_EQ(ITC, 0);
  EXPECT_TRUE(record.Missing(TDB));
}

TEST(Tdry6, VapourPressureAtAtmosphericGivesZeroRankine) {
  PropertyRecord record = GivenRecord({{PV, kSeaLevel}, {VOL, 13.5f}});
  RoutineCodes codes;
  TDRY6(record, codes);
  EXPECT_EQ(codes.IERR, 0);
  EXPECT_TRUE(record.Known(TDB));
  EXPECT_EQ(record.V(TDB), 0.0f);
}

TEST(Tdry2, NegativeDiscriminantLeavesDryBulbUnchanged) {
  // Wet bulb 1500 R: HW and the psychrometer's G go negative, and with VOL 23.1 the
  // quadratic's linear coefficient vanishes while 4 QA QC stays positive.
  PropertyRecord record = GivenRecord({{TWB, 1500.0f}, {PSWB, 0.01f}, {VOL, 23.1f}});
  record.V(TDB) = -777.0f;
  RoutineCodes codes;
  TDRY2(record, codes);
  EXPECT_EQ(codes.IERR, 6);
  EXPECT_EQ(record.V(TDB), -777.0f);
  EXPECT_TRUE(record.Missing(TDB));
}

TEST(Tdry2, NoPositiveRootLeavesMinusOne) {
  // Wet bulb 1500 R with a small volume: both roots negative.
  PropertyRecord record = GivenRecord({{TWB, 1500.0f}, {PSWB, 0.01f}, {VOL, 1.0f}});
  RoutineCodes codes;
  TDRY2(record, codes);
  EXPECT_EQ(codes.IERR, 6);
  EXPECT_EQ(record.V(TDB), -1.0f);
  EXPECT_TRUE(record.Missing(TDB));
}

// ---- Failures ---------------------------------------------------------------------

using test_support::SolverFailure;

class SolverFails : public ::testing::TestWithParam<SolverFailure> {};

TEST_P(SolverFails, ReportsCodesAndLeavesFlag) { test_support::ExpectSolverFailure(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    ZeroDivisorsAndStepLimits, SolverFails,
    ::testing::Values(
        // The saturation pressure at the wet bulb equals P: the vapour ratio divides by 0.
        SolverFailure{"Tdry1Ratio", TDRY1,
                      GivenRecord({{TWB, 519.69f}, {PSWB, kSeaLevel}, {RH, 0.5f}}), TDB, 5, 3},
        SolverFailure{"Tdry2Ratio", TDRY2_,
                      GivenRecord({{TWB, 519.69f}, {PSWB, kSeaLevel}, {VOL, 13.5f}}), TDB, 6, 3},
        // Volume 0: the first step goes to 0 R, where the saturation pressure is refused.
        SolverFailure{"Tdry3ZeroVolume", TDRY3, GivenRecord({{RH, 0.5f}, {VOL, 0.0f}}), TDB, 7, 1},
        SolverFailure{"Tdry4Ratio", TDRY4_,
                      GivenRecord({{TDP, 510.0f}, {PV, kSeaLevel}, {H, 26.0f}}), TDB, 8, 3},
        SolverFailure{"Tdry5RatioWetBulb", TDRY5_,
                      GivenRecord({{TWB, 519.69f}, {PSWB, kSeaLevel}, {PV, 0.2f}}), TDB, 9, 3},
        SolverFailure{"Tdry5RatioVapour", TDRY5_,
                      GivenRecord({{TWB, 519.69f}, {PSWB, 0.25f}, {PV, kSeaLevel}}), TDB, 9, 3},
        // (P - PV) x VOL / R exceeds the 32-bit range: refused like a zero divisor.
        SolverFailure{"Tdry6Overflow", TDRY6_, GivenRecord({{PV, 0.2f}, {VOL, 3e38f}}), TDB, 10, 0},
        SolverFailure{"TwetclRatio", TWETCL, GivenRecord({{TDB, 529.69f}, {PV, kSeaLevel}}), TWB,
                      11, 3},
        // Far off any chart, where Newton's method does not settle within 100 steps.
        SolverFailure{
            "Tdry1Wanders", TDRY1,
            GivenRecord({{TWB, 383.201813f}, {PSWB, 20.4554634f}, {RH, 0.865914702f}}, 60.3814354f),
            TDB, -5, 0},
        SolverFailure{"Tdry3Wanders", TDRY3,
                      GivenRecord({{RH, 0.531828344f}, {VOL, 3717.08325f}}, 69.4879837f), TDB, -7,
                      0},
        SolverFailure{"TwetclWanders", TWETCL,
                      GivenRecord({{TDB, 755.365662f}, {PV, 81.688591f}}, 39.3921509f), TWB, -11,
                      0}),
    test_support::CaseName());

}  // namespace
}  // namespace chart::engine
