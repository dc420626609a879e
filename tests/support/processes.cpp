#include "tests/support/processes.hpp"

#include "tests/support/patience.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace test_support {
namespace {

struct ProcessStat {
  std::string command;
  char state = 0;
  int parent = 0;
  unsigned long long started = 0;
};

// /proc/PID/stat: "pid (command) state ppid ...", the command in parentheses, the
// start time the 22nd field.
bool ReadStat(int pid, ProcessStat& stat) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) return false;
  // The command may itself hold blanks and parentheses, so the last ')' ends it: "7 (a) b) S 1"
  // gives "a) b".
  const auto open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return false;
  stat.command = text.substr(open + 1, close - open - 1);
  std::istringstream rest(text.substr(close + 1));
  rest >> stat.state >> stat.parent;
  std::string skipped;
  // State and parent were fields 3 and 4; passing over the 17 fields from 5 to 21 leaves the start
  // time next.
  for (int field = 5; field < 22; ++field) rest >> skipped;
  rest >> stat.started;
  return true;
}

std::vector<int> ChildrenOf(int parent) {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    ProcessStat stat;
    if (ReadStat(std::stoi(name), stat) && stat.parent == parent) children.push_back(std::stoi(name));
  }
  return children;
}

// /proc/PID/syscall: the number of the system call the process is blocked in; -1
// when it runs or cannot be looked at.
long BlockedIn(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  // For a running process the file holds a word, and the failed read sets number to 0, which is
  // the number of read on x86-64. Testing the stream keeps such a process from looking blocked in
  // a read.
  return in >> number ? number : -1;
}

}  // namespace

int DescendantNamed(int pid, const std::string& name) {
  if (pid <= 0) return 0;  // not a process of ours: never the whole system's tree
  for (int child : ChildrenOf(pid)) {
    ProcessStat stat;
    if (ReadStat(child, stat) && stat.command == name) return child;
    // Depth first: everything below this child is searched before its next sibling.
    if (int found = DescendantNamed(child, name)) return found;
  }
  return 0;
}

std::vector<Process> ProcessTree(int pid) {
  std::vector<Process> tree;
  ProcessStat stat;
  if (pid <= 0 || !ReadStat(pid, stat)) return tree;
  tree.push_back({pid, stat.started});
  for (int child : ChildrenOf(pid))
    for (const Process& below : ProcessTree(child)) tree.push_back(below);
  return tree;
}

void KillSurvivors(const std::vector<Process>& processes) {
  for (const Process& process : processes) {
    ProcessStat stat;
    if (Alive(process.pid) && ReadStat(process.pid, stat) && stat.started == process.started)
      kill(process.pid, SIGKILL);
  }
}

int StatusWithin(pid_t child, double seconds) {
  int status = 0;
  // With WNOHANG, waitpid gives 0 for as long as the child runs.
  if (!Eventually([&] { return waitpid(child, &status, WNOHANG) != 0; }, seconds)) {
    // A negative id addresses the whole process group, which is why the child must lead one; the
    // waitpid after it reaps the child, so no zombie stays.
    kill(-child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
  }
  // An end by signal is reported as a shell does: SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long WakeUps(int pid) {
  long wakeUps = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    // The name must start the line, or "nonvoluntary_ctxt_switches:" would be counted too; it is
    // 24 characters long, and stol skips the blank after it.
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) wakeUps += std::stol(line.substr(24));
  }
  return wakeUps;
}

bool SleepingByTheClock(int pid) {
  const long call = BlockedIn(pid);
  return call == SYS_nanosleep || call == SYS_clock_nanosleep;
}

bool WaitingForInput(int pid) { return pid > 0 && BlockedIn(pid) == SYS_read; }

long PeakResidentKilobytes(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string field; in >> field;) {
    if (field != "VmHWM:") continue;
    long kilobytes = -1;
    return in >> kilobytes ? kilobytes : -1;
  }
  return -1;
}

bool Alive(int pid) {
  ProcessStat stat;
  return pid > 0 && ReadStat(pid, stat) && stat.state != 'Z' && stat.state != 'X';
}

}  // namespace test_support
