#pragma once
// A chart's SVG read back as a script would: the root's data attributes, the paths of a
// family with their values, the circles of a class, mapped to DB and HR by data-plot.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct SvgXY {
  double x = 0.0, y = 0.0;
};

// One element: its attributes by name.
struct SvgElement {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::optional<std::string> Attribute(std::string_view name) const;
  double Number(std::string_view name) const;  // NaN when missing
};

// Every element named tag ("path", "circle") inside <g class="groupClass"> (any group
// when groupClass is empty), in document order.
std::vector<SvgElement> SvgElements(std::string_view svg, std::string_view tag, std::string_view groupClass = {});
// The root <svg> element.
SvgElement SvgRoot(std::string_view svg);
// The points of a path's d of absolute M and L commands; fails the test on any other.
std::vector<std::vector<SvgXY>> PathRuns(std::string_view d);

// The mapping the root's data-db-range, data-hr-range and data-plot give.
struct ChartAxes {
  double dbMin, dbMax, hrMin, hrMax;
  double x, y, width, height;
  explicit ChartAxes(const SvgElement& root);
  double DryBulb(double svgX) const;
  double HumidityRatio(double svgY) const;
  double Y(double hr) const;  // the SVG y of an HR
};

}  // namespace test_support
