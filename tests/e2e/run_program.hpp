#pragma once
// Running the built programs as a user would, for the end-to-end tests.
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct ProgramRun {
  int status = -1;
  std::string output;                  // standard output
  std::vector<std::string> snapshots;  // each with its header line
};

// A fresh directory for one test, removed again at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The path of a built program (HYG_BIN, set by the test runner).
std::string Program(const std::string& name);

// Runs a program headless in dir with the key script on standard input and the
// extra environment; snapshots go to dir/screen.txt and are split apart.
ProgramRun RunHeadless(const std::string& dir, const std::string& programName, const std::string& keys,
                const std::map<std::string, std::string>& environment = {});

// The snapshots that one program wrote (the calculator's welcome program shares the file).
std::vector<std::string> SnapshotsOf(const ProgramRun& run, const std::string& programName);

// The lines of one snapshot after its header.
std::vector<std::string> Rows(const std::string& snapshot);

std::string ReadAll(const std::string& path);

}  // namespace e2e
