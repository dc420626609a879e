#include "hygromap/rules/entry_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// The check before a solve refuses what the calculator's check refuses, with the same
// reason and bounds, and lets the same values through: every property given with DB, dry
// bulbs from below 0 R to above the boiling point, three pressures, both unit systems.
TEST(EntryRules, TheCheckBeforeASolveRefusesAsTheCalculatorsCheck) {
  const Property properties[] = {Property::WB, Property::RH, Property::DP, Property::HR,
                                 Property::SV, Property::EN, Property::PS, Property::PV};
  int refused = 0, passed = 0;
  for (const UnitSystem unit : {UnitSystem::English, UnitSystem::SI}) {
    for (const float patm : {3.5f, 14.696f, 30.0f}) {
      for (float db = -700.0f; db <= 400.0f; db += 13.7f) {
        for (const Property k : properties) {
          engine::EngineState state;
          state.unit = unit;
          state.patm = patm;
          state.v[Property::DB] = db;
          for (const float value : ValuesAround(state.v, k, patm, unit)) {
            state.v[k] = value;
            engine::EngineState calculator = state;
            const auto expected = EntryRefusal(calculator, Property::DB, k);
            EXPECT_EQ(EntryRefusalBeforeSolve(state, Property::DB, k), expected)
                << engine::Label(k) << " " << value << " at DB " << db << ", " << patm << " psia";
            ++(expected ? refused : passed);
          }
        }
      }
    }
  }
  EXPECT_GT(refused, 1000);
  EXPECT_GT(passed, 1000);
}

}  // namespace
}  // namespace hygromap::rules
