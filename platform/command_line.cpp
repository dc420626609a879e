#include "platform/command_line.hpp"

#include <cstdio>

#include "charset/letter_case.hpp"

namespace platform {
namespace {

// The variables read by every program's platform layer.
constexpr std::string_view kCommonEnvironment =
    "  HYG_DISPLAY       terminal, window or headless; default: terminal when\n"
    "                    standard input and output are terminals\n"
    "  HYG_GRAPHICS      braille, sixel or kitty: how a terminal shows the graphics\n"
    "                    screens (default: asked of the terminal)\n"
    "  NO_COLOR          set and not empty: monochrome colours\n"
    "  HYG_SCREEN        headless: the file that snapshots are appended to\n"
    "                    (default standard output)\n"
    "  HYG_SCREEN_ATTRS  1: text snapshots add the attribute bytes of every cell\n"
    "  HYG_CLOCK         YYYY-MM-DDTHH:MM:SS: a fixed date and time\n";

// A lone "-" does not count as an option; it is refused later as an unwanted word.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }

}  // namespace

bool IsDosSwitch(std::string_view arg, std::string_view dosSwitch) {
  return !dosSwitch.empty() && charset::SameLetters(arg, dosSwitch);
}

std::string HelpText(const ProgramUsage& usage) {
  std::string text(usage.help);
  text += "\nEnvironment:\n";
  text += usage.environment;
  text += kCommonEnvironment;
  return text;
}

std::optional<int> AnswerCommandLine(const ProgramUsage& usage, const std::vector<std::string>& args,
                                     std::string& out, std::string& err) {
  const std::string program(usage.program);
  // Since the first decisive argument wins, "-x --help" is refused while "/s --help" prints the
  // help if the program takes /s. A matching switch does not end the loop, so a bad argument after
  // it is still found.
  for (const std::string& arg : args) {
    if (arg == "--help") {
      out = HelpText(usage);
      return kAnswered;
    }
    if (arg == "--version") {
      out = program + " " + HYG_VERSION + "\n";
      return kAnswered;
    }
    if (IsOption(arg)) {
      err = program + ": unknown option '" + arg + "' (try " + program + " --help)\n";
      return kUsageError;
    }
    if (!IsDosSwitch(arg, usage.dosSwitch)) {
      const std::string takes = usage.dosSwitch.empty() ? "no arguments" : "only " + std::string(usage.dosSwitch);
      err = program + ": takes " + takes + ", not '" + arg + "' (try " + program + " --help)\n";
      return kUsageError;
    }
  }
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(const ProgramUsage& usage, const std::vector<std::string>& args) {
  std::string out, err;
  const std::optional<int> status = AnswerCommandLine(usage, args, out, err);
  // At most one of the two strings has text; writing the empty one prints nothing.
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return status;
}

}  // namespace platform
