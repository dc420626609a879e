#include "hygro/cli/commands.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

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
      {"--batch", batch}, {"screen", "--png", "-", "DB=25", "WB=20"}};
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
  ASSERT_EQ(RunWith({"screen", "--png", file, "DB=25", "WB=20"}).status, 0);
  const HygroRun piped = RunWith({"screen", "--png", "-", "DB=25", "WB=20"});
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
      {{"--engine", "calculator", "DB=75", "WB=80"},
       "hygro: WB=80 is out of range: with DB=75 the calculator takes WB from 47.827 to 75.000 F:\n"
       "Range Error : should between    47.827 and    75.000 \n"},
      {{"--engine", "calculator", "RH=120", "DB=80"},
       "hygro: RH=120 is out of range: with DB=80 the calculator takes RH from 0.000 to 100.000 %:\n"
       "Range Error : should between     0.000 and   100.000 \n"},
      {{"--engine", "calculator", "--si", "DB=25", "HR=0.5"},
       "hygro: HR=0.5 is out of range: with DB=25 the calculator takes HR from 0.00000 to 0.02007 kg water/kg dry "
       "air:\nRange Error : should between     0.00000 and     0.02007 \n"},
      {{"--engine", "calculator", "WB=60", "RH=50"}, "not possible to find remaining properties starting with these two\n"},
  };
  for (const Case& c : cases) {
    const HygroRun run = RunWith(c.args);
    EXPECT_EQ(run.status, 1) << c.args.back();
    EXPECT_EQ(run.err, c.err);
  }
}

std::size_t FilesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A picture is written beside the old one and renamed over it, which keeps its mode: a
// write that fails (here the file-size limit, whose signal hygro ignores) leaves the old
// picture and says why, and leaves nothing else behind.
TEST(Commands, AChartThatCannotBeWrittenLeavesTheOldPictureAndSaysWhy) {
  ScratchDirectory dir;
  const std::string file = dir.File("state.png");
  test_support::WriteAll(file, "the old picture");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(RunWith({"screen", "--png", file, "DB=25", "WB=20"}).status, 0);
  const std::string picture = ReadAll(file);
  EXPECT_EQ(picture.substr(0, 4), "\x89PNG");
  struct stat written {};
  ASSERT_EQ(stat(file.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(dir.path()), 1u);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit small{1000, 1000};  // bytes: less than the picture
    setrlimit(RLIMIT_FSIZE, &small);
    std::FILE* err = std::fopen(dir.File("err").c_str(), "wb");
    const int status = RunHygro({"screen", "--png", file, "--scale", "2", "DB=25", "WB=20"}, stdout, err);
    std::fclose(err);
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadAll(dir.File("err")), "hygro: cannot write " + file + ": File too large\n");
  EXPECT_TRUE(ReadAll(file) == picture) << "the old picture is kept";
  EXPECT_EQ(FilesIn(dir.path()), 2u) << "the picture and err alone";
  EXPECT_EQ(RunWith({"screen", "--png", dir.File("none/state.png"), "DB=25", "WB=20"}).err,
            "hygro: cannot write " + dir.File("none/state.png") + ": No such file or directory\n");
}

// Memory that runs out ends in one line and status 1, not in an abort.
TEST(Commands, MemoryThatRunsOutIsSaidInOneLine) {
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(WithinMemory(err, []() -> int { throw std::bad_alloc(); }), 1);
  EXPECT_EQ(WithinMemory(err, [] { return 2; }), 2);
  std::rewind(err);
  char said[200] = {};
  EXPECT_GT(std::fread(said, 1, sizeof said - 1, err), 0u);
  EXPECT_STREQ(said, "hygro: not enough memory (ulimit -v, or the machine's): a chart at a smaller --scale needs less\n");
  std::fclose(err);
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

// hygro process: what it prints, how it refuses, and the status of each.
TEST(Commands, ProcessOutcomesAndRefusals) {
  struct Case {
    std::vector<std::string_view> args;
    int status;
    std::string says;  // in the output for status 0, else on standard error
  };
  const Case cases[] = {
      {{"process", "coil", "--si", "--in", "DB=30,RH=50", "--flow", "2", "--adp", "10", "--bypass", "0.1"}, 0, "Heat exchanged"},
      {{"process", "heat", "--in", "DB=50,RH=80", "--mass-flow", "1000", "--to", "DB=70", "--format", "csv"}, 0, "1,heat,out,70,"},
      {{"process", "coil", "--si", "--in", "DB=30,RH=50", "--flow", "2", "--adp", "10", "--bypass", "1.5"}, 1,
       "hygro: a bypass factor of 1.5 is outside 0 to 1"},
      {{"process", "humidify", "--steam", "--in", "DB=70,RH=50", "--flow", "1000", "--to", "RH=40"}, 1,
       "is below the entering RH=50 %: humidifying cannot lower the relative humidity"},
      {{"process", "heat", "--in", "DB=70,RH=50", "--flow", "-5", "--to", "DB=80"}, 1, "an air flow of -5 cfm is below zero"},
      {{"process", "heat", "--in", "DB=70,RH=50", "--to", "DB=80"}, 2, "--in DB=70,RH=50 needs its --flow or --mass-flow"},
      {{"process", "mix", "--in", "DB=70,RH=50", "--flow", "100"}, 2, "mix needs a second entering state"},
      {{"process", "dry", "--in", "DB=70,RH=50", "--flow", "100"}, 2, "no process 'dry'"},
      {{"process", "heat", "--in", "DB=70", "--flow", "100", "--to", "DB=80"}, 2, "--in needs two properties"},
      {{"process", "--sequence", "x.json", "--si"}, 2, "--sequence takes its units and pressure from the file"},
  };
  for (const Case& c : cases) {
    const HygroRun run = RunWith(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1] << ": " << run.err;
    EXPECT_THAT(c.status == 0 ? run.out : run.err, ::testing::HasSubstr(c.says)) << c.args[1];
  }
}

// JSON: the process, the states in and out as hygro writes a state, the loads and their units.
TEST(Commands, ProcessJsonNamesEveryQuantityAndItsUnit) {
  const HygroRun run = RunWith({"process", "recover", "--si", "--in", "DB=0,RH=80", "--flow", "2", "--in", "DB=22,RH=40",
                                "--flow", "1.8", "--effectiveness", "0.7", "--enthalpy", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["process"], "recover");
  ASSERT_EQ(json["in"].size(), 2u);
  EXPECT_EQ(json["in"][1]["given"], nlohmann::json::array({"DB", "RH"}));
  EXPECT_TRUE(json["out"].contains("DB") && json["exhaust"].contains("HR"));
  for (const char* quantity : {"dry_air_flow", "sensible", "latent", "total", "water", "heat"}) {
    EXPECT_TRUE(json[quantity].is_number()) << quantity;
    EXPECT_TRUE(json["units"][quantity].is_string()) << quantity;
  }
  EXPECT_EQ(json["units"]["sensible"], "kW");
  EXPECT_EQ(json["units"]["water"], "kg/h");
  EXPECT_GT(json["sensible"].get<double>(), 0.0);  // the winter supply air is warmed
}

// A sequence file's steps, each a row of its leaving state with its loads.
TEST(Commands, ProcessSequenceFile) {
  ScratchDirectory dir;
  test_support::WriteAll(dir.File("unit.json"), R"({"units": "SI", "flow": {"volume": 2}, "in": {"DB": 30, "RH": 50},
    "steps": [{"mix": {"with": {"DB": 24, "RH": 50}, "fraction": 0.7}}, {"coil": {"adp": 10, "bypass": 0.1}},
              {"reheat": {"to": {"DB": 18}}}]})");
  const HygroRun run = RunWith({"process", "--sequence", dir.File("unit.json"), "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["sequence"].size(), 3u);
  EXPECT_EQ(json["sequence"][2]["process"], "reheat");
  EXPECT_EQ(json["sequence"][1]["out"]["HR"], json["sequence"][2]["out"]["HR"]);

  test_support::WriteAll(dir.File("bad.json"), R"({"units": "SI", "flow": {"volume": 2}, "in": {"DB": 30, "RH": 50},
    "steps": [{"coil": {"adp": 25, "bypass": 0.1}}]})");
  const HygroRun bad = RunWith({"process", "--sequence", dir.File("bad.json")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_THAT(bad.err, ::testing::HasSubstr("step 1 (coil): ADP=25 °C is not below the entering dew point"));
}

}  // namespace
}  // namespace hygro::cli
