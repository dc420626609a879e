/*
 * Works out the state at a chart point and puts it in the legend. PNTCAL completes the session's
 * shared record through PSICAL, then blanks what lies off the chart; ShowValues draws that record
 * and copies it to session.shown, so it must follow PNTCAL to show the new state.
 */
#include "chart/graph/calculation.hpp"

#include <string>

#include "chart/fortran/fortran_io.hpp"
#include "chart/engine/driver.hpp"

namespace chart::graph {
namespace {

namespace prop = engine::prop;

// PSICAL's switches: the chart writes no failure messages and no iteration report.
constexpr std::int16_t kNoFailureMessages = 0;
constexpr std::int16_t kNoIterationReport = 0;

// The legend's value field: 12 cells cleared from column 66, the value in 11 of them.
constexpr std::int16_t kValueColumn = 66;
constexpr std::int16_t kValueCells = 12;
// The narrowest general field: -0.1235E+05 fills all 11 columns.
constexpr int kValueWidth = 11;

void BlankOffChart(ChartSession& session) {
  engine::PropertyRecord& record = session.record;
  for (int j = 1; j <= kChartVariableCount; ++j) {
    const int i = ChartVariableAt(j).property;
    const auto k = static_cast<std::size_t>(j - 1);
    // A value exactly on a limit stays; j counts from 1, the limit arrays from 0.
    if (record.V(i) < session.GEOM.VMIN[k] || record.V(i) > session.GEOM.VMAX[k]) {
      record.Clear(i);
      session.screen.BEEP();
    }
  }
}

}  // namespace

engine::PropertyRecord PNTCAL(ChartSession& session, std::int16_t IFLAG) {
  engine::PropertyRecord& record = session.record;
  if (IFLAG != 1) {
    record.ClearAllButPressure();
    record.Set(prop::TDB, PIXVAL(session.GEOM.XAxis(), session.CURS.CX));
    record.Set(prop::W, PIXVAL(session.GEOM.YAxis(), session.CURS.CY));
  }
  record.Set(prop::P, engine::kAtmosphericPressure);
  engine::PSICAL(record, kNoFailureMessages, kNoIterationReport);
  // Copied first, because blanking changes session.record itself.
  const engine::PropertyRecord found = record;
  BlankOffChart(session);
  return found;
}

void SHOWPR(screen::Screen& screen, const engine::PropertyRecord& record) {
  for (int j = 1; j <= kChartVariableCount; ++j) {
    const auto line = static_cast<std::int16_t>(25 - 2 * j);
    screen.SETCUR(kValueColumn, line);
    // Cleared before the Known test, so an unknown variable leaves no old value standing.
    screen.WRCELL(' ', 1, kValueCells);
    const int i = ChartVariableAt(j).property;
    if (!record.Known(i)) continue;
    for (const char ch : fortran::GeneralField(record.V(i), kValueWidth))
      screen.WRCHR(static_cast<unsigned char>(ch));
  }
}

void ShowValues(ChartSession& session) {
  SHOWPR(session.screen, session.record);
  session.shown = session.record;
}

}  // namespace chart::graph
