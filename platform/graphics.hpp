#pragma once
// Drawing on a graphics mode of the display through a viewport: a rectangle of
// dots onto which a logical window is mapped, x growing to the right and y
// growing upwards. Lines and circles are given in window units and only the dots
// inside the viewport are drawn; the viewport itself gets no fill and no border.
#include <cstdint>

#include "platform/display.hpp"

namespace platform {

// Dots of the screen, corners included: x from the left, y from the top.
struct DotRect {
  int left, top, right, bottom;
};

// Logical coordinates: (xmin, ymin) is the bottom-left corner of the viewport,
// (xmax, ymax) the top-right one.
struct LogicalWindow {
  double xmin, ymin, xmax, ymax;
};

struct LogicalPoint {
  double x, y;
};

struct Dot {
  int x, y;
  bool operator==(const Dot&) const = default;
};

// A place on the screen in dots, not yet rounded to a dot.
struct DotPosition {
  double x, y;
};

class Viewport {
 public:
  // display must stay in the graphics mode it is in while the viewport draws.
  Viewport(Display& display, DotRect dots, LogicalWindow window);

  // Where a logical point falls; it may lie outside the viewport (and the screen).
  DotPosition PositionOf(LogicalPoint point) const;
  // The dot a logical point falls on, rounded to the nearest.
  Dot DotOf(LogicalPoint point) const;

  // A straight line of dots, both ends included.
  void Line(LogicalPoint from, LogicalPoint to, std::uint8_t colour);
  // A circle round on the screen (its dots are square); radius in x units.
  void Circle(LogicalPoint centre, double radius, std::uint8_t colour);

 private:
  bool Inside(Dot dot) const;
  void Plot(Dot dot, std::uint8_t colour);
  void DotLine(Dot from, Dot to, std::uint8_t colour);

  Display& display_;
  DotRect dots_;
  LogicalWindow window_;
};

}  // namespace platform
