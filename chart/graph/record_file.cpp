/*
 * Builds the text lines of one record block from a heading and a property record, leaving the
 * writing to the caller.
 */
#include "chart/graph/record_file.hpp"

#include "chart/fortran/fortran_io.hpp"

namespace chart::graph {

std::vector<std::string> RecordBlock(const Heading& heading, const engine::PropertyRecord& values) {
  std::vector<std::string> lines{" " + heading.TITLE + heading.SUFFIX};
  for (int j = 1; j <= kChartVariableCount; ++j) {
    const ChartVariable& variable = ChartVariableAt(j);
    // An unknown property drops its line, so the numbers in the labels can skip.
    if (!values.Known(variable.property)) continue;
    lines.push_back(std::string(7, ' ') + std::string(variable.label) + "  =" +
                    fortran::FixedField(values.V(variable.property), 16, 4));
  }
  lines.emplace_back(13, ' ');
  return lines;
}

}  // namespace chart::graph
