// Sv, the whole command (entry file, the shell's copy and del), into a report that
// holds nothing yet and into one of 50 MB. A save appends its entry in place, so the
// two should cost about the same: the "ratio" counter is the 50 MB save's time over
// the empty one's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hygromap/engine/property_state.hpp"
#include "hygromap/report/report.hpp"
#include "platform/cp437.hpp"
#include "platform/keyboard.hpp"
#include "platform/pc.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargeReport = 50u << 20;  // bytes of text before the end mark

// A directory of its own holding a report of textBytes bytes and its end mark.
class ReportDirectory {
 public:
  explicit ReportDirectory(std::size_t textBytes) : textBytes_(textBytes) {
    std::string pattern = (fs::temp_directory_path() / "hyg-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    const std::string line = std::string(72, 'x') + "\r\n";
    std::ofstream report(path_ / "hygromap.rpt", std::ios::binary);
    std::size_t written = 0;
    for (; written + line.size() <= textBytes_; written += line.size()) report << line;
    report << std::string(textBytes_ - written, 'x') << platform::kEndOfFile;
  }
  ~ReportDirectory() { fs::remove_all(path_); }
  ReportDirectory(const ReportDirectory&) = delete;
  ReportDirectory& operator=(const ReportDirectory&) = delete;

  // One Sv in this directory; its time in seconds.
  double TimedSave(platform::Pc& pc, hygromap::engine::EngineState& state) const {
    fs::current_path(path_);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(hygromap::report::SaveReport(pc, state));
    const auto end = std::chrono::steady_clock::now();
    Reset();
    return std::chrono::duration<double>(end - start).count();
  }

 private:
  // The report as it was before the save: its text and the end mark.
  void Reset() const {
    fs::resize_file(path_ / "hygromap.rpt", textBytes_);
    std::ofstream(path_ / "hygromap.rpt", std::ios::binary | std::ios::app) << platform::kEndOfFile;
  }

  fs::path path_;
  std::size_t textBytes_;
};

void BmSaveIntoLargeOverEmptyReport(benchmark::State& state) {
  const fs::path home = fs::current_path();
  const ReportDirectory empty(0), large(kLargeReport);
  platform::ScriptedKeys keys;
  platform::Pc pc("hygromap", keys);
  hygromap::engine::EngineState engine = hygromap::engine::InitEngine();
  hygromap::engine::ResetState(engine);
  double emptySeconds = 0, largeSeconds = 0;
  for (auto _ : state) {
    emptySeconds += empty.TimedSave(pc, engine);
    const double seconds = large.TimedSave(pc, engine);
    largeSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  fs::current_path(home);
  const double saves = static_cast<double>(state.iterations());
  state.counters["empty_us"] = emptySeconds / saves * 1e6;
  state.counters["50MB_us"] = largeSeconds / saves * 1e6;
  state.counters["ratio"] = largeSeconds / emptySeconds;
}
BENCHMARK(BmSaveIntoLargeOverEmptyReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
