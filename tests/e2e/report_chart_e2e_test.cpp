// hygro chart as a user runs it: states marked where hygro's own solution puts them at the
// pressure asked, English the default, SVG, PNG and PDF of one drawing, readings from a
// CSV as --batch reads it, and refusals that say what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "tests/support/case_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/svg_reading.hpp"

namespace {

using test_support::ChartAxes;
using test_support::ProgramRun;
using test_support::ReadAll;
using test_support::ScratchDirectory;
using test_support::SvgElements;
using test_support::SvgRoot;

ProgramRun Hygro(const std::string& dir, std::vector<std::string> arguments) {
  return test_support::RunHeadless(dir, {"hygro", "", {}, std::move(arguments)});
}

// A property of hygro's JSON output for a state.
double JsonValue(const std::string& json, const std::string& name) {
  std::smatch match;
  EXPECT_TRUE(std::regex_search(json, match, std::regex("\"" + name + "\": ([-0-9.e+]+)"))) << json;
  return std::stod(match[1]);
}

TEST(HygroChart, MarksAStateWhereHygroSolvesItAtThePressureAsked) {
  const ScratchDirectory dir;
  for (const std::string patm : {"101.325", "80"}) {
    const ProgramRun solved = Hygro(dir.path(), {"--si", "--patm", patm, "--format", "json", "DB=30", "RH=50"});
    ASSERT_EQ(solved.status, 0) << solved.errors;
    const ProgramRun drawn = Hygro(dir.path(), {"chart", "--si", "--patm", patm, "--point", "DB=30,RH=50,label=Room", "--svg", "c.svg"});
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    const std::string svg = ReadAll(dir.File("c.svg"));
    const ChartAxes axes(SvgRoot(svg));
    const auto states = SvgElements(svg, "circle");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Attribute("data-label"), "Room");
    EXPECT_NEAR(axes.DryBulb(states[0].Number("cx")), 30.0, 0.005);
    EXPECT_NEAR(axes.HumidityRatio(states[0].Number("cy")), JsonValue(solved.output, "HR"), 2e-6) << "at " << patm << " kPa";
  }
}

TEST(HygroChart, IsEnglishUnlessAskedAndWritesOneDrawingInThreeFormats) {
  const ScratchDirectory dir;
  const ProgramRun run = Hygro(dir.path(), {"chart", "--point", "DB=95,WB=75", "--point", "DB=75,RH=50", "--arrow", "1,2,label=coil",
                                            "--svg", "c.svg", "--png", "c.png", "--width", "800", "--pdf", "c.pdf"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string svg = ReadAll(dir.File("c.svg"));
  EXPECT_EQ(SvgRoot(svg).Attribute("data-units"), "IP");
  EXPECT_EQ(SvgRoot(svg).Attribute("data-db-range"), "20 120");
  EXPECT_EQ(SvgElements(svg, "circle").size(), 2u);
  EXPECT_EQ(SvgElements(svg, "path", "process").size(), 2u);
  const std::string png = ReadAll(dir.File("c.png"));
  ASSERT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]), 800) << "the width asked";
  EXPECT_EQ(ReadAll(dir.File("c.pdf")).substr(0, 5), "%PDF-");

  // The same chart as SVG on standard output.
  const ProgramRun piped = Hygro(dir.path(), {"chart", "--point", "DB=95,WB=75", "--point", "DB=75,RH=50", "--arrow", "1,2,label=coil",
                                              "--svg", "-"});
  EXPECT_EQ(piped.output, svg);
}

TEST(HygroChart, DrawsTheReadingsOfACsvAsBatchReadsThem) {
  const ScratchDirectory dir;
  std::string csv = "station,DB,RH\n";
  for (int hour = 0; hour < 2000; ++hour) csv += "A," + std::to_string(10 + hour % 20) + "," + std::to_string(30 + hour % 60) + "\n";
  csv += "A,20,150\n";  // no state
  test_support::WriteAll(dir.File("year.csv"), csv);
  const ProgramRun run = Hygro(dir.path(), {"chart", "--si", "--data", "year.csv", "--svg", "c.svg"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "hygro: 1 of the readings in year.csv give no state and are left out\n");
  double counted = 0;
  for (const auto& cell : SvgElements(ReadAll(dir.File("c.svg")), "rect", "density")) counted += cell.Number("data-count");
  EXPECT_EQ(counted, 2000.0);
}

TEST(HygroChart, DrawsASequenceWithTheStatesHygroProcessGives) {
  const ScratchDirectory dir;
  // A summer air-handling unit: 30 % outdoor air, a coil, reheat.
  test_support::WriteAll(dir.File("unit.json"), R"({"units": "SI", "patm": 101325, "flow": {"volume": 0.6},
    "in": {"DB": 32, "RH": 45}, "steps": [{"mix": {"with": {"DB": 24, "RH": 50}, "fraction": 0.7}},
    {"coil": {"adp": 9, "bypass": 0.12}}, {"reheat": {"to": {"DB": 16}}}]})");
  const ProgramRun run = Hygro(dir.path(), {"chart", "--sequence", "unit.json", "--svg", "c.svg"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const ProgramRun table = Hygro(dir.path(), {"process", "--sequence", "unit.json", "--format", "json"});
  ASSERT_EQ(table.status, 0) << table.errors;
  const std::string svg = ReadAll(dir.File("c.svg"));
  EXPECT_EQ(SvgRoot(svg).Attribute("data-units"), "SI");
  const auto states = SvgElements(svg, "circle");
  ASSERT_EQ(states.size(), 5u) << "outdoor, return, mixed, off the coil, supply";
  // The last state is the sequence's leaving air, the last step's "out".
  const std::string leaving = table.output.substr(table.output.rfind("\"out\": {"));
  EXPECT_EQ(states.back().Number("data-db"), JsonValue(leaving, "DB"));
  EXPECT_EQ(states.back().Number("data-hr"), JsonValue(leaving, "HR"));
  EXPECT_NE(svg.find("<g class=\"process\" data-label=\"coil\">"), std::string::npos);
  EXPECT_NE(svg.find("<g class=\"process\" data-label=\"reheat\">"), std::string::npos);
}

struct RefusedCase {
  std::string name;
  std::vector<std::string> arguments;
  int status;
  std::string message;  // standard error
};

class HygroChartRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(HygroChartRefuses, SayingWhatIsWrong) {
  const ScratchDirectory dir;
  std::vector<std::string> arguments{"chart"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const ProgramRun run = Hygro(dir.path(), arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.errors, GetParam().message);
  EXPECT_EQ(ReadAll(dir.File("c.svg")), "") << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, HygroChartRefuses,
    testing::Values(
        RefusedCase{"NoFile", {"--point", "DB=75,RH=50"}, 2, "hygro: hygro chart needs --svg FILE, --png FILE or --pdf FILE (try hygro --help)\n"},
        RefusedCase{"StateOffARangeGiven",
                    {"--si", "--db-range", "0,40", "--point", "DB=45,RH=20,label=Attic", "--svg", "c.svg"},
                    1,
                    "hygro: the state Attic (DB 45 °C, HR 0.0120042) lies outside the chart's DB range 0 to 40 °C and HR range 0 to 0.03\n"},
        RefusedCase{"NoSuchState", {"--si", "--point", "DB=25,WB=30", "--svg", "c.svg"}, 1,
                    "hygro: the state S1: WB=30 °C is above DB=25 °C: a wet bulb cannot exceed the dry bulb\n"},
        RefusedCase{"ZoneWithoutBounds", {"--zone", "DB=20", "--svg", "c.svg"}, 2,
                    "hygro: --zone: the zone 'DB=20': DB needs MIN..MAX (DB=MIN..MAX,RH=MIN..MAX[,label=TEXT]) (try hygro --help)\n"},
        RefusedCase{"ArrowToNoState", {"--point", "DB=75,RH=50", "--arrow", "1,3", "--svg", "c.svg"}, 2,
                    "hygro: --arrow 1,3: FROM and TO are states of --point, by number (1, 2, ...) or label\n"},
        RefusedCase{"OldEngine", {"--engine", "calculator", "--svg", "c.svg"}, 2,
                    "hygro: hygro chart is drawn from the modern engine (ashrae) alone (try hygro --help)\n"},
        RefusedCase{"StatesAsPairs", {"DB=75", "RH=50", "--svg", "c.svg"}, 2,
                    "hygro: hygro chart takes its states as --point NAME=VALUE,NAME=VALUE[,label=TEXT], not DB=75 (try hygro --help)\n"}),
    test_support::CaseName());

}  // namespace
