#pragma once
// A program running in a real terminal: a detached tmux session of its own.
#include <string>
#include <vector>

namespace test_support {

class TmuxSession {
 public:
  // Starts command in dir in a cols x rows terminal with a UTF-8 locale.
  TmuxSession(const std::string& dir, const std::string& command, int rows = 25, int cols = 80);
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
  std::vector<std::string> Screen();
  // Waits (up to seconds) until the screen holds text; false on time-out.
  bool WaitFor(const std::string& text, double seconds = 10);
  // Whether the session's program is still running.
  bool Running();
  // Closes the terminal, as closing its window does: its programs get a hang-up.
  void HangUp();
  // Waits (up to seconds) for the program to end; its exit status, -1 on time-out.
  int WaitForExit(double seconds = 10);

  static bool Available();

 private:
  std::string Tmux(const std::string& arguments);
  std::string socket_;
};

}  // namespace test_support
