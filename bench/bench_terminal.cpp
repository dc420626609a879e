// The terminal presenter's cost of one chart cursor move (the old cross removed,
// the new one drawn, the frame presented), of the same move as the user pays for
// it (the arrow key read from the terminal, the chart's move, the frame presented)
// and of a whole frame, as braille cells, sixel images and kitty images: processor
// time, and the bytes the terminal receives (bytes/move, bytes/frame), read from a
// pseudo-terminal of 120x40 cells of 6x13 pixels (xterm's usual font), where the
// picture is 640x480.
#include <benchmark/benchmark.h>

#include "bench/chart_fixture.hpp"
#include "chart/graph/moves.hpp"
#include "platform/internal/terminal.hpp"

// After the chart, whose geometry has a field that termios.h names as a macro (VMIN).
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

namespace {

using Chart = bench::ChartOnDisplay;

// A pseudo-terminal whose output is read away and counted as it comes.
class CountingTerminal {
 public:
  CountingTerminal() {
    winsize size{40, 120, 720, 520};
    openpty(&master_, &slave_, nullptr, nullptr, &size);
    out_ = fdopen(dup(slave_), "w");
    in_ = fdopen(dup(slave_), "r");
    reader_ = std::thread([this] {
      char buffer[65536];
      for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) bytes_ += static_cast<std::size_t>(n);
    });
  }
  ~CountingTerminal() {
    std::fclose(out_);
    std::fclose(in_);
    close(slave_);
    reader_.join();  // the reader ends when the last slave descriptor is gone
    close(master_);
  }
  std::FILE* out() const { return out_; }
  std::FILE* in() const { return in_; }
  // Bytes typed at the terminal's keyboard.
  void Type(std::string_view bytes) const { static_cast<void>(write(master_, bytes.data(), bytes.size())); }
  // The bytes received so far, once the terminal has taken all that was sent.
  std::size_t Bytes() {
    tcdrain(slave_);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return bytes_;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::atomic<std::size_t> bytes_{0};
  std::thread reader_;
};

const char* const kGraphics[] = {"braille", "sixel", "kitty"};

// The chart drawn and presented once in a terminal showing graphics as
// kGraphics[state.range(0)] (as HYG_GRAPHICS forces); Run() times `step` and
// counts the bytes the terminal receives for each.
class PresentedChart {
 public:
  explicit PresentedChart(benchmark::State& state) : state_(state) {
    setenv("TERM", "xterm-256color", 1);
    state.SetLabel(kGraphics[state.range(0)]);
    chart.Draw();
    presenter_.emplace(chart.display, kGraphics[state.range(0)], terminal_.out(), terminal_.in());
    presenter_->Present();
    keyboard_.emplace(*presenter_);
  }
  template <typename Step>
  void Run(const char* counter, Step step) {
    const std::size_t before = terminal_.Bytes();
    for (auto _ : state_) step(*presenter_);
    state_.counters[counter] =
        static_cast<double>(terminal_.Bytes() - before) / static_cast<double>(state_.iterations());
  }

  // Keys typed at the terminal and read as the chart reads them, through the presenter.
  void Type(std::string_view bytes) const { terminal_.Type(bytes); }
  platform::Keyboard& keyboard() { return *keyboard_; }

  Chart chart;

 private:
  benchmark::State& state_;
  CountingTerminal terminal_;
  std::optional<platform::TerminalPresenter> presenter_;
  std::optional<platform::Keyboard> keyboard_;  // keys from the terminal, through the presenter
};

void BmCursorMove(benchmark::State& state) {
  PresentedChart shown(state);
  shown.Run("bytes/move", [&](platform::TerminalPresenter& presenter) {
    shown.chart.MoveCursor();
    presenter.Present();
  });
}
BENCHMARK(BmCursorMove)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A cursor move as the user pays for it: Right or Left typed (as xterm sends the
// keys in keypad mode), read by the chart from its keyboard, which presents the
// frame before it waits; the cursor moved as the key loop moves it, ten steps
// right and ten back from where the chart starts, clear of the chart's edges. The
// frame presented is the move before, so each step is one key, one move and one frame.
void BmKeyedCursorMove(benchmark::State& state) {
  constexpr int kStepsEachWay = 10;
  PresentedChart shown(state);
  chart::screen::Screen screen(shown.chart.display, shown.keyboard(), shown.chart.dashes);
  int step = 0;
  shown.Run("bytes/move", [&](platform::TerminalPresenter&) {
    shown.Type(step++ / kStepsEachWay % 2 == 0 ? "\x1bOC" : "\x1bOD");
    const chart::screen::KeyCode key = screen.GETKEY();
    chart::graph::Cursor& cursor = shown.chart.CURS;
    chart::graph::MoveCursor(screen, cursor, chart::graph::ArrowMove(screen, shown.chart.GEOM, cursor, key.KEY));
  });
}
BENCHMARK(BmKeyedCursorMove)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The whole chart again, as after a child program or a resize.
void BmWholeFrame(benchmark::State& state) {
  PresentedChart shown(state);
  shown.Run("bytes/frame", [](platform::TerminalPresenter& presenter) {
    presenter.Suspend();
    presenter.Resume();
  });
}
BENCHMARK(BmWholeFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
