#include "libhygromap/charts.hpp"

#include <algorithm>
#include <utility>

#include "chart/graph/drawing.hpp"
#include "chart/graph/geometry.hpp"
#include "chart/screen/screen.hpp"
#include "hygromap/si_chart/chart.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/screen_image.hpp"

namespace libhygromap {
namespace {

Picture PictureOf(platform::RgbImage image) { return {image.width, image.height, std::move(image.rgb)}; }

}  // namespace


Picture SiChart(std::span<const double> siValues, int scale) {
  platform::Display display;
  hygromap::engine::PropertyVector v;
  std::copy_n(siValues.begin(), std::min(siValues.size(), v.values.size()), v.values.begin());
  hygromap::si_chart::DrawChart(display, v);
  return PictureOf(platform::ScreenImage(display, scale));
}

bool OnEnglishChart(ChartPoint point) {
  chart::graph::Geometry GEOM;
  chart::graph::SetChartAxes(GEOM);
  return point.dryBulb >= GEOM.TMIN && point.dryBulb <= GEOM.TMAX && point.humidityRatio >= GEOM.WMIN &&
         point.humidityRatio <= GEOM.WMAX;
}

std::optional<Picture> EnglishChart(std::span<const ChartPoint> points, int scale) {
  if (points.size() > static_cast<std::size_t>(kMostPoints) || !std::all_of(points.begin(), points.end(), OnEnglishChart))
    return std::nullopt;
  platform::Display display;
  platform::ScriptedKeys noKeys;
  platform::Keyboard keyboard(noKeys);
  chart::screen::DashPattern dashes;
  chart::screen::Screen screen(display, keyboard, dashes);
  chart::graph::Geometry GEOM;
  chart::graph::Cursor CURS;
  chart::graph::DRWCHT(screen, GEOM, CURS);
  chart::graph::XORCUR(screen, CURS.CX, CURS.CY);
  for (std::size_t k = 0; k < points.size(); ++k) {
    chart::graph::MARKER(screen, chart::graph::IPIX(GEOM.XAxis(), static_cast<float>(points[k].dryBulb)),
                         chart::graph::IPIX(GEOM.YAxis(), static_cast<float>(points[k].humidityRatio)), static_cast<std::int16_t>(k + 1));
  }
  return PictureOf(platform::ScreenImage(display, scale));
}

std::string PngBytes(const Picture& picture) {
  return platform::EncodePng({picture.width, picture.height, picture.rgb});
}

}  // namespace libhygromap
