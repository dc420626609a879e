#include "hygromap/report/report.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "charset/cp437.hpp"
#include "hygromap/basic/screen_text.hpp"
#include "platform/dos_files.hpp"
#include "platform/keyboard.hpp"
#include "platform/pc.hpp"
#include "tests/support/scratch_directory.hpp"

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
    EXPECT_EQ(state.converted, before.converted);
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
  EXPECT_EQ(pair[6], basic::PropertyLine(state.v, engine::Property::DB, UnitSystem::English));
  for (int i : {0, 1, 4, 5, 16, 17, 28}) EXPECT_EQ(pair[static_cast<std::size_t>(i)], "") << i;
}

using InAFolder = test_support::InScratchDirectory;

// A save looks up its report and its entry, in any spelling, in a listing of the
// folder made once (in a folder of thousands of files a listing costs milliseconds)
// and kept true as names come and go: a spelling another program gave the report
// meanwhile is used by the next save.
TEST_F(InAFolder, SavesListItOnceAndSeeWhatChangedBetween) {
  platform::ScriptedKeys keys;
  platform::Pc pc{"hygromap", keys};
  EngineState state = DefaultState(UnitSystem::English);
  ASSERT_EQ(SaveReport(pc, state), SaveOutcome::Saved);
  const int listed = platform::DirectoryListings();
  ASSERT_EQ(SaveReport(pc, state), SaveOutcome::Saved);
  EXPECT_EQ(platform::DirectoryListings(), listed) << "a save listed the folder again";
  ASSERT_EQ(std::rename("hygromap.rpt", "HYGROMAP.RPT"), 0);
  ASSERT_EQ(SaveReport(pc, state), SaveOutcome::Saved);
  EXPECT_FALSE(std::filesystem::exists("hygromap.rpt")) << "the report in another spelling was not found";
  EXPECT_EQ(platform::DirectoryListings(), listed);
  const std::string report = test_support::ReadAll("HYGROMAP.RPT");
  std::size_t entries = 0;
  for (std::size_t at = report.find("----- Date/Time"); at != std::string::npos; at = report.find("----- Date/Time", at + 1))
    ++entries;
  EXPECT_EQ(entries, 3u);
  EXPECT_FALSE(std::filesystem::exists("HYGtmp.1"));
}

}  // namespace
}  // namespace hygromap::report
