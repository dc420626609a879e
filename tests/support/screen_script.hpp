#pragma once
// Key-script screen tests kept as data files: NAME.keys, the keys a user types, and
// NAME.screen, the snapshots the program writes for them, in a folder named after the
// program. The program runs headless in a scratch directory with the keys on standard
// input and the clock at 2026-12-22 09:08:07; every snapshot must match, row for row.
#include <string>
#include <vector>

namespace test_support {

struct ScreenScript {
  std::string name;     // the file name without ".keys", as a test name
  std::string program;  // the name of the folder holding it
  std::string keys;     // path of NAME.keys
  std::string screen;   // path of NAME.screen
};

// The scripts in the program folders below dir, sorted by program and name.
std::vector<ScreenScript> ScreenScriptsIn(const std::string& dir);

// Runs the script and compares the snapshots with NAME.screen. The keys are the file's
// bytes, a line end being Enter, except the line end that closes the file.
void ExpectScreens(const ScreenScript& script);

}  // namespace test_support
