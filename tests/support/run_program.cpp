#include "tests/support/run_program.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_directory.hpp"

namespace test_support {
namespace {

// Runs of one test process are numbered, so that runs sharing a directory keep their files apart.
int NextRunNumber() {
  static int runs = 0;
  return ++runs;
}

std::vector<std::string> SplitSnapshots(const std::string& screen) {
  std::vector<std::string> snapshots;
  for (const std::string& line : Lines(screen)) {
    if (line.rfind("=== ", 0) == 0) snapshots.emplace_back();
    if (!snapshots.empty()) snapshots.back() += line + "\n";
  }
  return snapshots;
}

}  // namespace

std::string Program(const std::string& name) {
  const char* bin = std::getenv("HYG_BIN");
  return std::string(bin ? bin : "build/bin") + "/" + name;
}

HeadlessRun::HeadlessRun(const std::string& dir, const HeadlessProgram& what) : dir_(dir), number_(NextRunNumber()) {
  WriteAll(File("keys"), what.keys);
  std::filesystem::remove(File("screen"));
  const std::string path = Program(what.program);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : what.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  child_ = fork();
  if (child_ == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(126);
    setenv("HYG_DISPLAY", "headless", 1);
    setenv("HYG_SCREEN", File("screen").c_str(), 1);
    for (const auto& [name, value] : what.environment) setenv(name.c_str(), value.c_str(), 1);
    if (!std::freopen(File("keys").c_str(), "rb", stdin) || !std::freopen(File("stdout").c_str(), "wb", stdout) ||
        !std::freopen(File("stderr").c_str(), "wb", stderr))
      _exit(126);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
}

HeadlessRun::~HeadlessRun() {
  if (child_ > 0) Wait();
}

std::string HeadlessRun::File(const std::string& what) const {
  return dir_ + "/run" + std::to_string(number_) + "-" + what + ".txt";
}

ProgramRun HeadlessRun::Wait() {
  ProgramRun run;
  int status = 0;
  if (child_ > 0 && waitpid(child_, &status, 0) == child_)
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  child_ = -1;
  run.output = ReadAll(File("stdout"));
  run.errors = ReadAll(File("stderr"));
  run.snapshots = SplitSnapshots(ReadAll(File("screen")));
  return run;
}

ProgramRun RunHeadless(const std::string& dir, const HeadlessProgram& what) { return HeadlessRun(dir, what).Wait(); }

ProgramRun RunHeadless(const std::string& dir, const std::string& programName, const std::string& keys,
                       const std::map<std::string, std::string>& environment) {
  return RunHeadless(dir, HeadlessProgram{programName, keys, environment});
}

std::vector<std::string> SnapshotsOf(const ProgramRun& run, const std::string& programName) {
  std::vector<std::string> mine;
  for (const auto& snapshot : run.snapshots)
    if (snapshot.rfind("=== " + programName + " snapshot", 0) == 0) mine.push_back(snapshot);
  return mine;
}

std::vector<std::string> Rows(const std::string& snapshot) {
  std::vector<std::string> rows = Lines(snapshot);
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

}  // namespace test_support
