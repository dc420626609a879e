#pragma once
// The key loop of the chart: the command menu, then one key at a time until End.
#include "chart/graph/session.hpp"

namespace chart::graph {

// Arrow keys and PgUp/PgDn move the cursor, V chooses its speed, C, D, E, G, P and W
// (either case) run the point commands; any other key beeps. The command menu is drawn
// first and again after V, D, E, G and P. Returns on End.
void RunKeyLoop(ChartSession& session);

}  // namespace chart::graph
