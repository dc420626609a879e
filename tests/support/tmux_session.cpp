#include "tests/support/tmux_session.hpp"

#include "tests/support/run_program.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace test_support {
namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Sessions of one test process are numbered: a new server never meets one still ending.
int NextSessionNumber() {
  static int sessions = 0;
  return ++sessions;
}

}  // namespace

bool TmuxSession::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// The command's exit status is written into the pane when it ends, then the pane
// stays open (for as long as a test may wait) so that its last screen can be read.
TmuxSession::TmuxSession(const std::string& dir, const std::string& command, int rows, int cols)
    : socket_("hyg-e2e-" + std::to_string(getpid()) + "-" + std::to_string(NextSessionNumber())) {
  Tmux("new-session -d -s e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -c " + Quote(dir) +
       " " + Quote("env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + command + "; echo \"exit status $?\"; sleep " +
                                  std::to_string(static_cast<int>(10 * kPatience))));
  socketPath_ = Format("#{socket_path}");
}

// A program that outlives its terminal (a hang-up ignored, or a session of its own)
// must not run on after the test.
TmuxSession::~TmuxSession() {
  HangUp();
  KillSurvivors(started_);
}

// The server leaves its socket behind when it is killed.
void TmuxSession::HangUp() {
  if (closed_) return;
  started_ = ProcessTree(CommandPid());
  Tmux("kill-server");
  if (!socketPath_.empty()) unlink(socketPath_.c_str());
  closed_ = true;
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return CommandOutput("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::string arguments = "send-keys -t e2e";
  for (const auto& key : keys) arguments += " " + Quote(key);
  Tmux(arguments);
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::string arguments = "send-keys -t e2e -H";
  char hex[4];
  for (const char byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    arguments += std::string(" ") + hex;
  }
  Tmux(arguments);
}

std::string TmuxSession::Format(const std::string& format) {
  std::string value = Tmux("display-message -p -t e2e " + Quote(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

int TmuxSession::CommandPid() { return std::atoi(Format("#{pane_pid}").c_str()); }

void TmuxSession::Resize(int cols, int rows) {
  Tmux("resize-window -t e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

TmuxSession::Lines TmuxSession::Screen() {
  std::stringstream text(Tmux("capture-pane -p -t e2e"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Shows(const TmuxSession::Lines& screen, const std::string& text) {
  for (const auto& line : screen)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

bool TmuxSession::WaitFor(const std::string& text, double seconds) {
  return WaitUntil([&](const Lines& screen) { return Shows(screen, text); }, seconds);
}

bool TmuxSession::WaitUntil(const std::function<bool(const Lines&)>& shows, double seconds) {
  return Eventually([&] { return shows(Screen()); }, seconds);
}

TmuxSession::Lines TmuxSession::SettledScreen(const std::string& program, double seconds) {
  Lines last;
  const bool settled = Eventually(
      [&] {
        if (!WaitingForInput(DescendantNamed(CommandPid(), program))) return false;
        const Lines before = last;
        last = Screen();
        return last == before;
      },
      seconds);
  return settled ? last : Lines{};
}

bool TmuxSession::Running() {
  return Tmux("list-panes -t e2e -F '#{pane_current_command}'").find("sleep") == std::string::npos;
}

int TmuxSession::WaitForExit(double seconds) {
  if (!WaitFor("exit status ", seconds)) return -1;
  for (const auto& line : Screen())
    if (line.rfind("exit status ", 0) == 0) return std::atoi(line.c_str() + 12);
  return -1;
}

}  // namespace test_support
