// The programs in a real terminal (tmux): what the user types, the signals that
// reach them, the children they start and the terminal they leave behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "tests/support/processes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/screen_text.hpp"
#include "tests/support/tmux_session.hpp"

namespace e2e {
namespace {

using test_support::Alive;
using test_support::BrailleCells;
using test_support::DescendantNamed;
using test_support::Eventually;
using test_support::PeakResidentKilobytes;
using test_support::Program;
using test_support::ScratchDirectory;
using test_support::SleepingByTheClock;
using test_support::StatusWithin;
using test_support::TmuxSession;
using test_support::WaitingForInput;
using test_support::WakeUps;

// Awaited as the sign that the welcome page is up, so that no key is typed before the program is
// there to read it.
const std::string kWelcomeText = "maintainers";
const std::string kMainScreenText = "[HYGROMAP]";

// The calculator in a terminal of its own, on its main screen.
class CalculatorInATerminal : public testing::Test {
 protected:
  // A skip in SetUp also skips the test body, so no test goes on to use terminal_ while it is
  // still null.
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  // The environment is put before the command as shell assignments: "PAGER=less" gives "PAGER=less
  // .../hygromap". A missing welcome page is recorded without ending the test, because the ASSERT
  // macros only work in functions that return void.
  TmuxSession& Start(const std::string& environment = "") {
    terminal_ = std::make_unique<TmuxSession>(dir_.path(), environment + " " + Program("hygromap"));
    EXPECT_TRUE(terminal_->WaitFor(kWelcomeText)) << "the welcome page did not appear";
    return *terminal_;
  }

  // Goes through the welcome page with a space, so a test that starts here also depends on that
  // page appearing and taking a key.
  TmuxSession& StartOnTheMainScreen(const std::string& environment = "") {
    TmuxSession& terminal = Start(environment);
    terminal.SendKeys({" "});
    EXPECT_TRUE(terminal.WaitFor(kMainScreenText)) << "the main screen did not appear";
    return terminal;
  }

  // The calculator's process id; the test fails (and nothing is signalled) when it is not found.
  int CalculatorPid() {
    const int pid = DescendantNamed(terminal_->CommandPid(), "hygromap");
    EXPECT_GT(pid, 0) << "the calculator is not running in the terminal";
    return pid;
  }

  // The check matters beyond a missed signal: kill with pid 0 reaches the test's own process
  // group, and with -1 every process the user may signal.
  void SignalCalculator(int signal) {
    if (const int pid = CalculatorPid(); pid > 0) kill(pid, signal);
  }

  // Declared before terminal_ and so destroyed after it: the session is gone before the directory
  // it ran in is removed.
  ScratchDirectory dir_;
  std::unique_ptr<TmuxSession> terminal_;
};

// Out of the alternate screen, cursor and keypad keys back in their normal mode,
// the cursor shown.
void ExpectRestored(TmuxSession& terminal) {
  // These modes leave no text on the screen, so tmux is asked for its own flags. The callers first
  // wait for the exit, since the modes are rightly on while the program runs.
  EXPECT_EQ(terminal.Format("#{alternate_on}"), "0") << "still in the alternate screen";
  // Both flags are read as one string, so "00" needs both off; "10" would mean that the cursor
  // keys are still in application mode.
  EXPECT_EQ(terminal.Format("#{keypad_cursor_flag}#{keypad_flag}"), "00") << "keypad mode still on";
  EXPECT_EQ(terminal.Format("#{cursor_flag}"), "1") << "the cursor is hidden";
}

TEST_F(CalculatorInATerminal, BytesThatAreNotUtf8NeitherStallTheKeyboardNorReachTheScreen) {
  TmuxSession& terminal = StartOnTheMainScreen();
  // The lone lead byte comes last so that "u" follows it directly. A decoder that held out for a
  // continuation byte could swallow that key, and the unit would not change.
  terminal.SendBytes("\x80\xFF\xC3");  // a C1 byte, Latin-1 y-diaeresis, a lone lead byte
  terminal.SendKeys({"u", "Enter"});
  EXPECT_TRUE(terminal.WaitFor("[Metric], SI")) << "the keys after the bytes were lost";
  terminal.SendBytes("\xC3");
  terminal.SendKeys({"C-c"});
  // 130 is 128 + SIGINT (2), the shell's convention for a program ended by Ctrl-C.
  EXPECT_EQ(terminal.WaitForExit(), 130) << "Ctrl-C after a lone lead byte";
  ExpectRestored(terminal);
}

TEST_F(CalculatorInATerminal, CtrlCOnTheWelcomePageEndsTheCalculator) {
  TmuxSession& terminal = Start();
  terminal.SendKeys({"C-c"});
  EXPECT_EQ(terminal.WaitForExit(), 130);
  // The exit status alone would not tell whether the calculator went on to its main screen before
  // it ended.
  for (const auto& line : terminal.Screen()) EXPECT_EQ(line.find(kMainScreenText), std::string::npos) << line;
  ExpectRestored(terminal);
}

TEST_F(CalculatorInATerminal, TerminationWhileTheWelcomePageShowsEndsTheWelcomeProgramToo) {
  TmuxSession& terminal = Start();
  // Looked up before the signal: once the calculator has ended, its child has another parent and
  // can no longer be found below it.
  const int welcome = DescendantNamed(CalculatorPid(), "hyglogo");
  ASSERT_GT(welcome, 0) << "the welcome program is not the calculator's child";
  // Only the calculator's own process is signalled, not its group, so the welcome program ends
  // only if the calculator sees to it. The status expected is 128 + 15 = 143.
  SignalCalculator(SIGTERM);
  EXPECT_EQ(terminal.WaitForExit(), 128 + SIGTERM);
  EXPECT_FALSE(Alive(welcome)) << "the welcome program was left on the terminal";
  ExpectRestored(terminal);
}

TEST_F(CalculatorInATerminal, CtrlCInThePagerLeavesTheCalculatorRunning) {
  if (std::system("command -v less >/dev/null 2>&1") != 0) GTEST_SKIP() << "less is not installed";
  // The report is in place before the calculator starts, with DOS line ends and the 0x1A that
  // marks the end of a DOS text file.
  std::ofstream(dir_.File("hygromap.rpt"), std::ios::binary) << "first entry\r\n\x1a";
  TmuxSession& terminal = StartOnTheMainScreen("PAGER=less");
  terminal.SendKeys({"l", "Enter"});
  ASSERT_TRUE(terminal.WaitFor("first entry")) << "the pager did not show the report";
  // Ctrl-C goes to the terminal's whole foreground process group, which may hold the calculator as
  // well as the pager. That the calculator outlived it shows in the main screen's return and in
  // the final status of 0 rather than 130.
  terminal.SendKeys({"C-c"});
  terminal.SendKeys({"q"});
  EXPECT_TRUE(terminal.WaitFor(kMainScreenText)) << "the calculator did not come back after the pager";
  terminal.SendKeys({"q", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

// Adds only the parameter to the fixture; TestWithParam would bring in testing::Test a second
// time.
class AnUnusableTMPDIR : public CalculatorInATerminal, public testing::WithParamInterface<const char*> {};

// The shell's start-up file, which teaches it the EXIT that the screen asks for,
// goes to /tmp instead.
TEST_P(AnUnusableTMPDIR, LeavesDosItsEXIT) {
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  std::ofstream(dir_.File("a-file")) << "not a folder";
  // A parameter with a leading slash is used as it stands and names a folder that does not exist.
  // The other, "a-file", becomes the path of the regular file just written, so TMPDIR exists but
  // cannot hold files.
  const std::string tmpdir = GetParam()[0] == '/' ? GetParam() : dir_.File(GetParam());
  TmuxSession& terminal = StartOnTheMainScreen("SHELL=/bin/bash TMPDIR=" + tmpdir);
  terminal.SendKeys({"d", "Enter"});
  ASSERT_TRUE(terminal.WaitFor("EXIT")) << "the shell's screen did not appear";
  terminal.SendKeys({"echo shell here", "Enter"});
  ASSERT_TRUE(terminal.WaitFor("shell here"));
  terminal.SendKeys({"EXIT", "Enter"});
  EXPECT_TRUE(terminal.WaitFor(kMainScreenText)) << "EXIT did not return to the calculator";
  // Bash has an exit but no EXIT, so a shell that was not taught the word would answer with this
  // message.
  for (const auto& line : terminal.Screen()) EXPECT_EQ(line.find("command not found"), std::string::npos) << line;
  terminal.SendKeys({"q", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, AnUnusableTMPDIR, testing::Values("/nonexistent/tmp", "a-file"),
                         [](const testing::TestParamInfo<const char*>& testInfo) {
                           return std::string(testInfo.param[0] == '/' ? "Missing" : "AFile");
                         });

class SignalsThatEnd : public CalculatorInATerminal, public testing::WithParamInterface<int> {};

// By default each of these signals ends a process at once, with no chance to tidy up.
// ExpectRestored is therefore the telling check: the status, such as 128 + 15 = 143 for SIGTERM,
// is also what a shell reports for a program simply killed by the signal.
TEST_P(SignalsThatEnd, RestoreTheTerminalBeforeTheCalculatorEnds) {
  TmuxSession& terminal = StartOnTheMainScreen();
  SignalCalculator(GetParam());
  EXPECT_EQ(terminal.WaitForExit(), 128 + GetParam());
  ExpectRestored(terminal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalsThatEnd, testing::Values(SIGTERM, SIGHUP, SIGUSR1, SIGALRM),
                         [](const testing::TestParamInfo<int>& testInfo) { return std::string(sigabbrev_np(testInfo.param)); });

class SignalsOfFailedWrites : public CalculatorInATerminal, public testing::WithParamInterface<int> {};

// A write to a closed pipe or past the file size limit then fails, and the
// command that wrote says so.
TEST_P(SignalsOfFailedWrites, AreIgnored) {
  TmuxSession& terminal = StartOnTheMainScreen();
  // Both signals end a process by default. The signal goes out before the keys, so the change of
  // unit and the normal exit show a calculator that still runs and still reads its keyboard.
  SignalCalculator(GetParam());
  terminal.SendKeys({"u", "Enter"});
  EXPECT_TRUE(terminal.WaitFor("[Metric], SI"));
  terminal.SendKeys({"q", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalsOfFailedWrites, testing::Values(SIGPIPE, SIGXFSZ),
                         [](const testing::TestParamInfo<int>& testInfo) { return std::string(sigabbrev_np(testInfo.param)); });

// Steps are played in order, and each waits for its text before the next one types, so that keys
// do not land on a screen that is not ready for them. A first step without keys just waits for the
// program's opening screen.
struct Step {
  std::vector<std::string> keys;  // sent first (none: nothing)
  std::string shown;              // then awaited on the screen
};

// A line of the screen that holds text; "" when none does.
std::string LineWith(const TmuxSession::Lines& screen, const std::string& text) {
  // The first match from the top wins, so the text has to single out one row: "(DB)" finds the row
  // in which a test then looks for "80.000".
  for (const auto& line : screen)
    if (line.find(text) != std::string::npos) return line;
  return "";
}

TEST(EightyByTwentyFour, TheCalculatorsMainScreenAndRunAreWhole) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  // The constructor takes rows before columns, while Resize takes columns before rows.
  TmuxSession terminal(dir.path(), Program("hygromap"), 24, 80);
  ASSERT_TRUE(terminal.WaitFor(kWelcomeText)) << "the welcome page did not appear";
  terminal.SendKeys({" "});
  ASSERT_TRUE(terminal.WaitFor(kMainScreenText));
  const auto screen = terminal.SettledScreen("hygromap");
  // Fatal, because the checks below index rows 0 and 23 directly.
  ASSERT_GE(screen.size(), 24u);
  EXPECT_NE(screen[0].find("Unit  Run  New"), std::string::npos) << "the menu bar is on the first row";
  EXPECT_NE(screen[23].find("[Ver. 3.4]"), std::string::npos) << "the block row is on the last row";
  // 80 is entered as the DB value, the second Enter in a row leaves an entry blank, and 50 becomes
  // the RH value. WB is not typed but worked out by the program, and only its whole part, 66, is
  // compared.
  terminal.SendKeys({"r", "Enter", "80", "Enter", "Enter", "50", "Enter"});
  ASSERT_TRUE(terminal.WaitFor("(RH)   =        50.000"));
  const auto solved = terminal.SettledScreen("hygromap");
  EXPECT_NE(LineWith(solved, "(DB)").find("80.000"), std::string::npos);
  EXPECT_NE(LineWith(solved, "(WB)").find("66."), std::string::npos) << LineWith(solved, "(WB)");
  terminal.SendKeys({"q", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

// From the chart program's menu, through its whole menu and the note before it, to
// the graphical chart drawn; false when a step does not show.
bool OpenTheGraphicalChart(TmuxSession& terminal) {
  if (!terminal.WaitFor("3) EXIT THE PROGRAM.")) return false;
  terminal.SendKeys({"2", "Enter"});
  if (!terminal.WaitFor("Please press")) return false;
  terminal.SendKeys({"Enter"});
  return terminal.WaitFor("TEMPERATURE F");
}

TEST(EightyByTwentyFour, TheChartProgramsDialogueAndGraphicalChartAreUsable) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program("chart"), 24, 80);
  ASSERT_TRUE(OpenTheGraphicalChart(terminal));
  const auto chart = terminal.SettledScreen("chart");
  for (const char* legend : {"1)DRY BULB T.F", "8)REL. HUMIDITY", "C: CALCULATE", "W: WRITE"})
    EXPECT_NE(LineWith(chart, legend), "") << legend << " is not on the screen";
  // End leaves the chart for the menu, where 3 is the choice that exits; the menu is awaited first
  // so that the 3 is not typed at the chart.
  terminal.SendKeys({"End"});
  ASSERT_TRUE(terminal.WaitFor("ENTER CHOICE"));
  terminal.SendKeys({"3", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

// Every row of the chart's 25 with text, in a terminal of 24: a label and its
// value share a row rather than overwrite each other, and the value typed for G
// shows where the terminal's cursor stands.
TEST(EightyByTwentyFour, TheGraphicalChartsLegendAndTypedValuesStayReadable) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program("chart"), 24, 80);
  ASSERT_TRUE(OpenTheGraphicalChart(terminal));
  terminal.SendKeys({"P", "1", "C"});
  // Part of a number in exponent form, such as 1.2E-02, serves as the sign that the calculated
  // values are on the screen.
  ASSERT_TRUE(terminal.WaitFor("E-0")) << "the values of the point calculated";
  const auto values = terminal.SettledScreen("chart");
  for (const char* label : {"1)DRY BULB T.F", "6)ABS.HUMIDITY", "7)SP. VOLUME", "8)REL. HUMIDITY", "W: WRITE"})
    EXPECT_NE(LineWith(values, label), "") << label << " is not whole on the screen";
  terminal.SendKeys({"G", "1"});
  ASSERT_TRUE(terminal.WaitFor("ENTER :"));
  terminal.SendKeys({"2", "3"});
  const auto typing = terminal.SettledScreen("chart");
  const int cursorRow = std::stoi(terminal.Format("#{cursor_y}"));
  const int cursorCol = std::stoi(terminal.Format("#{cursor_x}"));
  ASSERT_LT(static_cast<std::size_t>(cursorRow), typing.size());
  // The cursor's column counts cells, but a UTF-8 string is indexed by bytes, and a braille
  // character alone takes three. The row is decoded so that one index stands for one character.
  const std::u32string row = test_support::Characters(typing[static_cast<std::size_t>(cursorRow)]);
  // Keeps the subtraction below from wrapping round to a huge unsigned index. With the cursor at
  // column 12, characters 10 and 11 are read and must be the "23" just typed.
  ASSERT_GE(cursorCol, 2);
  EXPECT_EQ(row.substr(static_cast<std::size_t>(cursorCol) - 2, 2), U"23")
      << "the cursor at column " << cursorCol << " of: " << typing[static_cast<std::size_t>(cursorRow)];
  terminal.SendKeys({"Enter", "C-c"});
  EXPECT_EQ(terminal.WaitForExit(), 130);
}

// The dialogue works in 8 rows of 30 columns, where the calculator would show its notice about the
// size instead. The longest text awaited has 27 characters, so it can still stand whole on one
// row.
TEST(ASmallTerminal, RunsTheChartProgramsDialogueWrapped) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program("chart"), 8, 30);
  ASSERT_TRUE(terminal.WaitFor("3) EXIT THE PROGRAM."));
  terminal.SendKeys({"1", "Enter"});
  EXPECT_TRUE(terminal.WaitFor("ENTER SEQUENCE NO. OF FIRST"));
  terminal.SendKeys({"C-c"});
  EXPECT_EQ(terminal.WaitForExit(), 130);
}

// The notice wrapped whole in terminals narrower than its text, down to 20 columns,
// and the program going on once the terminal is large enough.
TEST(ASmallTerminal, ShowsTheWholeNoticeAndResizingResumes) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  for (const auto& [cols, rows] : {std::pair{40, 12}, std::pair{20, 10}}) {
    const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
    ScratchDirectory dir;
    TmuxSession terminal(dir.path(), Program("hygromap"), rows, cols);
    // These are the notice's last words, so once they show, the rows above them can be read as
    // well.
    ASSERT_TRUE(terminal.WaitFor("Ctrl-C leaves.")) << "the notice is cut at " << size;
    std::string notice;
    // Wrapping at a word drops the space there, so the rows are joined with one space and empty
    // rows are passed over. In 20 columns, "This screen needs a" and "terminal of at least" become
    // one sentence again, which must match to the letter.
    for (const std::string& line : terminal.Screen())
      if (!line.empty()) notice += (notice.empty() ? "" : " ") + line;
    EXPECT_EQ(notice, "This screen needs a terminal of at least 80x24; this one is " + size +
                          ". Make it larger and the program goes on. Ctrl-C leaves.");
    terminal.Resize(80, 24);
    EXPECT_TRUE(terminal.WaitFor(kWelcomeText)) << "the program did not go on after " << size;
  }
}

// HYG_GRAPHICS in any letter case; another value named on standard error before the
// screen opens, and the terminal's own choice made.
TEST(TheGraphicsChoice, TakesItsWordsInAnyCaseAndNamesAnyOtherValue) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  for (const char* value : {"BRAILLE", "sixels"}) {
    ScratchDirectory dir;
    // The redirection keeps the message apart from the screen, in a file in the scratch directory
    // that can be read while the program still runs.
    TmuxSession terminal(dir.path(), "env HYG_GRAPHICS=" + std::string(value) + " " + Program("hygromap") + " 2>errors");
    ASSERT_TRUE(terminal.WaitFor(kWelcomeText)) << value;
    // Read only after the welcome page has shown: the message is written before the screen opens,
    // so by now the file is complete.
    const std::string told = test_support::ReadAll(dir.File("errors"));
    if (value == std::string("BRAILLE")) {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_EQ(told, "hygromap: HYG_GRAPHICS=sixels is none of braille, sixel, kitty; chosen as if unset\n");
    }
    terminal.SendKeys({"C-c"});
    EXPECT_EQ(terminal.WaitForExit(), 130) << value;
  }
}

// The braille cells of a chart shown whole in a terminal of cols x rows.
int ChartDots(const std::string& program, const std::vector<Step>& steps, int cols, int rows) {
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program(program), rows, cols);
  for (const Step& step : steps) {
    if (!step.keys.empty()) terminal.SendKeys(step.keys);
    if (!terminal.WaitFor(step.shown)) return 0;
  }
  return BrailleCells(terminal.SettledScreen(program));
}

TEST(ALargerTerminal, ShowsTheGraphicalChartsWithMoreDots) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<Step> graphicalChart = {{{}, "ENTER CHOICE"}, {{"2", "Enter"}, "Please press"}, {{"Enter"}, "TEMPERATURE F"}};
  const std::vector<Step> siChart = {{{}, kWelcomeText},
                                     {{" "}, kMainScreenText},
                                     {{"u", "Enter", "c", "Enter"}, "Press <Esc> to exit"}};
  // The larger terminal must show more than one and a half times the cells: if 80x25 gives 301,
  // 132x43 must give more than 301 * 3 / 2 = 451. Multiplying first keeps the integer division
  // from turning 3 / 2 into 1.
  EXPECT_GT(ChartDots("chart", graphicalChart, 132, 43), ChartDots("chart", graphicalChart, 80, 25) * 3 / 2);
  EXPECT_GT(ChartDots("hygromap", siChart, 132, 43), ChartDots("hygromap", siChart, 80, 25) * 3 / 2);
}

// The program started and the process measured are named apart because they can differ: on the
// welcome page hygromap is started, but its child hyglogo is the one waiting for the key.
struct IdleScreen {
  const char* name;
  const char* program;
  std::vector<Step> steps;  // from the start to the screen left idle
  const char* measured;     // the process that shows it
  long mostWakeUps;         // in the two seconds measured
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IdleScreen. Without it, the parameter would be printed as raw bytes.
void PrintTo(const IdleScreen& screen, std::ostream* out) { *out << screen.name; }

class AnIdleScreen : public testing::TestWithParam<IdleScreen> {};

// A screen waiting for a key sleeps until one comes; the Table's clock wakes a few
// times a second to show every second.
TEST_P(AnIdleScreen, LeavesTheProcessorAlone) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program(GetParam().program));
  for (const Step& step : GetParam().steps) {
    if (!step.keys.empty()) terminal.SendKeys(step.keys);
    ASSERT_TRUE(terminal.WaitFor(step.shown)) << step.shown;
  }
  const int pid = DescendantNamed(terminal.CommandPid(), GetParam().measured);
  ASSERT_GT(pid, 0) << GetParam().measured << " is not running";
  // Only the difference over the two seconds counts, so the work of starting and drawing is left
  // out. A limit of 4 allows two wake-ups a second and 20 allows ten; a loop polling every 50 ms
  // would make about 40 and fail either.
  const long before = WakeUps(pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LE(WakeUps(pid) - before, GetParam().mostWakeUps);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AnIdleScreen,
    testing::Values(IdleScreen{"WelcomePage", "hygromap", {{{}, kWelcomeText}}, "hyglogo", 4},
                    IdleScreen{"MainScreen", "hygromap", {{{}, kWelcomeText}, {{" "}, kMainScreenText}}, "hygromap", 4},
                    IdleScreen{"TableClock",
                               "hygromap",
                               {{{}, kWelcomeText}, {{" "}, kMainScreenText}, {{"t", "Enter"}, "AIR-WATER VAPOR"}},
                               "hygromap",
                               20},
                    IdleScreen{"GraphicalChart",
                               "chart",
                               {{{}, "ENTER CHOICE"}, {{"2", "Enter"}, "Please press"}, {{"Enter"}, "DRY BULB"}},
                               "chart",
                               4}),
    [](const testing::TestParamInfo<IdleScreen>& testInfo) { return std::string(testInfo.param.name); });

TEST(AMissingWelcomeProgram, DelaysNothing) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  // The calculator alone, where neither its folder nor PATH holds the welcome program.
  std::filesystem::copy_file(Program("hygromap"), dir.File("hygromap"));
  TmuxSession terminal(dir.path(), "env PATH=/usr/bin:/bin ./hygromap");
  int calculator = 0;
  bool slept = false;
  // The loop does not pause between looks, since a short sleep could fall unseen into such a gap.
  // It ends when a timed sleep is caught or the main screen shows, and looks the process up again
  // until it has an id.
  for (int i = 0; i < 2000 && !slept; ++i) {
    if (calculator == 0) calculator = DescendantNamed(terminal.CommandPid(), "hygromap");
    slept = calculator > 0 && SleepingByTheClock(calculator);
    const auto screen = terminal.Screen();
    if (std::any_of(screen.begin(), screen.end(), [](const std::string& line) {
          return line.find(kMainScreenText) != std::string::npos;
        }))
      break;
  }
  EXPECT_FALSE(slept) << "the calculator paused on its way to the main screen";
  EXPECT_TRUE(terminal.WaitFor(kMainScreenText));
  // Makes the check on slept mean something: if the process could not be found under this name, no
  // sleep would ever have been seen.
  EXPECT_GT(DescendantNamed(terminal.CommandPid(), "hygromap"), 0);
}

TEST(AMissingManual, SaysSoOnTheScreenUntilAKey) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  // The calculator alone, where neither its folder nor PATH holds the manual.
  std::filesystem::copy_file(Program("hygromap"), dir.File("hygromap"));
  TmuxSession terminal(dir.path(), "env PATH=/usr/bin:/bin ./hygromap");
  // No key is sent first: without the welcome program the calculator comes to its main screen by
  // itself.
  ASSERT_TRUE(terminal.WaitFor(kMainScreenText));
  terminal.SendKeys({"h", "Enter"});
  const auto told = terminal.SettledScreen("hygromap");
  EXPECT_NE(LineWith(told, "Bad command or file name"), "") << "the user is not told why no manual came";
  terminal.SendKeys({" "});
  // Both conditions are tested on the same screen. Waiting for the main screen's text alone could
  // succeed before the key was handled, if that text stood beside the message.
  EXPECT_TRUE(terminal.WaitUntil([](const TmuxSession::Lines& screen) {
    return LineWith(screen, "Bad command or file name").empty() && !LineWith(screen, kMainScreenText).empty();
  })) << "the main screen did not come back after the key";
  terminal.SendKeys({"q", "Enter"});
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

// A terminal that never answers the programs' start-up questions (as many do not:
// the programs wait 0.3 s for them), on a pseudo-terminal the test holds, of 80x25
// cells unless told; tmux would answer at once, and keeps to its own largest size.
class SilentTerminal {
 public:
  using Variables = std::vector<std::pair<std::string, std::string>>;

  explicit SilentTerminal(const std::string& program, unsigned short cols = 80, unsigned short rows = 25,
                          const Variables& environment = {}) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = cols;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave_, &before_);
    child_ = fork();
    if (child_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
      setenv("HYG_DISPLAY", "terminal", 1);
      setenv("TERM", "xterm", 1);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      const std::string path = Program(program);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~SilentTerminal() {
    if (child_ > 0 && status_ < 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  SilentTerminal(const SilentTerminal&) = delete;
  SilentTerminal& operator=(const SilentTerminal&) = delete;

  bool Started() const { return child_ > 0; }
  pid_t Pid() const { return child_; }
  // Waits until the program has written text, reading all it writes meanwhile.
  bool WaitForOutput(const std::string& text) {
    return Eventually([&] {
      Drain();
      return shown_.find(text) != std::string::npos;
    });
  }
  // Waits until the program waits for a key, reading all it writes meanwhile.
  bool WaitForKeyRead() {
    return Eventually([&] {
      Drain();
      return WaitingForInput(child_);
    });
  }
  void Type(const std::string& bytes) { static_cast<void>(write(master_, bytes.data(), bytes.size()) > 0); }
  void Signal(int signal) { kill(child_, signal); }
  // The exit status, -1 when the program did not end by itself in time.
  int Status() {
    Eventually([&] {
      Drain();
      return waitpid(child_, &status_, WNOHANG) == child_;
    });
    return status_ >= 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  // The terminal's local modes as they were before the program and as it left them.
  tcflag_t ModesBefore() const { return before_.c_lflag; }
  tcflag_t ModesNow() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_lflag;
  }

 private:
  void Drain() {
    pollfd out{master_, POLLIN, 0};
    char buffer[4096];
    while (poll(&out, 1, 10) > 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      shown_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  ScratchDirectory dir_;
  int master_ = -1, slave_ = -1;
  termios before_{};
  pid_t child_ = -1;
  int status_ = -1;
  std::string shown_;
};

// The last of the start-up questions (the device attributes), and what shows the
// program went on past them: the alternate screen.
const std::string kLastQuestion = "\x1b[c";
const std::string kScreenOpened = "\x1b[?1049h";

struct WayOut {
  const char* name;
  int signal;         // sent, or 0
  const char* typed;  // typed, or empty
  int status;         // the exit status; 0: the program goes on
};

class TheStartUpQuestions : public testing::TestWithParam<std::tuple<const char*, WayOut>> {};

// Whatever ends a program while it waits for the terminal's answers leaves the
// terminal's modes as they were; Ctrl-\ is a key there as everywhere in the programs.
TEST_P(TheStartUpQuestions, LeaveTheTerminalRestoredOnEveryWayOut) {
  const auto& [program, way] = GetParam();
  SilentTerminal terminal(program);
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.WaitForOutput(kLastQuestion)) << "the terminal was not asked";
  if (way.signal) terminal.Signal(way.signal);
  terminal.Type(way.typed);
  if (way.status == 0) {
    EXPECT_TRUE(terminal.WaitForOutput(kScreenOpened)) << "the program did not go on";
    terminal.Signal(SIGTERM);
    EXPECT_EQ(terminal.Status(), 128 + SIGTERM);
  } else {
    EXPECT_EQ(terminal.Status(), way.status);
  }
  const tcflag_t kept = ICANON | ECHO | ISIG;
  EXPECT_EQ(terminal.ModesNow() & kept, terminal.ModesBefore() & kept) << "the terminal was left without echo";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TheStartUpQuestions,
    testing::Combine(testing::Values("hygromap", "chart", "hyghelp", "hyglogo"),
                     testing::Values(WayOut{"Termination", SIGTERM, "", 128 + SIGTERM},
                                     WayOut{"HangUp", SIGHUP, "", 128 + SIGHUP},
                                     WayOut{"CtrlC", 0, "\x03", 130}, WayOut{"CtrlBackslash", 0, "\x1c", 0})),
    [](const testing::TestParamInfo<TheStartUpQuestions::ParamType>& test) {
      return std::string(std::get<0>(test.param)) + std::get<1>(test.param).name;
    });

// A terminal that says it has 10000x10000 cells (the most a terminal says) is drawn
// on as one of a screen's size: the graphical chart shows and the program leaves as
// usual, having held a few hundred megabytes at the most, not the ten gigabytes that
// screens of every cell it claims would take. The sanitizer's own limit ends a
// program that goes past the bound before it takes the machine's memory.
TEST(AHugeTerminal, ShowsTheGraphicalChartInAScreensMemory) {
  constexpr long kMostMegabytes = 500;
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  SilentTerminal terminal("chart", 10000, 10000,
                          {{"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") +
                                                ":hard_rss_limit_mb=" + std::to_string(kMostMegabytes)}});
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.WaitForOutput("ENTER CHOICE")) << "the menu did not show";
  terminal.Type("2\r");
  ASSERT_TRUE(terminal.WaitForOutput("Please press")) << "the banner did not show";
  terminal.Type("\r");
  ASSERT_TRUE(terminal.WaitForOutput("TEMPERATURE")) << "the graphical chart did not show";
  ASSERT_TRUE(terminal.WaitForKeyRead()) << "the chart program does not wait for a key";
  EXPECT_LT(PeakResidentKilobytes(terminal.Pid()), kMostMegabytes * 1024);
  terminal.Type("\x1bOF");  // End, as xterm sends it
  ASSERT_TRUE(terminal.WaitForOutput("FOR A HARD-COPY")) << "the chart was not left";
  terminal.Type("3\r");
  EXPECT_EQ(terminal.Status(), 0);
}

TEST(TheEndOfTheTerminal, EndsTheProgramAsTheEndOfAKeyScriptDoes) {
  ScratchDirectory dir;
  // No tmux here: standard input is /dev/null, so the first read already meets the end. The child
  // gets a process group of its own, which keeps signals sent to that group away from the test.
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    setenv("HYG_DISPLAY", "terminal", 1);
    setenv("TERM", "xterm", 1);
    if (chdir(dir.path().c_str()) != 0 || !std::freopen("/dev/null", "rb", stdin) ||
        !std::freopen("screen.out", "wb", stdout))
      _exit(126);
    const std::string path = Program("hygromap");
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  // The expected 3 also differs from 126 and 127, so a child that failed to set up or to start the
  // program cannot pass.
  EXPECT_EQ(StatusWithin(child, 20), 3) << "the calculator went on reading a terminal at its end";
}

TEST(TheEndOfTheTerminal, WithoutAHangUpEndsTheProgram) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  // In a session of its own the calculator gets no hang-up when its terminal closes.
  TmuxSession terminal(dir.path(), "setsid sh -c 'echo $$ >pid; exec " + Program("hygromap") + "'");
  ASSERT_TRUE(terminal.WaitFor(kWelcomeText));
  int calculator = 0;
  std::ifstream(dir.File("pid")) >> calculator;
  ASSERT_GT(calculator, 0);
  const int welcome = DescendantNamed(calculator, "hyglogo");
  terminal.HangUp();
  // The result is not checked here, because the two expectations below say which of the programs
  // is still running.
  Eventually([&] { return !Alive(calculator) && !Alive(welcome); });
  EXPECT_FALSE(Alive(welcome)) << "the welcome program went on after its terminal closed";
  EXPECT_FALSE(Alive(calculator)) << "the calculator went on after its terminal closed";
}

// A program that ignores the hang-up would run on, unseen, after its test.
TEST(TheEndOfATest, EndsWhatItsTerminalStarted) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  int stubborn = 0;
  {
    // The empty trap makes the shell ignore the hang-up, and the sleeps it starts inherit that.
    // The id is written before "started" is printed, so the file can be read as soon as the word
    // shows.
    TmuxSession terminal(dir.path(), "sh -c 'trap \"\" HUP; echo $$ >pid; echo started; while :; do sleep 1; done'");
    ASSERT_TRUE(terminal.WaitFor("started"));
    std::ifstream(dir.File("pid")) >> stubborn;
    ASSERT_TRUE(Alive(stubborn));
  }
  // The inner block has ended by now, so the session's destructor alone must have stopped the
  // program. Its end may take a moment to show, hence the wait.
  EXPECT_TRUE(Eventually([&] { return !Alive(stubborn); })) << "the program outlived its test";
}

TEST(TheEndOfATest, LeavesNoSocketOfItsTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  std::string socket;
  {
    TmuxSession terminal(dir.path(), "echo started");
    ASSERT_TRUE(terminal.WaitFor("started"));
    // The path is kept beyond the session's life, and the socket must exist first; otherwise a
    // wrong path would pass the last check.
    socket = terminal.SocketPath();
    ASSERT_TRUE(std::filesystem::exists(socket)) << "no socket at " << socket;
  }
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
}

}  // namespace
}  // namespace e2e
