// The chart program: a psychrometric calculator in English units at 14.696 psia, with a
// text calculation dialogue and a graphical chart.
#include <string>
#include <vector>

#include "chart/dialogue/menu.hpp"
#include "chart/dialogue/txtcal.hpp"
#include "chart/engine/record.hpp"
#include "chart/graph/grchrt.hpp"
#include "platform/command_line.hpp"
#include "platform/pc.hpp"

namespace {

// This text repeats facts held elsewhere: the ten properties match the input range of the text
// dialogue, and CHARTLIS.LIS matches kRecordFileName. Change them together.
constexpr platform::ProgramUsage kUsage{
    "chart",
    "Usage: chart [--help | --version]\n"
    "\n"
    "A psychrometric calculator in English units at 14.696 psia. Its menu offers\n"
    "1 the text calculation (give two of ten properties by their numbers; relative\n"
    "humidity as a fraction 0 to 1), 2 the graphical chart, 3 leaving.\n"
    "\n"
    "Keys of the graphical chart:\n"
    "  arrow keys              move the cursor (V: speed 16, 8 or 1 dots)\n"
    "  PgUp, PgDn              follow the line of constant wet bulb\n"
    "  C                       the properties at the cursor\n"
    "  G                       go to a state: two variables by number, values typed\n"
    "  P, E                    define or erase point 1 to 5 (one key)\n"
    "  D                       the difference of two points (one key each)\n"
    "  W                       write the values shown to CHARTOUT.LIS\n"
    "  End                     back to the menu\n"
    "  Ctrl-C                  leave at once, the terminal restored\n"
    "\n"
    "Files, in the current directory:\n"
    "  CHARTLIS.LIS            the record of the text calculation\n"
    "  CHARTOUT.LIS            the values written by W in the graphical chart\n",
    ""};

}  // namespace

int main(int argc, char** argv) {
  // argv + 1 skips the program name. When the command line has been answered, its status is
  // returned before RunProgram is entered; otherwise the menu starts.
  if (const auto answered = platform::AnswerCommandLine(kUsage, {argv + 1, argv + argc})) return *answered;
  return platform::RunProgram("chart", [](platform::Pc& pc) {
    // Declared outside the menu loop, so values outlast a single choice. TXTCAL clears everything
    // but the pressure on entry, so a state left by the chart does not carry into it.
    chart::engine::PropertyRecord record;  // V/ISTAT, shared by both modes
    chart::screen::DashPattern dashes;     // the dashed lines' gap counter, 0 at start
    chart::console::Teletype console(pc);
    // The order of the two lambdas matters: both have the same type, so swapping them would still
    // compile but exchange choices 1 and 2. They capture locals by reference, which holds because
    // RunMainMenu calls them before it returns.
    chart::dialogue::RunMainMenu(console, {[&] { chart::dialogue::TXTCAL(console, record); },
                                           [&] { chart::graph::GRCHRT(pc, record, dashes); }});
    // Reached once choice 3 has ended the menu loop.
    return 0;
  });
}
