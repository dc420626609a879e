#pragma once
// Finding and starting other programs.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The directory of the running program, with a trailing '/'.
std::string ProgramDirectory();
// An executable file named name (compared without regard to case) in dir.
std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& name);
// The program named name beside the running program, else on PATH.
std::optional<std::string> FindProgram(const std::string& name);
// An executable of exactly this name on PATH.
std::optional<std::string> FindOnPath(const std::string& name);
// Runs a program with arguments (and variables added to its environment) and waits;
// its exit status, or -1 when it could not start. With noInput its standard input
// is /dev/null.
int RunProgramAndWait(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& environment = {},
                      bool noInput = false);
// The text as one word for /bin/sh.
std::string ShellQuote(const std::string& text);

}  // namespace platform
