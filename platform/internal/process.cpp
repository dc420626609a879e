#include "platform/internal/process.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "charset/letter_case.hpp"
#include "platform/internal/signals.hpp"

namespace platform {
namespace {

bool IsExecutableFile(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

std::vector<std::string> PathDirectories() {
  const char* path = std::getenv("PATH");
  std::stringstream list(path ? path : "/usr/bin:/bin");
  std::vector<std::string> dirs;
  // Directories get their trailing slash here, so callers can append a name directly; empty
  // entries are dropped.
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) dirs.push_back(dir + "/");
  return dirs;
}

}  // namespace

std::string ProgramDirectory() {
  char path[4096];
  // readlink adds no terminating null, so the string below is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string exe(path, static_cast<std::size_t>(length));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& name) {
  if (IsExecutableFile(dir + name)) return dir + name;
  DIR* listing = opendir(dir.c_str());
  if (!listing) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(listing)) {
    if (charset::SameLetters(entry->d_name, name) && IsExecutableFile(dir + entry->d_name)) {
      found = dir + entry->d_name;
      break;
    }
  }
  closedir(listing);
  return found;
}

std::optional<std::string> FindOnPath(const std::string& name) {
  for (const auto& dir : PathDirectories())
    if (IsExecutableFile(dir + name)) return dir + name;
  return std::nullopt;
}

std::optional<std::string> FindProgram(const std::string& name) {
  // A name with a slash is refused, so the search cannot leave the directories it is given.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  if (auto beside = FindInDirectory(ProgramDirectory(), name)) return beside;
  for (const auto& dir : PathDirectories())
    if (auto found = FindInDirectory(dir, name)) return found;
  return std::nullopt;
}

int RunProgramAndWait(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& environment, bool noInput) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Must exist before fork: its constructor blocks the ending signals, and the child inherits that
  // mask until PrepareChild lifts it.
  ForegroundChild foreground;
  const pid_t child = fork();
  if (child == 0) {
    ForegroundChild::PrepareChild();
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    if (noInput) {
      const int devNull = open("/dev/null", O_RDONLY);
      if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    }
    execv(path.c_str(), argv.data());
    // _exit skips the parent's exit handlers and stdio buffers, which the forked copy would
    // otherwise run and flush a second time.
    _exit(127);
  }
  foreground.Started(child);
  if (child < 0) return -1;
  int status = 0;
  pid_t reaped = 0;
  // A forwarded signal interrupts the wait, so it is resumed until the child is really reaped.
  while ((reaped = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  foreground.EndIfSignalled();
  if (reaped < 0) return -1;
  // 127 is the child's mark for a failed execv, so a program that itself exits with 127 is also
  // reported as -1.
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // A single quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

}  // namespace platform
