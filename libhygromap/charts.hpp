#pragma once
// The two programs' psychrometric charts as pictures: the calculator's SI chart with one
// state marked, and the chart program's English chart with up to five points marked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace libhygromap {

// A picture as 8-bit RGB triples, rows from the top, pixels from the left.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 * width * height bytes

  bool operator==(const Picture&) const = default;
};

// The calculator's Chart command for a state given as its ten values DB..PV in SI units,
// 640x480 pixels times scale: at scale 1 the picture of its headless snapshot.
Picture SiChart(std::span<const double> siValues, int scale);

// A point of the chart program's chart: dry bulb in F and humidity ratio in lb/lb.
struct ChartPoint {
  double dryBulb = 0.0;
  double humidityRatio = 0.0;
};

// Points the English chart marks at most, numbered 1 to 5 as its P command numbers them.
inline constexpr int kMostPoints = 5;

// Whether a point lies on the English chart (dry bulb 0 to 250 F, humidity ratio 0 to 0.15).
bool OnEnglishChart(ChartPoint point);

// The chart program's 640x200 chart as it is drawn, with marker k + 1 at points[k] where
// the G command would put the cursor and the P command its marker, no cursor cross; shown
// at the 4:3 aspect of its monitor, 640x480 pixels times scale. Nothing for more than
// kMostPoints points or one off the chart.
std::optional<Picture> EnglishChart(std::span<const ChartPoint> points, int scale);

// The picture as the bytes of a PNG file; empty when it cannot be encoded.
std::string PngBytes(const Picture& picture);

}  // namespace libhygromap
