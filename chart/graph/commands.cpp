#include "chart/graph/commands.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "chart/fortran/fortran_io.hpp"
#include "chart/graph/calculation.hpp"
#include "chart/graph/moves.hpp"
#include "chart/graph/record_file.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"

namespace chart::graph {
namespace {

namespace prop = engine::prop;
using screen::Screen;

constexpr std::string_view kCursorTitle = "VALUES @ CURSOR LOCATION ";
constexpr std::string_view kCursorSuffix = " :    ";

// G's value field: typed at column 67 of text line 1, as wide as the cells cleared there.
constexpr std::int16_t kValueColumn = 67;
constexpr std::int16_t kValueLine = 1;
constexpr std::int16_t kValueCells = 11;

// The digit of a keystroke from "1" to `highest`; sub-dialogues look only at the code.
std::optional<int> Digit(screen::KeyCode key, int highest) {
  if (key.KEY < '1' || key.KEY > '0' + highest) return std::nullopt;
  return key.KEY - '0';
}

// A point number asked for with a two-line prompt from text line ROW on, read as one key;
// refused with a beep unless it is 1 to 5 and its IDEF is `defined`.
std::optional<int> AskPoint(ChartSession& session, const std::array<std::string_view, 2>& prompt, std::int16_t ROW,
                            bool defined) {
  WRTEXT(session.screen, prompt, kBoxColumn, ROW, static_cast<std::int16_t>(kRecordLength));
  const std::optional<int> N = Digit(session.screen.GETKEY(), kPointCount);
  if (N && (session.Point(*N).IDEF == 1) == defined) return N;
  session.screen.BEEP();
  return std::nullopt;
}

void WriteDigit(Screen& screen, int N, std::int16_t COL, std::int16_t ROW) {
  WRTEXT(screen, std::string(1, static_cast<char>('0' + N)), COL, ROW);
}

// A marker drawn or removed under the cursor, which stays on top.
void InvertMarker(ChartSession& session, std::int16_t X, std::int16_t Y, int N) {
  XORCUR(session.screen, session.CURS.CX, session.CURS.CY);
  MARKER(session.screen, X, Y, static_cast<std::int16_t>(N));
  XORCUR(session.screen, session.CURS.CX, session.CURS.CY);
}

// One chart variable for G, chosen by its number "1" to "8" under the prompt `first`;
// its number and label stay in the box above the value field.
std::optional<int> ChooseVariable(ChartSession& session, std::string_view first) {
  Screen& screen = session.screen;
  CLRBOX(screen);
  const std::array<std::string_view, 3> prompt = {first, "VARIABLE NO.  ", "(0 TO RESTART)"};
  WRTEXT(screen, prompt, kBoxColumn, kBoxTopLine, kBoxWidth);
  const std::optional<int> j = Digit(screen.GETKEY(), kChartVariableCount);
  if (!j) {
    screen.BEEP();
    return std::nullopt;
  }
  WriteDigit(screen, *j, kBoxColumn, 4);
  WRTEXT(screen, " ENTER :", kBoxColumn, 3);
  WRTEXT(screen, ChartVariableAt(*j).label, kBoxColumn, 2);
  return j;
}

// A typed value of chart variable j: a reply that is no number is read again where it
// stands; one off the variable's range beeps, is cleared and read again.
float ReadValue(ChartSession& session, int j) {
  Screen& screen = session.screen;
  const auto k = static_cast<std::size_t>(j - 1);
  for (;;) {
    screen.SETCUR(kValueColumn, kValueLine);
    const std::string reply = session.pc.keyboard().ReadLine(session.pc.display(), kValueCells);
    const std::optional<float> X = fortran::ListReal(reply);
    if (!X) continue;
    if (*X >= session.GEOM.VMIN[k] && *X <= session.GEOM.VMAX[k]) return *X;
    screen.BEEP();
    screen.SETCUR(kValueColumn, kValueLine);
    screen.WRCELL(' ', 1, kValueCells);
  }
}

}  // namespace

void CalculateCommand(ChartSession& session) {
  PNTCAL(session, 0);
  session.IWOK = 1;
  ShowValues(session);
  session.heading = {std::string(kCursorTitle), std::string(kCursorSuffix)};
}

void GoToCommand(ChartSession& session) {
  session.TWBLIN = 0.0f;
  session.record.ClearAllButPressure();
  for (std::string_view which : {"SELECT FIRST  ", "SELECT SECOND "}) {
    const std::optional<int> j = ChooseVariable(session, which);
    if (!j) return;
    session.record.Set(ChartVariableAt(*j).property, ReadValue(session, *j));
  }
  PNTCAL(session, 1);
  session.IWOK = 1;
  ShowValues(session);
  MoveCursor(session.screen, session.CURS,
             Position{IPIX(session.GEOM.XAxis(), session.record.V(prop::TDB)),
                      IPIX(session.GEOM.YAxis(), session.record.V(prop::W))});
  session.heading = {std::string(kCursorTitle), std::string(kCursorSuffix)};
}

void DefinePointCommand(ChartSession& session) {
  CLRBOX(session.screen);
  const std::optional<int> N = AskPoint(session, {"GIVE POINT NO. ", "TO BE DEFINED  "}, kBoxTopLine, false);
  if (!N) return;
  InvertMarker(session, session.CURS.CX, session.CURS.CY, *N);
  ChartPoint& point = session.Point(*N);
  point.IDEF = 1;
  point.IPX = session.CURS.CX;
  point.IPY = session.CURS.CY;
  PNTCAL(session, 0);
  ShowValues(session);
  point.PTS = session.record.values;
  session.heading = {"VALUES CALCULATED AT PT. ", " " + fortran::IntegerField(*N, 2) + "   "};
  session.IWOK = 1;
}

void ErasePointCommand(ChartSession& session) {
  CLRBOX(session.screen);
  const std::optional<int> N = AskPoint(session, {"GIVE POINT NO. ", "TO BE ERASED : "}, kBoxTopLine, true);
  if (!N) return;
  ChartPoint& point = session.Point(*N);
  InvertMarker(session, point.IPX, point.IPY, *N);
  point.IDEF = 0;
}

void DifferenceCommand(ChartSession& session) {
  Screen& screen = session.screen;
  CLRBOX(screen);
  const std::optional<int> a = AskPoint(session, {"GIVE FIRST PT. ", "  NUMBER : ?   "}, kBoxTopLine, true);
  if (!a) return;
  WriteDigit(screen, *a, 67, 5);
  const std::optional<int> b = AskPoint(session, {"GIVE SEC. PT.  ", "  NUMBER : ?   "}, 4, true);
  if (!b) return;
  WriteDigit(screen, *b, 67, 2);
  for (int i = 1; i <= prop::kCount; ++i)
    session.record.V(i) = static_cast<float>(static_cast<double>(session.Point(*a).PTS[static_cast<std::size_t>(i - 1)]) -
                                             session.Point(*b).PTS[static_cast<std::size_t>(i - 1)]);
  session.IWOK = 1;
  ShowValues(session);
  session.heading = {" DIFFERENCE :  POINTS    ",
                     " " + std::to_string(*a) + "- " + std::to_string(*b) + " "};
}

void WriteCommand(ChartSession& session) {
  if (session.IWOK != 1) return;
  for (const std::string& line : RecordBlock(session.heading, session.shown)) session.CHARTOUT.Line(line);
}

}  // namespace chart::graph
