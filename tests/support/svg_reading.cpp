#include "tests/support/svg_reading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace test_support {
namespace {

// The element that starts at the '<' at `at`, with its attributes.
SvgElement ReadElement(std::string_view svg, std::size_t at) {
  SvgElement element;
  std::size_t i = at + 1;
  while (i < svg.size() && svg[i] != ' ' && svg[i] != '>' && svg[i] != '/') element.tag += svg[i++];
  for (;;) {
    while (i < svg.size() && svg[i] == ' ') ++i;
    if (i >= svg.size() || svg[i] == '>' || svg[i] == '/') break;
    const std::size_t equals = svg.find('=', i);
    const std::size_t open = svg.find('"', equals), close = svg.find('"', open + 1);
    element.attributes.emplace_back(std::string(svg.substr(i, equals - i)), std::string(svg.substr(open + 1, close - open - 1)));
    i = close + 1;
  }
  return element;
}

std::vector<double> Numbers(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<double> numbers;
  for (double value; in >> value;) numbers.push_back(value);
  return numbers;
}

}  // namespace

std::optional<std::string> SvgElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes)
    if (key == name) return value;
  return std::nullopt;
}

double SvgElement::Number(std::string_view name) const {
  const auto text = Attribute(name);
  return text ? std::stod(*text) : std::numeric_limits<double>::quiet_NaN();
}

std::vector<SvgElement> SvgElements(std::string_view svg, std::string_view tag, std::string_view groupClass) {
  std::vector<SvgElement> found;
  std::vector<std::string> groups;  // the classes of the open <g>s
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    if (svg.compare(at, 4, "</g>") == 0) {
      if (!groups.empty()) groups.pop_back();
      continue;
    }
    if (svg[at + 1] == '/' || svg[at + 1] == '!' || svg[at + 1] == '?') continue;
    const SvgElement element = ReadElement(svg, at);
    if (element.tag == "g") {
      groups.push_back(element.Attribute("class").value_or(""));
      continue;
    }
    if (element.tag != tag) continue;
    if (groupClass.empty() || (!groups.empty() && groups.back() == groupClass)) found.push_back(element);
  }
  return found;
}

SvgElement SvgRoot(std::string_view svg) { return ReadElement(svg, svg.find("<svg")); }

std::vector<std::vector<SvgXY>> PathRuns(std::string_view d) {
  std::vector<std::vector<SvgXY>> runs;
  std::istringstream in{std::string(d)};
  for (char command; in >> command;) {
    if (command == 'Z') continue;
    SvgXY point;
    if (command != 'M' && command != 'L') {
      ADD_FAILURE() << "not an absolute M or L command: " << command;
      return runs;
    }
    in >> point.x >> point.y;
    if (command == 'M' || runs.empty()) runs.emplace_back();
    runs.back().push_back(point);
  }
  return runs;
}

ChartAxes::ChartAxes(const SvgElement& root) {
  const std::vector<double> db = Numbers(root.Attribute("data-db-range").value_or(""));
  const std::vector<double> hr = Numbers(root.Attribute("data-hr-range").value_or(""));
  const std::vector<double> plot = Numbers(root.Attribute("data-plot").value_or(""));
  EXPECT_EQ(db.size(), 2u);
  EXPECT_EQ(hr.size(), 2u);
  EXPECT_EQ(plot.size(), 4u);
  dbMin = db.at(0), dbMax = db.at(1), hrMin = hr.at(0), hrMax = hr.at(1);
  x = plot.at(0), y = plot.at(1), width = plot.at(2), height = plot.at(3);
}

double ChartAxes::DryBulb(double svgX) const { return dbMin + (svgX - x) / width * (dbMax - dbMin); }
double ChartAxes::HumidityRatio(double svgY) const { return hrMin + (y + height - svgY) / height * (hrMax - hrMin); }
double ChartAxes::Y(double hr) const { return y + height - (hr - hrMin) / (hrMax - hrMin) * height; }

}  // namespace test_support
