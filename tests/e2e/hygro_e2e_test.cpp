// hygro as scripts run it, checked against the programs it shares its engines with: the
// calculator's panel and Chart command, and the chart program's text dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

#include "tests/support/case_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace {

using test_support::Lines;
using test_support::ProgramRun;
using test_support::ReadAll;
using test_support::Rows;
using test_support::ScratchDirectory;

// The welcome program that the calculator starts first waits for one key.
const std::string kWelcomeKey = " ";
// The order is that in which the panel asks for values. CalculatorKeys depends on it, and hygro's
// CSV columns follow it as well.
const std::string kProperties[] = {"DB", "WB", "RH", "DP", "HR", "SV", "EN", "PS", "LH", "PV"};

// The empty braces add no environment variables; input becomes standard input, which the batch
// tests use for their rows.
ProgramRun Hygro(const std::string& dir, std::vector<std::string> arguments, const std::string& input = "") {
  return test_support::RunHeadless(dir, {"hygro", input, {}, std::move(arguments)});
}

// One pair typed on the calculator's panel: SI first if asked, the pressure by AtmP.
struct TypedState {
  bool si;
  std::optional<std::string> patm;  // as typed into AtmP (psi, or kPa in SI)
  // Property names with their values as typed. They stay text so that both programs receive the
  // same characters and no rounding happens on the way.
  std::string first, firstValue, second, secondValue;
  // The default lets the refusal list, which is not a parameterized suite, leave the name out.
  std::string name = "";  // the case's name in the test list
};

// Walks the panel's properties, typing a value at the two given and a bare Enter at those passed
// over. DB 80 with RH 50 gives the welcome key, r, 80, an empty line for WB, 50 and <Snap>. Both
// names must be in kProperties, or fewer than two values are typed.
std::string CalculatorKeys(const TypedState& s) {
  std::string keys = kWelcomeKey;
  if (s.si) keys += "u\n";
  if (s.patm) keys += "a\n" + *s.patm + "\n";
  keys += "r\n";
  int entered = 0;
  for (const std::string& name : kProperties) {
    // Stops after the second value, so that no stray Enter reaches the solved screen before the
    // snapshot.
    if (entered == 2) break;
    if (name == s.first || name == s.second) {
      // Values go in at the panel's order, whichever of the pair was named first.
      keys += (name == s.first ? s.firstValue : s.secondValue) + "\n";
      ++entered;
    } else {
      keys += "\n";
    }
  }
  return keys + "<Snap>";
}

std::vector<std::string> HygroArguments(const TypedState& s) {
  std::vector<std::string> args = {"--engine", "calculator"};
  if (s.si) args.push_back("--si");
  if (s.patm) args.insert(args.end(), {"--patm", *s.patm});
  args.push_back(s.first + "=" + s.firstValue);
  args.push_back(s.second + "=" + s.secondValue);
  return args;
}

std::string Trimmed(std::string text) {
  // For text that is empty or all blanks the search gives npos, and npos + 1 wraps to 0, so
  // everything is erased. Otherwise the cut falls just after the last character that is not a
  // blank.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The calculator's screen after the pair has been typed and solved.
std::vector<std::string> CalculatorScreen(const std::string& dir, const TypedState& s) {
  const auto snapshots = test_support::SnapshotsOf(test_support::RunHeadless(dir, "hygromap", CalculatorKeys(s)), "hygromap");
  // An empty result makes the callers' size checks fail, where front() on an empty list would be
  // undefined.
  if (snapshots.empty()) return {};
  return Rows(snapshots.front());
}

class HygroAgainstCalculator : public ::testing::TestWithParam<TypedState> {};

// Each of hygro's lines is the panel's line for that property (rows 7 to 16) and its
// pressure line (row 19), value for value at the calculator's rounding.
TEST_P(HygroAgainstCalculator, ShowsWhatThePanelShows) {
  ScratchDirectory dir;
  const TypedState& s = GetParam();
  const ProgramRun hygro = Hygro(dir.path(), HygroArguments(s));
  // ASSERT rather than EXPECT, because the lines below index into the output and must not run on a
  // failed one.
  ASSERT_EQ(hygro.status, 0) << hygro.errors;
  const std::vector<std::string> table = Lines(hygro.output);
  // Ten property lines in the panel's order, then the pressure line.
  ASSERT_EQ(table.size(), 11u);
  const std::vector<std::string> screen = CalculatorScreen(dir.path(), s);
  ASSERT_GE(screen.size(), 19u);
  // Rows are counted from 1 and the vector from 0: i = 0 reads screen[6], row 7, and i = 9 reads
  // screen[15], row 16.
  for (int i = 0; i < 10; ++i) {
    const std::string& row = screen[static_cast<std::size_t>(6 + i)];
    // The blanks on both sides make the match cover the whole field, so a panel value with further
    // digits does not pass.
    EXPECT_NE(row.find("      " + table[static_cast<std::size_t>(i)] + " "), std::string::npos)
        << "panel: " << row << "\nhygro: " << table[static_cast<std::size_t>(i)];
  }
  EXPECT_NE(screen[18].find(table[10]), std::string::npos) << screen[18];
}

// An empty pressure leaves both programs at their own default, so these cases also check through
// row 19 that the defaults agree.
INSTANTIATE_TEST_SUITE_P(
    Pairs, HygroAgainstCalculator,
    ::testing::Values(TypedState{false, {}, "DB", "75", "WB", "65", "EnglishDbWb"},
                      TypedState{false, {}, "DB", "80", "RH", "50", "EnglishDbRh"},
                      TypedState{false, {}, "RH", "50", "HR", "0.01", "EnglishRhHr"},
                      TypedState{false, {}, "WB", "67", "DP", "60", "EnglishWbDp"},
                      TypedState{false, {}, "DP", "60", "PS", "0.5", "EnglishDpPs"},
                      TypedState{false, {}, "SV", "13.8", "PV", "0.25", "EnglishSvPv"},
                      TypedState{false, {}, "EN", "31", "PS", "0.5", "EnglishEnPs"},
                      TypedState{false, {}, "DB", "70", "RH", "100", "EnglishSaturated"},
                      TypedState{false, {}, "DB", "40", "RH", "5", "EnglishDewPointBelowZero"},
                      TypedState{false, "12", "DB", "75", "WB", "65", "EnglishAt12Psi"},
                      TypedState{true, {}, "DB", "25", "RH", "50", "SiDbRh"},
                      TypedState{true, {}, "DB", "25", "EN", "50", "SiDbEn"},
                      TypedState{true, {}, "HR", "0.008", "SV", "0.85", "SiHrSv"},
                      TypedState{true, "95", "DB", "30", "WB", "20", "SiAt95Kpa"}),
    test_support::CaseName());

// A refused pair: the calculator's row-20 message is hygro's standard error, status 1.
TEST(HygroRefusals, SayWhatTheCalculatorSaysOnRowTwenty) {
  const TypedState refused[] = {{false, {}, "WB", "60", "RH", "50"},
                                {false, {}, "DB", "80", "RH", "120"},
                                {false, {}, "DB", "80", "HR", "0.03"},
                                {false, {}, "EN", "30", "LH", "1000"},
                                {false, {}, "DB", "40", "WB", "25"}};
  for (const TypedState& s : refused) {
    ScratchDirectory dir;
    const ProgramRun hygro = Hygro(dir.path(), HygroArguments(s));
    EXPECT_EQ(hygro.status, 1) << s.first << "-" << s.second;
    EXPECT_TRUE(hygro.output.empty());
    const std::vector<std::string> screen = CalculatorScreen(dir.path(), s);
    ASSERT_GE(screen.size(), 20u);
    const std::string message = Lines(hygro.errors).back();  // after hygro's note of a range
    EXPECT_NE(screen[19].find(Trimmed(message)), std::string::npos) << screen[19] << "\nhygro: " << message;
  }
}

// --altitude at each altitude of the calculator's AtmP box gives the pressure the box shows
// there, in either unit system: the state of that value typed into AtmP (--patm).
TEST(HygroAltitude, TheAtmPBoxsAltitudesGiveItsPressures) {
  const std::regex boxLine(R"(│ +(-?[0-9]+) m │ +([0-9.]+) (Psi|kPa)│)");
  for (const bool si : {false, true}) {
    ScratchDirectory dir;
    const auto snapshots =
        test_support::SnapshotsOf(test_support::RunHeadless(dir.path(), "hygromap",
                                                            kWelcomeKey + (si ? "u\n" : "") + "a\n<Snap>\n"),
                                  "hygromap");
    ASSERT_FALSE(snapshots.empty());
    int lines = 0;
    for (const std::string& row : Rows(snapshots.front())) {
      std::smatch box;
      if (!std::regex_search(row, box, boxLine)) continue;
      ++lines;
      std::vector<std::string> units = {"--engine", "calculator"};
      if (si) units.push_back("--si");
      const auto state = [&](std::vector<std::string> pressure) {
        pressure.insert(pressure.begin(), units.begin(), units.end());
        pressure.insert(pressure.end(), {"DB=20", "RH=50"});
        return Hygro(dir.path(), pressure);
      };
      const ProgramRun byAltitude = state({"--altitude", box[1]});
      ASSERT_EQ(byAltitude.status, 0) << byAltitude.errors;
      const std::string pressureLine = Lines(byAltitude.output).back();
      EXPECT_TRUE(pressureLine.ends_with(" " + box[2].str() + (si ? "    kPa" : "    psi"))) << pressureLine;
      EXPECT_EQ(byAltitude.output, state({"--patm", box[2]}).output) << box[0];
    }
    EXPECT_EQ(lines, 5) << "the box's five altitudes";
  }
}

// The chart engine's lines are the text dialogue's for the same two variables.
TEST(HygroChartEngine, ShowsWhatTheTextDialogueShows) {
  struct Case {
    std::string n1, v1, n2, v2;  // the dialogue's sequence numbers and values
    std::string a, b;            // hygro's names for them
  };
  // RH is a fraction in this engine, 0.4 or 0.5, where the calculator's panel takes percent.
  for (const Case& c : {Case{"1", "70", "2", "60", "TDB", "TWB"}, Case{"9", "13.8", "10", "0.4", "VOL", "RH"},
                        Case{"1", "75", "7", "28", "TDB", "H"}, Case{"8", "0.01", "10", "0.5", "W", "RH"}}) {
    ScratchDirectory dir;
    const ProgramRun hygro = Hygro(dir.path(), {"--engine", "chart", c.a + "=" + c.v1, c.b + "=" + c.v2});
    ASSERT_EQ(hygro.status, 0) << hygro.errors;
    // The first case types 1, then 1 and 70, 2 and 60, then N to decline another round and 3 to
    // leave the menu.
    const ProgramRun dialogue = test_support::RunHeadless(dir.path(), "chart", "1\n" + c.n1 + "\n" + c.v1 + "\n" + c.n2 +
                                                                                 "\n" + c.v2 + "\nN\n3\n");
    std::vector<std::string> shown = Lines(dialogue.output);
    // Lines are compared whole below, so the dialogue's trailing blanks must go first.
    std::transform(shown.begin(), shown.end(), shown.begin(), Trimmed);
    const std::vector<std::string> table = Lines(hygro.output);
    ASSERT_EQ(table.size(), 11u);
    // Each line need only occur somewhere in the dialogue, which also prints its prompts; the
    // order is not checked.
    for (const std::string& line : table)
      EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << c.a << "-" << c.b << ": " << line;
  }
  // Refusals: a status text, and a routine's failure in two lines, each as the dialogue shows it.
  for (const Case& c : {Case{"1", "70", "10", "1", "TDB", "RH"}, Case{"2", "60", "7", "26", "TWB", "H"}}) {
    ScratchDirectory dir;
    const ProgramRun refused = Hygro(dir.path(), {"--engine", "chart", c.a + "=" + c.v1, c.b + "=" + c.v2});
    EXPECT_EQ(refused.status, 1);
    const ProgramRun dialogue = test_support::RunHeadless(dir.path(), "chart", "1\n" + c.n1 + "\n" + c.v1 + "\n" + c.n2 +
                                                                                 "\n" + c.v2 + "\nN\n3\n");
    const std::vector<std::string> shown = Lines(dialogue.output);
    // Guards the loop below, which would pass on an empty message without comparing anything.
    ASSERT_FALSE(Lines(refused.errors).empty());
    for (const std::string& line : Lines(refused.errors))
      EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
  }
}

// The same picture file, byte for byte: the calculator's snapshot of its Chart command and
// hygro screen, both written by the platform's one PNG writer from the same dots.
TEST(HygroChart, SiChartIsTheChartCommandsSnapshot) {
  ScratchDirectory dir;
  const ProgramRun calculator =
      test_support::RunHeadless(dir.path(), "hygromap", kWelcomeKey + "u\nr\n25\n20\nc\n<Snap>");
  const auto snapshots = test_support::SnapshotsOf(calculator, "hygromap");
  ASSERT_FALSE(snapshots.empty());
  ASSERT_EQ(snapshots[0].find("=== hygromap snapshot 1 graphics 640x480 png "), 0u);
  const ProgramRun hygro = Hygro(dir.path(), {"screen", "--png", "hygro.png", "DB=25", "WB=20"});
  ASSERT_EQ(hygro.status, 0) << hygro.errors;
  const std::string snapshot = ReadAll(dir.File("hygromap-1.png"));
  ASSERT_FALSE(snapshot.empty());
  EXPECT_TRUE(ReadAll(dir.File("hygro.png")) == snapshot) << "the pictures differ";
}

// Width and height from a PNG file's header chunk.
std::pair<int, int> PngSize(const std::string& png) {
  // Reads four bytes, highest first: 00 00 05 00 is 5 << 8 = 1280. The casts keep bytes of 0x80
  // and above from turning negative, and at() throws on a file that is too short.
  const auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>(png.at(at)) << 24) | (static_cast<unsigned char>(png.at(at + 1)) << 16) |
           (static_cast<unsigned char>(png.at(at + 2)) << 8) | static_cast<unsigned char>(png.at(at + 3));
  };
  // Eight signature bytes, four of chunk length and four of chunk type come before the width at
  // 16; the height follows at 20.
  return {word(16), word(20)};
}

TEST(HygroChart, SizesAndTheEnglishChart) {
  ScratchDirectory dir;
  EXPECT_EQ(Hygro(dir.path(), {"screen", "--png", "big.png", "--scale", "2", "DB=25", "WB=20"}).status, 0);
  EXPECT_EQ(PngSize(ReadAll(dir.File("big.png"))), std::make_pair(1280, 960));
  EXPECT_EQ(Hygro(dir.path(), {"screen", "--english", "--png", "e.png", "TDB=75", "TWB=65", "TDB=100", "RH=0.3"}).status, 0);
  EXPECT_EQ(PngSize(ReadAll(dir.File("e.png"))), std::make_pair(640, 480));
  EXPECT_EQ(Hygro(dir.path(), {"screen", "--english", "--png", "none.png"}).status, 0);
  EXPECT_NE(ReadAll(dir.File("e.png")), ReadAll(dir.File("none.png"))) << "the two states are marked";
  const ProgramRun refused = Hygro(dir.path(), {"screen", "--english", "--png", "r.png", "TDB=75", "RH=1"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(Lines(refused.errors).at(0), " RH IS NOT BETWEEN ZERO AND ONE.");
}

TEST(HygroBatch, GoodAndBadRowsEachGetTheirLine) {
  ScratchDirectory dir;
  const std::string input = "site,DB,RH\nA,75,50\nB,80,120\nC,x,50\nD,90,20\n";
  const ProgramRun run = Hygro(dir.path(), {"--engine", "calculator", "--batch", "--jobs", "2"}, input);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            "site,DB,RH,DB [F],WB [F],RH [%],DP [F],HR [lb water/lb dry air],SV [ft3/lb dry air],EN [BTU/lb dry air],"
            "PS [psi],LH [BTU/lb dry air],PV [psi],status,message");
  EXPECT_EQ(lines[1].rfind("A,75,50,75,"), 0u);
  EXPECT_NE(lines[1].find(",ok,"), std::string::npos);
  // The message ends in a blank, so it is quoted.
  EXPECT_EQ(lines[2],
            "B,80,120,,,,,,,,,,,error,\"RH=120 is out of range: with DB=80 the calculator takes RH from 0.000 to "
            "100.000 %: Range Error : should between     0.000 and   100.000 \"");
  EXPECT_EQ(lines[3], "C,x,50,,,,,,,,,,,error,not a number in column DB: x");
  EXPECT_NE(lines[4].find(",ok,"), std::string::npos);
  EXPECT_EQ(Hygro(dir.path(), {"--batch", "-"}, "site,DB,RH\nA,75,50\n").status, 0);
}

// A file of many rows, read from a file name, comes out whole and in order.
TEST(HygroBatch, ALargeGeneratedFileInOnePass) {
  ScratchDirectory dir;
  constexpr int kRows = 200000;
  std::ostringstream input;
  input << "DB,RH\n";
  // DB runs from 50 to 89 and RH from 10 to 89, within what hygro accepts, so no row should be
  // refused. The pairs repeat every 80 rows, since 40 divides 80.
  for (int i = 0; i < kRows; ++i) input << 50 + i % 40 << "," << 10 + i % 80 << "\n";
  test_support::WriteAll(dir.File("big.csv"), input.str());
  const ProgramRun run = Hygro(dir.path(), {"--batch", "big.csv"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // One line for each row and one for the header.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), kRows + 1);
  EXPECT_EQ(run.output.find(",error,"), std::string::npos);
  const std::vector<std::string> lines = Lines(run.output);
  EXPECT_EQ(lines.back().rfind("89,89,89,"), 0u) << "the last row last: DB 50 + 199999 % 40, RH 10 + 199999 % 80";
}

TEST(HygroCommandLine, HelpVersionFormatsAndStatuses) {
  ScratchDirectory dir;
  const ProgramRun help = Hygro(dir.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: hygro"), std::string::npos);
  EXPECT_EQ(Hygro(dir.path(), {"--version"}).output.rfind("hygro 3.", 0), 0u);
  EXPECT_EQ(Hygro(dir.path(), {"DB=75"}).status, 2);
  const ProgramRun unknown = Hygro(dir.path(), {"--colour"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.errors, "hygro: unknown option '--colour' (try hygro --help)\n") << "as every program says it";
  EXPECT_EQ(Hygro(dir.path(), {"DB=75", "QQ=1"}).status, 1);
  EXPECT_EQ(Hygro(dir.path(), {"--batch", "missing.csv"}).status, 2);
  const std::vector<std::string> csv =
      Lines(Hygro(dir.path(), {"--engine", "calculator", "--format", "csv", "DB=75", "WB=65"}).output);
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_EQ(csv[0],
            "DB [F],WB [F],RH [%],DP [F],HR [lb water/lb dry air],SV [ft3/lb dry air],EN [BTU/lb dry air],PS [psi],"
            "LH [BTU/lb dry air],PV [psi],patm [psia],given1,given2");
  EXPECT_EQ(csv[1].rfind("75,65,"), 0u);
  EXPECT_NE(csv[1].find(",14.696,DB,WB"), std::string::npos);
  const std::string json = Hygro(dir.path(), {"--engine", "calculator", "--format", "json", "--si", "RH=50", "DB=25"}).output;
  EXPECT_EQ(json.rfind("{\"DB\": 25, ", 0), 0u) << json;
  EXPECT_NE(json.find("\"RH\": 50, "), std::string::npos);
  EXPECT_NE(json.find("\"given\": [\"RH\", \"DB\"], \"units\": {\"DB\": \"C\", \"WB\": \"C\", \"RH\": \"%\", "),
            std::string::npos);
  EXPECT_NE(json.find("\"PV\": \"Pa\", \"patm\": \"kPa\"}}\n"), std::string::npos) << json;
  const std::string chart = Hygro(dir.path(), {"--format", "json", "--engine", "chart", "TDB=75", "TWB=65"}).output;
  EXPECT_NE(chart.find("\"W\": \"lb water/lb dry air\", \"VOL\": \"ft3/lb dry air\", \"RH\": \"\", \"patm\": \"psia\"}}"),
            std::string::npos) << chart;
  const std::vector<std::string> modern = Lines(Hygro(dir.path(), {"--format", "csv", "DB=75", "WB=65"}).output);
  ASSERT_EQ(modern.size(), 2u);
  EXPECT_EQ(modern[0], "DB [°F],WB [°F],RH [%],DP [°F],HR [lb/lb],SV [ft³/lb],EN [Btu/lb],PS [psia],PV [psia],SH [lb/lb],"
                       "AH [gr/ft³],RHO [lb/ft³],MU [%],VPD [psi],patm [psia],given1,given2") << "ashrae, the default";
  EXPECT_EQ(modern[1].rfind("75,65,"), 0u);
  for (const auto& engine : {"ashrae", "calculator"}) {
    const std::string each = Hygro(dir.path(), {"--engine", engine, "--format", "json", "--si", "RH=50", "DB=25"}).output;
    EXPECT_EQ(each.rfind("{\"DB\": 25, ", 0), 0u) << each;
    EXPECT_NE(each.find("\"RH\": 50, "), std::string::npos);
    EXPECT_NE(each.find("\"given\": [\"RH\", \"DB\"], \"units\": "), std::string::npos);
  }
  const std::string si = Hygro(dir.path(), {"--format", "json", "--si", "DB=24", "RH=50"}).output;
  EXPECT_EQ(si.rfind("{\"DB\": 24, ", 0), 0u) << "24 stays 24: " << si;
  EXPECT_NE(si.find("\"patm\": 101.325, "), std::string::npos) << si;
}

// Near freezing at 1 atm, 36 F and 85 %: the Handbook's relations keep DP <= WB <= DB; the
// calculator's engine still gives its own numbers, WB and DP above DB, with a warning on
// standard error and status 0. A refusal is said in hygro's words.
TEST(HygroCommandLine, ModernEngineByDefaultCalculatorWithItsWarning) {
  ScratchDirectory dir;
  const ProgramRun modern = Hygro(dir.path(), {"--format", "csv", "DB=36", "RH=85"});
  ASSERT_EQ(modern.status, 0) << modern.errors;
  EXPECT_EQ(modern.errors, "");
  const std::vector<std::string> row = Lines(modern.output);
  ASSERT_EQ(row.size(), 2u);
  std::vector<double> values;
  std::stringstream cells(row[1]);
  for (std::string cell; values.size() < 4 && std::getline(cells, cell, ',');) values.push_back(std::stod(cell));
  ASSERT_EQ(values.size(), 4u);
  EXPECT_LE(values[3], values[1]) << "DP <= WB";
  EXPECT_LE(values[1], values[0]) << "WB <= DB";

  const ProgramRun legacy = Hygro(dir.path(), {"--engine", "calculator", "DB=36", "RH=85"});
  EXPECT_EQ(legacy.status, 0);
  EXPECT_NE(Lines(legacy.output).at(1).find("36.974"), std::string::npos) << legacy.output;
  EXPECT_EQ(legacy.errors.rfind("hygro: warning: WB=36.974 F lies above DB=36.000 F", 0), 0u) << legacy.errors;

  const ProgramRun refused = Hygro(dir.path(), {"--si", "DB=25", "WB=30"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errors, "hygro: WB=30 °C is above DB=25 °C: a wet bulb cannot exceed the dry bulb\n");
}

}  // namespace
