#include "hygro/cli/commands.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/scratch_directory.hpp"

namespace hygro::cli {
namespace {

using test_support::ReadAll;
using test_support::ScratchDirectory;

struct HygroRun {
  int status = -1;
  std::string out;
  std::string err;
};

// hygro with its standard output on outPath (a scratch file when none is given).
HygroRun RunWith(const std::vector<std::string_view>& args, std::string outPath = "") {
  const ScratchDirectory dir;
  const bool scratchOut = outPath.empty();
  if (scratchOut) outPath = dir.File("out");
  std::FILE* out = std::fopen(outPath.c_str(), "wb");
  std::FILE* err = std::fopen(dir.File("err").c_str(), "wb");
  HygroRun run;
  run.status = RunHygro(args, out, err);
  std::fclose(out);
  std::fclose(err);
  if (scratchOut) run.out = ReadAll(outPath);
  run.err = ReadAll(dir.File("err"));
  return run;
}

// A full disk (/dev/full) takes nothing: every kind of output says so and fails.
TEST(Commands, OutputThatCannotBeWrittenIsSaidAndFails) {
  ScratchDirectory dir;
  test_support::WriteAll(dir.File("in.csv"), "DB,RH\n75,50\n");
  const std::string batch = dir.File("in.csv");
  const std::vector<std::string_view> commands[] = {
      {"DB=75", "WB=65"}, {"--format", "json", "DB=75", "WB=65"}, {"--help"}, {"--version"},
      {"--batch", batch}, {"chart", "--png", "-", "DB=25", "WB=20"}};
  for (const auto& args : commands) {
    const HygroRun run = RunWith(args, "/dev/full");
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_EQ(run.err, "hygro: could not write the output\n") << args.front();
  }
}

// --png - writes the picture on standard output, the bytes of the file --png FILE writes.
TEST(Commands, PictureOnStandardOutput) {
  ScratchDirectory dir;
  const std::string file = dir.File("state.png");
  ASSERT_EQ(RunWith({"chart", "--png", file, "DB=25", "WB=20"}).status, 0);
  const HygroRun piped = RunWith({"chart", "--png", "-", "DB=25", "WB=20"});
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.substr(0, 4), "\x89PNG");
  EXPECT_TRUE(piped.out == ReadAll(file)) << "the pictures differ";
  EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
}

// A file that cannot be opened, or opened but not read, is named with the reason.
TEST(Commands, BatchInputThatCannotBeRead) {
  ScratchDirectory dir;
  const HygroRun missing = RunWith({"--batch", dir.File("missing.csv")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "hygro: cannot read " + dir.File("missing.csv") + ": No such file or directory\n");
  const HygroRun directory = RunWith({"--batch", dir.path()});
  EXPECT_EQ(directory.status, 2);
  EXPECT_EQ(directory.err, "hygro: cannot read " + dir.path() + ": Is a directory\n");
}

}  // namespace
}  // namespace hygro::cli
