/*
 * Runs one visit to the graphical chart, from the banner in text mode to the closing note. The
 * record file is opened before the pause, then a session ties the screen, the property record and
 * that file together for the key loop. When the loop returns, the display goes back to text mode
 * before the note is written, and the result of closing the file decides which note appears.
 */
#include "chart/graph/grchrt.hpp"

#include <array>
#include <string>
#include <string_view>

#include "chart/console/teletype.hpp"
#include "chart/graph/key_loop.hpp"
#include "chart/graph/record_file.hpp"
#include "platform/textfile.hpp"

namespace chart::graph {
namespace {

// These 20 rows and the two prompt lines after them take 22 of the 25 text rows, so the top of the
// banner is still on the screen during the pause.
const std::array<std::string_view, 20> kBanner = {
    "*****************************************************",
    "* PSYCHROMETRIC CHART  -  HYGROMAP MAINTAINERS 2026 *",
    "*                                                   *",
    "* THIS PROGRAM IS A PSYCHROMETRIC CHART IN COMPUTER.*",
    "*                                                   *",
    "* YOU SHOULD USE IT AS YOU WOULD A PSYCH. CHART.    *",
    "* TO LOCATE A POINT ON THE CHART, YOU NEED AT LEAST *",
    "* 2 THERMODYNAMICALLY INDEPENDENT PROPERTIES OF THE *",
    "* MOIST AIR IN QUESTION.  THE PROGRAM WILL SHOW YOU *",
    "* THE LIST OF ACCEPTABLE INPUT VARIABLES.           *",
    "* --------------------------------------------------*",
    "* USE THE ARROW KEYS TO MOVE THE CURSOR.            *",
    "*                                                   *",
    "* PgUp MOVES THE CURSOR ON THE ADIABATIC LINE, UP.  *",
    "*                                                   *",
    "* PgDn MOVES THE CURSOR ON THE ADIABATIC LINE, DOWN.*",
    "*                                                   *",
    "* PRESS THE <End> KEY TO STOP THE PROGRAM.          *",
    "*                                                   *",
    "*****************************************************",
};

// The leading blank does not reach the screen: ShowRecord takes the first character of a record
// off, so the texts passed to it begin with one.
constexpr std::string_view kRule = " -------------------------------------------------";

// Other keys are read and dropped. If the keyboard runs out of input, the exception from Read
// leaves GRCHRT before the chart is drawn.
void WaitForEnter(platform::Keyboard& keyboard) {
  while (keyboard.Read() != platform::CharKey(platform::kEnter)) {
  }
}

// The closing note in text mode; `kept` false when the record file could not be written in full.
void ShowEndNote(console::Teletype& console, bool kept) {
  console.ShowRecord(kRule);
  if (kept) {
    console.ShowRecord(" FOR A HARD-COPY OF THE RESULTS OF THIS SESSION");
    console.ShowRecord(" PRINT " + std::string(kRecordFileName));
  } else {
    console.ShowRecord(" THE RESULTS OF THIS SESSION");
    console.ShowRecord(" COULD NOT BE WRITTEN TO FILE :" + std::string(kRecordFileName));
  }
  console.ShowRecord(kRule);
}

}  // namespace

void GRCHRT(platform::Pc& pc, engine::PropertyRecord& record, screen::DashPattern& dashes) {
  console::Teletype console(pc);
  for (std::string_view line : kBanner) console.Show(line);
  // Opening the file here replaces the one of an earlier session even if W is never used. A
  // failure is only reported, and the chart still runs.
  platform::TextFile CHARTOUT{std::string(kRecordFileName)};
  if (!CHARTOUT.good()) console.ShowRecord(" CANNOT CREATE FILE :" + std::string(kRecordFileName));
  console.Show("Pause.");
  console.Show("Please press <return> to continue.");
  WaitForEnter(pc.keyboard());

  // Every visit starts with no points and no adiabatic line; the dash rhythm goes on
  // from the last dashed line the program drew.
  screen::Screen screen(pc.display(), pc.keyboard(), dashes);
  // The session holds references to the screen, the record and the file, so these must be declared
  // before it and outlive it.
  ChartSession session(pc, screen, record, CHARTOUT);
  SetVariableRanges(session.GEOM);
  // The page moves clear every property except pressure before they calculate, so the value set
  // here has to be in place before the key loop starts.
  record.Set(engine::prop::P, engine::kAtmosphericPressure);
  DRWCHT(screen, session.GEOM, session.CURS);
  RunKeyLoop(session);

  screen.SETMOD(screen::kTextMode);
  // The file is closed before the note is chosen, so a failure that shows up as late as the close
  // still gives the "could not be written" text.
  ShowEndNote(console, CHARTOUT.Close());
}

}  // namespace chart::graph
