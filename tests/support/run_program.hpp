#pragma once
// Running the built programs as a user would: headless, keys from a script on standard
// input, in a directory of the test's own; the snapshots, output and exit status come back.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
  int status = -1;                     // exit status; -1 when it did not exit normally
  std::string output;                  // standard output
  std::string errors;                  // standard error
  std::vector<std::string> snapshots;  // each with its header line
};

// What to run: a built program with its arguments, the key script and variables added to
// its environment (HYG_DISPLAY=headless and HYG_SCREEN are always set).
struct HeadlessProgram {
  std::string program;
  std::string keys;
  std::map<std::string, std::string> environment = {};
  std::vector<std::string> arguments = {};
  // A command that starts the program, e.g. {"timeout", "30"}, or one that changes user.
  std::vector<std::string> launcher = {};
  // The key script stays open after its keys, so the program waits for more (until a
  // signal ends it) where it would end at the end of its input.
  bool waitsAfterKeys = false;
};

// What a /bin/sh command line writes on its standard output, whole.
std::string CommandOutput(const std::string& command);

// The path of a built program (HYG_BIN, set by the test runner).
std::string Program(const std::string& name);

// A program started headless in dir; several may run in one directory at once. Its key
// script, snapshots, output and errors are files of dir named after the run.
class HeadlessRun {
 public:
  HeadlessRun(const std::string& dir, const HeadlessProgram& what);
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;
  ~HeadlessRun();

  // Waits (up to seconds) until the program's standard output holds text; false on time-out.
  bool WaitForOutput(const std::string& text, double seconds = 10);
  // Sends the program a signal (SIGKILL: ended at whatever instant it has reached).
  void Signal(int signal);
  // Waits for the program to end (the key script closed first).
  ProgramRun Wait();

 private:
  std::string File(const std::string& what) const;

  std::string dir_;
  int number_;
  pid_t child_ = -1;
  int keysOpen_ = -1;  // the writing end of the key pipe, for a program that waits after its keys
};

// Runs a program headless in dir to its end.
ProgramRun RunHeadless(const std::string& dir, const HeadlessProgram& what);
ProgramRun RunHeadless(const std::string& dir, const std::string& programName, const std::string& keys,
                       const std::map<std::string, std::string>& environment = {});

// The snapshots that one program wrote (the calculator's welcome program shares the file).
std::vector<std::string> SnapshotsOf(const ProgramRun& run, const std::string& programName);

// The lines of one snapshot after its header.
std::vector<std::string> Rows(const std::string& snapshot);
// Row number (from 1) of one snapshot.
std::string Row(const std::string& snapshot, int number);

// The key that the calculator's welcome page waits for before the main screen.
inline const std::string kWelcomeKey = " ";

}  // namespace test_support
