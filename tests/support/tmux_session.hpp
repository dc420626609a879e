#pragma once
// A program running in a real terminal: a detached tmux session of its own.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/patience.hpp"
#include "tests/support/processes.hpp"

namespace test_support {

class TmuxSession {
 public:
  using Lines = std::vector<std::string>;

  // Starts command in dir in a cols x rows terminal with a UTF-8 locale.
  TmuxSession(const std::string& dir, const std::string& command, int rows = 25, int cols = 80);
  // Closes the terminal, ends whatever it started that is still running and
  // removes the server's socket.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux send-keys arguments, e.g. {"5"} or {"Enter"}.
  void SendKeys(const std::vector<std::string>& keys);
  // Bytes typed as they are, whether or not they are text.
  void SendBytes(const std::string& bytes);
  // A tmux format expanded for the session's pane, e.g. "#{alternate_on}".
  std::string Format(const std::string& format);
  // The process id of the command (the pane's first process).
  int CommandPid();
  void Resize(int cols, int rows);
  // The screen's lines, trailing blanks removed.
  Lines Screen();
  // Waits (up to seconds) until the screen holds text; false on time-out.
  bool WaitFor(const std::string& text, double seconds = kPatience);
  // Waits (up to seconds) until the screen shows what `shows` looks for; false on time-out.
  bool WaitUntil(const std::function<bool(const Lines&)>& shows, double seconds = kPatience);
  // Waits until the program named (a process below the command) waits for
  // a key and the terminal has shown all it drew: the screen unchanged from one
  // look to the next. The screen then; empty on time-out.
  Lines SettledScreen(const std::string& program, double seconds = kPatience);
  // Whether the session's program is still running.
  bool Running();
  // Closes the terminal, as closing its window does: its programs get a hang-up.
  void HangUp();
  // Waits (up to seconds) for the program to end; its exit status, -1 on time-out.
  int WaitForExit(double seconds = kPatience);

  // Where the terminal's tmux server listens; removed when the terminal closes.
  const std::string& SocketPath() const { return socketPath_; }

  static bool Available();

 private:
  std::string Tmux(const std::string& arguments);
  std::string socket_;
  std::string socketPath_;
  bool closed_ = false;
  std::vector<Process> started_;  // the command and what it started, as found at the hang-up
};

// Whether a line of the screen holds text.
bool Shows(const TmuxSession::Lines& screen, const std::string& text);

}  // namespace test_support
