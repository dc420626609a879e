#include "hygromap/engine/solver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "hygromap/engine/equations.hpp"
#include "hygromap/engine/pair_rules.hpp"

namespace hygromap::engine {
namespace {

using P = Property;

// Expected states are hand calculations: the relations and sequences worked through in
// double precision, the searches iterated by hand from the same 50/60 F start; and, as a
// check of the physics, the psychrometric chart (DB 80 F, RH 50 %: WB 66.7 F, DP 59.7 F,
// HR 0.0109, h 31.2 BTU/lb).

// The default state in the given units with the pair's values typed in.
EngineState Typed(UnitSystem unit, P a, float va, P b, float vb) {
  EngineState state = StartUpState();
  if (unit == UnitSystem::SI) ToggleUnits(state);
  state.v[a] = va;
  state.v[b] = vb;
  return state;
}

struct Expected {
  double db, wb, rh, hr, en;
};

void ExpectState(const PropertyVector& v, const Expected& e, const std::string& what) {
  EXPECT_NEAR(v[P::DB], e.db, 0.01) << what;
  EXPECT_NEAR(v[P::WB], e.wb, 0.01) << what;
  EXPECT_NEAR(v[P::RH], e.rh, 0.02) << what;
  EXPECT_NEAR(v[P::HR], e.hr, 2e-6) << what;
  EXPECT_NEAR(v[P::EN], e.en, 0.01) << what;
}

// Every solvable pair, typed from the chart state DB 80 F, RH 50 % rounded to five
// digits (English units, 14.696 psia).
struct PairCase {
  P a;
  float va;
  P b;
  float vb;
  Expected expected;
};

const PairCase kPairCases[] = {
    {P::DB, 80, P::WB, 66.726f, {80.0000, 66.7260, 50.1913, 0.010958, 31.2152}},
    {P::DB, 80, P::RH, 50, {80.0000, 66.7261, 50.0000, 0.010915, 31.1686}},
    {P::DB, 80, P::DP, 59.718f, {80.0000, 66.7262, 50.1920, 0.010958, 31.2153}},
    {P::DB, 80, P::HR, 0.010915f, {80.0000, 66.7260, 49.9998, 0.010915, 31.1685}},
    {P::DB, 80, P::SV, 13.844f, {80.0000, 66.7033, 49.9257, 0.010899, 31.1505}},
    {P::DB, 80, P::EN, 31.169f, {80.0000, 66.6763, 49.8375, 0.010879, 31.1690}},
    {P::DB, 80, P::PV, 0.25347f, {80.0000, 66.7263, 50.0007, 0.010915, 31.1687}},
    {P::WB, 66.726f, P::DP, 59.718f, {80.1483, 66.7260, 49.7952, 0.010923, 31.2139}},
    {P::WB, 66.726f, P::HR, 0.010915f, {80.1820, 66.7260, 49.7057, 0.010915, 31.2136}},
    {P::WB, 66.726f, P::PS, 0.50693f, {80.0296, 66.7260, 50.1119, 0.010951, 31.2149}},
    {P::WB, 66.726f, P::PV, 0.25347f, {80.1493, 66.7260, 49.7925, 0.010923, 31.2139}},
    {P::RH, 50, P::DP, 59.718f, {80.0000, 66.7261, 50.0000, 0.010915, 31.1686}},
    {P::RH, 50, P::HR, 0.010915f, {79.9995, 66.7256, 50.0000, 0.010915, 31.1682}},
    {P::RH, 50, P::SV, 13.844f, {79.8671, 66.6165, 50.0000, 0.010867, 31.0833}},
    {P::RH, 50, P::PS, 0.50693f, {80.0296, 66.7505, 50.0000, 0.010926, 31.1876}},
    {P::RH, 50, P::LH, 1048.5f, {80.0784, 66.7907, 50.0000, 0.010944, 31.2190}},
    {P::RH, 50, P::PV, 0.25347f, {80.0303, 66.7510, 50.0000, 0.010926, 31.1880}},
    {P::DP, 59.718f, P::SV, 13.844f, {80.0104, 66.7296, 50.1751, 0.010958, 31.2179}},
    {P::DP, 59.718f, P::EN, 31.169f, {79.8110, 66.6649, 50.5003, 0.010957, 31.1690}},
    {P::DP, 59.718f, P::PS, 0.50693f, {80.0008, 66.7265, 50.1923, 0.010958, 31.2155}},
    // LH is taken at the wet bulb on the DP sequence: 1048.5 BTU/lb means WB 79.4 F.
    {P::DP, 59.718f, P::LH, 1048.5f, {124.9206, 79.4146, 13.3376, 0.011134, 42.4113}},
    {P::HR, 0.010915f, P::SV, 13.844f, {79.9860, 66.7214, 50.0227, 0.010915, 31.1651}},
    {P::HR, 0.010915f, P::EN, 31.169f, {80.0020, 66.7266, 49.9965, 0.010915, 31.1690}},
    {P::HR, 0.010915f, P::PS, 0.50693f, {80.0296, 66.7356, 49.9514, 0.010915, 31.1758}},
    {P::HR, 0.010915f, P::LH, 1048.5f, {80.0784, 66.7514, 49.8719, 0.010915, 31.1877}},
    {P::SV, 13.844f, P::PS, 0.50693f, {80.0296, 66.6649, 49.7210, 0.010864, 31.1196}},
    {P::SV, 13.844f, P::LH, 1048.5f, {80.0784, 66.6019, 49.3853, 0.010807, 31.0689}},
    {P::SV, 13.844f, P::PV, 0.25347f, {79.9858, 66.7217, 50.0239, 0.010915, 31.1653}},
    {P::EN, 31.169f, P::PS, 0.50693f, {80.0008, 66.6763, 49.8370, 0.010879, 31.1690}},
    {P::EN, 31.169f, P::PV, 0.25347f, {79.8076, 66.6733, 50.3469, 0.010922, 31.1690}},
    {P::PS, 0.50693f, P::PV, 0.25347f, {80.0296, 66.7359, 49.9523, 0.010915, 31.1760}},
    {P::LH, 1048.5f, P::PV, 0.25347f, {80.0784, 66.7517, 49.8728, 0.010915, 31.1879}},
};

TEST(SolvePair, EverySolvablePairReachesTheChartState) {
  for (const PairCase& c : kPairCases) {
    const std::string what = std::string(Label(c.a)) + " with " + std::string(Label(c.b));
    EngineState state = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    ASSERT_TRUE(SolvePair(state, c.a, c.b).Solved()) << what;
    ExpectState(state.v, c.expected, what);
    // In English units the given values come back exactly as typed.
    EXPECT_EQ(state.v[c.a], c.va) << what;
    EXPECT_EQ(state.v[c.b], c.vb) << what;
  }
}

TEST(SolvePair, EitherOrderGivesTheSamePair) {
  for (const PairCase& c : kPairCases) {
    EngineState forward = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    EngineState backward = forward;
    ASSERT_TRUE(SolvePair(forward, c.a, c.b).Solved());
    ASSERT_TRUE(SolvePair(backward, c.b, c.a).Solved());
    EXPECT_EQ(forward, backward) << Label(c.a) << " with " << Label(c.b);
  }
}

TEST(SolvePair, DryBulbAndRelativeHumidityInEnglish) {
  EngineState state = Typed(UnitSystem::English, P::DB, 80, P::RH, 50);
  ASSERT_TRUE(SolvePair(state, P::DB, P::RH).Solved());
  const PropertyVector& v = state.v;
  EXPECT_NEAR(v[P::PV], v[P::PS] / 2, 1e-6);
  EXPECT_GT(v[P::WB], v[P::DP]);
  EXPECT_LT(v[P::WB], v[P::DB]);
  EXPECT_NEAR(v[P::LH], 1048.5447, 1e-3);  // 1075.8965 - 0.56983 x 48: at the dry bulb
  EXPECT_NEAR(v[P::DP], 59.7177, 1e-3);
  EXPECT_NEAR(v[P::SV], 13.8444, 1e-3);
}

TEST(SolvePair, DryBulbAndRelativeHumidityInSi) {
  EngineState state = Typed(UnitSystem::SI, P::DB, 25, P::RH, 50);
  ASSERT_TRUE(SolvePair(state, P::DB, P::RH).Solved());
  const PropertyVector& v = state.v;
  EXPECT_NEAR(v[P::DB], 25.0, 1e-5);
  EXPECT_NEAR(v[P::RH], 50.0, 1e-5);
  EXPECT_NEAR(v[P::WB], 17.9187, 1e-3);  // tables: 17.9 C
  EXPECT_NEAR(v[P::DP], 13.8715, 1e-3);  // tables: 13.9 C
  EXPECT_NEAR(v[P::HR], 0.0098733, 2e-7);
  EXPECT_NEAR(v[P::SV], 0.85806, 1e-4);
  EXPECT_NEAR(v[P::EN], 50.1387, 2e-3);
  EXPECT_NEAR(v[P::PS], 3167.64, 0.05);
  EXPECT_NEAR(v[P::LH], 2450.595, 0.01);
  EXPECT_NEAR(v[P::PV], 1583.82, 0.05);
  EXPECT_EQ(state.unit, UnitSystem::SI);
  EXPECT_EQ(state.converted, UnitSystem::SI);
}

TEST(SolvePair, SecantPairsOfTheExamples) {
  struct Case {
    P a;
    float va;
    P b;
    float vb;
    double db, lh;
  };
  const Case cases[] = {
      {P::RH, 50, P::HR, 0.01f, 77.3934, 1050.0300},   // LH at the dry bulb
      {P::WB, 67, P::DP, 60, 80.5210, 1055.9525},      // LH at the wet bulb: 1075.8965 - 0.56983 x 35
      {P::DP, 60, P::PS, 0.5f, 79.5799, 1056.0979},    // DB = saturation temperature at 0.5 psia
      {P::SV, 13.8f, P::PV, 0.25f, 78.3998, 1049.4565},
      {P::EN, 31, P::PS, 0.5f, 79.5799, 1048.7841},    // LH at that DB
  };
  for (const Case& c : cases) {
    EngineState state = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    ASSERT_TRUE(SolvePair(state, c.a, c.b).Solved()) << Label(c.a);
    EXPECT_NEAR(state.v[P::DB], c.db, 2e-3) << Label(c.a);
    EXPECT_NEAR(state.v[P::LH], c.lh, 2e-3) << Label(c.a);
    EXPECT_EQ(state.v[c.a], c.va);
    EXPECT_EQ(state.v[c.b], c.vb);
  }
}

TEST(SolvePair, SvPvComputesSaturationPressureAtTheDryBulbFound) {
  EngineState state = Typed(UnitSystem::English, P::SV, 13.8f, P::PV, 0.25f);
  ASSERT_TRUE(SolvePair(state, P::SV, P::PV).Solved());
  EXPECT_NEAR(state.v[P::PS], 0.481021, 1e-5);
}

TEST(SolvePair, NegativeDewPointIsComputedAsZeroButShownAsTyped) {
  EngineState negative = Typed(UnitSystem::English, P::DP, -5, P::SV, 12.6f);
  EngineState zero = Typed(UnitSystem::English, P::DP, 0, P::SV, 12.6f);
  ASSERT_TRUE(SolvePair(negative, P::DP, P::SV).Solved());
  ASSERT_TRUE(SolvePair(zero, P::DP, P::SV).Solved());
  EXPECT_EQ(negative.v[P::DP], -5.0f);
  negative.v[P::DP] = 0.0f;
  EXPECT_EQ(negative.v, zero.v);
}

TEST(SolvePair, DryAirDewPointsBelowZero) {
  // DB 40, RH 5: the fit gives a dew point below 0 F, which the correlation raises to 0.
  EngineState dry = Typed(UnitSystem::English, P::DB, 40, P::RH, 5);
  ASSERT_TRUE(SolvePair(dry, P::DB, P::RH).Solved());
  EXPECT_EQ(dry.v[P::DP], 0.0f);
  EXPECT_NEAR(dry.v[P::WB], 27.9789, 2e-3);
  // DB 40, WB 25: the wet-bulb sequence keeps the fit's negative dew point, and LH is
  // the sublimation heat at the wet bulb, 1220.844 - 0.05077 x 25.
  EngineState wet = Typed(UnitSystem::English, P::DB, 40, P::WB, 25);
  ASSERT_TRUE(SolvePair(wet, P::DB, P::WB).Solved());
  EXPECT_NEAR(wet.v[P::DP], -24.4841, 2e-3);
  EXPECT_NEAR(wet.v[P::LH], 1219.5748, 1e-3);
}

// Dry air reached through a vapour pressure computed as a difference from Patm: PV and
// RH come out a rounding residue below 0, and the state is still solved with the typed
// values kept. DB 80 F with EN and SV at their lower range bounds (their values at RH 0).
TEST(SolvePair, DryAirAtTheLowerRangeBoundsIsSolved) {
  struct Case {
    P a;
    float va;
    P b;
    float vb;
    double db;
  };
  const Case cases[] = {
      {P::DB, 80, P::PV, 0, 80.0},
      {P::DB, 80, P::EN, 19.24f, 80.0},
      {P::DB, 80, P::SV, 13.605582f, 80.0},
      {P::PS, 0.5f, P::PV, 0, 79.6046},  // DB the saturation temperature of 0.5 psia
      {P::DB, 50, P::PV, 0, 50.0},
  };
  for (const Case& c : cases) {
    EngineState state = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    ASSERT_TRUE(SolvePair(state, c.a, c.b).Solved()) << Label(c.a) << " " << c.va << ", " << Label(c.b) << " " << c.vb;
    const PropertyVector& v = state.v;
    EXPECT_EQ(v[c.a], c.va);
    EXPECT_EQ(v[c.b], c.vb);
    EXPECT_NEAR(v[P::DB], c.db, 1e-3) << Label(c.b);
    EXPECT_NEAR(v[P::RH], 0.0, 1e-3) << Label(c.b);
    EXPECT_NEAR(v[P::HR], 0.0, 1e-7) << Label(c.b);
    EXPECT_EQ(v[P::DP], 0.0f) << Label(c.b);
  }
}

// A wet bulb and a humidity ratio: the relation's absolute value meets the HR a second
// time far above the true state, where the relation itself is negative. WB 35.44 F with
// HR 0.004211 is air at DB 36.0 F, not 73.7 F (whose own wet bulb is about 53.7 F).
TEST(SolvePair, WetBulbSearchFindsThePhysicalRootNotItsMirror) {
  EngineState state = Typed(UnitSystem::English, P::WB, 35.44f, P::HR, 0.004211f);
  ASSERT_TRUE(SolvePair(state, P::WB, P::HR).Solved());
  EXPECT_NEAR(state.v[P::DB], 36.0111, 2e-3);
  EXPECT_GE(*SignedVapourPressureFromWetBulb(state.v[P::DB], state.v[P::WB], state.patm), 0.0f);
}

// Air states over a DB x RH grid, each solved again from its wet bulb and humidity ratio:
// every one is found, on the relation's physical branch, with the vapour pressure of its
// humidity ratio.
TEST(SolvePair, WetBulbWithHumidityRatioOverAGridOfStates) {
  int mirroredSolves = 0;
  for (float db = 40; db <= 160; db += 4) {
    for (float rh = 2; rh <= 98; rh += 3) {
      EngineState state = Typed(UnitSystem::English, P::DB, db, P::RH, rh);
      if (!SolvePair(state, P::DB, P::RH).Solved()) continue;  // PV above Patm
      EngineState again = Typed(UnitSystem::English, P::WB, state.v[P::WB], P::HR, state.v[P::HR]);
      ASSERT_TRUE(SolvePair(again, P::WB, P::HR).Solved()) << "DB " << db << ", RH " << rh;
      const PropertyVector& v = again.v;
      if (*SignedVapourPressureFromWetBulb(v[P::DB], v[P::WB], again.patm) < 0.0f) ++mirroredSolves;
      EXPECT_NEAR(v[P::PV], *VapourPressureFromHR(v[P::HR], again.patm), 1e-3 * v[P::PV] + 1e-6) << db << " " << rh;
    }
  }
  EXPECT_EQ(mirroredSolves, 0);
}

TEST(SolvePair, SecantResultStandsWhereItConverges) {
  EngineState state = Typed(UnitSystem::English, P::RH, 50, P::HR, 0.01f);
  PropertyVector searched = state.v;
  ASSERT_TRUE(SecantSearch(searched, state.patm, HeldAndTarget(P::RH, P::HR), 0.01f));
  searched[P::RH] = 50;
  searched[P::HR] = 0.01f;
  ASSERT_TRUE(SolvePair(state, P::RH, P::HR).Solved());
  EXPECT_EQ(state.v, searched);
}

// Where the secant search fails the bracketing search finds the state, to the same
// relative tolerance on the target.
TEST(SolvePair, BracketingSearchTakesOverWhereTheSecantFails) {
  struct Case {
    P a;
    float va;
    P b;
    float vb;
    double dbLow, dbHigh;
  };
  const Case cases[] = {
      // LH on the sublimation branch: the secant runs into the flat latent heat below 0 F.
      {P::RH, 50, P::LH, 1219.5f, 0.0, 32.0},
      {P::HR, 0.001f, P::LH, 1219.9f, 0.0, 32.0},
      // PS of 60 psia is at 292.7 F; the secant from 50/60 F diverges.
      {P::RH, 10, P::PS, 60, 292.6, 292.8},
      {P::WB, 150, P::PS, 40, 267.1, 267.4},
      // The secant ends where PV exceeds Patm.
      {P::RH, 30, P::SV, 20, 188.0, 188.4},
  };
  for (const Case& c : cases) {
    const HeldTarget pair = HeldAndTarget(c.a, c.b);
    EngineState state = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    PropertyVector secant = state.v;
    const bool secantAlone = SecantSearch(secant, state.patm, pair, state.v[pair.target]);
    EXPECT_TRUE(!secantAlone || !IsPhysicalState(secant, state.patm) || pair.target == P::LH) << Label(c.a);
    ASSERT_TRUE(SolvePair(state, c.a, c.b).Solved()) << Label(c.a) << " with " << Label(c.b);
    EXPECT_GE(state.v[P::DB], c.dbLow) << Label(c.a);
    EXPECT_LE(state.v[P::DB], c.dbHigh) << Label(c.a);
    EXPECT_TRUE(IsPhysicalState(state.v, state.patm));
  }
}

TEST(SolvePair, LatentHeatOnTheSublimationBranchIsMetAtItsDryBulb) {
  EngineState state = Typed(UnitSystem::English, P::RH, 50, P::LH, 1219.5f);
  ASSERT_TRUE(SolvePair(state, P::RH, P::LH).Solved());
  // LH at the DB found lies within 0.001 of the given value.
  EXPECT_NEAR(LatentHeat(state.v[P::DB] + 459.69f), 1219.5, 1.2195);
}

// An enthalpy typed in SI units is the state's SI enthalpy t + (1.805 t + 2501) HR.
TEST(SolvePair, EnthalpyTypedInSiComesBackAsTyped) {
  struct Case {
    P partner;
    float value;
    double hr;  // hand calculation from the SI enthalpy 50 kJ/kg
    double db;  // C
  };
  const Case cases[] = {
      {P::DB, 25, 0.0098188, 25.0},       // HR = (50 - 25) / (1.805 x 25 + 2501)
      {P::HR, 0.01f, 0.01, 24.5469},      // t = (50 - 25.01) / 1.01805
      {P::PV, 1500, 0.0093430, 26.1916},  // HR of PV 1500 Pa, then t as above
      {P::PS, 3000, 0.0101827, 24.0902},  // t the saturation temperature of 3000 Pa
  };
  for (const Case& c : cases) {
    EngineState state = Typed(UnitSystem::SI, c.partner, c.value, P::EN, 50);
    ASSERT_TRUE(SolvePair(state, c.partner, P::EN).Solved()) << Label(c.partner);
    const PropertyVector& v = state.v;
    EXPECT_NEAR(v[P::EN], 50.0, 5e-4) << Label(c.partner);  // not the 31.8 of 50 / 2.333335 as BTU
    EXPECT_NEAR(v[P::DB] + (1.805 * v[P::DB] + 2501) * v[P::HR], 50.0, 5e-4) << Label(c.partner);
    EXPECT_NEAR(v[P::HR], c.hr, 2e-7) << Label(c.partner);
    EXPECT_NEAR(v[P::DB], c.db, 2e-3) << Label(c.partner);
    EXPECT_NEAR(v[c.partner], c.value, 1e-4 * std::fabs(c.value)) << Label(c.partner);
  }
}

TEST(SolvePair, SiDewPointWithEnthalpyFindsTheStateOfThatEnthalpy) {
  EngineState state = Typed(UnitSystem::SI, P::DP, 10, P::EN, 50);
  ASSERT_TRUE(SolvePair(state, P::DP, P::EN).Solved());
  EXPECT_NEAR(state.v[P::DP], 10.0, 1e-5);
  EXPECT_NEAR(state.v[P::EN], 50.0, 5e-4);
  // The chart: DP 10 C and h 50 kJ/kg lie near DB 30 C, RH 29 %.
  EXPECT_NEAR(state.v[P::DB], 30.3, 0.2);
  EXPECT_NEAR(state.v[P::RH], 28.7, 0.5);
}

// Whatever is typed, a solve either succeeds with a finite, physical state or leaves the
// state exactly as it was.
TEST(SolvePair, FailsWithoutTouchingTheState) {
  struct Case {
    P a;
    float va;
    P b;
    float vb;
    SolveStatus status;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {P::RH, 50, P::LH, 1100, SolveStatus::NoSolution},   // between the two latent-heat branches
      {P::DB, 300, P::RH, 100, SolveStatus::NoSolution},   // PV above Patm
      {P::DB, 80, P::HR, -0.62194f, SolveStatus::NoSolution},
      {P::DB, 80, P::SV, 0, SolveStatus::NoSolution},
      {P::DB, 1e30f, P::RH, 50, SolveStatus::NoSolution},
      {P::DB, -500, P::RH, 50, SolveStatus::NoSolution},   // below absolute zero
      {P::PS, 20, P::PV, 15, SolveStatus::NoSolution},     // PV above Patm
      // Below dry air by more than a rounding residue.
      {P::PS, 0.5f, P::PV, -0.001f, SolveStatus::NoSolution},
      {P::DB, 80, P::PV, -1e-5f, SolveStatus::NoSolution},
      {P::DB, 80, P::SV, 13.5f, SolveStatus::NoSolution},
      {P::DB, 80, P::EN, 19.2f, SolveStatus::NoSolution},
      {P::RH, 20, P::LH, 900, SolveStatus::NoSolution},    // LH of 313 F, where RH 20 % means PV > Patm
      {P::DB, inf, P::RH, 50, SolveStatus::BadValue},
      {P::DB, 80, P::RH, std::nanf(""), SolveStatus::BadValue},
      {P::WB, 60, P::RH, 50, SolveStatus::NotSolvable},
      {P::DB, 80, P::PS, 0.5f, SolveStatus::NotSolvable},
      {P::PS, 0.2f, P::PV, 0.25f, SolveStatus::NotSolvable},  // PS < PV
  };
  for (const Case& c : cases) {
    const EngineState before = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    EngineState state = before;
    EXPECT_EQ(SolvePair(state, c.a, c.b).status, c.status) << Label(c.a) << " " << c.va << ", " << Label(c.b) << " " << c.vb;
    EXPECT_EQ(std::memcmp(&state.v, &before.v, sizeof before.v), 0) << Label(c.a);
  }
}

TEST(SolvePair, RefusesANonPositivePressure) {
  for (float patm : {0.0f, -14.696f, std::numeric_limits<float>::infinity()}) {
    EngineState state = Typed(UnitSystem::English, P::DB, 80, P::RH, 50);
    state.patm = patm;
    const EngineState before = state;
    EXPECT_EQ(SolvePair(state, P::DB, P::RH).status, SolveStatus::BadPressure);
    EXPECT_EQ(state.v, before.v);
  }
}

TEST(SolvePair, NoNonFiniteValueEverEntersTheVector) {
  const float values[] = {-std::numeric_limits<float>::max(), -1e30f, -500, -1, 0, 1e-6f, 0.5f, 14.696f, 50,
                          1e4f, 1e30f, std::numeric_limits<float>::max()};
  for (UnitSystem unit : {UnitSystem::English, UnitSystem::SI}) {
    for (int a = 1; a <= kPropertyCount; ++a) {
      for (int b = a + 1; b <= kPropertyCount; ++b) {
        for (float va : values) {
          for (float vb : values) {
            EngineState state = Typed(unit, PropertyAt(a), va, PropertyAt(b), vb);
            const EngineState before = state;
            if (!SolvePair(state, PropertyAt(a), PropertyAt(b)).Solved()) {
              ASSERT_EQ(std::memcmp(&state.v, &before.v, sizeof before.v), 0) << a << " " << va << " " << b << " " << vb;
            }
            for (int i = 1; i <= kPropertyCount; ++i) {
              ASSERT_TRUE(std::isfinite(state.v.At(i))) << a << " " << va << " " << b << " " << vb;
            }
          }
        }
      }
    }
  }
}

// Values far beyond what air can hold: at 1e10 psia, EN 99999999 BTU/lb with PS 600
// psia completed to a dew point of 39807 F over a wet bulb of 2091 F. Such a state is
// refused, the state left as it was; either order broken beyond its slack is.
TEST(SolvePair, ASolveThatBreaksTheStatesOwnOrderIsRefused) {
  EngineState state = Typed(UnitSystem::English, P::EN, 99999999.0f, P::PS, 600);
  state.patm = 1e10f;
  const EngineState before = state;
  EXPECT_EQ(SolvePair(state, P::EN, P::PS).status, SolveStatus::NoSolution);
  EXPECT_EQ(state, before);
  const PropertyVector ordered = StartUpState().v;
  EXPECT_TRUE(InItsOwnOrder(ordered));
  PropertyVector v = ordered;
  v[P::WB] = v[P::DB] + 2 * kWetBulbOverDryBulbSlack;
  v[P::DP] = v[P::WB];
  EXPECT_FALSE(InItsOwnOrder(v)) << "wet bulb over dry bulb";
  v = ordered;
  v[P::DP] = v[P::WB] + 2 * kDewPointOverWetBulbSlack;
  v[P::DB] = v[P::DP] + 1;
  EXPECT_FALSE(InItsOwnOrder(v)) << "dew point over wet bulb, under the dry bulb";
  v[P::WB] = -20;
  v[P::DP] = kDewPointFloor;
  EXPECT_TRUE(InItsOwnOrder(v)) << "a dew point at its floor";
  v[P::DP] = kDewPointFloor + 2 * kDewPointOverWetBulbSlack;
  EXPECT_FALSE(InItsOwnOrder(v));
}

// The states in which the engine's own approximations put a temperature furthest
// above the one that bounds it are still solved.
TEST(SolvePair, AirWhereTheApproximationsDisagreeMostIsSolved) {
  struct Case {
    float patm;
    P a;
    float va;
    P b;
    float vb;
    double db, wb, dp;  // what the equations give
  };
  const Case cases[] = {
      {14.696f, P::DB, 31.5f, P::RH, 100, 31.5, 31.5, 36.505},          // DP 5 F over DB and WB
      {8, P::DB, 31.9f, P::EN, 15.1605549f, 31.9, 31.8716, 38.2545},    // DP 6.38 F over WB
      {8, P::DB, 32, P::EN, 15.1811066f, 32.0, 34.7964, 38.1979},       // WB 2.80 F over DB
      {3.5f, P::RH, 0, P::SV, 48.6596451f, 0.0, -16.8797, 0.0},         // dry air: DP at the fits' floor
  };
  for (const Case& c : cases) {
    EngineState state = Typed(UnitSystem::English, c.a, c.va, c.b, c.vb);
    state.patm = c.patm;
    ASSERT_TRUE(SolvePair(state, c.a, c.b).Solved()) << Label(c.a) << " " << c.va << ", " << Label(c.b) << " " << c.vb;
    EXPECT_NEAR(state.v[P::DB], c.db, 0.01) << Label(c.a);
    EXPECT_NEAR(state.v[P::WB], c.wb, 0.01) << Label(c.a);
    EXPECT_NEAR(state.v[P::DP], c.dp, 0.01) << Label(c.a);
  }
}

// Air over a DB x RH grid at the lowest, the standard and the highest pressure AtmP
// takes, finest near freezing: every state is solved from its dry bulb and humidity.
TEST(SolvePair, DryBulbWithHumidityOverAGridOfStates) {
  for (float patm : {kLowestAtmosphere, 14.696f, kHighestAtmosphere}) {
    for (float db = 0; db <= 120; db += db >= 25 && db < 40 ? 0.05f : 1.0f) {
      for (float rh = 0; rh <= 100; rh += 2) {
        EngineState state = Typed(UnitSystem::English, P::DB, db, P::RH, rh);
        state.patm = patm;
        EXPECT_TRUE(SolvePair(state, P::DB, P::RH).Solved()) << patm << " psia, DB " << db << ", RH " << rh;
      }
    }
  }
}

// DP-PS and EN-PS take DB from the saturation pressure typed: a pressure above the
// highest that the equations reach (680 psia, at 500 F) has no dry bulb, and the
// state would show it beside the dry bulb of 680 psia. EN 99999999 with PS 3e38 at
// 30 psia gave DB 499.934, WB 250.331, DP 250.349.
TEST(SolvePair, APressureTypedAsSaturationPressureMustHaveADryBulb) {
  struct Case {
    P a;
    float va;
    float ps;
    bool solved;
  };
  const Case cases[] = {
      {P::EN, 99999999.0f, 3e38f, false}, {P::DP, 60, 1000, false}, {P::EN, 31, 681, false},
      {P::DP, 60, 680, true},             {P::EN, 31, 0.5f, true},
  };
  for (const Case& c : cases) {
    EngineState state = Typed(UnitSystem::English, c.a, c.va, P::PS, c.ps);
    state.patm = kHighestAtmosphere;
    EXPECT_EQ(SolvePair(state, c.a, P::PS).Solved(), c.solved) << Label(c.a) << " " << c.va << ", PS " << c.ps;
  }
}

// Every searched pair over a grid of air states (DB 0 to 200 F, RH 1 to 100 %, at 14.696
// and 3.5 psia), typed from the state at each point: the states solved, every value and
// status bit for bit, as a digest. Each digest was taken from the searches as they stood
// before they were made faster (secant from 50/60 F, then every 5 F cell of 0..500 F
// evaluated before the nearest was narrowed); they pin down that the faster searches
// find the very same states, in normal, cold and hot humid air.
std::uint64_t Digest(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3u;  // FNV-1a
  return hash;
}

TEST(SolvePair, SearchedPairsOverAGridFindTheSameStatesBitForBit) {
  struct Case {
    P a, b;
    UnitSystem unit;
    int solved;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {P::WB, P::DP, UnitSystem::English, 1231, 0x6d35dc4a2240ea73u},
      {P::WB, P::HR, UnitSystem::English, 1240, 0x98bbb462e9ce6fc8u},
      {P::WB, P::PS, UnitSystem::English, 1241, 0xcbcb5d1ff1f3623bu},
      {P::WB, P::PV, UnitSystem::English, 1240, 0xfdfce24fbdde27c7u},
      {P::RH, P::DP, UnitSystem::English, 1241, 0x6a4af005b0a76642u},
      {P::RH, P::HR, UnitSystem::English, 1241, 0xff24bcb9e237a8cbu},
      {P::RH, P::SV, UnitSystem::English, 1241, 0x197bda6921112b1au},
      {P::RH, P::PS, UnitSystem::English, 1241, 0x8b7f1f21a923dc1eu},
      {P::RH, P::LH, UnitSystem::English, 1241, 0x60a9c512d901ade5u},
      {P::RH, P::PV, UnitSystem::English, 1241, 0x886b1dd4204fcde9u},
      {P::DP, P::SV, UnitSystem::English, 1241, 0xeecb3c7184f1655fu},
      {P::DP, P::EN, UnitSystem::English, 1238, 0x6d57517e8023967bu},
      {P::DP, P::LH, UnitSystem::English, 1019, 0x4b27f817136f407cu},
      {P::HR, P::SV, UnitSystem::English, 1241, 0x31fad4d6fbd803c4u},
      {P::HR, P::EN, UnitSystem::English, 1241, 0xb80bc0ca67a150c0u},
      {P::HR, P::PS, UnitSystem::English, 1241, 0x04ed018f471b4c16u},
      {P::HR, P::LH, UnitSystem::English, 1241, 0xa6a44e5bff61ea8eu},
      {P::SV, P::PS, UnitSystem::English, 1241, 0x238938798fc55731u},
      {P::SV, P::LH, UnitSystem::English, 1179, 0x6c98b829a3a76d0cu},
      {P::EN, P::PV, UnitSystem::English, 1241, 0x9e39d6366779eea6u},
      {P::PS, P::PV, UnitSystem::English, 1241, 0x32e1bca0a2de4a5eu},
      {P::LH, P::PV, UnitSystem::English, 1241, 0xc997e47d0753e729u},
      {P::DB, P::HR, UnitSystem::English, 1241, 0xdc2f3966af8ee7d9u},
      {P::DP, P::EN, UnitSystem::SI, 1232, 0x253fa0653d722feeu},
      {P::HR, P::EN, UnitSystem::SI, 1241, 0x70e596c1291ec6ecu},
      {P::EN, P::PV, UnitSystem::SI, 1239, 0x6d4977e7256b306fu},
  };
  for (const Case& c : cases) {
    std::uint64_t digest = 0xcbf29ce484222325u;
    int solved = 0;
    for (float patm : {14.696f, 3.5f}) {
      for (int i = 0; i <= 54; ++i) {
        for (int j = 0; j <= 11; ++j) {
          EngineState air = Typed(UnitSystem::English, P::DB, 3.7f * static_cast<float>(i), P::RH, 1.0f + 9.0f * static_cast<float>(j));
          air.patm = patm;
          if (!SolvePair(air, P::DB, P::RH).Solved()) continue;
          if (c.unit == UnitSystem::SI) ToggleUnits(air);
          EngineState state = Typed(c.unit, c.a, air.v[c.a], c.b, air.v[c.b]);
          state.patm = patm;
          const SolveStatus status = SolvePair(state, c.a, c.b).status;
          solved += status == SolveStatus::Solved ? 1 : 0;
          digest = Digest(digest, &status, sizeof status);
          digest = Digest(digest, &state.v, sizeof state.v);
        }
      }
    }
    EXPECT_EQ(solved, c.solved) << Label(c.a) << " with " << Label(c.b);
    EXPECT_EQ(digest, c.digest) << Label(c.a) << " with " << Label(c.b) << (c.unit == UnitSystem::SI ? " in SI" : "");
  }
}

TEST(SolvePair, ChosenPropertiesHeldAndSearched) {
  EXPECT_EQ(HeldAndTarget(P::RH, P::HR).held, P::RH);
  EXPECT_EQ(HeldAndTarget(P::HR, P::RH).held, P::RH);
  EXPECT_EQ(HeldAndTarget(P::PS, P::PV).held, P::PV);
  EXPECT_EQ(HeldAndTarget(P::LH, P::PV).target, P::LH);
  EXPECT_TRUE(IsSpecialPair(P::PS, P::DP));
  EXPECT_TRUE(IsSpecialPair(P::EN, P::PS));
  EXPECT_TRUE(IsSpecialPair(P::PV, P::SV));
  EXPECT_FALSE(IsSpecialPair(P::PS, P::PV));
}

TEST(CompleteFromDryBulb, SaturationAndLatentHeatOnlyComputeSaturation) {
  PropertyVector v;
  v[P::DB] = 80;
  v[P::LH] = 5;
  ASSERT_TRUE(CompleteFromDryBulb(v, 14.696f, P::LH));
  EXPECT_NEAR(v[P::PS], 0.506933, 2e-6);
  EXPECT_EQ(v[P::LH], 5.0f);
  EXPECT_EQ(v[P::RH], 0.0f);
}

}  // namespace
}  // namespace hygromap::engine
