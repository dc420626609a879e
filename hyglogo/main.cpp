// HYGLOGO: the welcome page the calculator runs when it starts.
#include <string>
#include <vector>

#include "hyglogo/welcome.hpp"
#include "platform/command_line.hpp"
#include "platform/pc.hpp"

namespace {

// The key list describes ShowWelcomePage, where a single key of any kind ends the page; change the
// two together.
constexpr platform::ProgramUsage kUsage{
    "hyglogo",
    "Usage: hyglogo [--help | --version]\n"
    "\n"
    "The welcome page of the HYGROMAP calculator, which starts it before its first\n"
    "screen: a framed page with the title, a description and the credits.\n"
    "\n"
    "Keys:\n"
    "  any key                 leave the page\n"
    "  Ctrl-C                  leave at once, the terminal restored\n"
    "\n"
    "Files: none.\n",
    ""};

}  // namespace

int main(int argc, char** argv) {
  // An answered command line, such as --help, yields an exit status that is returned here, before
  // RunProgram starts the page; argv + 1 leaves out the program name.
  if (const auto answered = platform::AnswerCommandLine(kUsage, {argv + 1, argv + argc})) return *answered;
  return platform::RunProgram("hyglogo", [](platform::Pc& pc) {
    hyglogo::ShowWelcomePage(pc);
    return 0;
  });
}
