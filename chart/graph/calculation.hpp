#pragma once
// The state at a point of the chart, worked out by the calculation driver, and its values
// in the legend.
#include <cstdint>

#include "chart/engine/record.hpp"
#include "chart/graph/session.hpp"

namespace chart::graph {

// Completes the property record: IFLAG 1 from the values and flags the caller has set,
// any other IFLAG from the dry bulb and humidity ratio at the cursor. Then each chart
// variable off its range on the chart (calculated or not) is blanked to 0.0 with flag 0,
// with a beep. Returns the record as the driver completed it, before that blanking.
engine::PropertyRecord PNTCAL(ChartSession& session, std::int16_t IFLAG);

// Writes the eight chart variables into the legend, each on the line below its label:
// the known ones in the 11-character general form, the others blank.
void SHOWPR(screen::Screen& screen, const engine::PropertyRecord& record);

// SHOWPR of the current record, remembered as the values shown (what W writes).
void ShowValues(ChartSession& session);

}  // namespace chart::graph
