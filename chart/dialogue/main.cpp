// The chart program: a psychrometric calculator in English units at 14.696 psia, with a
// text calculation dialogue and a graphical chart.
#include "chart/dialogue/menu.hpp"
#include "chart/dialogue/txtcal.hpp"
#include "chart/engine/record.hpp"
#include "chart/graph/grchrt.hpp"
#include "platform/pc.hpp"

int main() {
  return platform::RunProgram("chart", [](platform::Pc& pc) {
    chart::engine::PropertyRecord record;  // V/ISTAT, shared by both modes
    chart::screen::DashPattern dashes;     // the dashed lines' gap counter, 0 at start
    chart::console::Teletype console(pc);
    chart::dialogue::RunMainMenu(console, {[&] { chart::dialogue::TXTCAL(console, record); },
                                           [&] { chart::graph::GRCHRT(pc, record, dashes); }});
    return 0;
  });
}
