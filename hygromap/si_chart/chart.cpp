#include "hygromap/si_chart/chart.hpp"

#include <cmath>
#include <string_view>

#include "hygromap/basic/number_text.hpp"
#include "hygromap/basic/display/write_at.hpp"
#include "hygromap/si_chart/chart_formulas.hpp"
#include "hygromap/basic/print_using.hpp"
#include "platform/cp437.hpp"

namespace hygromap::si_chart {
namespace {

using namespace charset::cp437_literals;

using platform::LogicalPoint;
using platform::Viewport;

// The axes: dry bulb in C, humidity ratio in g/kg.
constexpr float kXmin = 0, kXmax = 50, kYmin = 0, kYmax = 30;
// The window reaches a tenth of the dry-bulb range beyond either side, 2 g/kg beyond
// the humidity range.
constexpr float kMargin = static_cast<int>(kXmax - kXmin) / 10;
constexpr platform::LogicalWindow kWindow{kXmin - kMargin, kYmin - 2, kXmax + kMargin, kYmax + 2};
constexpr platform::DotRect kViewport{50, 40, 600, 400};

// The saturation curve ends at the chart's top edge, 32 C.
constexpr float kSaturationEnd = 32;
constexpr float kSaturationStep = 0.25f;
constexpr int kHumidityLineCount = 6;
constexpr float kHumidityLineSpacing = 5;  // g/kg
constexpr float kCrossingTolerance = 0.25f;  // g/kg

// Colours of the sixteen-colour palette.
constexpr std::uint8_t kBlack = 0, kGreen = 2, kCyan = 3, kLightRed = 12, kYellow = 14, kWhite = 15;
// The text colour the graphics mode starts with.
constexpr int kModeTextColour = kWhite;

struct TextAt {
  int row, col;
};

// The humidity axis's unit, "g H2O/kg dry air", with the 2 as a superscript under the O.
void DrawUnitLabel(platform::Display& display) {
  basic::display::WriteAt(display, 2, 67, "g HO/kg dry");
  basic::display::WriteAt(display, 3, 70, "²    air"_cp437);
}

// Ticks on the right edge every 1 g/kg, longer and numbered every 5.
void DrawHumidityTicks(platform::Display& display, Viewport& view) {
  constexpr std::array<TextAt, 7> kNumberAt = {{{24, 71}, {21, 71}, {18, 70}, {14, 70}, {11, 70}, {8, 70}, {4, 70}}};
  for (int i = 0; i <= static_cast<int>(kYmax); ++i) {
    const float length = i % 5 == 0 ? 1.0f : 0.5f;
    view.Line({kXmax - length, float(i)}, {kXmax, float(i)}, kYellow);
    if (i % 5 == 0) basic::display::WriteAt(display, kNumberAt[static_cast<std::size_t>(i / 5)].row, kNumberAt[static_cast<std::size_t>(i / 5)].col, basic::NumberText(float(i)));
  }
}

// Ticks on the bottom edge every 1 C, longer and numbered every 5; the numbers below
// 32 C are written a second time where their dry-bulb line meets the saturation curve.
void DrawDryBulbTicks(platform::Display& display, Viewport& view) {
  constexpr std::array<int, 11> kColumn = {12, 17, 23, 28, 34, 40, 45, 51, 57, 63, 68};
  constexpr std::array<int, 7> kCurveRow = {0, 20, 19, 17, 14, 10, 6};
  for (int i = 0; i <= static_cast<int>(kXmax); ++i) {
    const float length = i % 5 == 0 ? 2.0f : 1.0f;
    view.Line({float(i), kYmin}, {float(i), kYmin + length}, kYellow);
    if (i % 5 != 0) continue;
    const std::string number = basic::NumberText(float(i));
    const auto fifth = static_cast<std::size_t>(i / 5);
    basic::display::WriteAt(display, 25, kColumn[fifth], number);
    if (i > 0 && float(i) < kSaturationEnd) basic::display::WriteAt(display, kCurveRow[fifth], kColumn[fifth], number);
  }
}

// A curve from its foot on the left edge: up from (xmin, 0), then from point to point.
void DrawCurve(Viewport& view, const std::vector<LogicalPoint>& points, std::uint8_t colour) {
  for (std::size_t i = 0; i < points.size(); ++i)
    view.Line(i == 0 ? LogicalPoint{points[0].x, 0} : points[i - 1], points[i], colour);
}

// The top edge from the curve's end, then down the right edge.
void DrawBorder(Viewport& view, const SaturationCurve& curve) {
  const LogicalPoint corner{kXmax, curve.topHumidity};
  view.Line(curve.points.back(), corner, kYellow);
  view.Line(corner, {kXmax, 0}, kYellow);
}

// The wet-bulb lines from the saturation curve at 5, 10 and 15 C end on the bottom edge,
// where the vapour pressure, falling by WetBulbSlope kPa per K of dry bulb, reaches 0;
// those from 20, 25 and 30 C end on the right edge at the humidity ratio given (g/kg).
constexpr std::array<double, 3> kWetBulbSlope = {0.0655265, 0.0657959, 0.0660787};
constexpr std::array<double, 3> kWetBulbRightEdgeHumidity = {2.208, 9.68, 18.902};
constexpr int kLastWetBulbToBottomEdge = 15;

LogicalPoint WetBulbLineEnd(int t) {
  if (t <= kLastWetBulbToBottomEdge) return {t + ChartSaturationPressure(t) / kWetBulbSlope[static_cast<std::size_t>(t / 5 - 1)], 0};
  return {kXmax, kWetBulbRightEdgeHumidity[static_cast<std::size_t>(t / 5 - 4)]};
}

// Every 5 C a dry-bulb line up to the curve (or the top edge), and below 32 C the
// wet-bulb line on from where it meets the curve.
void DrawDryAndWetBulbLines(Viewport& view, const SaturationCurve& curve) {
  for (int t = static_cast<int>(kXmin); t <= static_cast<int>(kXmax); t += 5) {
    const float w = float(t) > kSaturationEnd ? curve.topHumidity : static_cast<float>(ChartSaturationHumidity(t));
    view.Line({double(t), 0}, {double(t), w}, kGreen);
    if (float(t) > kXmin && float(t) < kSaturationEnd) view.Line({double(t), w}, WetBulbLineEnd(t), kWhite);
  }
}

// The curve of relative humidity r percent below the top edge: by 1 C while it is more
// than 2 g/kg below the top edge, by 0.1 C nearer to it.
std::vector<LogicalPoint> RelativeHumidityCurve(int r, float topHumidity) {
  std::vector<LogicalPoint> points;
  for (float t = kXmin; t <= kXmax;) {
    const auto w = static_cast<float>(r / 100.0 * ChartSaturationHumidity(t));
    if (w <= topHumidity) points.push_back({t, w});
    t += topHumidity - 2 > w ? 1.0f : 0.1f;
  }
  return points;
}

void DrawRelativeHumidityCurves(Viewport& view, const SaturationCurve& curve) {
  for (int r : {10, 30, 50, 70, 90}) DrawCurve(view, RelativeHumidityCurve(r, curve.topHumidity), kYellow);
}

// Lines of constant humidity every 5 g/kg, from the saturation curve to the right edge.
void DrawHumidityLines(Viewport& view, const SaturationCurve& curve) {
  for (int k = 1; k <= kHumidityLineCount; ++k) {
    const float w = float(k) * kHumidityLineSpacing;
    view.Line({curve.crossingTemperature[static_cast<std::size_t>(k - 1)], w}, {kXmax, w}, kCyan);
  }
}

// CentreText: the text from column 41 - length \ 2 of the row, after blanks from column 1.
void CentreText(platform::Display& display, int row, std::string_view text, int colour) {
  display.SetColour(colour, 0);
  display.SetCursor(row, 1);
  display.Write(std::string(40 - text.size() / 2, ' '));
  display.Write(text);
}

void DrawTitles(platform::Display& display) {
  CentreText(display, 1, "Psychrometric  Chart", kYellow);
  CentreText(display, 2, "", kYellow);
  CentreText(display, 27, "Dry Bulb Temperature, degree C ", kYellow);
  CentreText(display, 29, "Press <Esc> to exit at any time", kLightRed);
}

// The humidity axis's title, one letter per row down column 75, centred on row 15.
void DrawHumidityAxisTitle(platform::Display& display) {
  constexpr std::string_view kTitle = "Humidity Ratio";
  const int firstRow = 15 - static_cast<int>(kTitle.size()) / 2;
  for (std::size_t i = 0; i < kTitle.size(); ++i)
    basic::display::WriteAt(display, firstRow + static_cast<int>(i), 75, kTitle.substr(i, 1), kYellow, kBlack);
}

// The relative-humidity curves' names, beside the curves near the right and top edges.
void DrawHumidityLabels(platform::Display& display) {
  struct Label {
    TextAt at;
    std::string_view text;
  };
  for (const Label& label : {Label{{21, 63}, "10%"}, Label{{12, 63}, "30%"}, Label{{5, 63}, "50%"},
                             Label{{5, 56}, "70%"}, Label{{5, 51}, "90%"}})
    basic::display::WriteAt(display, label.at.row, label.at.col, label.text, kYellow, kBlack);
}

// The state: a small circle with lines to the right edge and down to the bottom edge.
void DrawStateMarker(Viewport& view, const engine::PropertyVector& v) {
  const float db = v[engine::Property::DB];
  const std::optional<float> w = MarkerHumidity(db, v[engine::Property::WB]);
  if (!w) return;
  constexpr double kMarkerRadius = 0.2;  // C
  const LogicalPoint state{db, *w};
  view.Line(state, {kXmax, *w}, kWhite);
  view.Circle(state, kMarkerRadius, kWhite);
  view.Line(state, {db, 0}, kWhite);
}

void DrawValueList(platform::Display& display, const engine::PropertyVector& v) {
  display.SetColour(kWhite, 0);
  for (int i = 1; i <= engine::kPropertyCount; ++i) {
    display.SetCursor(2 + i, 5);
    display.WriteLine(ValueListLine(v, i));
  }
}

// The two-letter code of a label, the two characters before its closing bracket.
std::string_view PropertyCode(std::string_view label) { return label.substr(label.rfind(')') - 2, 2); }

}  // namespace

SaturationCurve TraceSaturationCurve() {
  SaturationCurve curve;
  for (float t = kXmin; t <= kSaturationEnd; t += kSaturationStep) {
    const auto w = static_cast<float>(ChartSaturationHumidity(t));
    for (int k = 1; k <= kHumidityLineCount; ++k)
      if (std::fabs(w - float(k) * kHumidityLineSpacing) < kCrossingTolerance)
        curve.crossingTemperature[static_cast<std::size_t>(k - 1)] = t;
    if (t == kSaturationEnd) curve.topHumidity = w;
    curve.points.push_back({t, w});
  }
  return curve;
}

std::optional<float> MarkerHumidity(float db, float wb) {
  const std::optional<double> rh = ChartRelativeHumidity(db, wb);
  if (!rh) return std::nullopt;
  return static_cast<float>(ChartHumidityAt(db, *rh));
}

std::string ValueListLine(const engine::PropertyVector& v, int i) {
  const std::string_view code = PropertyCode(engine::Label(i));
  if (engine::PropertyAt(i) == engine::Property::HR)
    return basic::FormatMask("\\ \\ #####.### g water/kg dry air ", {code, 1000.0 * v.At(i)});
  return basic::FormatMask("\\ \\ #####.### \\                 \\",
                            {code, double(v.At(i)), engine::UnitText(engine::UnitSystem::SI, engine::PropertyAt(i))});
}

void DrawChart(platform::Display& display, const engine::PropertyVector& v) {
  display.SetMode(platform::VideoMode::Graphics640x480);
  display.SetColour(kModeTextColour, 0);
  Viewport view(display, kViewport, kWindow);
  const SaturationCurve curve = TraceSaturationCurve();

  DrawUnitLabel(display);
  DrawHumidityTicks(display, view);
  DrawDryBulbTicks(display, view);
  view.Line({kXmin, kYmin}, {kXmax, kYmin}, kYellow);
  DrawCurve(view, curve.points, kYellow);
  DrawBorder(view, curve);
  DrawDryAndWetBulbLines(view, curve);
  DrawRelativeHumidityCurves(view, curve);
  DrawHumidityLines(view, curve);
  DrawTitles(display);
  DrawHumidityAxisTitle(display);
  DrawHumidityLabels(display);
  DrawStateMarker(view, v);
  DrawValueList(display, v);
}

void ShowChart(platform::Pc& pc, const engine::PropertyVector& v) {
  DrawChart(pc.display(), v);
  pc.keyboard().Read();
  pc.display().SetMode(platform::VideoMode::Text80x25);
}

}  // namespace hygromap::si_chart
