// The calculator as a user runs it: headless with key scripts, and in a real
// terminal through tmux. Whole screens kept as data files are in screens/hygromap/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "charset/cp437.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/tmux_session.hpp"

namespace e2e {
namespace {

using namespace charset::cp437_literals;

using test_support::HeadlessProgram;
using test_support::HeadlessRun;
using test_support::ProgramRun;
using test_support::kWelcomeKey;
using test_support::ReadAll;
using test_support::Row;
using test_support::Rows;
using test_support::RunHeadless;
using test_support::ScratchDirectory;
using test_support::SnapshotsOf;
using test_support::TmuxSession;

TEST(CalculatorHeadless, StartsOnTheDefaultStateSwitchesUnitsResetsAndQuits) {
  ScratchDirectory dir;
  // A key for the welcome page, then Unit to SI, Unit back, New, Quit.
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey + "<Snap>u\n<Snap>\n<Snap>n\n<Snap>q\n");
  EXPECT_EQ(run.status, 0);
  const auto snapshots = SnapshotsOf(run, "hygromap");
  ASSERT_EQ(snapshots.size(), 4u);

  const std::string& english = snapshots[0];
  EXPECT_EQ(Row(english, 1), "  Unit  Run  New  Table  AtmP  Dos  Sv  Ls  Prt  Help  Chart  Quit    [HYGROMAP]");
  EXPECT_EQ(Row(english, 2), "   Toggle switch between English and Metric (SI) units");
  // The property line from column 3: label in 25, " =    ", value in 10, 4 blanks, unit in 21.
  EXPECT_EQ(Row(english, 7), "\u258C " + std::string(6, ' ') + "Dry-bulb Temp.     (DB)  " + " =    " +
                                 "    32.000" + "    " + "\u00B0F" + std::string(19 + 5, ' ') + "\u2590");
  // HR with five decimals: 0.62194 x 0.0886 / (14.696 - 0.0886) = 0.00377 to 0.00378.
  EXPECT_NE(Row(english, 11).find("(HR)   =       0.0037"), std::string::npos);
  EXPECT_NE(Row(english, 11).find("    Lb water/Lb dry air"), std::string::npos);
  EXPECT_EQ(Row(english, 19).find("\u258C       Current atmospheric pressure =     14.696    psi"), 0u);
  EXPECT_NE(Row(english, 23).find("\u2591\u2591[ENGLISH]\u2591"), std::string::npos);
  EXPECT_NE(Row(english, 24).find("[Ver. 3.4]"), std::string::npos);

  const std::string& si = snapshots[1];
  EXPECT_NE(Row(si, 7).find("         0.000    \u00B0C"), std::string::npos);
  EXPECT_NE(Row(si, 19).find("=    101.352    kPa"), std::string::npos);
  EXPECT_NE(Row(si, 23).find("[Metric], SI \u2591"), std::string::npos);

  EXPECT_EQ(Rows(snapshots[2]), Rows(english)) << "Unit twice comes back to the English screen";
  auto reset = Rows(snapshots[3]);
  auto start = Rows(english);
  reset.erase(reset.begin() + 1);  // the help line of New
  start.erase(start.begin() + 1);
  EXPECT_EQ(reset, start) << "New gives the default state";
}

TEST(CalculatorHeadless, KeysRunningOutEndWithStatusThreeAndALastSnapshot) {
  ScratchDirectory dir;
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey);
  EXPECT_EQ(run.status, 3);
  const auto snapshots = SnapshotsOf(run, "hygromap");
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].find("=== hygromap snapshot 1 text 80x25 cursor "), 0u);
}

TEST(CalculatorHeadless, ColoursInColourAndMonochrome) {
  ScratchDirectory dir;
  const auto colour = SnapshotsOf(RunHeadless(dir.path(), "hygromap", kWelcomeKey + "<Snap>", {{"HYG_SCREEN_ATTRS", "1"}}), "hygromap");
  const auto mono = SnapshotsOf(
      RunHeadless(dir.path(), "hygromap", kWelcomeKey + "<Snap>", {{"HYG_SCREEN_ATTRS", "1"}, {"NO_COLOR", "1"}}),
      "hygromap");
  ASSERT_FALSE(colour.empty());
  ASSERT_FALSE(mono.empty());
  const auto attrs = [](const std::string& snapshot, int r, int c) {
    return Rows(snapshot).at(static_cast<std::size_t>(25 + r - 1)).substr(static_cast<std::size_t>((c - 1) * 2), 2);
  };
  // menu line, hot letter, highlighted Unit, help line, panel, status row, frame
  EXPECT_EQ(attrs(colour[0], 1, 10), "b0");
  EXPECT_EQ(attrs(colour[0], 1, 9), "bc");
  EXPECT_EQ(attrs(colour[0], 1, 3), "cf");
  EXPECT_EQ(attrs(colour[0], 2, 1), "cf");
  EXPECT_EQ(attrs(colour[0], 7, 9), "0b");
  EXPECT_EQ(attrs(colour[0], 23, 2), "cf");
  EXPECT_EQ(attrs(colour[0], 3, 1), "0b");
  EXPECT_EQ(attrs(mono[0], 1, 10), "f0");
  EXPECT_EQ(attrs(mono[0], 1, 9), "0f");
  EXPECT_EQ(attrs(mono[0], 2, 1), "f0");
  EXPECT_EQ(attrs(mono[0], 7, 9), "0f");
  EXPECT_EQ(attrs(mono[0], 23, 2), "f0");
}

TEST(CalculatorHeadless, ChartInSiThenBackToThePanelOnUnit) {
  ScratchDirectory dir;
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey + "u\nc\n<Snap> <Snap>u\nc\n<Snap>x<Snap>");
  const auto snapshots = SnapshotsOf(run, "hygromap");
  ASSERT_EQ(snapshots.size(), 5u);  // the last when the keys run out
  EXPECT_EQ(snapshots[0].find("=== hygromap snapshot 1 graphics 640x480 png "), 0u);
  const std::string png = dir.File("hygromap-1.png");
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  EXPECT_EQ(Rows(snapshots[0]).size(), 30u);
  EXPECT_EQ(Row(snapshots[1], 2), "   Toggle switch between English and Metric (SI) units") << "the menu opens on Unit";
  EXPECT_NE(Row(snapshots[1], 7).find("\u00B0C"), std::string::npos);
  // In English units the chart is refused until a key is pressed.
  EXPECT_EQ(Row(snapshots[2], 21).find("\u258C             For SI unit only, Press <Enter> to continue  "), 0u);
  EXPECT_EQ(Row(snapshots[3], 2), "   Toggle switch between English and Metric (SI) units");
  EXPECT_EQ(Row(snapshots[3], 21), "\u258C                                                                              \u2590");
}

TEST(CalculatorHeadless, SaveTwiceAppendsTwoWholeEntriesEndedByOneEndMark) {
  ScratchDirectory dir;
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey + "s\nu\ns\nq\n",
                                     {{"HYG_CLOCK", "2026-12-22T10:00:00"}, {"HYG_SHELL_LOG", dir.File("shell.log")}});
  EXPECT_EQ(run.status, 0);
  const std::string report = ReadAll(dir.File("hygromap.rpt"));
  const std::string header = "----- Date/Time = 12-22-2026/10:00:00 ----------------------------------\r\n\r\n";
  ASSERT_EQ(report.find(header), 0u);
  const std::size_t second = report.find(header, 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(report.find(header, second + 1), std::string::npos);
  EXPECT_EQ(report.back(), '\x1a');
  EXPECT_EQ(std::count(report.begin(), report.end(), '\x1a'), 1);
  EXPECT_EQ(report.size(), 2 * (header.size() + 2 * (10 * 74 + 4)) + 1);
  // English block first in English units, SI block first in SI units.
  EXPECT_LT(report.find("°F"_cp437), report.find("°C"_cp437));
  EXPECT_LT(report.find("°C"_cp437, second), report.find("°F"_cp437, second));
  EXPECT_FALSE(std::ifstream(dir.File("HYGtmp.1")).good()) << "the temporary entry is deleted";
  EXPECT_EQ(ReadAll(dir.File("shell.log")),
            "hyglogo\ncopy hygromap.rpt+HYGtmp.1 hygromap.rpt\ndel HYGtmp.1\n"
            "copy hygromap.rpt+HYGtmp.1 hygromap.rpt\ndel HYGtmp.1\n");
}

TEST(CalculatorHeadless, TwoCalculatorsSavingInOneDirectoryKeepEveryEntryWhole) {
  ScratchDirectory dir;
  std::string keys = kWelcomeKey;
  for (int i = 0; i < 25; ++i) keys += "s\n";
  keys += "q\n";
  HeadlessRun first(dir.path(), HeadlessProgram{"hygromap", keys});
  HeadlessRun second(dir.path(), HeadlessProgram{"hygromap", keys});
  EXPECT_EQ(first.Wait().status, 0);
  EXPECT_EQ(second.Wait().status, 0);
  const std::string report = ReadAll(dir.File("hygromap.rpt"));
  const std::size_t entry = (72 + 2) + 2 + 2 * (10 * 74 + 4);  // header, empty line, two blocks
  EXPECT_EQ(report.size(), 50 * entry + 1);
  std::size_t headers = 0;
  for (std::size_t at = report.find("----- Date/Time"); at != std::string::npos; at = report.find("----- Date/Time", at + 1))
    ++headers;
  EXPECT_EQ(headers, 50u);
  EXPECT_EQ(std::count(report.begin(), report.end(), '\x1a'), 1);
}

TEST(CalculatorHeadless, PrintSendsTheGivenPairAndBothBlocks) {
  ScratchDirectory dir;
  RunHeadless(dir.path(), "hygromap", kWelcomeKey + "r\n80\n\n50\np\nq\n", {{"HYG_PRINTER", dir.File("printer")}});
  const std::string printed = ReadAll(dir.File("printer"));
  EXPECT_EQ(printed.find("\r\n\r\n     Given  Dry-bulb Temp.     (DB)\r\n     Given  Relative Humidity  (RH)\r\n"), 0u);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 29);
}

// A Run left without a solve leaves typed values beside the old state's: no state, so
// Sv and Prt refuse it on row 20 until a pair is solved or New is chosen. A Run left
// before anything was typed keeps the state.
TEST(CalculatorHeadless, SvAndPrtRecordOnlyAPanelThatASolveOrNewMade) {
  struct Case {
    const char* name;
    std::string run;  // the Run command's keys, Q included
    bool recorded;
  };
  const std::vector<Case> cases = {
      {"Q after a range error", "r\n80\n\n120\n q\n", false},
      {"Q after a refused pair", "r\n\n50\n50\n q\n", false},
      {"Q after one value of a pass", "r\n80\nq\n", false},
      {"Q before any value", "r\nq\n", true},
      {"a solve after a refusal", "r\n\n50\n50\n 80\n\n50\n", true},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    const ProgramRun run = RunHeadless(dir.path(), {"hygromap", kWelcomeKey + c.run + "s\n<Snap> p\n<Snap> q\n",
                                                    {{"HYG_PRINTER", dir.File("printer")}}});
    EXPECT_EQ(run.status, 0) << c.name;
    const auto snapshots = SnapshotsOf(run, "hygromap");
    ASSERT_EQ(snapshots.size(), 2u) << c.name;
    const bool saved = std::filesystem::exists(dir.File("hygromap.rpt"));
    EXPECT_EQ(saved, c.recorded) << c.name;
    EXPECT_EQ(std::filesystem::exists(dir.File("printer")), c.recorded) << c.name;
    const std::string refusal = " ] unsolved panel: Run or New, Press any key to continue..";
    EXPECT_EQ(Row(snapshots[0], 20).find("[ SAVE ERROR" + refusal) != std::string::npos, !c.recorded) << c.name;
    EXPECT_EQ(Row(snapshots[1], 20).find("[ PRINTER ERROR" + refusal) != std::string::npos, !c.recorded) << c.name;
  }
  ScratchDirectory dir;  // New makes the panel a state again
  RunHeadless(dir.path(), "hygromap", kWelcomeKey + "r\n80\nq\nn\ns\nq\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("hygromap.rpt"))) << "New";
}

TEST(CalculatorHeadless, OutsideProgramsGetTheirExactCommandLines) {
  ScratchDirectory dir;
  // Help twice (leaving the manual with q), Ls (leaving the viewer with q), Dos (exit).
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey + "h\nq\nql\nq6\necho shell here\nEXIT\nq\n",
                                     {{"HYG_SHELL_LOG", dir.File("shell.log")}, {"SHELL", "/bin/sh"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadAll(dir.File("shell.log")), "hyglogo\nHYGHELP  /s\nHYGHELP \nList HYGROMAP.RPT\n\n");
  EXPECT_NE(run.output.find("shell here"), std::string::npos);
}

TEST(CalculatorInATerminal, TheTerminalShowsWhatTheVirtualDisplayHolds) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  const auto headless = SnapshotsOf(RunHeadless(dir.path(), "hygromap", kWelcomeKey + "u\n<Snap>"), "hygromap");
  ASSERT_FALSE(headless.empty());
  TmuxSession terminal(dir.path(), test_support::Program("hygromap"));
  ASSERT_TRUE(terminal.WaitFor("maintainers")) << "the welcome page did not appear";
  terminal.SendKeys({kWelcomeKey});
  ASSERT_TRUE(terminal.WaitFor("[HYGROMAP]")) << "the main screen did not appear";
  terminal.SendKeys({"u", "Enter"});
  ASSERT_TRUE(terminal.WaitFor("[Metric], SI"));
  const auto expected = Rows(headless[0]);
  const auto shown = terminal.SettledScreen("hygromap");
  ASSERT_GE(shown.size(), 25u);
  for (std::size_t r = 0; r < 25; ++r) EXPECT_EQ(shown[r], expected[r]) << "row " << r + 1;
  terminal.SendKeys({"q", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0) << "Quit did not end the program";
}

}  // namespace
}  // namespace e2e
