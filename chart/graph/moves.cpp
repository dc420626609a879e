#include "chart/graph/moves.hpp"

#include <array>
#include <string_view>

#include "chart/graph/calculation.hpp"
#include "platform/keyboard.hpp"

namespace chart::graph {
namespace {

namespace prop = engine::prop;
using screen::Screen;

// Relative humidity of a point on the saturation curve as the driver takes it (1.0 itself
// is refused).
constexpr float kSaturated = 0.999f;

const std::array<std::string_view, 6> kSpeedMenu = {"SELECT CURSOR  ", " SPEED :       ", "               ",
                                                    "1)FAST: 16 PIX.", "2)MED :  8 PIX.", "3)SLOW:  1 PIX."};

Position UpMove(Screen& screen, const Geometry& GEOM, const Cursor& CURS) {
  Position to{CURS.CX, static_cast<std::int16_t>(CURS.CY + CURS.ISTEP)};
  if (to.y > kTopRow) {
    screen.BEEP();
    to.y = kTopRow;
    return to;
  }
  const float T = PIXVAL(GEOM.XAxis(), CURS.CX);
  const float W = PIXVAL(GEOM.YAxis(), to.y);
  const float WS = SaturationHumidity(T);
  if (W > WS) {
    screen.BEEP();
    to.y = IPIX(GEOM.YAxis(), WS);
  }
  return to;
}

Position DownMove(Screen& screen, const Geometry& GEOM, const Cursor& CURS) {
  Position to{CURS.CX, static_cast<std::int16_t>(CURS.CY - CURS.ISTEP)};
  if (to.y < GEOM.IYMIN) {
    screen.BEEP();
    to.y = GEOM.IYMIN;
  }
  return to;
}

Position RightMove(Screen& screen, const Cursor& CURS) {
  Position to{static_cast<std::int16_t>(CURS.CX + CURS.ISTEP), CURS.CY};
  if (to.x >= kRightColumn) {
    screen.BEEP();
    to.x = kRightColumn;
  }
  return to;
}

Position LeftMove(Screen& screen, const Geometry& GEOM, const Cursor& CURS) {
  Position to{static_cast<std::int16_t>(CURS.CX - CURS.ISTEP), CURS.CY};
  const float T = PIXVAL(GEOM.XAxis(), to.x);
  const float W = PIXVAL(GEOM.YAxis(), CURS.CY);
  const float TS = SaturationTemperature(W);
  if (TS > T) {
    screen.BEEP();
    to.x = IPIX(GEOM.XAxis(), TS);
  }
  if (to.x < GEOM.IXMIN) {
    screen.BEEP();
    to.x = GEOM.IXMIN;
  }
  return to;
}

// The wet bulb of the adiabatic line through the cursor, found when still 0.0.
void FindAdiabaticLine(ChartSession& session) {
  if (session.TWBLIN != 0.0f) return;
  PNTCAL(session, 0);
  session.TWBLIN = session.record.V(prop::TWB);
}

// The dot row of the humidity ratio the driver found for a step. Above the top edge of the
// chart the range check has blanked it, but the step has still passed the top: its row is
// then taken beyond the edge, without the axis's limit.
int StepRow(const ChartSession& session, const engine::PropertyRecord& found) {
  const Axis y = session.GEOM.YAxis();
  const float W = found.V(prop::W);
  if (found.Known(prop::W) && W > y.VMAX) return static_cast<int>(y.IPMIN + (static_cast<double>(W) - y.VMIN) * y.SCALE + 0.5);
  return IPIX(y, session.record.V(prop::W));
}

}  // namespace

Position ArrowMove(Screen& screen, const Geometry& GEOM, const Cursor& CURS, std::int16_t scan) {
  switch (scan) {
    case platform::scan::kUp: return UpMove(screen, GEOM, CURS);
    case platform::scan::kDown: return DownMove(screen, GEOM, CURS);
    case platform::scan::kRight: return RightMove(screen, CURS);
    default: return LeftMove(screen, GEOM, CURS);
  }
}

std::optional<Position> PageDown(ChartSession& session) {
  const Cursor& CURS = session.CURS;
  if (CURS.CY <= session.GEOM.IYMIN) {
    session.screen.BEEP();
    return std::nullopt;
  }
  FindAdiabaticLine(session);
  Position to{static_cast<std::int16_t>(CURS.CX + CURS.ISTEP), CURS.CY};
  if (to.x >= kRightColumn) {
    to.x = kRightColumn;
    session.screen.BEEP();
  }
  session.record.ClearAllButPressure();
  session.record.Set(prop::TDB, PIXVAL(session.GEOM.XAxis(), to.x));
  session.record.Set(prop::TWB, session.TWBLIN);
  PNTCAL(session, 1);
  to.y = IPIX(session.GEOM.YAxis(), session.record.V(prop::W));
  return to;
}

Position PageUp(ChartSession& session) {
  const Cursor& CURS = session.CURS;
  FindAdiabaticLine(session);
  Position to{static_cast<std::int16_t>(CURS.CX - CURS.ISTEP), CURS.CY};
  const float T = PIXVAL(session.GEOM.XAxis(), to.x);
  session.record.ClearAllButPressure();
  session.record.Set(prop::TWB, session.TWBLIN);
  if (session.TWBLIN >= T) {  // the step would pass the saturation curve: stop on it
    to.x = IPIX(session.GEOM.XAxis(), session.TWBLIN);
    session.screen.BEEP();
    session.record.Set(prop::RH, kSaturated);
  } else {
    session.record.Set(prop::TDB, T);
  }
  const engine::PropertyRecord found = PNTCAL(session, 1);
  const int row = StepRow(session, found);
  if (row < kTopRow) {
    to.y = static_cast<std::int16_t>(row);
    return to;
  }
  // Stop where the line from the cursor to the step meets the top row; on that row already
  // (or above it, placed there by G) the cursor keeps its column.
  session.screen.BEEP();
  if (CURS.CY < kTopRow)
    to.x = static_cast<std::int16_t>(CURS.CX + static_cast<double>(kTopRow - CURS.CY) / (row - CURS.CY) * (to.x - CURS.CX));
  else
    to.x = CURS.CX;
  to.y = kTopRow;
  return to;
}

void MoveCursor(Screen& screen, Cursor& CURS, Position to) {
  XORCUR(screen, CURS.CX, CURS.CY);
  XORCUR(screen, to.x, to.y);
  CURS.CX = to.x;
  CURS.CY = to.y;
}

void SelectSpeed(Screen& screen, Cursor& CURS) {
  CLRBOX(screen);
  WRTEXT(screen, kSpeedMenu, kBoxColumn, kBoxTopLine, static_cast<std::int16_t>(kRecordLength));
  switch (screen.GETKEY().KEY) {
    case '1': CURS.ISTEP = 16; break;
    case '2': CURS.ISTEP = 8; break;
    case '3': CURS.ISTEP = 1; break;
    default: screen.BEEP(); break;
  }
}

}  // namespace chart::graph
