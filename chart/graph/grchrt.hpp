#pragma once
// The graphical chart of the chart program: choice 2 of its main menu.
#include "chart/engine/record.hpp"
#include "chart/screen/screen.hpp"
#include "platform/pc.hpp"

namespace chart::graph {

// Shows the banner, waits for Enter, draws the psychrometric chart (640x200 dots) and runs
// its key loop: arrow keys and PgUp/PgDn move the cursor, V sets its speed, C, D, E, G, P
// and W are the point commands, whose W blocks go to CHARTOUT.LIS. Returns after End with
// the screen in 80x25 text mode. `record` is the program's property record V/ISTAT;
// `dashes` the dashed lines' gap counter, kept for the whole run of the program.
void GRCHRT(platform::Pc& pc, engine::PropertyRecord& record, screen::DashPattern& dashes);

}  // namespace chart::graph
