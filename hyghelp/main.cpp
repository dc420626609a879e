// hyghelp: the calculator's help program, started as "HYGHELP" or "HYGHELP /s".
#include <string>
#include <vector>

#include "hyghelp/help.hpp"
#include "platform/command_line.hpp"
#include "platform/pc.hpp"

namespace {

// The values are given by position, so their order must follow the members of ProgramUsage. The
// switch comes from kMenuSwitch, the constant that HasMenuSwitch looks for, but the usage text
// spells "/s" out and has to be changed by hand along with it.
constexpr platform::ProgramUsage kUsage{
    "hyghelp",
    "Usage: hyghelp [/s] [--help | --version]\n"
    "\n"
    "The user manual of the HYGROMAP calculator and the chart program, in a\n"
    "full-screen viewer; the calculator's Help command opens it. With /s it opens at\n"
    "the section on the menu bar and its commands.\n"
    "\n"
    "Keys:\n"
    "  Up, Down, PgUp, PgDn    scroll by a line or a page\n"
    "  Home, End               the beginning or the end of the manual\n"
    "  Left, Right             the previous or the next section\n"
    "  Esc, Q                  leave\n"
    "  Ctrl-C                  leave at once, the terminal restored\n"
    "\n"
    "Files: none.\n",
    "",
    hyghelp::kMenuSwitch};

}  // namespace

// Questions about the program itself are answered first, and only then is the PC set up to show
// the manual.
int main(int argc, char** argv) {
  // Leaves out argv[0], the program's name, so that the later steps see only what the user typed.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A value here means that the command line has been dealt with, and it becomes the exit status
  // without the viewer being started. An empty result lets the program go on.
  if (const auto answered = platform::AnswerCommandLine(kUsage, args)) return *answered;
  // The arguments are captured by reference, which holds because args lives until main returns.
  // They are passed on whole; ShowManual finds the menu switch in them itself.
  return platform::RunProgram("hyghelp", [&](platform::Pc& pc) {
    hyghelp::ShowManual(pc, args);
    // Reached when the user leaves the viewer; the test of a headless run expects this status
    // after q.
    return 0;
  });
}
