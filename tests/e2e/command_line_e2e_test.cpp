// The four full-screen programs on the command line (hygro has hygro_e2e_test): --help
// and --version answer without opening the screen, an unknown option is refused; the
// help program takes the calculator's "/s" and nothing else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace e2e {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

struct CommandRun {
  int status = -1;
  std::string out, err;
};

// The program with the arguments, standard input empty, in a scratch directory.
CommandRun RunWith(const std::string& program, const std::string& arguments) {
  const test_support::ScratchDirectory dir;
  const std::string command = "cd '" + dir.path() + "' && '" + test_support::Program(program) + "' " + arguments +
                              " </dev/null >out 2>err";
  CommandRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = test_support::ReadAll(dir.File("out"));
  run.err = test_support::ReadAll(dir.File("err"));
  return run;
}

class EveryProgram : public testing::TestWithParam<std::string> {};

TEST_P(EveryProgram, AnswersHelpOnStandardOutput) {
  const CommandRun run = RunWith(GetParam(), "--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, StartsWith("Usage: " + GetParam() + " "));
  EXPECT_THAT(run.out, HasSubstr("\nKeys"));
  EXPECT_THAT(run.out, HasSubstr("\nFiles"));
  EXPECT_THAT(run.out, HasSubstr("\nEnvironment:\n  "));
  EXPECT_THAT(run.out, testing::Not(HasSubstr("\x1b")));  // no screen was opened
  EXPECT_THAT(run.err, IsEmpty());
}

TEST_P(EveryProgram, AnswersVersion) {
  const CommandRun run = RunWith(GetParam(), "--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, GetParam() + " 3.4\n");
  EXPECT_THAT(run.err, IsEmpty());
}

TEST_P(EveryProgram, RefusesAnUnknownOptionInOneLine) {
  const CommandRun run = RunWith(GetParam(), "--colour");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_EQ(run.err, GetParam() + ": unknown option '--colour' (try " + GetParam() + " --help)\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, testing::Values("hygromap", "hyglogo", "hyghelp", "chart"),
                         [](const testing::TestParamInfo<std::string>& testInfo) { return testInfo.param; });

TEST(HelpProgram, RefusesAnyArgumentButTheSwitch) {
  for (const char* argument : {"foo", "/x", "s"}) {
    const CommandRun run = RunWith("hyghelp", argument);
    EXPECT_EQ(run.status, 2) << argument;
    EXPECT_THAT(run.out, IsEmpty()) << argument;
    EXPECT_EQ(run.err, std::string("hyghelp: takes only /s, not '") + argument + "' (try hyghelp --help)\n");
  }
}

// As the calculator's Help command starts it: at the section on the menu bar.
TEST(HelpProgram, TakesTheSwitchInEitherCase) {
  for (const char* dosSwitch : {"/s", "/S"}) {
    const test_support::ScratchDirectory dir;
    const test_support::ProgramRun run =
        test_support::RunHeadless(dir.path(), {.program = "hyghelp", .keys = "<Snap>q", .arguments = {dosSwitch}});
    EXPECT_EQ(run.status, 0) << dosSwitch;
    ASSERT_EQ(run.snapshots.size(), 1u) << dosSwitch;
    EXPECT_THAT(test_support::Row(run.snapshots[0], 2), StartsWith("2  The menu bar and its commands")) << dosSwitch;
  }
}

}  // namespace
}  // namespace e2e
