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

// A value the range check refuses is named with the range hygro read from the engine,
// in the units typed, before the engine's own message; other refusals keep theirs alone.
TEST(Commands, ARefusedValueIsNamedWithItsRange) {
  struct Case {
    std::vector<std::string_view> args;
    std::string err;
  };
  const Case cases[] = {
      {{"DB=75", "WB=80"},
       "hygro: WB=80 is out of range: with DB=75 the calculator takes WB from 47.827 to 75.000 F:\n"
       "Range Error : should between    47.827 and    75.000 \n"},
      {{"RH=120", "DB=80"},
       "hygro: RH=120 is out of range: with DB=80 the calculator takes RH from 0.000 to 100.000 %:\n"
       "Range Error : should between     0.000 and   100.000 \n"},
      {{"--si", "DB=25", "HR=0.5"},
       "hygro: HR=0.5 is out of range: with DB=25 the calculator takes HR from 0.00000 to 0.02007 kg water/kg dry "
       "air:\nRange Error : should between     0.00000 and     0.02007 \n"},
      {{"WB=60", "RH=50"}, "not possible to find remaining properties starting with these two\n"},
  };
  for (const Case& c : cases) {
    const HygroRun run = RunWith(c.args);
    EXPECT_EQ(run.status, 1) << c.args.front();
    EXPECT_EQ(run.err, c.err);
  }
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
