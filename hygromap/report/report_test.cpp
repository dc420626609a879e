#include "hygromap/report/report.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "charset/cp437.hpp"
#include "hygromap/engine/masks.hpp"

namespace hygromap::report {
namespace {

using namespace charset::cp437_literals;

using engine::EngineState;
using engine::UnitSystem;

EngineState DefaultState(UnitSystem unit) {
  EngineState state = engine::InitEngine();
  state.unit = unit;
  engine::ConvertToEnglish(state);
  engine::ResetState(state);
  return state;
}

TEST(ReportEntry, HeaderThenBothBlocksInTheDisplayUnitsFirst) {
  for (const UnitSystem unit : {UnitSystem::English, UnitSystem::SI}) {
    EngineState state = DefaultState(unit);
    const EngineState before = state;
    const auto lines = ReportEntry(state, platform::DateTime{2026, 12, 22, 9, 5, 7});
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "----- Date/Time = 12-22-2026/09:05:07 ----------------------------------");
    EXPECT_EQ(lines[0].size(), 72u);
    EXPECT_EQ(lines[1], "");
    const std::string_view firstUnit = unit == UnitSystem::English ? "°F"_cp437 : "°C"_cp437;
    const std::string_view secondUnit = unit == UnitSystem::English ? "°C"_cp437 : "°F"_cp437;
    EXPECT_NE(lines[2].find(firstUnit), std::string::npos);
    EXPECT_NE(lines[14].find(secondUnit), std::string::npos);
    for (int i : {12, 13, 24, 25}) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i;
    for (int i = 2; i < 12; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 72u) << i;
    EXPECT_EQ(state.unit, before.unit);
    EXPECT_EQ(state.banner, before.banner);
  }
}

TEST(Printout, GivenLinesNameThePairOrNothing) {
  EngineState state = DefaultState(UnitSystem::English);
  const auto none = Printout(state, 0, 0);
  ASSERT_EQ(none.size(), 29u);
  EXPECT_EQ(none[2], "     Given  ");
  EXPECT_EQ(none[3], "     Given  ");
  const auto pair = Printout(state, 1, 3);
  EXPECT_EQ(pair[2], "     Given  Dry-bulb Temp.     (DB)");
  EXPECT_EQ(pair[3], "     Given  Relative Humidity  (RH)");
  EXPECT_EQ(pair[6], engine::PropertyLine(state.v, engine::Property::DB, UnitSystem::English));
  for (int i : {0, 1, 4, 5, 16, 17, 28}) EXPECT_EQ(pair[static_cast<std::size_t>(i)], "") << i;
}

}  // namespace
}  // namespace hygromap::report
