// The window presenter's cost of one chart cursor move (the old cross removed, the
// new one drawn) and of a whole frame: the frame repainted cell by cell, the band
// of changed dot rows uploaded to the texture (bytes/move), and, with SDL's
// software renderer on its dummy video driver (no desktop needed), the picture
// scaled into a window 640 or 1280 dots wide and shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/chart_fixture.hpp"
#include "platform/display.hpp"
#include "platform/internal/window.hpp"
#include "platform/internal/window_frame.hpp"

namespace {

using Chart = bench::ChartOnDisplay;

void CountUploadedBytes(benchmark::State& state, const platform::WindowFrame& frame, double bytes) {
  state.counters["bytes/move"] = benchmark::Counter(bytes / static_cast<double>(state.iterations()));
  state.counters["frame_bytes"] = static_cast<double>(frame.dots().size() * sizeof(std::uint32_t));
}

void BmFrameCursorMove(benchmark::State& state) {
  Chart chart;
  chart.Draw();
  platform::WindowFrame frame;
  frame.Update(chart.display);
  double bytes = 0;
  for (auto _ : state) {
    chart.MoveCursor();
    frame.Update(chart.display);
    bytes += (frame.paintedBottom() - frame.paintedTop()) * frame.width() * 4.0;
  }
  CountUploadedBytes(state, frame, bytes);
}
BENCHMARK(BmFrameCursorMove)->Unit(benchmark::kMicrosecond);

void BmFrameWhole(benchmark::State& state) {
  Chart chart;
  chart.Draw();
  platform::WindowFrame frame;
  for (auto _ : state) {
    frame.Invalidate();
    frame.Update(chart.display);
    benchmark::DoNotOptimize(frame.dots().data());
  }
}
BENCHMARK(BmFrameWhole)->Unit(benchmark::kMicrosecond);

// A window of width x 3/4 width on SDL's dummy video driver (software rendering).
platform::WindowPresenter OpenWindow(const platform::Display& display, std::int64_t width) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const std::string place = "0,0," + std::to_string(width) + "," + std::to_string(width * 3 / 4);
  setenv(platform::kWindowPlaceVariable, place.c_str(), 1);
  return platform::WindowPresenter(display, "bench");
}

// The presenter itself: frame, texture upload, scaling and showing.
void BmWindowCursorMove(benchmark::State& state) {
  Chart chart;
  chart.Draw();
  platform::WindowPresenter window = OpenWindow(chart.display, state.range(0));
  window.Present();
  for (auto _ : state) {
    chart.MoveCursor();
    window.Present();
  }
}
BENCHMARK(BmWindowCursorMove)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

// Nothing changed: what a waiting program's polls cost.
void BmWindowIdlePresent(benchmark::State& state) {
  Chart chart;
  chart.Draw();
  platform::WindowPresenter window = OpenWindow(chart.display, state.range(0));
  window.Present();
  for (auto _ : state) window.Present();
}
BENCHMARK(BmWindowIdlePresent)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

}  // namespace
