#pragma once
// How the virtual display reaches the user: a terminal, a window, a key script with
// snapshots (headless), or nothing at all (tests). A PC always has one.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/keyboard.hpp"

namespace platform {

class Display;

// How long a presenter's non-waiting key poll waits for a key before it returns
// without one, ms: the Table's clock polls until a key comes, so it wakes four times
// a second, enough to show every second, where 10 ms woke the processor 100 times.
inline constexpr int kKeyPollMs = 250;

// Where a child program that the command shell starts meets the user.
enum class ChildScreen {
  KeyScript,  // nobody watches: a child's keys come from the key script
  Terminal,   // the child takes over the terminal the program runs in
  Window,     // the display is in a window that steps aside for a child's own
};

// What the command shell runner needs of the presenter.
class ChildConsole {
 public:
  virtual ~ChildConsole() = default;
  virtual ChildScreen ChildScreenKind() const = 0;
  // Suspend() hands the screen and keyboard to a child program, Resume() takes
  // them back and redraws the display; always in pairs, never nested.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // One line of the shell's own ("Bad command or file name"), between Suspend()
  // and Resume(), where the user reads it.
  virtual void ShellMessage(std::string_view text) = 0;
};

class Presenter : public KeySource, public ChildConsole {
 public:
  // Shows the display's current frame (only what changed since the last call).
  virtual void Present() = 0;
  // Whether the display must be treated as monochrome.
  virtual bool Monochrome() const = 0;
  // Nothing is shown while the program runs, so nothing needs pacing.
  virtual bool Headless() const = 0;
  // A whole line of teletype output, as the scrolling console shows it (UTF-8).
  virtual void TeletypeLine(std::string_view utf8) = 0;
  // Writes a snapshot of the display where the presenter keeps them.
  virtual void Snapshot() = 0;
};

// The presenter that HYG_DISPLAY names, set up to show the display: "terminal",
// "window", "headless", or by default the terminal when standard input and output are both
// terminals, else headless.
std::unique_ptr<Presenter> ChoosePresenter(const Display& display, const std::string& program);

// A presenter that shows nothing and takes its keys from keys (for tests);
// monochrome when NO_COLOR is set.
std::unique_ptr<Presenter> NullPresenter(KeySource& keys);

// A shell message as a line of its own on a stream (CR LF, for a terminal in raw mode too).
void WriteMessageLine(std::FILE* out, std::string_view text);

// NO_COLOR is set and not empty.
bool NoColourAsked();

}  // namespace platform
