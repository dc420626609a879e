#pragma once
// Drawing the psychrometric chart on the 640x200 screen: curves, frame, labels, legend,
// the cursor cross and the point markers (both drawn by inverting dots, so drawing one
// twice at the same place restores the picture), and text records in the character grid.
#include <cstdint>
#include <span>
#include <string_view>

#include "chart/graph/geometry.hpp"
#include "chart/screen/screen.hpp"

namespace chart::graph {

// The cursor record CURS.
struct Cursor {
  std::int16_t CX = 0;      // dot column
  std::int16_t CY = 0;      // dot row, counted from the bottom
  std::int16_t ISTEP = 8;   // step of the arrow keys, dots: 16, 8 or 1
};

// Where DRWCHT puts the cursor.
inline constexpr std::int16_t kStartX = 300;
inline constexpr std::int16_t kStartY = 50;

// Text columns and lines of the legend and the command box, at the right of the chart.
inline constexpr std::int16_t kBoxColumn = 65;
inline constexpr std::int16_t kBoxTopLine = 7;
inline constexpr std::int16_t kBoxWidth = 14;  // cells CLRBOX blanks on each line
inline constexpr std::size_t kRecordLength = 15;

// The polyline through the points (TA(i), WA(i)): solid for ITYPE < 2, else dashed with
// dashes of ITYPE dots.
void CURVE(screen::Screen& screen, const Geometry& GEOM, std::int16_t ITYPE, std::span<const float> TA,
           std::span<const float> WA);

// Mode 6 and the whole chart: axes of GEOM set, ticks and labels, saturation curve, the
// relative-humidity curves 0.8 to 0.1 dashed, frame, legend, separator, and the cursor at
// (300, 50).
void DRWCHT(screen::Screen& screen, Geometry& GEOM, Cursor& CURS);

// Inverts the nine dots of the cursor cross at (X, Y).
void XORCUR(screen::Screen& screen, std::int16_t X, std::int16_t Y);

// Inverts the dots of point marker N (1 to 5: a Roman numeral barred above and below).
void MARKER(screen::Screen& screen, std::int16_t X, std::int16_t Y, std::int16_t N);

// Writes the records of TEXT at column COL, record k (from 0) on text line ROW - k, each
// cut or blank-filled to NCH characters.
void WRTEXT(screen::Screen& screen, std::span<const std::string_view> TEXT, std::int16_t COL, std::int16_t ROW,
            std::int16_t NCH);
// One record on one line, all of its characters.
void WRTEXT(screen::Screen& screen, std::string_view text, std::int16_t COL, std::int16_t ROW);

// Blanks the command box: 14 cells from column 65 on text lines 7 down to 1.
void CLRBOX(screen::Screen& screen);

}  // namespace chart::graph
