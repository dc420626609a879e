#pragma once
// The blocks of CHARTOUT.LIS, the record file of the chart's W command.
#include <string>
#include <string_view>
#include <vector>

#include "chart/engine/record.hpp"
#include "chart/graph/session.hpp"

namespace chart::graph {

inline constexpr std::string_view kRecordFileName = "CHARTOUT.LIS";

// One block: the heading (a blank, TITLE, SUFFIX), a line for each chart variable whose
// property is known (7 blanks, its label, 2 blanks, "=", the value in 16 columns with 4
// decimals), and a line of 13 blanks.
std::vector<std::string> RecordBlock(const Heading& heading, const engine::PropertyRecord& values);

}  // namespace chart::graph
