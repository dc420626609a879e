#pragma once
// The point commands of the chart, each run from the key loop with the cursor at (CX, CY)
// and talking to the user in the command box. A refused keystroke (a number out of range,
// a point in the wrong state, any other key) ends a command with a beep.
#include "chart/graph/session.hpp"

namespace chart::graph {

// C: the state at the cursor, shown in the legend.
void CalculateCommand(ChartSession& session);

// G: two chart variables chosen by number ("0" abandons) and their typed values; the state
// they give is shown and the cursor goes to its dry bulb and humidity ratio.
void GoToCommand(ChartSession& session);

// P: the state at the cursor stored as point 1 to 5, which must not be defined yet, and
// its marker drawn under the cursor.
void DefinePointCommand(ChartSession& session);

// E: point 1 to 5, which must be defined, forgotten and its marker removed.
void ErasePointCommand(ChartSession& session);

// D: the differences first point minus second point of all eleven properties, shown for
// the variables known in the latest calculation.
void DifferenceCommand(ChartSession& session);

// W: appends the values shown last, under their heading, to CHARTOUT.LIS; nothing before
// any values have been shown.
void WriteCommand(ChartSession& session);

}  // namespace chart::graph
