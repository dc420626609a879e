#include "hygromap/rules/entry_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hygromap/engine/solver.hpp"

namespace hygromap::rules {
namespace {

using engine::Property;
using engine::UnitSystem;

// Values of property k to type with the DB in v: each bound, a step beyond it, one
// between, and a few far away (for k whose bound states do not exist there too).
std::vector<float> ValuesAround(const engine::PropertyVector& v, Property k, float patm, UnitSystem unit) {
  std::vector<float> values{-1e30f, -1.0f, 0.0f, 0.5f, 50.0f, 1e30f};
  if (const auto bounds = engine::DryBulbRangeBounds(v, k, patm, unit)) {
    for (const float bound : {bounds->lo, bounds->hi}) {
      values.insert(values.end(), {bound, std::nextafter(bound, -INFINITY), std::nextafter(bound, INFINITY)});
    }
    values.push_back(0.5f * (bounds->lo + bounds->hi));
  }
  return values;
}

// The calculator's way: the entry check (which leaves the bound state in the vector), then
// the solve from there.
std::optional<engine::Refusal> CheckThenSolve(engine::EngineState& state, Property first, Property second) {
  if (auto refusal = EntryRefusal(state, first, second)) return refusal;
  if (!engine::SolvePair(state, first, second).Solved()) return engine::Refusal{engine::RefusalReason::NoSolution};
  return std::nullopt;
}

// SolveChecked refuses what the calculator refuses, with the same reason and bounds, and
// solves the rest to the same state: every property given with DB, dry bulbs from below
// 0 R to above the boiling point, three pressures, both unit systems, values at and just
// beyond each bound.
TEST(EntryRules, SolveCheckedAnswersAsTheCalculatorsCheckAndSolve) {
  const Property properties[] = {Property::WB, Property::RH, Property::DP, Property::HR,
                                 Property::SV, Property::EN, Property::PS, Property::PV};
  int refused = 0, solved = 0;
  for (const UnitSystem unit : {UnitSystem::English, UnitSystem::SI}) {
    for (const float patm : {3.5f, 14.696f, 30.0f}) {
      for (float db = -700.0f; db <= 400.0f; db += 13.7f) {
        for (const Property k : properties) {
          engine::EngineState typed;
          typed.unit = unit;
          typed.patm = patm;
          typed.v[Property::DB] = db;
          for (const float value : ValuesAround(typed.v, k, patm, unit)) {
            typed.v[k] = value;
            engine::EngineState calculator = typed;
            const auto expected = CheckThenSolve(calculator, Property::DB, k);
            engine::EngineState library = typed;
            EXPECT_EQ(SolveChecked(library, Property::DB, k), expected)
                << engine::Label(k) << " " << value << " at DB " << db << ", " << patm << " psia";
            if (expected) {
              EXPECT_EQ(library.v, typed.v) << "a refused pair leaves the values typed";
              ++refused;
            } else {
              EXPECT_EQ(library.v, calculator.v) << engine::Label(k) << " " << value << " at DB " << db;
              ++solved;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(refused, 1000);
  EXPECT_GT(solved, 1000);
}

// Pairs without DB: refused by the pair rules before any solve, else solved.
TEST(EntryRules, SolveCheckedRefusesPairsAsThePairRules) {
  engine::EngineState state = engine::StartUpState();
  state.v[Property::WB] = 60.0f;
  state.v[Property::RH] = 50.0f;
  EXPECT_EQ(SolveChecked(state, Property::WB, Property::RH), engine::Refusal{engine::RefusalReason::NotPossible});
  state.v[Property::HR] = 0.010915f;  // air at DB 80 F with RH 50 % at 14.696 psia
  ASSERT_FALSE(SolveChecked(state, Property::RH, Property::HR));
  EXPECT_NEAR(state.v[Property::DB], 80.0, 0.01);
}

}  // namespace
}  // namespace hygromap::rules
