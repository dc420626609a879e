// The psychrometric chart for reports: one chart drawn as SVG text from the engine (every
// family, a process sequence and its states), the same chart rendered to PNG and PDF, and
// a chart with a year of hourly readings (8760) shaded as density.
#include <benchmark/benchmark.h>

#include <cmath>

#include "hygro/ashrae/relations.hpp"
#include "hygro/render/render.hpp"
#include "hygro/svgchart/chart_svg.hpp"

namespace {

namespace sc = hygro::svgchart;
namespace ae = hygro::ashrae;

double HumidityRatio(double db, double rh) {
  return ae::HumidityRatioFromVapourPressure(ae::VapourPressureFromRelativeHumidity(db, rh, ae::UnitSystem::SI),
                                             ae::kStandardAtmospherePa, ae::UnitSystem::SI);
}

// A summer air-handling unit: outdoor and room air mixed, cooled by a coil, reheated.
sc::Overlays Sequence() {
  const sc::ChartPoint outdoor{33.0, HumidityRatio(33.0, 45.0)}, room{24.0, HumidityRatio(24.0, 50.0)};
  const sc::ChartPoint mixed{0.3 * outdoor.db + 0.7 * room.db, 0.3 * outdoor.hr + 0.7 * room.hr};
  const sc::ChartPoint coil{12.0, HumidityRatio(12.0, 95.0)}, supply{16.0, coil.hr};
  sc::Overlays overlays;
  overlays.states = {{outdoor, "Outdoor"}, {room, "Room"}, {mixed, "Mixed"}, {coil, "Coil"}, {supply, "Supply"}};
  overlays.processes = {{outdoor, mixed, "mix"}, {room, mixed, "mix"}, {mixed, coil, "coil"}, {coil, supply, "reheat"}};
  return overlays;
}

// A year of hourly readings of a temperate climate: a seasonal and a daily swing.
std::vector<sc::ChartPoint> YearOfReadings() {
  std::vector<sc::ChartPoint> readings;
  for (int hour = 0; hour < 8760; ++hour) {
    const double season = std::sin(2 * M_PI * hour / 8760.0 - M_PI / 2), day = std::sin(2 * M_PI * hour / 24.0);
    const double db = 12.0 + 10.0 * season + 4.0 * day;
    const double rh = 70.0 - 15.0 * day + 10.0 * std::sin(hour * 0.37);
    readings.push_back({db, HumidityRatio(db, rh)});
  }
  return readings;
}

void BmChartSvg(benchmark::State& state) {
  const sc::ChartConfig config = sc::ChartPreset(sc::UnitSystem::SI);
  const sc::Overlays overlays = Sequence();
  for (auto _ : state) benchmark::DoNotOptimize(sc::DrawChart(config, overlays));
}
BENCHMARK(BmChartSvg)->Unit(benchmark::kMillisecond);

void BmChartPng(benchmark::State& state) {
  const std::string svg = sc::DrawChart(sc::ChartPreset(sc::UnitSystem::SI), Sequence());
  for (auto _ : state) benchmark::DoNotOptimize(hygro::render::Png(svg, 1754));
}
BENCHMARK(BmChartPng)->Unit(benchmark::kMillisecond);

void BmChartPdf(benchmark::State& state) {
  const std::string svg = sc::DrawChart(sc::ChartPreset(sc::UnitSystem::SI), Sequence());
  for (auto _ : state) benchmark::DoNotOptimize(hygro::render::Pdf(svg));
}
BENCHMARK(BmChartPdf)->Unit(benchmark::kMillisecond);

void BmChartWithYearOfReadingsSvg(benchmark::State& state) {
  const sc::ChartConfig config = sc::ChartPreset(sc::UnitSystem::SI);
  sc::Overlays overlays = Sequence();
  overlays.readings = YearOfReadings();
  for (auto _ : state) benchmark::DoNotOptimize(sc::DrawChart(config, overlays));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(overlays.readings.size()));
}
BENCHMARK(BmChartWithYearOfReadingsSvg)->Unit(benchmark::kMillisecond);

void BmChartWithYearOfReadingsPng(benchmark::State& state) {
  sc::Overlays overlays = Sequence();
  overlays.readings = YearOfReadings();
  const sc::ChartConfig config = sc::ChartPreset(sc::UnitSystem::SI);
  for (auto _ : state) benchmark::DoNotOptimize(hygro::render::Png(sc::DrawChart(config, overlays), 1754));
}
BENCHMARK(BmChartWithYearOfReadingsPng)->Unit(benchmark::kMillisecond);

}  // namespace
