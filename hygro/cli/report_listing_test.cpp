#include "hygro/cli/report_listing.hpp"

#include <gtest/gtest.h>

#include "hygro/cli/commands.hpp"
#include "tests/support/report_fixture.hpp"
#include "tests/support/scratch_directory.hpp"

namespace hygro::cli {
namespace {

using test_support::kTwoSavedStates;

TEST(ReportListing, CsvAndJsonGiveEveryValueWithItsUnit) {
  const auto entries = std::get<std::vector<libhygromap::SavedState>>(libhygromap::ReportEntries(kTwoSavedStates));
  const std::string csv = EntriesCsv(entries);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "date,time,DB [F],WB [F],RH [%],DP [F],HR [lb water/lb dry air],SV [ft3/lb dry air],EN [BTU/lb dry air],"
            "PS [psi],LH [BTU/lb dry air],PV [psi],DB [C],WB [C],RH [%],DP [C],HR [kg water/kg dry air],"
            "SV [m3/kg dry air],EN [kJ/kg dry air],PS [Pa],LH [kJ/kg dry air],PV [Pa]");
  EXPECT_NE(csv.find("\n2026-12-22,09:05:07,32.000,32.000,100.000,32.000,0.00378,"), std::string::npos) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  const std::string json = EntriesJson(entries);
  EXPECT_EQ(json.rfind("{\"units\": {\"english\": {\"DB\": \"F\", ", 0), 0u) << json;
  EXPECT_NE(json.find("\"si\": {\"DB\": \"C\", "), std::string::npos) << json;
  EXPECT_NE(json.find("{\"date\": \"2027-01-02\", \"time\": \"17:30:00\", \"english\": {\"DB\": 32.000, "),
            std::string::npos)
      << json;
}

class ReportCommand : public test_support::InScratchDirectory {};

std::string Said(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// Without FILE the report of the current directory, in whatever letter case; the file
// stays byte for byte as it was.
TEST_F(ReportCommand, FindsTheReportInAnyCaseAndLeavesItAsItIs) {
  test_support::WriteAll("HYGROMAP.RPT", kTwoSavedStates);
  for (const auto& [format, start] : {std::pair{"table", "----- Date/Time"}, std::pair{"csv", "date,time,"},
                                      std::pair{"json", "{\"units\""}}) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunHygro({"report", "--format", format}, out, err), 0) << format;
    EXPECT_EQ(Said(out).rfind(start, 0), 0u) << format;
    EXPECT_EQ(Said(err), "") << format;
  }
  EXPECT_EQ(test_support::ReadAll("HYGROMAP.RPT"), kTwoSavedStates);
  test_support::WriteAll("notes.rpt", "my notes\r\n" + kTwoSavedStates);
  for (const auto& [args, status, said] :
       {std::tuple{std::vector<std::string_view>{"report", "missing.rpt"}, 2,
                   "hygro: cannot read missing.rpt: No such file or directory\n"},
        std::tuple{std::vector<std::string_view>{"report", "--format", "csv", "notes.rpt"}, 1,
                   "hygro: notes.rpt, line 1: not the date line of an entry\n"},
        std::tuple{std::vector<std::string_view>{"report", "--si"}, 2,
                   "hygro: hygro report takes a FILE and --format only (try hygro --help)\n"}}) {
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunHygro(args, stdout, err), status) << said;
    EXPECT_EQ(Said(err), said);
  }
}

}  // namespace
}  // namespace hygro::cli
