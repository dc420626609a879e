#include "hygromap/engine/pair_rules.hpp"

#include <gtest/gtest.h>

namespace hygromap::engine {
namespace {

using P = Property;
constexpr float kPatm = 14.696f;

// The outcome table of the pair entry, row the lower index: R range check then solve,
// S solve, I infeasible, N not possible, U not set up.
const char* const kExpectedOutcomes[] = {
    //          WB RH DP HR SV EN PS LH PV
    /* DB */ "RRRRRRIIR",
    /* WB */ "NSSNISUS",
    /* RH */ "SSSNSSS",
    /* DP */ "ISSSSI",
    /* HR */ "SSSSI",
    /* SV */ "NSSS",
    /* EN */ "SUS",
    /* PS */ "IS",
    /* LH */ "S",
};

char Letter(PairOutcome outcome) {
  switch (outcome) {
    case PairOutcome::RangeCheckThenSolve:
      return 'R';
    case PairOutcome::Solve:
      return 'S';
    case PairOutcome::Infeasible:
      return 'I';
    case PairOutcome::NotPossible:
      return 'N';
    case PairOutcome::NotSetUp:
      return 'U';
  }
  return '?';
}

TEST(PairRules, OutcomeOfEveryPairInEitherOrder) {
  for (int a = 1; a < kPropertyCount; ++a) {
    for (int b = a + 1; b <= kPropertyCount; ++b) {
      const char expected = kExpectedOutcomes[a - 1][b - a - 1];
      EXPECT_EQ(Letter(ClassifyPair(PropertyAt(a), PropertyAt(b))), expected) << Label(a) << " " << Label(b);
      EXPECT_EQ(Letter(ClassifyPair(PropertyAt(b), PropertyAt(a))), expected) << Label(b) << " " << Label(a);
    }
  }
}

TEST(PairRules, RefusedPairsAndWhy) {
  const PropertyVector v;
  struct Case {
    P a, b;
    RefusalReason reason;
  };
  const Case cases[] = {
      {P::DB, P::PS, RefusalReason::InfeasiblePair}, {P::LH, P::DB, RefusalReason::InfeasiblePair},
      {P::DP, P::HR, RefusalReason::InfeasiblePair}, {P::PV, P::HR, RefusalReason::InfeasiblePair},
      {P::WB, P::EN, RefusalReason::InfeasiblePair}, {P::PS, P::LH, RefusalReason::InfeasiblePair},
      {P::WB, P::RH, RefusalReason::NotPossible},    {P::EN, P::SV, RefusalReason::NotPossible},
      {P::WB, P::LH, RefusalReason::NotSetUp},       {P::LH, P::EN, RefusalReason::NotSetUp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PairRefusal(c.a, c.b, v), Refusal{c.reason}) << Label(c.a) << " " << Label(c.b);
  }
  EXPECT_FALSE(PairRefusal(P::DB, P::RH, v));
  EXPECT_FALSE(PairRefusal(P::RH, P::HR, v));
}

TEST(PairRules, SaturationBelowVapourPressureIsRefused) {
  PropertyVector v;
  v[P::PS] = 0.2f;
  v[P::PV] = 0.25f;
  const Refusal expected{RefusalReason::SaturationBelowVapour};
  EXPECT_EQ(PairRefusal(P::PS, P::PV, v), expected);
  EXPECT_EQ(PairRefusal(P::PV, P::PS, v), expected);
  v[P::PS] = 0.25f;
  EXPECT_FALSE(PairRefusal(P::PS, P::PV, v));
}

PropertyVector WithDryBulb(float db, P k, float value) {
  PropertyVector v;
  v[P::DB] = db;
  v[k] = value;
  return v;
}

// Bounds at DB 80 F and 14.696 psia, by hand: dry air (RH 0) has WB 50.102 (correlation
// at DP 0), DP 0, SV 539.69 x 53.35 / (14.696 x 144) = 13.6056, EN 0.2405 x 80 = 19.24;
// saturated air has PS = PV = 0.506933, HR 0.0222201, SV 14.0917, EN 43.5647.
TEST(DryBulbRange, BoundsInEnglishUnits) {
  struct Case {
    P k;
    double lo, hi;
  };
  const Case cases[] = {
      {P::WB, 50.1020, 80.0}, {P::RH, 0.0, 100.0},       {P::DP, 0.0, 80.0},        {P::HR, 0.0, 0.0222201},
      {P::SV, 13.6056, 14.0917}, {P::EN, 19.24, 43.5647}, {P::PV, 0.0, 0.506933},
  };
  for (const Case& c : cases) {
    const std::optional<RangeBounds> bounds = DryBulbRangeBounds(WithDryBulb(80, c.k, 1), c.k, kPatm, UnitSystem::English);
    ASSERT_TRUE(bounds) << Label(c.k);
    EXPECT_NEAR(bounds->lo, c.lo, 1e-3 * std::max(1e-3, c.lo)) << Label(c.k);
    EXPECT_NEAR(bounds->hi, c.hi, 1e-4 * c.hi) << Label(c.k);
  }
}

TEST(DryBulbRange, ValuesStrictlyOutsideAreRefused) {
  const RangeBounds rh = *DryBulbRangeBounds(WithDryBulb(80, P::RH, 120), P::RH, kPatm, UnitSystem::English);
  EXPECT_TRUE(OutsideRange(rh, 120));
  EXPECT_FALSE(OutsideRange(rh, 100));  // the bounds themselves are allowed
  EXPECT_FALSE(OutsideRange(rh, 0));
  const RangeBounds wb = *DryBulbRangeBounds(WithDryBulb(80, P::WB, 85), P::WB, kPatm, UnitSystem::English);
  EXPECT_TRUE(OutsideRange(wb, 85));
  EXPECT_TRUE(OutsideRange(wb, 45));
  EXPECT_FALSE(OutsideRange(wb, 60));
  const RangeBounds dp = *DryBulbRangeBounds(WithDryBulb(80, P::DP, -10), P::DP, kPatm, UnitSystem::English);
  EXPECT_TRUE(OutsideRange(dp, -10));
}

TEST(DryBulbRange, TheRefusalNamesThePropertyAndItsBounds) {
  const RangeBounds hr = *DryBulbRangeBounds(WithDryBulb(80, P::HR, 0.03f), P::HR, kPatm, UnitSystem::English);
  EXPECT_EQ(OutOfRangeRefusal(P::HR, hr), (Refusal{RefusalReason::OutOfRange, P::HR, hr.lo, hr.hi}));
}

TEST(DryBulbRange, UpperBoundOfWetBulbInSiIsTheTypedDryBulb) {
  const RangeBounds bounds = *DryBulbRangeBounds(WithDryBulb(1, P::WB, 1), P::WB, kPatm, UnitSystem::SI);
  EXPECT_EQ(bounds.hi, 1.0f);
  EXPECT_FALSE(OutsideRange(bounds, 1));
  EXPECT_NEAR(bounds.lo, -4.2633, 1e-3);  // WB of dry air at 33.8 F, in C
}

TEST(DryBulbRange, SiEnthalpyBoundsAreSiEnthalpies) {
  // At 25 C: dry air has h = t = 25 kJ/kg; saturated air (HR 0.0200652)
  // 25 + (1.805 x 25 + 2501) x 0.0200652 = 76.0885.
  const RangeBounds bounds = *DryBulbRangeBounds(WithDryBulb(25, P::EN, 50), P::EN, kPatm, UnitSystem::SI);
  EXPECT_NEAR(bounds.lo, 25.0, 1e-4);
  EXPECT_NEAR(bounds.hi, 76.0885, 2e-3);
}

TEST(DryBulbRange, LeavesTheBoundStateWithTheTypedValues) {
  const RangeBounds hr = *DryBulbRangeBounds(WithDryBulb(80, P::HR, 0.03f), P::HR, kPatm, UnitSystem::English);
  EXPECT_EQ(hr.boundState[P::DB], 80.0f);
  EXPECT_EQ(hr.boundState[P::HR], 0.03f);
  EXPECT_EQ(hr.boundState[P::RH], 100.0f);  // the saturated state of the upper bound
  const RangeBounds wb = *DryBulbRangeBounds(WithDryBulb(80, P::WB, 60), P::WB, kPatm, UnitSystem::English);
  EXPECT_EQ(wb.boundState[P::RH], 0.0f);  // only the lower bound was computed
  EXPECT_EQ(wb.boundState[P::WB], 60.0f);
}

TEST(DryBulbRange, NoBoundsWhereSaturationCannotExist) {
  // Above the boiling point saturated air would need PV > Patm.
  EXPECT_FALSE(DryBulbRangeBounds(WithDryBulb(250, P::HR, 0.5f), P::HR, kPatm, UnitSystem::English));
  EXPECT_TRUE(DryBulbRangeBounds(WithDryBulb(250, P::WB, 150), P::WB, kPatm, UnitSystem::English));
  EXPECT_FALSE(DryBulbRangeBounds(WithDryBulb(80, P::PS, 0.5f), P::PS, kPatm, UnitSystem::English));
  EXPECT_FALSE(DryBulbRangeBounds(WithDryBulb(-600, P::RH, 50), P::WB, kPatm, UnitSystem::English));
}

// The bounds alone equal the bound states' to the bit wherever those exist, over dry bulbs
// from below 0 R to above the boiling point, three pressures and both unit systems.
TEST(DryBulbRange, BoundsAloneAreTheBoundStatesBounds) {
  const P properties[] = {P::WB, P::RH, P::DP, P::HR, P::SV, P::EN, P::PV};
  int compared = 0;
  for (const UnitSystem unit : {UnitSystem::English, UnitSystem::SI}) {
    for (const float patm : {3.5f, 14.696f, 30.0f}) {
      for (float db = -700.0f; db <= 400.0f; db += 7.3f) {
        for (const P k : properties) {
          const PropertyVector v = WithDryBulb(db, k, 1);
          const std::optional<RangeBounds> full = DryBulbRangeBounds(v, k, patm, unit);
          if (!full) continue;
          const std::optional<Bounds> alone = DryBulbBoundsAlone(v, k, patm, unit);
          ASSERT_TRUE(alone) << Label(k) << " at DB " << db << ", " << patm << " psia";
          EXPECT_EQ(alone->lo, full->lo) << Label(k) << " at DB " << db << ", " << patm << " psia";
          EXPECT_EQ(alone->hi, full->hi) << Label(k) << " at DB " << db << ", " << patm << " psia";
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace hygromap::engine
