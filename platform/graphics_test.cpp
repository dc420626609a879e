#include "platform/graphics.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

// The calculator chart's frame: dots (50,40)-(600,400), window x -5..55, y -2..32,
// so 550/60 dots per x unit and 360/34 per y unit.
class ChartViewport : public ::testing::Test {
 protected:
  ChartViewport() { display.setMode(VideoMode::Graphics640x480); }
  Display display;
  Viewport view{display, DotRect{50, 40, 600, 400}, LogicalWindow{-5, -2, 55, 32}};

  int litInRow(int y, int fromX, int toX) const {
    int lit = 0;
    for (int x = fromX; x <= toX; ++x) lit += display.pixel(x, y) != 0;
    return lit;
  }
};

TEST_F(ChartViewport, WindowCornersFallOnViewportCornersWithYUpwards) {
  struct Case { LogicalPoint point; Dot dot; };
  for (const Case c : {Case{{-5, -2}, {50, 400}}, Case{{55, 32}, {600, 40}}, Case{{-5, 32}, {50, 40}},
                       Case{{25, 15}, {325, 220}},  // 50 + 30 * 550/60, 400 - 17 * 360/34
                       Case{{0, 0}, {96, 379}}})   // 95.83 and 378.82 rounded
    EXPECT_EQ(view.dotOf(c.point), c.dot) << c.point.x << "," << c.point.y;
}

TEST_F(ChartViewport, LineCoversItsDotsBothEndsIncluded) {
  view.line({0, 0}, {50, 0}, 14);  // dots 96..554 of row 379
  EXPECT_EQ(display.pixel(96, 379), 14);
  EXPECT_EQ(display.pixel(554, 379), 14);
  EXPECT_EQ(litInRow(379, 0, 639), 554 - 96 + 1);
}

TEST_F(ChartViewport, LinesAreClippedToTheViewportNotTheScreen) {
  struct Case { LogicalPoint from, to; };
  for (const Case c : {Case{{-10, 15}, {70, 15}}, Case{{-1e9, 15}, {1e9, 15}}}) {
    display.clear();
    view.line(c.from, c.to, 15);
    EXPECT_EQ(litInRow(220, 0, 639), 600 - 50 + 1) << c.from.x;
    EXPECT_EQ(display.pixel(49, 220), 0);
    EXPECT_EQ(display.pixel(601, 220), 0);
  }
  display.clear();
  view.line({70, 40}, {80, 50}, 15);  // wholly outside
  view.line({std::numeric_limits<double>::quiet_NaN(), 0}, {0, 0}, 15);
  for (int y = 0; y < 480; ++y) ASSERT_EQ(litInRow(y, 0, 639), 0) << y;
}

TEST_F(ChartViewport, CircleRadiusCountsInXUnits) {
  view.circle({25, 15}, 0.2, 15);  // 0.2 * 550/60 = 1.83 dots, drawn with radius 2
  for (const Dot d : {Dot{327, 220}, Dot{323, 220}, Dot{325, 218}, Dot{325, 222}})
    EXPECT_EQ(display.pixel(d.x, d.y), 15) << d.x << "," << d.y;
  EXPECT_EQ(display.pixel(325, 220), 0);
  EXPECT_EQ(display.pixel(328, 220), 0);
}

TEST(Viewport, DiagonalStepsOneDotEachWay) {
  Display display;
  display.setMode(VideoMode::Graphics640x480);
  Viewport view(display, DotRect{0, 0, 100, 100}, LogicalWindow{0, 0, 100, 100});
  view.line({0, 0}, {10, 10}, 2);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(display.pixel(i, 100 - i), 2) << i;
  EXPECT_EQ(display.pixel(1, 100), 0);
}

TEST(WriteAt, PaintsTheGlyphsInTheColourAndKeepsIt) {
  Display display;
  display.setMode(VideoMode::Graphics640x480);
  writeAt(display, 2, 67, "g", 14);
  EXPECT_EQ(display.cell(2, 67).ch, 'g');
  EXPECT_TRUE(display.holdsText(2, 67));
  EXPECT_EQ(display.attribute(), 0x0E);
  EXPECT_EQ(display.cursorRow(), 2);
  EXPECT_EQ(display.cursorCol(), 68);
}

}  // namespace
}  // namespace platform
