/*
 * Starts a program in a forked child whose standard streams are files in the test's directory,
 * then reads those files back once it has ended. The constructor writes the keys and launches,
 * WaitForOutput and Signal act on the running child, and Wait reaps it and gathers the results.
 * The run number in each file name ties these steps together. The free functions below pick
 * snapshots and rows out of what Wait returns.
 */
#include "tests/support/run_program.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/support/scratch_directory.hpp"

namespace test_support {
namespace {

// Runs of one test process are numbered, so that runs sharing a directory keep their files apart.
int NextRunNumber() {
  static int runs = 0;
  return ++runs;
}

// A line starting with "=== " opens a new snapshot and stays as its first line; lines before the
// first such header are dropped.
std::vector<std::string> SplitSnapshots(const std::string& screen) {
  std::vector<std::string> snapshots;
  for (const std::string& line : Lines(screen)) {
    if (line.rfind("=== ", 0) == 0) snapshots.emplace_back();
    if (!snapshots.empty()) snapshots.back() += line + "\n";
  }
  return snapshots;
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 65536> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    pclose(pipe);
  }
  return output;
}

std::string Program(const std::string& name) {
  const char* bin = std::getenv("HYG_BIN");
  return std::string(bin ? bin : "build/bin") + "/" + name;
}

HeadlessRun::HeadlessRun(const std::string& dir, const HeadlessProgram& what) : dir_(dir), number_(NextRunNumber()) {
  WriteAll(File("keys"), what.keys);
  // Numbers start again at 1 in each test process, so an earlier process may have left a file of
  // this name. The output files are truncated when opened, but this one would be read as the new
  // run's snapshots if the program wrote none.
  std::filesystem::remove(File("screen"));
  const std::string path = Program(what.program);
  std::vector<char*> argv;
  // The launcher's words come first, so it is what execvp starts, with the program's path among
  // its arguments. The pointers refer to strings in what and path, which outlive the call.
  for (const std::string& word : what.launcher) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : what.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int keyPipe[2] = {-1, -1};
  if (what.waitsAfterKeys && pipe(keyPipe) != 0) throw std::runtime_error("cannot make a key pipe");
  child_ = fork();
  if (child_ == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(126);
    setenv("HYG_DISPLAY", "headless", 1);
    setenv("HYG_SCREEN", File("screen").c_str(), 1);
    // Set last, so an entry here replaces a value set above.
    for (const auto& [name, value] : what.environment) setenv(name.c_str(), value.c_str(), 1);
    if (!std::freopen(File("keys").c_str(), "rb", stdin) || !std::freopen(File("stdout").c_str(), "wb", stdout) ||
        !std::freopen(File("stderr").c_str(), "wb", stderr))
      _exit(126);
    // The pipe takes the place of the key file as standard input. The child must also close its
    // copy of the writing end, or it would itself keep its input from ever ending.
    if (what.waitsAfterKeys && (dup2(keyPipe[0], STDIN_FILENO) < 0 || close(keyPipe[0]) != 0 || close(keyPipe[1]) != 0))
      _exit(126);
    execvp(argv.front(), argv.data());
    // Reached when execvp fails: 127 as in a shell, against 126 for a failed preparation. Using
    // _exit keeps the child from running the test process's exit handlers or flushing its copied
    // buffers.
    _exit(127);
  }
  if (what.waitsAfterKeys) {
    close(keyPipe[0]);
    keysOpen_ = keyPipe[1];
    if (::write(keysOpen_, what.keys.data(), what.keys.size()) != static_cast<ssize_t>(what.keys.size()))
      throw std::runtime_error("the keys did not reach the program");
  }
}

HeadlessRun::~HeadlessRun() {
  // Blocks until the program ends; after an explicit Wait, child_ is -1 and nothing is left to do.
  if (child_ > 0) Wait();
}

std::string HeadlessRun::File(const std::string& what) const {
  return dir_ + "/run" + std::to_string(number_) + "-" + what + ".txt";
}

bool HeadlessRun::WaitForOutput(const std::string& text, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The whole file is read again at each look, so text written in several pieces is still found.
  // Output that the program holds in its own buffer is not seen until it is flushed.
  while (ReadAll(File("stdout")).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void HeadlessRun::Signal(int signal) {
  // The guard matters: kill with -1 would signal every process the user may signal.
  if (child_ > 0) kill(child_, signal);
}

ProgramRun HeadlessRun::Wait() {
  ProgramRun run;
  if (keysOpen_ >= 0) close(keysOpen_);  // the end of the input, for a program still waiting
  keysOpen_ = -1;
  int status = 0;
  if (child_ > 0 && waitpid(child_, &status, 0) == child_)
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Marks the child as reaped, so that its id, which the system may reuse, is neither waited for
  // nor signalled again.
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

std::string Row(const std::string& snapshot, int number) {
  // A number outside the rows makes at throw; 0 wraps round to a huge index and throws as well.
  return Rows(snapshot).at(static_cast<std::size_t>(number - 1));
}

}  // namespace test_support
