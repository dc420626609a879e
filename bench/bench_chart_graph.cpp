// The graphical chart's drawing: the whole chart, and one cursor move (the old cross
// removed, the new one drawn), on the virtual 640x200 display.
#include <benchmark/benchmark.h>

#include "chart/graph/drawing.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace {

struct Bench {
  platform::Display display;
  platform::ScriptedKeys keys;
  platform::Keyboard keyboard{keys};
  chart::screen::DashPattern dashes;
  chart::screen::Screen screen{display, keyboard, dashes};
  chart::graph::Geometry GEOM;
  chart::graph::Cursor CURS;
};

void BmDrawChart(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.dashes.gap = 0;
    chart::graph::DRWCHT(bench.screen, bench.GEOM, bench.CURS);
    benchmark::DoNotOptimize(bench.display.pixels().data());
  }
}
BENCHMARK(BmDrawChart)->Unit(benchmark::kMicrosecond);

void BmCursorMove(benchmark::State& state) {
  Bench bench;
  chart::graph::DRWCHT(bench.screen, bench.GEOM, bench.CURS);
  std::int16_t step = 8;
  for (auto _ : state) {
    chart::graph::XORCUR(bench.screen, bench.CURS.CX, bench.CURS.CY);
    bench.CURS.CX = static_cast<std::int16_t>(bench.CURS.CX + step);
    if (bench.CURS.CX >= 500 || bench.CURS.CX <= 20) step = static_cast<std::int16_t>(-step);
    chart::graph::XORCUR(bench.screen, bench.CURS.CX, bench.CURS.CY);
    benchmark::DoNotOptimize(bench.display.pixels().data());
  }
}
BENCHMARK(BmCursorMove)->Unit(benchmark::kNanosecond);

}  // namespace
