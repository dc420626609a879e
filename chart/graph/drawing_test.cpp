/*
 * Checks the drawing routines on a Display held in memory, reading back single dots, counts of lit
 * dots and character cells. The first tests draw crosses, markers and text on an empty screen,
 * where a count alone shows that nothing extra was lit; the later ones draw the full chart with
 * DRWCHT. The expected dots follow from the axis scales, the curve tables and the rounding in
 * IPIX, so a change to one of these moves them.
 */
#include "chart/graph/drawing.hpp"
#include "chart/graph/chart_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace chart::graph {
namespace {

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() { screen.SETMOD(screen::kGraphicsMode); }

  bool Lit(int x, int y) const { return screen.RDDOT(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == 1; }
  // Adds up the pixel values, which are 0 or 1 in this mode, so the sum is the number of lit dots.
  int LitCount() const {
    int count = 0;
    for (std::uint8_t dot : display.pixels()) count += dot;
    return count;
  }
  std::string Cells(int COL, int ROW, int count) const { return ChartCells(display, COL, ROW, count); }

  // Declaration order matters: members are built from top to bottom, keyboard takes keys, and
  // screen takes display, keyboard and dashes.
  platform::Display display;
  platform::ScriptedKeys keys;
  platform::Keyboard keyboard{keys};
  screen::DashPattern dashes;
  screen::Screen screen{display, keyboard, dashes};
  Geometry GEOM;
  Cursor CURS;
};

TEST_F(DrawingTest, CursorCrossAndMarkersInvertTheirDots) {
  XORCUR(screen, 100, 100);
  EXPECT_EQ(LitCount(), 9);
  for (auto [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}})
    EXPECT_TRUE(Lit(100 + dx, 100 + dy)) << dx << "," << dy;
  XORCUR(screen, 100, 100);
  EXPECT_EQ(LitCount(), 0);

  const std::vector<int> dots = {15, 20, 29, 29, 23};
  for (std::int16_t N = 1; N <= 5; ++N) {
    MARKER(screen, 200, 100, N);
    EXPECT_EQ(LitCount(), dots[static_cast<std::size_t>(N - 1)]) << N;
    MARKER(screen, 200, 100, N);
    EXPECT_EQ(LitCount(), 0) << N;
  }
}

TEST_F(DrawingTest, MarkerShapes) {
  MARKER(screen, 50, 50, 4);  // IV: bars of 7, the I at dx -2, the V from dx 0 and 3 to 1 and 2
  for (int dx = -3; dx <= 3; ++dx) EXPECT_TRUE(Lit(50 + dx, 53) && Lit(50 + dx, 47)) << dx;
  for (int dx : {-2, 0, 3}) EXPECT_TRUE(Lit(50 + dx, 52) && Lit(50 + dx, 50)) << dx;
  for (int dx : {-2, 1, 2}) EXPECT_TRUE(Lit(50 + dx, 49) && Lit(50 + dx, 48)) << dx;
  EXPECT_FALSE(Lit(50 - 1, 51));

  // Placed 100 columns from the IV, so the two glyphs share no dots.
  MARKER(screen, 150, 50, 5);  // V: narrowing to dx 0 at dy -2
  EXPECT_TRUE(Lit(148, 52) && Lit(152, 51) && Lit(149, 50) && Lit(151, 49) && Lit(150, 48));
  // At the middle row the strokes stand at dx -1 and 1, with the centre open between them.
  EXPECT_FALSE(Lit(150, 50));
}

TEST_F(DrawingTest, MarkersAndCrossAreClippedAtTheEdges) {
  XORCUR(screen, 0, 199);
  EXPECT_EQ(LitCount(), 5);  // (0,199), (0,198), (0,197), (1,199), (2,199)
  MARKER(screen, 639, 0, 1);
  XORCUR(screen, 0, 199);
  MARKER(screen, 639, 0, 1);
  EXPECT_EQ(LitCount(), 0);
}

TEST_F(DrawingTest, TextRecordsAndTheCommandBox) {
  const std::vector<std::string_view> records = {"GIVE POINT NO. ", "TO BE DEFINED  "};
  WRTEXT(screen, records, 65, 7, 15);
  EXPECT_EQ(Cells(65, 7, 15), "GIVE POINT NO. ");
  EXPECT_EQ(Cells(65, 6, 15), "TO BE DEFINED  ");
  WRTEXT(screen, records, 65, 7, 4);  // a record cut to 4 characters leaves the rest
  EXPECT_EQ(Cells(65, 7, 6), "GIVE P");
  WRTEXT(screen, std::vector<std::string_view>{"AB"}, 65, 5, 4);  // past its end: blanks
  // Two X's in columns 67 and 68 make the next check meaningful: the blanks after AB must really
  // be written, as these cells are no longer empty.
  screen.SETCUR(67, 5);
  screen.WRCELL('X', 1, 2);
  WRTEXT(screen, std::vector<std::string_view>{"AB"}, 65, 5, 4);
  EXPECT_EQ(Cells(65, 5, 4), "AB  ");

  // Fifteen cells, columns 65 to 79, one more than CLRBOX blanks.
  screen.SETCUR(65, 1);
  screen.WRCELL('Z', 1, 15);
  CLRBOX(screen);
  for (int line = 7; line >= 1; --line) EXPECT_EQ(Cells(65, line, 14), std::string(14, ' ')) << line;
  EXPECT_EQ(Cells(79, 1, 1), "Z");  // the box is 14 cells wide: column 79 keeps its character
}

TEST_F(DrawingTest, ChartFrameTicksAndLabels) {
  DRWCHT(screen, GEOM, CURS);
  EXPECT_EQ(display.mode(), platform::VideoMode::Graphics640x200);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 16}, {514, 16}, {514, 199}, {0, 199}})
    EXPECT_TRUE(Lit(x, y)) << "corner " << x << "," << y;
  for (int k = 1; k <= 5; ++k)
    for (int y = 16; y <= 20; ++y) EXPECT_TRUE(Lit(103 * k, y)) << "tick " << k << " at " << y;
  // Tick 2 is left out because a curve lights the dot above it: 100 F gives 205.6 and 0.004 gives
  // 20.88, rounded to (206, 21).
  for (int k : {1, 3, 4, 5}) EXPECT_FALSE(Lit(103 * k, 21)) << "tick " << k << " is five dots long";
  EXPECT_TRUE(Lit(206, 21));  // where the 0.1 curve starts, at 100 F
  // Rows 16 + 36.5 k with the fraction dropped: 52.5 becomes 52 and 125.5 becomes 125.
  for (int y : {52, 89, 125, 162, 198}) {
    for (int x = 0; x <= 4; ++x) EXPECT_TRUE(Lit(x, y)) << "tick at " << y;
    EXPECT_FALSE(Lit(5, y)) << "tick at " << y;
  }
  struct Label {
    int COL, ROW;
    std::string text;
  };
  // The temperature labels are read as one string: six characters each, starting 12 columns apart,
  // so six blanks lie between neighbours.
  const std::vector<Label> labels = {
      {12, 1, " 50.00      100.00      150.00      200.00      250.00"},
      {40, 0, "TEMPERATURE F"},
      {2, 6, "  0.03"}, {2, 11, "  0.06"}, {2, 15, "  0.09"}, {2, 20, "  0.12"}, {2, 24, "  0.15"},
      {36, 22, "0.8"}, {39, 20, "0.6"}, {41, 18, "0.4"}, {49, 16, "0.2"}, {55, 14, "0.1"},
      {65, 24, "1)DRY BULB T.F "}, {65, 14, "6)ABS.HUMIDITY "}, {65, 10, "8)REL. HUMIDITY"},
      {65, 8, "-*-*-*-*-*-*-"},
  };
  for (const Label& label : labels)
    EXPECT_EQ(Cells(label.COL, label.ROW, static_cast<int>(label.text.size())), label.text) << label.ROW;
  std::string title;
  for (int line = 19; line >= 12; --line) title += Cells(10, line, 1);
  EXPECT_EQ(title, "ABS.HUM.");
}

// First segments worked by hand from the line walk: the saturation curve from (0, 17) to
// (21, 18) and the 0.8 curve, dashed 2 on 4 off from a fresh gap counter, from (123, 27)
// to (144, 31).
TEST_F(DrawingTest, SolidAndDashedCurves) {
  DRWCHT(screen, GEOM, CURS);
  // Starts at column 1, since the left side of the frame lights both rows in column 0. The line
  // climbs one row in 21 columns and steps up halfway, between columns 10 and 11.
  for (int x = 1; x <= 10; ++x) EXPECT_TRUE(Lit(x, 17) && !Lit(x, 18)) << x;
  for (int x = 11; x <= 20; ++x) EXPECT_TRUE(Lit(x, 18) && !Lit(x, 17)) << x;
  // Two lit dots and four dark ones repeat every 6 columns, so dashes begin at 123, 129, 135 and
  // 141.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{123, 27}, {124, 27}, {129, 28}, {130, 28}, {135, 29}, {136, 29}, {141, 30}, {142, 31}})
    EXPECT_TRUE(Lit(x, y)) << x << "," << y;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{125, 27}, {126, 28}, {127, 28}, {128, 28}, {131, 29}, {134, 29}, {137, 30}, {140, 30}})
    EXPECT_FALSE(Lit(x, y)) << x << "," << y;
}

TEST_F(DrawingTest, ChartEndsWithTheCursorAtItsStart) {
  DRWCHT(screen, GEOM, CURS);
  EXPECT_EQ(CURS.CX, 300);
  EXPECT_EQ(CURS.CY, 50);
  // A copy, because the XORCUR below changes the display's own pixels. Exactly nine differences
  // over the whole picture mean that DRWCHT left one complete cross there.
  const std::vector<std::uint8_t> withCursor = display.pixels();
  XORCUR(screen, 300, 50);
  int changed = 0;
  for (std::size_t i = 0; i < withCursor.size(); ++i) changed += withCursor[i] != display.pixels()[i];
  EXPECT_EQ(changed, 9);
  // Pixels are stored from the top row down, 640 to a row, while Y counts from the bottom, hence
  // 199 - 50 - dy. The centre is at 149 * 640 + 300 = 95660.
  for (auto [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {0, -2}, {-2, 0}, {2, 0}})
    EXPECT_NE(withCursor[static_cast<std::size_t>((199 - 50 - dy) * 640 + 300 + dx)], display.pixels()[static_cast<std::size_t>((199 - 50 - dy) * 640 + 300 + dx)]);
}

}  // namespace
}  // namespace chart::graph
