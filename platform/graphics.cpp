#include "platform/graphics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// A line end farther than this many dots from the viewport is first cut back to
// the viewport in exact arithmetic, so that no line walks millions of dots off
// the screen; nearer ends keep their exact dot line.
constexpr double kFarDots = 4096;
// Circles larger than this many dots in radius are not drawn.
constexpr double kLargestRadiusDots = 1 << 20;

int NearestDot(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The part of the segment a-b inside the rectangle (Liang-Barsky); false when none.
bool ClipSegment(DotPosition& a, DotPosition& b, double left, double top, double right, double bottom) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  double enter = 0, leave = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  const DotPosition start = a;
  a = {start.x + enter * dx, start.y + enter * dy};
  b = {start.x + leave * dx, start.y + leave * dy};
  return true;
}

}  // namespace

Viewport::Viewport(Display& display, DotRect dots, LogicalWindow window)
    : display_(display), dots_(dots), window_(window) {}

DotPosition Viewport::PositionOf(LogicalPoint point) const {
  return DotPosition{dots_.left + (point.x - window_.xmin) * (dots_.right - dots_.left) / (window_.xmax - window_.xmin),
                  dots_.bottom - (point.y - window_.ymin) * (dots_.bottom - dots_.top) / (window_.ymax - window_.ymin)};
}

Dot Viewport::DotOf(LogicalPoint point) const {
  const DotPosition exact = PositionOf(point);
  return Dot{NearestDot(exact.x), NearestDot(exact.y)};
}

bool Viewport::Inside(Dot dot) const {
  return dot.x >= dots_.left && dot.x <= dots_.right && dot.y >= dots_.top && dot.y <= dots_.bottom;
}

void Viewport::Plot(Dot dot, std::uint8_t colour) {
  if (Inside(dot)) display_.SetPixel(dot.x, dot.y, colour);
}

// Bresenham's line between two dots, both included.
void Viewport::DotLine(Dot from, Dot to, std::uint8_t colour) {
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (Dot dot = from;;) {
    Plot(dot, colour);
    if (dot == to) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      dot.x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      dot.y += stepY;
    }
  }
}

void Viewport::Line(LogicalPoint from, LogicalPoint to, std::uint8_t colour) {
  DotPosition a = PositionOf(from), b = PositionOf(to);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  const auto far = [&](DotPosition p) {
    return p.x < dots_.left - kFarDots || p.x > dots_.right + kFarDots || p.y < dots_.top - kFarDots ||
           p.y > dots_.bottom + kFarDots;
  };
  if ((far(a) || far(b)) &&
      !ClipSegment(a, b, dots_.left - 1.0, dots_.top - 1.0, dots_.right + 1.0, dots_.bottom + 1.0))
    return;
  DotLine(Dot{NearestDot(a.x), NearestDot(a.y)}, Dot{NearestDot(b.x), NearestDot(b.y)}, colour);
}

// The midpoint circle: one octant computed, mirrored into the other seven.
void Viewport::Circle(LogicalPoint centre, double radius, std::uint8_t colour) {
  const double radiusDots = std::fabs(radius * (dots_.right - dots_.left) / (window_.xmax - window_.xmin));
  const DotPosition exact = PositionOf(centre);
  if (!std::isfinite(exact.x) || !std::isfinite(exact.y) || !(radiusDots <= kLargestRadiusDots)) return;
  const double reach = radiusDots + kFarDots;
  if (exact.x < dots_.left - reach || exact.x > dots_.right + reach || exact.y < dots_.top - reach ||
      exact.y > dots_.bottom + reach)
    return;
  const Dot c{NearestDot(exact.x), NearestDot(exact.y)};
  int x = NearestDot(radiusDots), y = 0;
  int error = 1 - x;
  while (x >= y) {
    for (const Dot d : {Dot{x, y}, Dot{y, x}, Dot{-y, x}, Dot{-x, y}, Dot{-x, -y}, Dot{-y, -x}, Dot{y, -x}, Dot{x, -y}})
      Plot(Dot{c.x + d.x, c.y + d.y}, colour);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

}  // namespace platform
