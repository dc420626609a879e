#include "libhygromap/report_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/report_fixture.hpp"

namespace libhygromap {
namespace {

using test_support::kTwoSavedStates;

// The fixture's lines (without their CR LF) up to the end mark.
std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines;
  const std::string text = kTwoSavedStates.substr(0, kTwoSavedStates.find('\x1A'));
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(ReportFile, TextIsUtf8WithUnixLineEndsUpToTheEndMark) {
  const std::string text = ReportText(kTwoSavedStates + "----- Date/Time = 01-");
  EXPECT_EQ(text.substr(0, 73), "----- Date/Time = 12-22-2026/09:05:07 ----------------------------------\n");
  EXPECT_NE(text.find("\n      Dry-bulb Temp.     (DB)   =        32.000    °F "), std::string::npos) << text;
  EXPECT_NE(text.find("°C"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\x1A'), std::string::npos);
  EXPECT_EQ(text.find("01-\n"), std::string::npos) << "nothing behind the end mark";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * 26);
}

// Each entry's date made ISO, its time, and both blocks by their units, whichever the
// display showed first; the values as the report writes them.
TEST(ReportFile, EntriesInBothUnitSystems) {
  const auto read = ReportEntries(kTwoSavedStates + "----- Date/Time = 01-");
  ASSERT_TRUE(std::holds_alternative<std::vector<SavedState>>(read))
      << std::get<ReportFault>(read).line << ": " << std::get<ReportFault>(read).what;
  const auto& entries = std::get<std::vector<SavedState>>(read);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].date, "2026-12-22");
  EXPECT_EQ(entries[0].time, "09:05:07");
  EXPECT_EQ(entries[1].date, "2027-01-02");
  EXPECT_EQ(entries[1].time, "17:30:00");
  for (const SavedState& entry : entries) {
    EXPECT_EQ(entry.english.at(0), "32.000") << "DB, the start-up state at the freezing point";
    EXPECT_EQ(entry.si.at(0), "0.000");
    EXPECT_EQ(entry.english.at(2), "100.000") << "saturated";
    EXPECT_EQ(entry.english.at(4), "0.00378") << "HR with five decimals";
    EXPECT_EQ(entry.si.at(7), "612.015") << "PS in Pa";
  }
}

// A report edited by hand, or cut short, is named at its line, never read past.
TEST(ReportFile, ALineThatIsNoPartOfAnEntryIsNamed) {
  std::vector<std::string> entry = FixtureLines();
  entry.resize(26);
  const auto without = [&entry](std::size_t from, std::size_t to) {
    std::vector<std::string> lines = entry;
    lines.erase(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
    return Joined(lines);
  };
  std::vector<std::string> oneSystem = entry;
  std::copy(entry.begin() + 2, entry.begin() + 12, oneSystem.begin() + 14);  // the English block twice
  struct Case {
    const char* name;
    std::string report;
    std::size_t line;
    std::string what;
  };
  const Case cases[] = {
      {"a note before", "my notes\r\n" + Joined(entry), 1, "not the date line of an entry"},
      {"cut short", without(7, entry.size()), 7, "the entry ends before its SV line"},
      {"a line cut", Joined(entry).substr(0, Joined(entry).find("(SV)")), 8, "not the SV line of an entry"},
      {"a line left out", without(3, 4), 4, "not the WB line of an entry"},
      {"both blocks in one system", Joined(oneSystem), 15, "the block's units are not those of its DB line"},
  };
  for (const Case& c : cases) {
    const auto read = ReportEntries(c.report);
    ASSERT_TRUE(std::holds_alternative<ReportFault>(read)) << c.name;
    EXPECT_EQ(std::get<ReportFault>(read).line, c.line) << c.name;
    EXPECT_EQ(std::get<ReportFault>(read).what, c.what) << c.name;
  }
}

}  // namespace
}  // namespace libhygromap
