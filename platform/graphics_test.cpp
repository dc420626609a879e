/*
 * Checks the mapping and drawing of a viewport by drawing into an in-memory display and reading
 * its dots back. The fixture gives each test a fresh display and a chart-sized view of it; the
 * last test builds its own view at one dot per unit. Expected dots are worked out by hand from the
 * scale, so changing the fixture's frame or window invalidates them.
 */
#include "platform/graphics.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

// The calculator chart's frame: dots (50,40)-(600,400), window x -5..55, y -2..32,
// so 550/60 dots per x unit and 360/34 per y unit.
class ChartViewport : public ::testing::Test {
 protected:
  // Runs after both members are built, so the view exists before the graphics mode is set; drawing
  // has to wait until then.
  ChartViewport() { display.SetMode(VideoMode::Graphics640x480); }
  Display display;
  // Declared after display because members are built in that order and the view refers to it.
  Viewport view{display, DotRect{50, 40, 600, 400}, LogicalWindow{-5, -2, 55, 32}};

  int LitInRow(int y, int fromX, int toX) const {
    int lit = 0;
    for (int x = fromX; x <= toX; ++x) lit += display.Pixel(x, y) != 0;
    return lit;
  }
};

TEST_F(ChartViewport, WindowCornersFallOnViewportCornersWithYUpwards) {
  struct Case { LogicalPoint point; Dot dot; };
  for (const Case c : {Case{{-5, -2}, {50, 400}}, Case{{55, 32}, {600, 40}}, Case{{-5, 32}, {50, 40}},
                       Case{{25, 15}, {325, 220}},  // 50 + 30 * 550/60, 400 - 17 * 360/34
                       Case{{0, 0}, {96, 379}}})   // 95.83 and 378.82 rounded
    EXPECT_EQ(view.DotOf(c.point), c.dot) << c.point.x << "," << c.point.y;
}

TEST_F(ChartViewport, LineCoversItsDotsBothEndsIncluded) {
  view.Line({0, 0}, {50, 0}, 14);  // dots 96..554 of row 379
  EXPECT_EQ(display.Pixel(96, 379), 14);
  EXPECT_EQ(display.Pixel(554, 379), 14);
  EXPECT_EQ(LitInRow(379, 0, 639), 554 - 96 + 1);
}

TEST_F(ChartViewport, LinesAreClippedToTheViewportNotTheScreen) {
  struct Case { LogicalPoint from, to; };
  // x = -10 falls at dot 4, on the screen but left of the viewport; 1e9 falls billions of dots
  // away, beyond a 32-bit int.
  for (const Case c : {Case{{-10, 15}, {70, 15}}, Case{{-1e9, 15}, {1e9, 15}}}) {
    display.Clear();
    view.Line(c.from, c.to, 15);
    EXPECT_EQ(LitInRow(220, 0, 639), 600 - 50 + 1) << c.from.x;
    EXPECT_EQ(display.Pixel(49, 220), 0);
    EXPECT_EQ(display.Pixel(601, 220), 0);
  }
  display.Clear();
  view.Line({70, 40}, {80, 50}, 15);  // wholly outside
  // One NaN coordinate suppresses the whole line, including its valid end at dot (96,379).
  view.Line({std::numeric_limits<double>::quiet_NaN(), 0}, {0, 0}, 15);
  for (int y = 0; y < 480; ++y) ASSERT_EQ(LitInRow(y, 0, 639), 0) << y;
}

TEST_F(ChartViewport, CircleRadiusCountsInXUnits) {
  view.Circle({25, 15}, 0.2, 15);  // 0.2 * 550/60 = 1.83 dots, drawn with radius 2
  for (const Dot d : {Dot{327, 220}, Dot{323, 220}, Dot{325, 218}, Dot{325, 222}})
    EXPECT_EQ(display.Pixel(d.x, d.y), 15) << d.x << "," << d.y;
  EXPECT_EQ(display.Pixel(325, 220), 0);
  EXPECT_EQ(display.Pixel(328, 220), 0);
}

TEST(Viewport, DiagonalStepsOneDotEachWay) {
  Display display;
  display.SetMode(VideoMode::Graphics640x480);
  Viewport view(display, DotRect{0, 0, 100, 100}, LogicalWindow{0, 0, 100, 100});
  view.Line({0, 0}, {10, 10}, 2);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(display.Pixel(i, 100 - i), 2) << i;
  // The dot beside the start stays dark: a diagonal step moves both ways at once, without a corner
  // dot.
  EXPECT_EQ(display.Pixel(1, 100), 0);
}

}  // namespace
}  // namespace platform
