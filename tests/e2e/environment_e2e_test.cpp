// The programs meeting a machine that is not as they expect: a shell that does
// not exist, output that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace e2e {
namespace {

using test_support::Program;
using test_support::ProgramRun;
using test_support::ReadAll;
using test_support::RunHeadless;
using test_support::ScratchDirectory;

const std::string kWelcomeKey = " ";

TEST(DosShell, WithASHELLThatDoesNotExistRunsTheSystemShell) {
  ScratchDirectory dir;
  const ProgramRun run =
      RunHeadless(dir.path(), "hygromap", kWelcomeKey + "6\necho shell here\nEXIT\nq\n", {{"SHELL", "/nonexistent/sh"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("shell here"), std::string::npos) << "the command was not run";
}

struct Outcome {
  int status = -1;
  std::string errors;  // standard error
};

// A headless run with the key script on standard input and standard output sent
// to output.
Outcome RunWithOutput(const ScratchDirectory& dir, const std::string& program, const std::string& keys,
                      const std::string& output, const std::string& screen = "") {
  std::ofstream(dir.File("keys"), std::ios::binary) << keys;
  const pid_t child = fork();
  if (child == 0) {
    setenv("HYG_DISPLAY", "headless", 1);
    if (screen.empty())
      unsetenv("HYG_SCREEN");
    else
      setenv("HYG_SCREEN", screen.c_str(), 1);
    if (chdir(dir.path().c_str()) != 0 || !std::freopen("keys", "rb", stdin) ||
        !std::freopen(output.c_str(), "wb", stdout) || !std::freopen("errors", "wb", stderr))
      _exit(126);
    const std::string path = Program(program);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir.File("errors"))};
}

struct UnwritableCase {
  const char* name;
  const char* program;
  const char* keys;
};

void PrintTo(const UnwritableCase& unwritable, std::ostream* out) { *out << unwritable.name; }

class OutputThatCannotBeWritten : public testing::TestWithParam<UnwritableCase> {};

TEST_P(OutputThatCannotBeWritten, IsAFatalErrorNotASuccess) {
  ScratchDirectory dir;
  const Outcome outcome = RunWithOutput(dir, GetParam().program, GetParam().keys, "/dev/full");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("cannot write"), std::string::npos) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(
    StandardOutputFull, OutputThatCannotBeWritten,
    testing::Values(UnwritableCase{"SnapshotThenQuit", "hygromap", " <Snap>q\n"},
                    UnwritableCase{"LastSnapshotWhenTheKeysRunOut", "hygromap", " "},
                    UnwritableCase{"ConsoleLinesThenExit", "chart", "3\n"}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST(OutputThatCannotBeWritten, APictureIsNeitherAnnouncedNorTakenForWritten) {
  ScratchDirectory dir;
  mkdir(dir.File("hygromap-1.png").c_str(), 0755);  // where the chart's picture would go
  const Outcome outcome = RunWithOutput(dir, "hygromap", kWelcomeKey + "u\nc\n<Snap>", dir.File("out"), dir.File("screen"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("cannot write the picture " + dir.File("hygromap-1.png")), std::string::npos)
      << outcome.errors;
  EXPECT_EQ(ReadAll(dir.File("screen")).find("png"), std::string::npos);
}

}  // namespace
}  // namespace e2e
