/*
 * Runs a built program in a child process whose keys, standard output and screen dump are files in
 * one directory, then gathers those files into a ProgramRun. The screen file is cut at lines that
 * begin with "=== ", and the last two helpers pick one program's pieces and drop their header
 * line. Runs in the same directory share three file names, so each replaces the files of the one
 * before.
 */
#include "tests/e2e/run_program.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

ScratchDirectory::ScratchDirectory() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/hyg-e2e-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() { std::filesystem::remove_all(path_); }

std::string Program(const std::string& name) {
  const char* bin = std::getenv("HYG_BIN");
  return std::string(bin ? bin : "build/bin") + "/" + name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun RunHeadless(const std::string& dir, const std::string& programName, const std::string& keys,
                const std::map<std::string, std::string>& environment) {
  const std::string keyFile = dir + "/keys.txt";
  const std::string screen = dir + "/screen.txt";
  const std::string outFile = dir + "/stdout.txt";
  std::ofstream(keyFile, std::ios::binary) << keys;
  // Without this, a program that writes no screen would seem to have written that of an earlier
  // run.
  std::filesystem::remove(screen);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("HYG_DISPLAY", "headless", 1);
    setenv("HYG_SCREEN", screen.c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    if (!std::freopen(keyFile.c_str(), "rb", stdin) || !std::freopen(outFile.c_str(), "wb", stdout)) _exit(126);
    const std::string path = Program(programName);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  waitpid(child, &status, 0);
  // An end by signal gives -1. From the child's own code, 126 means that its set-up failed and 127
  // that execl did.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadAll(outFile);
  std::stringstream text(ReadAll(screen));
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("=== ", 0) == 0) run.snapshots.emplace_back();
    if (!run.snapshots.empty()) run.snapshots.back() += line + "\n";
  }
  return run;
}

std::vector<std::string> SnapshotsOf(const ProgramRun& run, const std::string& programName) {
  std::vector<std::string> mine;
  for (const auto& snapshot : run.snapshots)
    if (snapshot.rfind("=== " + programName + " snapshot", 0) == 0) mine.push_back(snapshot);
  return mine;
}

std::vector<std::string> Rows(const std::string& snapshot) {
  std::vector<std::string> lines;
  std::stringstream text(snapshot);
  std::string line;
  std::getline(text, line);
  while (std::getline(text, line)) lines.push_back(line);
  return lines;
}

}  // namespace e2e
