#pragma once
// The command-line conventions every program keeps before its full screen opens:
// --help and --version answer on standard output, an unknown option is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a program says of itself on --help. help holds the usage line, what the program
// does, its keys and files; environment the variables of its own, one "  NAME  effect"
// line each. The variables every program reads follow them.
struct ProgramUsage {
  std::string_view program;
  std::string_view help;
  std::string_view environment;
  // The one DOS switch the program takes, in either case ("/s", which the calculator
  // passes to the help program); any other argument is refused. Empty: none.
  std::string_view dosSwitch = {};
};

// Exit statuses of the answers: 0 after --help or --version, 2 for an argument refused.
inline constexpr int kAnswered = 0;
inline constexpr int kUsageError = 2;

// The whole text that --help prints.
std::string HelpText(const ProgramUsage& usage);

// Whether arg is the DOS switch dosSwitch, in either case ("/S" is "/s").
bool IsDosSwitch(std::string_view arg, std::string_view dosSwitch);

// Answers --help (the help text) or --version ("NAME VERSION") on out, or refuses an
// unknown option, or any other argument than the program's switch, with one line on err.
// nullopt: the program goes on with its arguments; otherwise the exit status.
std::optional<int> AnswerCommandLine(const ProgramUsage& usage, const std::vector<std::string>& args,
                                     std::string& out, std::string& err);

// The same on standard output and standard error.
std::optional<int> AnswerCommandLine(const ProgramUsage& usage, const std::vector<std::string>& args);

}  // namespace platform
