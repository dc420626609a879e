#pragma once
// One program's PC: its display, keyboard, command shell and printer, shown
// through the presenter that the environment chooses (HYG_DISPLAY).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace platform {

class Presenter;

class Pc {
 public:
  // program: "hygromap", "hyglogo", "chart" or "hyghelp" (names the snapshots).
  explicit Pc(std::string program);
  // A PC for tests: nothing is shown, keys come from the given source.
  Pc(std::string program, KeySource& keys);
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  const std::string& program() const { return program_; }

  // The display is monochrome: NO_COLOR set, or a terminal of fewer than 8 colours.
  bool Monochrome() const;
  // Nothing is shown while the program runs (a key script, or a PC for tests).
  bool Headless() const;

  // Runs a command line as the DOS shell would and waits for its end; see shell.hpp.
  int Shell(std::string_view commandLine);

  // Sends lines (code page 437) to the printer; false when there is no printer
  // or it did not take them.
  [[nodiscard]] bool Print(const std::vector<std::string>& lines);

  // A whole line on the scrolling teletype console (code page 437).
  void TeletypeLine(std::string_view cp437);
  // Reads one typed line on the teletype console, echoed on its own line.
  std::string TeletypeReadLine();

  // Writes a snapshot now (headless; nothing elsewhere).
  void Snapshot();
  // Shows the current frame (the keyboard does so before it waits).
  void Present();

 private:
  std::string program_;
  Display display_;
  std::unique_ptr<Presenter> presenter_;  // a null one for a test PC
  Keyboard keyboard_;
};

// Runs a program's body on its PC with the terminal restored whatever happens:
// returns the body's status, 3 when headless keys ran out (after a last snapshot),
// 130 after Ctrl-C, 1 after a fatal error (reported on standard error).
int RunProgram(std::string program, const std::function<int(Pc&)>& body);

}  // namespace platform
