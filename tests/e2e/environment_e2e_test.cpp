// The programs meeting a machine that is not as they expect: a shell that does
// not exist, output that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "tests/support/processes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace e2e {
namespace {

using test_support::Program;
using test_support::ProgramRun;
using test_support::ReadAll;
using test_support::RunHeadless;
using test_support::ScratchDirectory;
using test_support::StatusWithin;

// Scripts for hygromap start with this key because the page before the main screen takes one key.
// Without it the first command letter would be spent there.
const std::string kWelcomeKey = " ";

TEST(DosShell, WithASHELLThatDoesNotExistRunsTheSystemShell) {
  ScratchDirectory dir;
  // One script feeds two readers in turn: 6 opens the shell, the echo line and EXIT are meant for
  // the shell, and q ends hygromap once it reads the keys again.
  const ProgramRun run =
      RunHeadless(dir.path(), "hygromap", kWelcomeKey + "6\necho shell here\nEXIT\nq\n", {{"SHELL", "/nonexistent/sh"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("shell here"), std::string::npos) << "the command was not run";
}

struct Outcome {
  // No program can exit with -1 (exit statuses run from 0 to 255), so a run that was never started
  // or never ended cannot match an expected status.
  int status = -1;
  std::string errors;  // standard error
};

// A run with the key script on standard input, standard output sent to output
// and the environment's variables set (an empty value unsets one); status -1 when
// the program has not ended by itself after 20 s.
Outcome RunWithOutput(const ScratchDirectory& dir, const std::string& program, const std::string& keys,
                      const std::string& output, const std::map<std::string, std::string>& environment) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the child finds the whole script.
  std::ofstream(dir.File("keys"), std::ios::binary) << keys;
  const pid_t child = fork();
  // The child leaves this branch by execl or _exit. Returning would run the rest of the tests a
  // second time, and exit would flush stdio buffers copied from the parent.
  if (child == 0) {
    // A process group of its own lets a signal reach the program together with what it starts,
    // without touching the test runner.
    setpgid(0, 0);
    for (const auto& [name, value] : environment)
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    // The change of folder comes first because keys and errors are relative names. Status 126 here
    // and 127 below mark a run that never began, apart from the 0 and 1 that the tests expect.
    if (chdir(dir.path().c_str()) != 0 || !std::freopen("keys", "rb", stdin) ||
        !std::freopen(output.c_str(), "wb", stdout) || !std::freopen("errors", "wb", stderr))
      _exit(126);
    const std::string path = Program(program);
    // Returns only on failure. The program gets its path as argv[0], no arguments, and the
    // environment as changed above.
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Braced initializers are evaluated left to right, so the child is waited for before its errors
  // are read. A failed fork gives -1 without waiting.
  return Outcome{child > 0 ? StatusWithin(child, 20) : -1, ReadAll(dir.File("errors"))};
}

// Headless, snapshots to standard output unless screen names their file.
Outcome RunHeadlessWithOutput(const ScratchDirectory& dir, const std::string& program, const std::string& keys,
                              const std::string& output, const std::string& screen = "") {
  // Without a screen name HYG_SCREEN is empty and therefore unset, so a value from the tester's
  // own environment cannot divert the snapshots.
  return RunWithOutput(dir, program, keys, output, {{"HYG_DISPLAY", "headless"}, {"HYG_SCREEN", screen}});
}

struct UnwritableCase {
  const char* name;
  const char* program;
  const char* keys;
};

// GoogleTest finds PrintTo through the parameter's namespace. Without it a failing case would be
// shown as raw bytes.
void PrintTo(const UnwritableCase& unwritable, std::ostream* out) { *out << unwritable.name; }

class OutputThatCannotBeWritten : public testing::TestWithParam<UnwritableCase> {};

TEST_P(OutputThatCannotBeWritten, IsAFatalErrorNotASuccess) {
  ScratchDirectory dir;
  // /dev/full can be opened but refuses writes for lack of space, so the redirection succeeds and
  // the failure meets the program when it writes or flushes.
  const Outcome outcome = RunHeadlessWithOutput(dir, GetParam().program, GetParam().keys, "/dev/full");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("cannot write"), std::string::npos) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(
    StandardOutputFull, OutputThatCannotBeWritten,
    testing::Values(UnwritableCase{"SnapshotThenQuit", "hygromap", " <Snap>q\n"},
                    UnwritableCase{"LastSnapshotWhenTheKeysRunOut", "hygromap", " "},
                    UnwritableCase{"ConsoleLinesThenExit", "chart", "3\n"}),
    [](const testing::TestParamInfo<UnwritableCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(OutputThatCannotBeWritten, APictureIsNeitherAnnouncedNorTakenForWritten) {
  ScratchDirectory dir;
  // A directory under that name stops the write even for the superuser, whom a read-only mode
  // would not stop.
  mkdir(dir.File("hygromap-1.png").c_str(), 0755);  // where the chart's picture would go
  const Outcome outcome =
      RunHeadlessWithOutput(dir, "hygromap", kWelcomeKey + "u\nc\n<Snap>", dir.File("out"), dir.File("screen"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("cannot write the picture " + dir.File("hygromap-1.png")), std::string::npos)
      << outcome.errors;
  // The snapshot text went to its own file through HYG_SCREEN. A picture's heading line there
  // would contain png, so its absence shows that none was announced.
  EXPECT_EQ(ReadAll(dir.File("screen")).find("png"), std::string::npos);
}

struct TerminalCase {
  const char* program;
  const char* term;
};

void PrintTo(const TerminalCase& terminal, std::ostream* out) { *out << terminal.program << " " << terminal.term; }

class ATerminalThatCannotPlaceItsCursor : public testing::TestWithParam<TerminalCase> {};

TEST_P(ATerminalThatCannotPlaceItsCursor, GetsNoGarbageButTheWayOut) {
  ScratchDirectory dir;
  const Outcome outcome = RunWithOutput(dir, GetParam().program, "q\n", dir.File("out"),
                                        {{"HYG_DISPLAY", "terminal"}, {"TERM", GetParam().term}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("HYG_DISPLAY=headless"), std::string::npos) << outcome.errors;
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with the prefix.
  EXPECT_EQ(outcome.errors.rfind(std::string(GetParam().program) + ": ", 0), 0u) << "not named: " << outcome.errors;
  EXPECT_EQ(ReadAll(dir.File("out")), "") << "something was drawn";
}

INSTANTIATE_TEST_SUITE_P(Terminals, ATerminalThatCannotPlaceItsCursor,
                         testing::Values(TerminalCase{"hygromap", "dumb"}, TerminalCase{"chart", "dumb"},
                                         TerminalCase{"hyglogo", "dumb"}, TerminalCase{"hyghelp", "dumb"},
                                         TerminalCase{"hygromap", "no-such-terminal"}, TerminalCase{"hygromap", ""}),
                         [](const testing::TestParamInfo<TerminalCase>& testInfo) {
                           std::string name = std::string(testInfo.param.program) + "_" + testInfo.param.term;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// HYG_DISPLAY in any letter case; another value named on standard error, and the
// choice made as if it were unset (headless here, standard input being no terminal).
TEST(TheDisplayChoice, TakesItsWordsInAnyCaseAndNamesAnyOtherValue) {
  ScratchDirectory dir;
  const Outcome headless = RunWithOutput(dir, "hygromap", " <Snap>q\n", dir.File("headless"), {{"HYG_DISPLAY", "HEADLESS"}});
  EXPECT_EQ(headless.status, 0);
  EXPECT_EQ(headless.errors, "");
  EXPECT_EQ(ReadAll(dir.File("headless")).rfind("=== hygromap snapshot 1", 0), 0u);
  // With the desktop variables unset no window can open on the tester's screen. The window error
  // itself proves that the mixed-case word was understood.
  const Outcome window = RunWithOutput(dir, "hygromap", "q\n", dir.File("window"),
                                       {{"HYG_DISPLAY", "Window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(window.status, 1);
  EXPECT_EQ(window.errors.rfind("hygromap: cannot open a window", 0), 0u) << window.errors;
  const Outcome unknown = RunWithOutput(dir, "hygromap", " <Snap>q\n", dir.File("unknown"), {{"HYG_DISPLAY", "tty"}});
  EXPECT_EQ(unknown.status, 0);
  // Comparing all of standard error also shows that the notice comes once and alone.
  EXPECT_EQ(unknown.errors, "hygromap: HYG_DISPLAY=tty is none of terminal, window, headless; chosen as if unset\n");
  EXPECT_EQ(ReadAll(dir.File("unknown")).rfind("=== hygromap snapshot 1", 0), 0u);
}

struct DesktopCase {
  const char* program;
  const char* display;  // DISPLAY ("" unset)
};

void PrintTo(const DesktopCase& desktop, std::ostream* out) { *out << desktop.program << " " << desktop.display; }

class AWindowWithoutADesktop : public testing::TestWithParam<DesktopCase> {};

// An ssh session or the console: one line of why and the way out, status 1, at once;
// never a window that nobody sees waiting for keys.
TEST_P(AWindowWithoutADesktop, IsRefusedWithTheWayOut) {
  ScratchDirectory dir;
  // XDG_RUNTIME_DIR goes too, since a Wayland socket can be found there without WAYLAND_DISPLAY.
  // An inherited SDL_VIDEODRIVER could choose a driver that needs no desktop.
  const Outcome outcome = RunWithOutput(dir, GetParam().program, "q\n", dir.File("out"),
                                        {{"HYG_DISPLAY", "window"},
                                         {"DISPLAY", GetParam().display},
                                         {"WAYLAND_DISPLAY", ""},
                                         {"SDL_VIDEODRIVER", ""},
                                         {"XDG_RUNTIME_DIR", ""}});
  EXPECT_EQ(outcome.status, 1) << "-1: still running after 20 s";
  EXPECT_EQ(outcome.errors.rfind(std::string(GetParam().program) + ": cannot open a window", 0), 0u) << outcome.errors;
  EXPECT_NE(outcome.errors.find("HYG_DISPLAY=terminal or HYG_DISPLAY=headless"), std::string::npos) << outcome.errors;
  // Without a desktop nothing else is said; after a desktop that did not answer, the
  // sanitized build may add the message bus library's own leak report.
  if (!*GetParam().display) {
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
  }
  EXPECT_EQ(ReadAll(dir.File("out")), "") << "something ran before the refusal";
}

INSTANTIATE_TEST_SUITE_P(Desktops, AWindowWithoutADesktop,
                         testing::Values(DesktopCase{"hygromap", ""}, DesktopCase{"chart", ""},
                                         DesktopCase{"hyglogo", ""}, DesktopCase{"hyghelp", ""},
                                         DesktopCase{"hygromap", ":987"}),
                         [](const testing::TestParamInfo<DesktopCase>& testInfo) {
                           return std::string(testInfo.param.program) + (*testInfo.param.display ? "_UnreachableDisplay" : "_NoDisplay");
                         });

}  // namespace
}  // namespace e2e
