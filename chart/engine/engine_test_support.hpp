#pragma once

// Shared fixtures of the engine's tests.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chart/engine/driver.hpp"
#include "chart/engine/relations.hpp"

namespace chart::engine::testing {

// Standard atmosphere, psia.
inline constexpr float kSeaLevel = 14.696f;

// A record with the given values flagged known and the pressure flagged known.
inline PropertyRecord givenRecord(std::initializer_list<std::pair<int, float>> given,
                                  float pressure = kSeaLevel) {
  PropertyRecord record;
  for (const auto& [index, value] : given) record.set(index, value);
  record.set(prop::P, pressure);
  return record;
}

// Degrees F to the engine's degrees Rankine, as the driver converts them.
inline float rankine(float fahrenheit) { return Real(fahrenheit + kRankineOffset).f32(); }
inline float fahrenheit(float rankineValue) { return Real(rankineValue - kRankineOffset).f32(); }

// The state PSICAL completes from dry bulb 70 F and wet bulb 60 F at sea level, with its
// temperatures in degrees Rankine as the component routines see them.
inline PropertyRecord state70F60FInRankine() {
  PropertyRecord record = givenRecord({{prop::TDB, 70.0f}, {prop::TWB, 60.0f}});
  PSICAL(record, 0, 0);
  for (int i : {prop::TDB, prop::TWB, prop::TDP}) record.V(i) = rankine(record.V(i));
  return record;
}

// Collects the lines written to one unit, and the order of writes over several units.
struct LineLog {
  std::vector<std::string> lines;
  LineSink sink(std::string unitTag = "") {
    return [this, unitTag](std::string_view line) { lines.push_back(unitTag + std::string(line)); };
  }
};

}  // namespace chart::engine::testing
