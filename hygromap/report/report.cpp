#include "hygromap/report/report.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "hygromap/basic/screen_text.hpp"
#include "platform/dos_files.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"

namespace hygromap::report {
namespace {

constexpr const char* kEntryFile = "HYGtmp.1";
constexpr const char* kReportFile = "hygromap.rpt";

void AppendPropertyLines(std::vector<std::string>& lines, const engine::EngineState& state) {
  for (int i = 1; i <= engine::kPropertyCount; ++i)
    lines.push_back(basic::PropertyLine(state.v, engine::PropertyAt(i), state.unit));
}

std::string HeaderLine(const platform::DateTime& when) {
  return "----- Date/Time = " + platform::DateText(when) + "/" + platform::TimeText(when) +
         " ----------------------------------";
}

std::string GivenLine(int index) { return "     Given  " + std::string(engine::Label(index)); }

// The entry file is made anew, so that nothing another user planted under its
// name (a link to a file of ours) is written through.
bool WriteEntry(const std::vector<std::string>& lines) {
  platform::TextFile file(kEntryFile, platform::TextFile::Creation::Exclusive);
  if (!file.good()) return false;
  for (const auto& line : lines) file.Line(line);
  if (file.Close()) return true;
  std::remove(kEntryFile);
  return false;
}

// An entry file of ours that a save ended part way left behind.
bool LeftOverEntry() {
  struct stat entry {};
  return lstat(kEntryFile, &entry) == 0 && S_ISREG(entry.st_mode) && entry.st_uid == geteuid();
}

}  // namespace

std::vector<std::string> ReportEntry(const engine::EngineState& state, const platform::DateTime& when) {
  std::vector<std::string> lines = {HeaderLine(when), ""};
  AppendPropertyLines(lines, state);
  lines.insert(lines.end(), 2, "");
  AppendPropertyLines(lines, engine::InOtherUnits(state));
  lines.insert(lines.end(), 2, "");
  return lines;
}

std::vector<std::string> Printout(const engine::EngineState& state, int firstGiven, int secondGiven) {
  std::vector<std::string> lines = {"", "", GivenLine(firstGiven), GivenLine(secondGiven), "", ""};
  AppendPropertyLines(lines, state);
  lines.insert(lines.end(), 2, "");
  AppendPropertyLines(lines, engine::InOtherUnits(state));
  lines.push_back("");
  return lines;
}

SaveOutcome SaveReport(platform::Pc& pc, const engine::EngineState& state) {
  if (engine::OverflowInOtherUnits(state)) return SaveOutcome::ValueTooLarge;
  const platform::DirectoryLock turn;
  if (!WriteEntry(ReportEntry(state, platform::Now()))) return SaveOutcome::EntryNotWritten;
  const int copied = pc.Shell("copy hygromap.rpt+HYGtmp.1 hygromap.rpt");
  pc.Shell("del HYGtmp.1");
  return copied == 0 ? SaveOutcome::Saved : SaveOutcome::ReportNotUpdated;
}

void TidyAfterInterruptedSave() {
  const platform::DirectoryLock turn;
  if (LeftOverEntry()) std::remove(kEntryFile);
  platform::TrimBehindEndMark(kReportFile);
}

PrintOutcome PrintReport(platform::Pc& pc, const engine::EngineState& state, int firstGiven, int secondGiven) {
  if (engine::OverflowInOtherUnits(state)) return PrintOutcome::ValueTooLarge;
  return pc.Print(Printout(state, firstGiven, secondGiven)) ? PrintOutcome::Printed : PrintOutcome::NotPrinted;
}

}  // namespace hygromap::report
