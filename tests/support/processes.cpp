#include "tests/support/processes.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace test_support {
namespace {

struct ProcessStat {
  std::string command;
  char state = 0;
  int parent = 0;
};

// /proc/PID/stat: "pid (command) state ppid ...", the command in parentheses.
bool ReadStat(int pid, ProcessStat& stat) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) return false;
  const auto open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return false;
  stat.command = text.substr(open + 1, close - open - 1);
  std::istringstream rest(text.substr(close + 1));
  rest >> stat.state >> stat.parent;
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

}  // namespace

int DescendantNamed(int pid, const std::string& name) {
  if (pid <= 0) return 0;  // not a process of ours: never the whole system's tree
  for (int child : ChildrenOf(pid)) {
    ProcessStat stat;
    if (ReadStat(child, stat) && stat.command == name) return child;
    if (int found = DescendantNamed(child, name)) return found;
  }
  return 0;
}

int StatusWithin(pid_t child, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long WakeUps(int pid) {
  long wakeUps = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) wakeUps += std::stol(line.substr(24));
  }
  return wakeUps;
}

bool SleepingByTheClock(int pid) {
  // /proc/PID/syscall: the number of the system call the process is blocked in.
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return in >> number && (number == SYS_nanosleep || number == SYS_clock_nanosleep);
}

bool Alive(int pid) {
  ProcessStat stat;
  return pid > 0 && ReadStat(pid, stat) && stat.state != 'Z' && stat.state != 'X';
}

}  // namespace test_support
