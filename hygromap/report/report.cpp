#include "hygromap/report/report.hpp"

#include <cstdio>

#include "hygromap/engine/masks.hpp"
#include "platform/pc.hpp"
#include "platform/shell.hpp"
#include "platform/textfile.hpp"

namespace hygromap::report {
namespace {

constexpr const char* kEntryFile = "HYGtmp.1";

void appendPropertyLines(std::vector<std::string>& lines, const engine::EngineState& state) {
  for (int i = 1; i <= engine::kPropertyCount; ++i)
    lines.push_back(engine::PropertyLine(state.v, engine::PropertyAt(i), state.unit));
}

std::string headerLine(const platform::DateTime& when) {
  return "----- Date/Time = " + platform::dateText(when) + "/" + platform::timeText(when) +
         " ----------------------------------";
}

std::string givenLine(int index) { return "     Given  " + std::string(engine::Label(index)); }

bool writeEntry(const std::vector<std::string>& lines) {
  platform::TextFile file(kEntryFile);
  for (const auto& line : lines) file.line(line);
  return file.close();
}

}  // namespace

std::vector<std::string> ReportEntry(engine::EngineState& state, const platform::DateTime& when) {
  std::vector<std::string> lines = {headerLine(when), ""};
  appendPropertyLines(lines, state);
  lines.insert(lines.end(), 2, "");
  engine::ToggleUnits(state);
  appendPropertyLines(lines, state);
  lines.insert(lines.end(), 2, "");
  engine::ToggleUnits(state);
  return lines;
}

std::vector<std::string> Printout(engine::EngineState& state, int firstGiven, int secondGiven) {
  std::vector<std::string> lines = {"", "", givenLine(firstGiven), givenLine(secondGiven), "", ""};
  appendPropertyLines(lines, state);
  lines.insert(lines.end(), 2, "");
  engine::ToggleUnits(state);
  appendPropertyLines(lines, state);
  engine::ToggleUnits(state);
  lines.push_back("");
  return lines;
}

SaveOutcome SaveReport(platform::Pc& pc, engine::EngineState& state) {
  const platform::DirectoryLock turn;
  if (!writeEntry(ReportEntry(state, platform::now()))) {
    std::remove(kEntryFile);
    return SaveOutcome::EntryNotWritten;
  }
  const int copied = pc.shell("copy hygromap.rpt+HYGtmp.1 hygromap.rpt");
  pc.shell("del HYGtmp.1");
  return copied == 0 ? SaveOutcome::Saved : SaveOutcome::ReportNotUpdated;
}

bool PrintReport(platform::Pc& pc, engine::EngineState& state, int firstGiven, int secondGiven) {
  return pc.print(Printout(state, firstGiven, secondGiven));
}

}  // namespace hygromap::report
