#pragma once
// The state on record: dated entries of the report file HYGROMAP.RPT, and the printout.
// Both give the ten properties twice, in the display units and then in the others.
#include <string>
#include <vector>

#include "hygromap/engine/property_state.hpp"
#include "platform/clock.hpp"

namespace platform {
class Pc;
}

namespace hygromap::report {

// The lines of one report entry: the dated header, the ten property lines in the
// display units and in the other units (engine::InOtherUnits), each block followed
// by two empty lines.
std::vector<std::string> ReportEntry(const engine::EngineState& state, const platform::DateTime& when);

// The printed lines: the two given properties (0: none yet), then both blocks.
std::vector<std::string> Printout(const engine::EngineState& state, int firstGiven, int secondGiven);

enum class [[nodiscard]] SaveOutcome {
  Saved,
  ValueTooLarge,     // a value would be beyond the float range in the other units (engine::OverflowInOtherUnits)
  EntryNotWritten,   // the temporary entry could not be written
  ReportNotUpdated,  // the report could not be written; it is as it was
};

// Sv: the entry written to "HYGtmp.1", appended to the report by the shell's
// "copy hygromap.rpt+HYGtmp.1 hygromap.rpt", then "del HYGtmp.1". Programs in one
// directory take turns, so every entry arrives whole; the copy appends in place,
// so a save costs the entry's size, not the report's, and a report that cannot
// be written (read-only, another user's, not a regular file) stays as it was.
SaveOutcome SaveReport(platform::Pc& pc, const engine::EngineState& state);

// A save ended part way (the program killed) leaves at most the entry file and,
// behind the report's end mark, part of the entry, which no reader sees; both
// are taken away. The calculator does this when it starts.
void TidyAfterInterruptedSave();

enum class [[nodiscard]] PrintOutcome {
  Printed,
  ValueTooLarge,  // as for Sv: nothing is sent
  NotPrinted,     // there is no printer or it did not take the lines
};

// Prt: the printout sent to the printer.
PrintOutcome PrintReport(platform::Pc& pc, const engine::EngineState& state, int firstGiven, int secondGiven);

}  // namespace hygromap::report
