#pragma once

// Shared fixtures of the engine's tests.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chart/engine/driver.hpp"
#include "chart/engine/relations.hpp"
#include "tests/support/case_name.hpp"

namespace chart::engine::test_support {

// Standard atmosphere, psia.
inline constexpr float kSeaLevel = 14.696f;

// A record with the given values flagged known and the pressure flagged known.
inline PropertyRecord GivenRecord(std::initializer_list<std::pair<int, float>> given,
                                  float pressure = kSeaLevel) {
  PropertyRecord record;
  for (const auto& [index, value] : given) record.Set(index, value);
  record.Set(prop::P, pressure);
  return record;
}

// Degrees F to the engine's degrees Rankine, as the driver converts them.
inline float Rankine(float fahrenheit) { return Real(fahrenheit + kRankineOffset).F32(); }
inline float Fahrenheit(float rankineValue) { return Real(rankineValue - kRankineOffset).F32(); }

// The state PSICAL completes from dry bulb 70 F and wet bulb 60 F at sea level, with its
// temperatures in degrees Rankine as the component routines see them.
inline PropertyRecord State70F60FInRankine() {
  PropertyRecord record = GivenRecord({{prop::TDB, 70.0f}, {prop::TWB, 60.0f}});
  PSICAL(record, 0, 0);
  for (int i : {prop::TDB, prop::TWB, prop::TDP}) record.V(i) = Rankine(record.V(i));
  return record;
}

// Collects the lines written to one unit, and the order of writes over several units.
struct LineLog {
  std::vector<std::string> lines;
  LineSink Sink(std::string unitTag = "") {
    return [this, unitTag](std::string_view line) { lines.push_back(unitTag + std::string(line)); };
  }
};

// Test names from the cases' `name` members, as in every test folder.
using ::test_support::CaseName;

using Solver = void (*)(PropertyRecord&, RoutineCodes&, std::int16_t&);

// A solver given inputs on which it fails, and the codes it must report.
struct SolverFailure {
  const char* name;
  Solver routine;
  PropertyRecord record;
  int result;  // index of the value solved for
  std::int16_t IERR, IROUT;
};

// The solver reports the codes, stores nothing as known and keeps no overflowed value;
// one that does not converge has made 101 steps.
inline void ExpectSolverFailure(const SolverFailure& c) {
  PropertyRecord record = c.record;
  RoutineCodes codes;
  std::int16_t ITC = 0;
  c.routine(record, codes, ITC);
  EXPECT_EQ(codes.IERR, c.IERR);
  EXPECT_EQ(codes.IROUT, c.IROUT);
  EXPECT_EQ(codes.ICHG, 0);
  EXPECT_TRUE(record.Missing(c.result));
  EXPECT_TRUE(std::isfinite(record.V(c.result)));
  if (c.IERR < 0) {
    EXPECT_EQ(ITC, kStepLimit + 1);
  }
}

}  // namespace chart::engine::test_support
