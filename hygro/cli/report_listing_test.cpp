#include "hygro/cli/report_listing.hpp"

#include <gtest/gtest.h>

#include "hygro/cli/commands.hpp"
#include "hygromap/report/report.hpp"
#include "tests/support/scratch_directory.hpp"

namespace hygro::cli {
namespace {

namespace calc = hygromap::engine;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Two entries as the calculator's Sv writes them, the first shown in English units, the
// second in SI, the end mark, and what a save stopped part way may leave behind it.
std::string TwoEntries() {
  calc::EngineState state = calc::StartUpState();
  std::string report = Joined(hygromap::report::ReportEntry(state, {2026, 12, 22, 9, 5, 7}));
  calc::ToggleUnits(state);
  return report + Joined(hygromap::report::ReportEntry(state, {2027, 1, 2, 17, 30, 0})) + "\x1A" +
         "----- Date/Time = 01-";
}

TEST(ReportListing, TextIsUtf8WithUnixLineEndsUpToTheEndMark) {
  const std::string text = ReportText(TwoEntries());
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
TEST(ReportListing, EntriesInBothUnitSystems) {
  const auto read = ReadEntries(TwoEntries());
  ASSERT_TRUE(std::holds_alternative<std::vector<SavedState>>(read))
      << std::get<ReportFault>(read).line << ": " << std::get<ReportFault>(read).what;
  const auto& entries = std::get<std::vector<SavedState>>(read);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].date, "2026-12-22");
  EXPECT_EQ(entries[0].time, "09:05:07");
  EXPECT_EQ(entries[1].date, "2027-01-02");
  for (const SavedState& entry : entries) {
    EXPECT_EQ(entry.english[0], "32.000") << "DB, the start-up state at the freezing point";
    EXPECT_EQ(entry.si[0], "0.000");
    EXPECT_EQ(entry.english[2], "100.000") << "saturated";
  }
  EXPECT_EQ(entries[0].english[4].size(), 7u) << "HR with five decimals: " << entries[0].english[4];
  const std::string csv = EntriesCsv(entries);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "date,time,DB [F],WB [F],RH [%],DP [F],HR [lb water/lb dry air],SV [ft3/lb dry air],EN [BTU/lb dry air],"
            "PS [psi],LH [BTU/lb dry air],PV [psi],DB [C],WB [C],RH [%],DP [C],HR [kg water/kg dry air],"
            "SV [m3/kg dry air],EN [kJ/kg dry air],PS [Pa],LH [kJ/kg dry air],PV [Pa]");
  EXPECT_NE(csv.find("\n2026-12-22,09:05:07,32.000,32.000,100.000,"), std::string::npos) << csv;
  const std::string json = EntriesJson(entries);
  EXPECT_EQ(json.rfind("{\"units\": {\"english\": {\"DB\": \"F\", ", 0), 0u) << json;
  EXPECT_NE(json.find("{\"date\": \"2027-01-02\", \"time\": \"17:30:00\", \"english\": {\"DB\": 32.000, "),
            std::string::npos)
      << json;
}

// A report edited by hand, or cut short, is named at its line, never read past.
TEST(ReportListing, ALineThatIsNoPartOfAnEntryIsNamed) {
  const std::vector<std::string> entry =
      hygromap::report::ReportEntry(calc::StartUpState(), {2026, 12, 22, 9, 5, 7});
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
    const auto read = ReadEntries(c.report);
    ASSERT_TRUE(std::holds_alternative<ReportFault>(read)) << c.name;
    EXPECT_EQ(std::get<ReportFault>(read).line, c.line) << c.name;
    EXPECT_EQ(std::get<ReportFault>(read).what, c.what) << c.name;
  }
}

class ReportCommand : public test_support::InScratchDirectory {};

// Without FILE the report of the current directory, in whatever letter case; the file
// stays byte for byte as it was.
TEST_F(ReportCommand, FindsTheReportInAnyCaseAndLeavesItAsItIs) {
  const std::string report = TwoEntries();
  test_support::WriteAll("HYGROMAP.RPT", report);
  for (const auto& [format, start] : {std::pair{"table", "----- Date/Time"}, std::pair{"csv", "date,time,"},
                                      std::pair{"json", "{\"units\""}}) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunHygro({"report", "--format", format}, out, err), 0) << format;
    std::rewind(out);
    char head[16] = {};
    EXPECT_GT(std::fread(head, 1, sizeof head - 1, out), 0u);
    EXPECT_EQ(std::string(head).rfind(start, 0), 0u) << format << ": " << head;
    std::fclose(out);
    std::fclose(err);
  }
  EXPECT_EQ(test_support::ReadAll("HYGROMAP.RPT"), report);
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(RunHygro({"report", "missing.rpt"}, stdout, err), 2);
  std::rewind(err);
  char said[80] = {};
  EXPECT_GT(std::fread(said, 1, sizeof said - 1, err), 0u);
  EXPECT_STREQ(said, "hygro: cannot read missing.rpt: No such file or directory\n");
  std::fclose(err);
}

}  // namespace
}  // namespace hygro::cli
