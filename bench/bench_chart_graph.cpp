// The graphical chart's drawing: the whole chart, and one cursor move (the old cross
// removed, the new one drawn), on the virtual 640x200 display.
#include <benchmark/benchmark.h>

#include "bench/chart_fixture.hpp"

namespace {

void BmDrawChart(benchmark::State& state) {
  bench::ChartOnDisplay chart;
  for (auto _ : state) {
    chart.Draw();
    benchmark::DoNotOptimize(chart.display.pixels().data());
  }
}
BENCHMARK(BmDrawChart)->Unit(benchmark::kMicrosecond);

void BmCursorMove(benchmark::State& state) {
  bench::ChartOnDisplay chart;
  chart.Draw();
  for (auto _ : state) {
    chart.MoveCursor();
    benchmark::DoNotOptimize(chart.display.pixels().data());
  }
}
BENCHMARK(BmCursorMove)->Unit(benchmark::kNanosecond);

}  // namespace
