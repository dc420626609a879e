// hygro --batch end to end: CSV in, solve, CSV out, in rows per second, for a pair solved
// directly (DB with RH) and one the calculator solves by its secant search (RH with HR),
// with the modern engine (the default) and the calculator's, on one core and on every core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <thread>

#include "hygro/cli/batch.hpp"
#include "libhygromap/hygromap.hpp"

namespace {

constexpr int kRows = 200000;

// A file of readings: a station name carried through, and the two given columns.
std::FILE* Readings(const std::string& header, double (*first)(int), double (*second)(int)) {
  std::FILE* file = std::tmpfile();
  std::string text = "station," + header + "\n";
  char row[96];
  for (int i = 0; i < kRows; ++i) {
    const int n = std::snprintf(row, sizeof row, "S%d,%.2f,%.4f\n", i % 97, first(i), second(i));
    text.append(row, static_cast<std::size_t>(n));
  }
  std::fwrite(text.data(), 1, text.size(), file);
  return file;
}

void RunRows(benchmark::State& state, std::FILE* input, libhygromap::Engine engine) {
  hygro::cli::Options options;
  options.action = hygro::cli::Action::Batch;
  options.engine = engine;
  options.jobs = static_cast<unsigned>(state.range(0));
  std::FILE* sink = std::fopen("/dev/null", "wb");
  std::FILE* quiet = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    std::rewind(input);
    benchmark::DoNotOptimize(hygro::cli::RunBatch(options, input, sink, quiet));
  }
  std::fclose(sink);
  std::fclose(quiet);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BmBatchDryBulbRelativeHumidity(benchmark::State& state, libhygromap::Engine engine) {
  static std::FILE* input =
      Readings("DB,RH", [](int i) { return 40.0 + (i % 600) * 0.1; }, [](int i) { return 5.0 + (i % 900) * 0.1; });
  RunRows(state, input, engine);
}

void BmBatchRelativeHumidityHumidityRatio(benchmark::State& state, libhygromap::Engine engine) {
  static std::FILE* input =
      Readings("RH,HR", [](int i) { return 30.0 + (i % 500) * 0.1; }, [](int i) { return 0.004 + (i % 80) * 0.0001; });
  RunRows(state, input, engine);
}

// The library's solve alone, for the share of the end-to-end time that goes to the engine.
void BmSolveDryBulbRelativeHumidity(benchmark::State& state, libhygromap::Engine engine) {
  libhygromap::Request request;
  request.engine = engine;
  request.first = {0, 0.0f};
  request.second = {2, 0.0f};
  int i = 0;
  for (auto _ : state) {
    request.first.value = 40.0f + static_cast<float>(i % 600) * 0.1f;
    request.second.value = 5.0f + static_cast<float>(i % 900) * 0.1f;
    benchmark::DoNotOptimize(libhygromap::Solve(request));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BmSolveDryBulbRelativeHumidity, ashrae, libhygromap::Engine::Ashrae);
BENCHMARK_CAPTURE(BmSolveDryBulbRelativeHumidity, calculator, libhygromap::Engine::Calculator);

void Cores(benchmark::internal::Benchmark* b) {
  for (const int jobs : {1, 2, 4, 8}) b->Arg(jobs);
  b->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK_CAPTURE(BmBatchDryBulbRelativeHumidity, ashrae, libhygromap::Engine::Ashrae)->Apply(Cores);
BENCHMARK_CAPTURE(BmBatchDryBulbRelativeHumidity, calculator, libhygromap::Engine::Calculator)->Apply(Cores);
BENCHMARK_CAPTURE(BmBatchRelativeHumidityHumidityRatio, ashrae, libhygromap::Engine::Ashrae)->Apply(Cores);
BENCHMARK_CAPTURE(BmBatchRelativeHumidityHumidityRatio, calculator, libhygromap::Engine::Calculator)->Apply(Cores);
