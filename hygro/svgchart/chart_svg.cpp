#include "hygro/svgchart/chart_svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "hygro/ashrae/relations.hpp"
#include "hygro/ashrae/state.hpp"
#include "hygro/svgchart/families.hpp"
#include "hygro/svgchart/label_space.hpp"

namespace hygro::svgchart {
namespace {

namespace ae = hygro::ashrae;

// Room around the plot, user units: the title above, the HR axis on the right, the DB
// axis and the legend below.
constexpr double kMarginLeft = 58.0, kMarginTop = 56.0, kMarginRight = 96.0, kMarginBottom = 96.0;
constexpr double kLabelCell = 3.0;     // the label grid's cell, user units
constexpr double kStateRadius = 3.5;   // a state's dot
constexpr double kDensityCell = 6.0;   // the side of a density cell, user units (1.6 mm on A4)
constexpr double kReadingRadius = 1.6;
constexpr double kArrowHead = 9.0;     // length of a process arrow's head; its half width is 3.5
// The average advance of a character of the chart's sans-serif text, in em; label boxes
// are estimated from it.
constexpr double kCharacterWidth = 0.6;

// A value to a number of decimals; one that rounds to zero is written 0, never -0.
std::string Fixed(double value, int decimals) {
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A coordinate: two decimals of a user unit, a thousandth of a millimetre on A4.
std::string Coordinate(double value) { return Fixed(value, 2); }

// A value as its shortest text that reads back as itself.
std::string Shortest(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

// The decimals that show a multiple of step exactly (0.002 -> 3).
int DecimalsOf(double step) {
  return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

double TextWidth(std::string_view text, double fontSize) {
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return static_cast<double>(characters) * kCharacterWidth * fontSize;
}

Box Centred(SvgPoint centre, double width, double height) {
  return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
}

// The box where it lies within the area, else one outside every drawing (which no label
// can take).
Box Inside(Box box, const std::optional<Box>& area) {
  if (!area || (box.left >= area->left && box.right <= area->right && box.top >= area->top && box.bottom <= area->bottom))
    return box;
  return {-1.0, -1.0, -1.0, -1.0};
}

// The plot box and the mapping of DB and HR onto it.
struct Plot {
  explicit Plot(const ChartConfig& chart)
      : config(chart),
        left(kMarginLeft),
        top(kMarginTop),
        width(chart.width - kMarginLeft - kMarginRight),
        height(chart.height - kMarginTop - kMarginBottom) {}

  SvgPoint At(ChartPoint p) const {
    return {left + (p.db - config.dbMin) / (config.dbMax - config.dbMin) * width, top + height - p.hr / config.hrMax * height};
  }
  std::vector<SvgPoint> At(const Polyline& line) const {
    std::vector<SvgPoint> points;
    points.reserve(line.size());
    for (ChartPoint p : line) points.push_back(At(p));
    return points;
  }
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }

  const ChartConfig& config;
  double left, top, width, height;
};

// "M x y L x y ..." of absolute commands.
std::string PathData(const std::vector<SvgPoint>& points) {
  std::string d;
  for (std::size_t i = 0; i < points.size(); ++i) {
    d += i == 0 ? "M" : " L";
    d += Coordinate(points[i].x);
    d += ' ';
    d += Coordinate(points[i].y);
  }
  return d;
}

// Points along a polyline at fractions of its length.
std::vector<SvgPoint> AlongLine(const std::vector<SvgPoint>& line, std::initializer_list<double> fractions) {
  std::vector<double> lengths{0.0};
  for (std::size_t i = 1; i < line.size(); ++i)
    lengths.push_back(lengths.back() + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y));
  std::vector<SvgPoint> points;
  for (double fraction : fractions) {
    const double at = fraction * lengths.back();
    const auto after = std::upper_bound(lengths.begin(), lengths.end(), at);
    const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(after - lengths.begin()), 1, line.size() - 1);
    const double piece = lengths[i] - lengths[i - 1];
    const double f = piece > 0.0 ? (at - lengths[i - 1]) / piece : 0.0;
    points.push_back({line[i - 1].x + (line[i].x - line[i - 1].x) * f, line[i - 1].y + (line[i].y - line[i - 1].y) * f});
  }
  return points;
}

// A label waiting for its place: its text, class and the spots it may take, best first.
struct Label {
  std::string text;
  std::string cssClass;
  std::vector<SvgPoint> centres;
  int owner = 0;
  std::optional<Box> within;  // where the label must stay; anywhere on the drawing when empty
};

// The unit texts of the chart's families.
struct Units {
  std::string_view temperature, humidityRatio, enthalpy, volume, pressure;
};
Units UnitsOf(UnitSystem units) {
  if (units == UnitSystem::SI) return {"°C", "kg/kg dry air", "kJ/kg dry air", "m³/kg dry air", "kPa"};
  return {"°F", "lb/lb dry air", "Btu/lb dry air", "ft³/lb dry air", "psia"};
}

class ChartWriter {
 public:
  ChartWriter(const ChartConfig& config, const Overlays& overlays)
      : config_(config),
        overlays_(overlays),
        plot_(config),
        families_(ComputeFamilies(config)),
        space_(config.width, config.height, kLabelCell),
        fontSize_(config.style.fontSize) {}

  std::string Draw() {
    Open();
    Zones();
    Readings();
    Lines("grid", families_.dbGrid, false);
    Lines("grid", families_.hrGrid, false);
    Lines("volume", families_.volume, true);
    Lines("enthalpy", families_.enthalpy, true);
    Lines("wb", families_.wb, true);
    Lines("rh", families_.rh, true);
    Saturation();
    Frame();
    Axes();
    Title();
    Processes();
    States();
    FamilyLabels();
    PlacedLabels();
    Legend();
    out_ += "</svg>\n";
    return std::move(out_);
  }

 private:
  void Open() {
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Shortest(config_.printedWidth) + "mm\" height=\"" +
            Shortest(config_.printedHeight) + "mm\" viewBox=\"0 0 " + Shortest(config_.width) + ' ' + Shortest(config_.height) + '"';
    out_ += " data-db-range=\"" + Shortest(config_.dbMin) + ' ' + Shortest(config_.dbMax) + '"';
    out_ += " data-hr-range=\"0 " + Shortest(config_.hrMax) + '"';
    out_ += " data-plot=\"" + Shortest(plot_.left) + ' ' + Shortest(plot_.top) + ' ' + Shortest(plot_.width) + ' ' +
            Shortest(plot_.height) + '"';
    out_ += std::string(" data-units=\"") + (config_.units == UnitSystem::SI ? "SI" : "IP") + "\" data-patm=\"" +
            Shortest(ShownPressure()) + "\">\n";
    StyleBlock();
    out_ += "<rect class=\"background\" width=\"" + Shortest(config_.width) + "\" height=\"" + Shortest(config_.height) + "\"/>\n";
  }

  static std::string LineRule(std::string_view selector, const LineStyle& style) {
    return std::string(selector) + " { fill: none; stroke: " + style.colour + "; stroke-width: " + Shortest(style.width) + "; }\n";
  }

  void StyleBlock() {
    const Style& s = config_.style;
    out_ += "<style>\n";
    out_ += ".background { fill: #ffffff; }\n";
    out_ += "text { font-family: " + s.fontFamily + "; font-size: " + Shortest(fontSize_) + "px; fill: #1b1b1b; }\n";
    out_ += ".title { font-size: " + Shortest(fontSize_ * 1.45) + "px; font-weight: bold; }\n";
    out_ += ".subtitle, .legend, .note { font-size: " + Shortest(fontSize_ * 0.9) + "px; fill: #555555; }\n";
    out_ += ".label { paint-order: stroke; stroke: #ffffff; stroke-width: 3px; stroke-linejoin: round; }\n";
    out_ += ".frame { fill: none; stroke: #1b1b1b; stroke-width: 1; }\n";
    out_ += LineRule(".grid", s.grid) + LineRule(".saturation", s.saturation) + LineRule(".rh", s.rh) +
            LineRule(".wb", s.wb) + LineRule(".enthalpy", s.enthalpy) + LineRule(".volume", s.volume);
    out_ += "line.saturation-key { stroke: " + s.saturation.colour + "; stroke-width: " + Shortest(s.saturation.width) + "; }\n";
    for (const auto& [name, style] : {std::pair{"rh", &s.rh}, std::pair{"wb", &s.wb}, std::pair{"enthalpy", &s.enthalpy},
                                      std::pair{"volume", &s.volume}}) {
      out_ += std::string("text.") + name + "-label { fill: " + style->colour + "; }\n";
      out_ += std::string("line.") + name + "-key { stroke: " + style->colour + "; stroke-width: 1.2; }\n";
    }
    out_ += ".state { fill: " + s.state.colour + "; stroke: #ffffff; stroke-width: " + Shortest(s.state.width) + "; }\n";
    out_ += ".state-label { font-weight: bold; }\n";
    out_ += ".process .arrow { fill: none; stroke: " + s.process.colour + "; stroke-width: " + Shortest(s.process.width) + "; }\n";
    out_ += ".process .head { fill: " + s.process.colour + "; stroke: none; }\n";
    out_ += ".process-label { fill: " + s.process.colour + "; font-style: italic; }\n";
    out_ += ".zone path { fill: " + s.zoneFill + "; fill-opacity: 0.25; stroke: " + s.zoneFill + "; stroke-width: 0.8; }\n";
    out_ += ".reading { fill: " + s.densityFill + "; fill-opacity: 0.6; }\n";
    out_ += ".density rect { fill: " + s.densityFill + "; }\n";
    out_ += "</style>\n";
  }

  int NewOwner() { return nextOwner_++; }

  void Lines(std::string_view family, const std::vector<FamilyLine>& lines, bool obstacles) {
    out_ += "<g class=\"" + std::string(family) + "\">\n";
    for (const FamilyLine& line : lines) {
      const int owner = NewOwner();
      owners_.push_back(owner);
      for (const Polyline& run : line.runs) {
        const std::vector<SvgPoint> points = plot_.At(run);
        if (obstacles) space_.AddLine(points, owner);
        out_ += "<path data-value=\"" + Shortest(line.value) + "\" d=\"" + PathData(points) + "\"/>\n";
      }
    }
    out_ += "</g>\n";
  }

  void Saturation() {
    const int owner = NewOwner();
    out_ += "<g class=\"saturation\">\n";
    for (const Polyline& run : families_.saturation) {
      const std::vector<SvgPoint> points = plot_.At(run);
      space_.AddLine(points, owner);
      out_ += "<path data-value=\"100\" d=\"" + PathData(points) + "\"/>\n";
    }
    out_ += "</g>\n";
  }

  void Frame() {
    const int owner = NewOwner();
    const std::vector<SvgPoint> corners{{plot_.left, plot_.top}, {plot_.Right(), plot_.top}, {plot_.Right(), plot_.Bottom()},
                                        {plot_.left, plot_.Bottom()}, {plot_.left, plot_.top}};
    space_.AddLine(corners, owner);
    out_ += "<rect class=\"frame\" x=\"" + Coordinate(plot_.left) + "\" y=\"" + Coordinate(plot_.top) + "\" width=\"" +
            Coordinate(plot_.width) + "\" height=\"" + Coordinate(plot_.height) + "\"/>\n";
  }

  // A text that no label may cover.
  void FixedText(SvgPoint centre, std::string_view text, std::string_view cssClass, std::string_view anchor = "middle",
                 double size = 1.0) {
    const double w = TextWidth(text, fontSize_ * size), h = fontSize_ * size;
    const double left = anchor == "start" ? centre.x : centre.x - w / 2;
    space_.AddObstacle({left, centre.y - h / 2, left + w, centre.y + h / 2});
    Text(centre, text, cssClass, anchor);
  }

  void Text(SvgPoint centre, std::string_view text, std::string_view cssClass, std::string_view anchor = "middle") {
    out_ += "<text class=\"" + std::string(cssClass) + "\" x=\"" + Coordinate(centre.x) + "\" y=\"" +
            Coordinate(centre.y + 0.35 * fontSize_) + "\"";
    out_ += " text-anchor=\"" + std::string(anchor) + "\">" + Escaped(text) + "</text>\n";
  }

  void Axes() {
    const Units units = UnitsOf(config_.units);
    out_ += "<g class=\"axes\">\n";
    const int dbDecimals = families_.dbTicks.size() > 1 ? DecimalsOf(families_.dbTicks[1] - families_.dbTicks[0]) : 0;
    for (double db : families_.dbTicks) FixedText({plot_.At({db, 0.0}).x, plot_.Bottom() + 12.0}, Fixed(db, dbDecimals), "tick");
    const int hrDecimals = families_.hrTicks.size() > 1 ? DecimalsOf(families_.hrTicks[1] - families_.hrTicks[0]) : 3;
    for (double hr : families_.hrTicks) FixedText({plot_.Right() + 6.0, plot_.At({config_.dbMax, hr}).y}, Fixed(hr, hrDecimals), "tick", "start");
    Text({plot_.left + plot_.width / 2, plot_.Bottom() + 30.0}, "Dry-bulb temperature, " + std::string(units.temperature), "axis-title");
    const SvgPoint hrTitle{plot_.Right() + 66.0, plot_.top + plot_.height / 2};
    out_ += "<text class=\"axis-title\" text-anchor=\"middle\" transform=\"translate(" + Coordinate(hrTitle.x) + ' ' +
            Coordinate(hrTitle.y) + ") rotate(90)\">Humidity ratio, " + std::string(units.humidityRatio) + "</text>\n";
    out_ += "</g>\n";
  }

  // ---- overlays ----

  void Zones() {
    if (overlays_.zones.empty()) return;
    out_ += "<g class=\"zones\">\n";
    for (const Zone& zone : overlays_.zones) {
      const double lo = std::max(zone.dbMin, config_.dbMin), hi = std::min(zone.dbMax, config_.dbMax);
      if (!(hi > lo)) continue;
      // Both edges are curves over DB, so holding them below hrMax cuts the zone to the plot.
      const auto edge = [&](double rh, double db) {
        const double hr = ae::HumidityRatioFromVapourPressure(ae::VapourPressureFromRelativeHumidity(db, rh, config_.units),
                                                             config_.patm, config_.units);
        return plot_.At({db, std::clamp(hr, 0.0, config_.hrMax)});
      };
      constexpr int kEdgePoints = 48;
      std::vector<SvgPoint> outline;
      for (int i = 0; i <= kEdgePoints; ++i) outline.push_back(edge(zone.rhMin, lo + (hi - lo) * i / kEdgePoints));
      for (int i = kEdgePoints; i >= 0; --i) outline.push_back(edge(zone.rhMax, lo + (hi - lo) * i / kEdgePoints));
      out_ += "<g class=\"zone\" data-label=\"" + Escaped(zone.label) + "\" data-db-range=\"" + Shortest(zone.dbMin) + ' ' +
              Shortest(zone.dbMax) + "\" data-rh-range=\"" + Shortest(zone.rhMin) + ' ' + Shortest(zone.rhMax) + "\"><path d=\"" +
              PathData(outline) + " Z\"/></g>\n";
      if (!zone.label.empty()) {
        const SvgPoint low = outline[kEdgePoints / 2], high = outline[kEdgePoints + 1 + kEdgePoints / 2];
        labels_.push_back({zone.label, "zone-label label", {{(low.x + high.x) / 2, (low.y + high.y) / 2}, high, low}, NewOwner(), std::nullopt});
      }
    }
    out_ += "</g>\n";
  }

  void Readings() {
    std::vector<SvgPoint> onPlot;
    for (ChartPoint p : overlays_.readings)
      if (OnChart(config_, p)) onPlot.push_back(plot_.At(p));
    if (onPlot.empty()) return;
    if (overlays_.readings.size() <= config_.densityThreshold) {
      out_ += "<g class=\"readings\">\n";
      for (SvgPoint p : onPlot)
        out_ += "<circle class=\"reading\" cx=\"" + Coordinate(p.x) + "\" cy=\"" + Coordinate(p.y) + "\" r=\"" + Shortest(kReadingRadius) + "\"/>\n";
      out_ += "</g>\n";
      return;
    }
    Density(onPlot);
  }

  // Thousands of readings as cells shaded by how many fall in each, on a logarithmic scale
  // so that a cell of a few still shows beside the crowded ones.
  void Density(const std::vector<SvgPoint>& points) {
    const auto columns = static_cast<std::size_t>(std::ceil(plot_.width / kDensityCell));
    const auto rows = static_cast<std::size_t>(std::ceil(plot_.height / kDensityCell));
    std::vector<int> counts(columns * rows, 0);
    for (SvgPoint p : points) {
      const auto column = std::min(columns - 1, static_cast<std::size_t>((p.x - plot_.left) / kDensityCell));
      const auto row = std::min(rows - 1, static_cast<std::size_t>((p.y - plot_.top) / kDensityCell));
      ++counts[row * columns + column];
    }
    const int most = *std::max_element(counts.begin(), counts.end());
    out_ += "<g class=\"density\" data-cell=\"" + Shortest(kDensityCell) + "\" data-count=\"" + std::to_string(points.size()) + "\">\n";
    for (std::size_t row = 0; row < rows; ++row) {
      for (std::size_t column = 0; column < columns; ++column) {
        const int count = counts[row * columns + column];
        if (count == 0) continue;
        const double shade = 0.15 + 0.85 * std::log1p(count) / std::log1p(most);
        const double x = plot_.left + static_cast<double>(column) * kDensityCell, y = plot_.top + static_cast<double>(row) * kDensityCell;
        out_ += "<rect class=\"cell\" x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" width=\"" +
                Coordinate(std::min(kDensityCell, plot_.Right() - x)) + "\" height=\"" + Coordinate(std::min(kDensityCell, plot_.Bottom() - y)) +
                "\" fill-opacity=\"" + Fixed(shade, 3) + "\" data-count=\"" + std::to_string(count) + "\"/>\n";
      }
    }
    out_ += "</g>\n";
    densityNote_ = std::to_string(points.size()) + " readings, shaded by their number in each cell (1 to " + std::to_string(most) + ")";
  }

  void Processes() {
    for (const ProcessArrow& process : overlays_.processes) {
      const SvgPoint a = plot_.At(process.from), b = plot_.At(process.to);
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      out_ += "<g class=\"process\" data-label=\"" + Escaped(process.label) + "\">";
      const int owner = NewOwner();
      if (length > 2 * kStateRadius + kArrowHead) {
        const SvgPoint dir{(b.x - a.x) / length, (b.y - a.y) / length}, normal{-dir.y, dir.x};
        const double gap = kStateRadius + 1.5;
        const SvgPoint start{a.x + dir.x * gap, a.y + dir.y * gap}, tip{b.x - dir.x * gap, b.y - dir.y * gap};
        const SvgPoint base{tip.x - dir.x * kArrowHead, tip.y - dir.y * kArrowHead};
        constexpr double kHalfWidth = 3.5;
        out_ += "<path class=\"arrow\" d=\"" + PathData({start, base}) + "\"/><path class=\"head\" d=\"" +
                PathData({tip, {base.x + normal.x * kHalfWidth, base.y + normal.y * kHalfWidth},
                          {base.x - normal.x * kHalfWidth, base.y - normal.y * kHalfWidth}}) +
                " Z\"/>";
        space_.AddLine(std::vector<SvgPoint>{start, tip}, owner);
        if (!process.label.empty()) {
          const double offset = fontSize_ / 2 + 4.0 + std::abs(normal.x) * TextWidth(process.label, fontSize_) / 2;
          std::vector<SvgPoint> centres;
          // Beside the arrow's middle, then nearer its ends, then twice as far out.
          for (double reach : {1.0, 2.0})
            for (double f : {0.5, 0.35, 0.65})
              for (double side : {reach, -reach})
                centres.push_back({a.x + (b.x - a.x) * f + normal.x * offset * side, a.y + (b.y - a.y) * f + normal.y * offset * side});
          labels_.push_back({process.label, "process-label label", centres, owner, std::nullopt});
        }
      }
      out_ += "</g>\n";
    }
  }

  void States() {
    for (const MarkedState& state : overlays_.states) {
      if (!OnChart(config_, state.at)) continue;
      const SvgPoint p = plot_.At(state.at);
      out_ += "<circle class=\"state\" cx=\"" + Coordinate(p.x) + "\" cy=\"" + Coordinate(p.y) + "\" r=\"" + Shortest(kStateRadius) +
              "\" data-db=\"" + Shortest(state.at.db) + "\" data-hr=\"" + Shortest(state.at.hr) + "\" data-label=\"" +
              Escaped(state.label) + "\"/>\n";
      space_.AddObstacle(Centred(p, 2 * kStateRadius + 2, 2 * kStateRadius + 2));
      if (state.label.empty()) continue;
      const double w = TextWidth(state.label, fontSize_), gap = kStateRadius + 3.0;
      const double h = fontSize_;
      stateLabels_.push_back({state.label,
                         "state-label label",
                         {{p.x + gap + w / 2, p.y},
                          {p.x + gap + w / 2, p.y - h},
                          {p.x + gap + w / 2, p.y + h},
                          {p.x - gap - w / 2, p.y},
                          {p.x, p.y - gap - h / 2},
                          {p.x, p.y + gap + h / 2},
                          {p.x - gap - w / 2, p.y - h},
                          {p.x - gap - w / 2, p.y + h}},
                         NewOwner(),
                         std::nullopt});
    }
  }

  // ---- labels ----

  // The labels of the families' lines, each by its line's owner, in the order of Lines().
  void FamilyLabels() {
    std::size_t owner = families_.dbGrid.size() + families_.hrGrid.size();
    const auto each = [&](const std::vector<FamilyLine>& lines, const std::function<Label(const FamilyLine&, const std::vector<SvgPoint>&)>& label) {
      for (const FamilyLine& line : lines) {
        const int id = owners_[owner++];
        std::vector<SvgPoint> points;
        for (const Polyline& run : line.runs)
          for (SvgPoint p : plot_.At(run)) points.push_back(p);
        Label placed = label(line, points);
        placed.owner = id;
        if (!placed.within) placed.within = Box{plot_.left, plot_.top, plot_.Right(), plot_.Bottom()};
        familyLabels_.push_back(std::move(placed));
      }
    };
    const int volumeDecimals = families_.volume.size() > 1 ? DecimalsOf(families_.volume[1].value - families_.volume[0].value) : 2;
    const double h = fontSize_;
    each(families_.volume, [&](const FamilyLine& line, const std::vector<SvgPoint>& points) {
      return Label{Fixed(line.value, volumeDecimals), "volume-label label", AlongLine(points, {0.06, 0.11, 0.17, 0.24, 0.32, 0.4}), 0, std::nullopt};
    });
    each(families_.enthalpy, [&](const FamilyLine& line, const std::vector<SvgPoint>& points) {
      const std::string text = Shortest(line.value);
      const double w = TextWidth(text, h);
      const SvgPoint end = points.back();
      // The enthalpy scale may run on above the plot, below the subtitle.
      return Label{text, "enthalpy-label label",
                   {{end.x - w / 2 - 1, end.y - h / 2 - 1}, {end.x, end.y - h / 2 - 2}, {end.x - w / 2 - 2, end.y}, AlongLine(points, {0.97})[0]},
                   0, Box{plot_.left, plot_.top - 2 * h, plot_.Right(), plot_.Bottom()}};
    });
    each(families_.wb, [&](const FamilyLine& line, const std::vector<SvgPoint>& points) {
      const std::string text = Shortest(line.value);
      const double w = TextWidth(text, h);
      const SvgPoint end = points.back();
      std::vector<SvgPoint> centres{{end.x - w / 2 - 3, end.y - h / 2 - 2}, {end.x - w / 2 - 4, end.y}, {end.x - w / 2 - 2, end.y - h - 1}};
      for (SvgPoint p : AlongLine(points, {0.9, 0.75, 0.5})) centres.push_back(p);
      return Label{text, "wb-label label", centres, 0, std::nullopt};
    });
    each(families_.rh, [&](const FamilyLine& line, const std::vector<SvgPoint>& points) {
      return Label{Shortest(line.value) + "%", "rh-label label", AlongLine(points, {0.8, 0.7, 0.88, 0.6, 0.5, 0.4, 0.3, 0.94}), 0, std::nullopt};
    });
  }

  void PlacedLabels() {
    out_ += "<g class=\"labels\">\n";
    // Overlays first, states before processes and zones: their labels matter most.
    for (auto* group : {&stateLabels_, &labels_, &familyLabels_}) {
      for (const Label& label : *group) {
        const double w = TextWidth(label.text, fontSize_) + 2.0, h = fontSize_ + 1.0;
        std::vector<Box> boxes;
        for (SvgPoint c : label.centres) boxes.push_back(Inside(Centred(c, w, h), label.within));
        const auto chosen = space_.Place(boxes, label.owner);
        if (chosen) Text(label.centres[*chosen], label.text, label.cssClass);
      }
    }
    out_ += "</g>\n";
  }

  // The pressure as engineers quote it: kPa or psia.
  double ShownPressure() const { return config_.units == UnitSystem::SI ? config_.patm / 1000.0 : config_.patm; }

  void Title() {
    const Units units = UnitsOf(config_.units);
    std::string title = "Psychrometric chart at " + Fixed(ShownPressure(), 3) + ' ' + std::string(units.pressure);
    if (config_.altitude) title += " (altitude " + Fixed(*config_.altitude, 0) + " m)";
    FixedText({config_.width / 2, 24.0}, title, "title", "middle", 1.45);
    FixedText({config_.width / 2, 42.0}, "Moist air as an ideal gas, ASHRAE Handbook - Fundamentals (2017), chapter 1", "subtitle", "middle", 0.9);
  }

  void Legend() {
    const Units units = UnitsOf(config_.units);
    out_ += "<g class=\"legend\">\n";
    const std::pair<std::string, std::string> keys[] = {
        {"saturation", "Saturation"},
        {"rh", "Relative humidity, %"},
        {"wb", "Wet-bulb temperature, " + std::string(units.temperature)},
        {"enthalpy", "Enthalpy, " + std::string(units.enthalpy)},
        {"volume", "Specific volume, " + std::string(units.volume)},
    };
    double x = plot_.left;
    const double y = config_.height - 30.0;
    for (const auto& [family, text] : keys) {
      out_ += "<line class=\"" + family + "-key\" x1=\"" + Coordinate(x) + "\" y1=\"" + Coordinate(y) + "\" x2=\"" + Coordinate(x + 18) +
              "\" y2=\"" + Coordinate(y) + "\"/>\n";
      Text({x + 22, y}, text, "legend", "start");
      x += 22 + TextWidth(text, fontSize_ * 0.9) + 18;
    }
    if (!densityNote_.empty()) Text({plot_.left, config_.height - 14.0}, densityNote_, "note", "start");
    out_ += "</g>\n";
  }

  const ChartConfig& config_;
  const Overlays& overlays_;
  Plot plot_;
  Families families_;
  LabelSpace space_;
  double fontSize_;
  std::string out_;
  int nextOwner_ = 0;
  std::vector<int> owners_;  // the owner of each family line, in the order drawn
  std::vector<Label> stateLabels_, labels_, familyLabels_;  // labels_: of processes and zones
  std::string densityNote_;
};

}  // namespace

ChartConfig ChartPreset(UnitSystem units) {
  ChartConfig config;
  config.units = units;
  config.patm = ae::StandardAtmosphere(units);
  if (units == UnitSystem::IP) {
    config.dbMin = 20.0;
    config.dbMax = 120.0;
  }
  return config;
}

bool OnChart(const ChartConfig& config, ChartPoint point) {
  return point.db >= config.dbMin && point.db <= config.dbMax && point.hr >= 0.0 && point.hr <= config.hrMax;
}

std::string DrawChart(const ChartConfig& config, const Overlays& overlays) { return ChartWriter(config, overlays).Draw(); }

}  // namespace hygro::svgchart
