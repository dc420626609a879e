#include "chart/graph/drawing.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "chart/fortran/fortran_io.hpp"

namespace chart::graph {
namespace {

using screen::Screen;

constexpr std::int16_t kForeground = 1;
constexpr std::int16_t kCellAttribute = 1;  // the foreground colour in mode 6
constexpr std::int16_t kBlank = ' ';
constexpr std::int16_t kSolid = 1;
constexpr std::int16_t kDashed = 2;  // dashes of 2 dots

// Curves of constant relative humidity: temperatures in degrees F, humidity ratios in
// pound per pound, each ending where it leaves the top (or right) of the chart.
constexpr std::array<float, 10> kRh80T = {60, 70, 80, 90, 100, 110, 120, 130, 140, 148.4f};
// Paired by index with the temperatures above, so a point is added or removed in both arrays.
// Values must stay within the axes, 0 to 250 and 0 to 0.15, as IPIX turns others into dot 0 and
// the curve would run off to the edge of the screen.
constexpr std::array<float, 10> kRh80W = {0.0088f, 0.0125f, 0.0176f, 0.0245f, 0.0338f,
                                          0.0462f, 0.0629f, 0.0851f, 0.1152f, 0.149f};
constexpr std::array<float, 11> kRh60T = {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 159.6f};
constexpr std::array<float, 11> kRh60W = {0.0066f, 0.0093f, 0.0131f, 0.0182f, 0.025f, 0.034f,
                                          0.046f,  0.0617f, 0.0826f, 0.1103f, 0.149f};
constexpr std::array<float, 13> kRh40T = {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 176.97f};
constexpr std::array<float, 13> kRh40W = {0.0044f, 0.0062f, 0.0087f, 0.012f,  0.0165f, 0.0223f, 0.0299f,
                                          0.0398f, 0.0527f, 0.0695f, 0.0912f, 0.1197f, 0.149f};
constexpr std::array<float, 16> kRh20T = {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210};
constexpr std::array<float, 16> kRh20W = {0.0022f, 0.0031f, 0.0043f, 0.006f,  0.0081f, 0.0109f,
                                          0.0146f, 0.0193f, 0.0253f, 0.0329f, 0.0425f, 0.0546f,
                                          0.0698f, 0.0891f, 0.1134f, 0.149f};
// Begins at 100 F, not 60: its first dot is (206, 21), directly above the tick of 100 degrees F.
constexpr std::array<float, 16> kRh10T = {100, 110, 120, 130, 140, 150, 160, 170,
                                          180, 190, 200, 210, 220, 230, 240, 247};
constexpr std::array<float, 16> kRh10W = {0.004f,  0.0054f, 0.0072f, 0.0095f, 0.0124f, 0.016f,
                                          0.0205f, 0.0261f, 0.0331f, 0.0416f, 0.052f,  0.0647f,
                                          0.0803f, 0.0995f, 0.1231f, 0.1428f};

// The spans own nothing. They point at the constant arrays above, which last as long as the
// program; a temporary array here would leave them dangling.
struct LabelledCurve {
  std::span<const float> T, W;
  std::string_view label;  // its relative humidity, written beside it
  std::int16_t labelColumn, labelLine;
};
const std::array<LabelledCurve, 5> kHumidityCurves = {{
    {kRh80T, kRh80W, "0.8", 36, 22},
    {kRh60T, kRh60W, "0.6", 39, 20},
    {kRh40T, kRh40W, "0.4", 41, 18},
    {kRh20T, kRh20W, "0.2", 49, 16},
    {kRh10T, kRh10W, "0.1", 55, 14},
}};

// A dot offset (dx, dy), dy counted upwards.
struct Offset {
  int dx, dy;
};

// The cursor cross: the vertical bar, then the horizontal one.
constexpr std::array<Offset, 9> kCross = {{{0, 0}, {0, 2}, {0, 1}, {0, -1}, {0, -2}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}}};

// The point markers, rows dy = +3 down to -3, columns dx = -3 to 3.
using Glyph = std::array<std::string_view, 7>;
// The glyph of marker N is at index N - 1. MARKER reads seven characters from each string without
// checking its length, so blanks at the end of a row must be kept.
constexpr std::array<Glyph, 5> kMarkers = {{
    {" ##### ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", " ##### "},  // I
    {" ##### ", "  # #  ", "  # #  ", "  # #  ", "  # #  ", "  # #  ", " ##### "},  // II
    {"#######", " # # # ", " # # # ", " # # # ", " # # # ", " # # # ", "#######"},  // III
    {"#######", " # #  #", " # #  #", " # #  #", " #  ## ", " #  ## ", "#######"},  // IV
    {"#######", " #   # ", " #   # ", "  # #  ", "  # #  ", "   #   ", "#######"},  // V
}};

// Relies on a dot reading as 0 or 1, the two colours of mode 6. Dots past the edge of the screen
// have no effect, so a mark near the edge is simply cut off.
void InvertDot(Screen& screen, int x, int y) {
  const auto X = static_cast<std::int16_t>(x);
  const auto Y = static_cast<std::int16_t>(y);
  screen.WRDOT(X, Y, static_cast<std::int16_t>(1 - screen.RDDOT(X, Y)));
}

// Ticks and labels of both axes, k = 1 to 5: every 50 degrees F (103 dots) and every
// 0.03 of humidity ratio (36.5 dots).
void DrawTicks(Screen& screen) {
  for (int k = 1; k <= 5; ++k) {
    const auto x = static_cast<std::int16_t>(103 * k);
    screen.DRWLIN(x, 16, x, 21, kForeground);
    WRTEXT(screen, fortran::FixedField(static_cast<float>(50.0 * k), 6, 2), static_cast<std::int16_t>(12 * k), 1);
    const auto y = static_cast<std::int16_t>(16 + 36.5 * k);
    screen.DRWLIN(0, y, 5, y, kForeground);
    const int line = 5 * k + 1 - (k == 3 || k == 4 ? 1 : 0);
    WRTEXT(screen, fortran::FixedField(0.03f * float(k), 6, 2), 2, static_cast<std::int16_t>(std::min(line, 24)));
  }
}

// The four sides run round in one direction, each starting where the one before ended. As DRWLIN
// omits its end dot, this order is what lights all four corners.
void DrawFrame(Screen& screen, const Geometry& GEOM) {
  screen.DRWLIN(GEOM.IXMIN, GEOM.IYMIN, GEOM.IXMAX, GEOM.IYMIN, kForeground);
  screen.DRWLIN(GEOM.IXMAX, GEOM.IYMIN, GEOM.IXMAX, GEOM.IYMAX, kForeground);
  screen.DRWLIN(GEOM.IXMAX, GEOM.IYMAX, GEOM.IXMIN, GEOM.IYMAX, kForeground);
  screen.DRWLIN(GEOM.IXMIN, GEOM.IYMAX, GEOM.IXMIN, GEOM.IYMIN, kForeground);
}

// The labels of the chart variables, label j on text line 26 - 2j; its value goes below.
void DrawLegend(Screen& screen) {
  for (int j = 1; j <= kChartVariableCount; ++j)
    WRTEXT(screen, ChartVariableAt(j).label, kBoxColumn, static_cast<std::int16_t>(26 - 2 * j));
  WRTEXT(screen, "-*-*-*-*-*-*-", kBoxColumn, 8);
}

}  // namespace

void CURVE(Screen& screen, const Geometry& GEOM, std::int16_t ITYPE, std::span<const float> TA,
           std::span<const float> WA) {
  std::int16_t x = IPIX(GEOM.XAxis(), TA[0]);
  std::int16_t y = IPIX(GEOM.YAxis(), WA[0]);
  for (std::size_t i = 1; i < TA.size(); ++i) {
    const std::int16_t nextX = IPIX(GEOM.XAxis(), TA[i]);
    const std::int16_t nextY = IPIX(GEOM.YAxis(), WA[i]);
    if (ITYPE < 2)
      screen.DRWLIN(x, y, nextX, nextY, kForeground);
    else
      screen.DSHLIN(ITYPE, x, y, nextX, nextY, kForeground);
    x = nextX;
    y = nextY;
  }
}

// Sets the axes but not the VMIN and VMAX arrays of GEOM, which need SetVariableRanges, and leaves
// CURS.ISTEP as it was.
void DRWCHT(Screen& screen, Geometry& GEOM, Cursor& CURS) {
  screen.SETMOD(screen::kGraphicsMode);
  SetChartAxes(GEOM);
  DrawTicks(screen);
  WRTEXT(screen, "TEMPERATURE F", 40, 0);
  constexpr std::array<std::string_view, 8> kHumidityTitle = {"A", "B", "S", ".", "H", "U", "M", "."};
  WRTEXT(screen, kHumidityTitle, 10, 19, 1);  // downwards, lines 19 to 12
  CURVE(screen, GEOM, kSolid, kSaturationT, kSaturationW);
  for (const LabelledCurve& curve : kHumidityCurves) CURVE(screen, GEOM, kDashed, curve.T, curve.W);
  DrawFrame(screen, GEOM);
  // Written after all the curves, as a character replaces the dots of its cell. The label 0.6
  // covers columns 312 to 335 and rows 160 to 167, where its own curve passes.
  for (const LabelledCurve& curve : kHumidityCurves) WRTEXT(screen, curve.label, curve.labelColumn, curve.labelLine);
  DrawLegend(screen);
  CURS.CX = kStartX;
  CURS.CY = kStartY;
  // Must come last: dots drawn over the cross afterwards would be inverted, not restored, when the
  // cross is taken away.
  XORCUR(screen, CURS.CX, CURS.CY);
}

// The centre belongs to both bars but is listed once in kCross; inverted twice it would stay
// unchanged. Mark number 0 keeps the cross apart from the markers, which pass 1 to 5.
void XORCUR(Screen& screen, std::int16_t X, std::int16_t Y) {
  for (const Offset& d : kCross) InvertDot(screen, X + d.dx, Y + d.dy);
  screen.ToggleMark(X, Y, 0);
}

// N is not checked and must be 1 to 5. Row 0 of the glyph is the top one and dot rows count
// upwards, hence Y + 3 - row: the first character belongs to dot (X - 3, Y + 3).
void MARKER(Screen& screen, std::int16_t X, std::int16_t Y, std::int16_t N) {
  const Glyph& glyph = kMarkers[static_cast<std::size_t>(N - 1)];
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col)
      if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') InvertDot(screen, X + col - 3, Y + 3 - row);
  screen.ToggleMark(X, Y, N);
}

void WRTEXT(Screen& screen, std::span<const std::string_view> TEXT, std::int16_t COL, std::int16_t ROW,
            std::int16_t NCH) {
  for (std::size_t k = 0; k < TEXT.size(); ++k) {
    const auto line = static_cast<std::int16_t>(ROW - static_cast<int>(k));
    for (int c = 0; c < NCH; ++c) {
      const std::string_view record = TEXT[k];
      const char ch = static_cast<std::size_t>(c) < record.size() ? record[static_cast<std::size_t>(c)] : ' ';
      // The position is set for each cell, so the text does not depend on where WRCELL leaves the
      // cursor.
      screen.SETCUR(static_cast<std::int16_t>(COL + c), line);
      // The cast keeps character codes above 127 from turning negative where char is signed.
      screen.WRCELL(static_cast<unsigned char>(ch), kCellAttribute, 1);
    }
  }
}

// The span refers to the parameter itself, which lives until the inner call returns. An empty text
// writes nothing.
void WRTEXT(Screen& screen, std::string_view text, std::int16_t COL, std::int16_t ROW) {
  WRTEXT(screen, std::span<const std::string_view>(&text, 1), COL, ROW, static_cast<std::int16_t>(text.size()));
}

// Column 79 is left alone, though records of 15 characters from column 65 reach it; a character
// there stays until another full record covers it.
void CLRBOX(Screen& screen) {
  for (std::int16_t line = kBoxTopLine; line >= 1; --line) {
    screen.SETCUR(kBoxColumn, line);
    screen.WRCELL(kBlank, kCellAttribute, kBoxWidth);
  }
}

}  // namespace chart::graph
