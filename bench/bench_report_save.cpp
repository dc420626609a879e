// Sv, the whole command (entry file, the shell's copy and del), into a report that
// holds nothing yet and into one of 50 MB. A save appends its entry in place, so the
// two should cost about the same once the calculator has read the report at start-up:
// the "ratio" counter is the 50 MB save's time over the empty one's. The report is read
// up to its first end mark once a session, and again after another writer changed it:
// the start-up of a session on a 50 MB report and a save into one changed elsewhere
// measure that reading (from the page cache). A save in a folder of 20,000 files
// measures the matching of names without regard to case.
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
constexpr int kEmptyReportSaves = 200;           // saves timed into the empty report per run
constexpr int kCrowdedFolderFiles = 20000;       // other files beside the report

template <typename Step>
double SecondsOf(const Step& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A directory of its own, the current one while it lives, holding a report of
// textBytes bytes and its end mark.
class ReportDirectory {
 public:
  explicit ReportDirectory(std::size_t textBytes, int otherFiles = 0)
      : home_(fs::current_path()), textBytes_(textBytes) {
    std::string pattern = (fs::temp_directory_path() / "hyg-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    for (int i = 0; i < otherFiles; ++i) std::ofstream(path_ / ("reading-" + std::to_string(i) + ".csv"));
    const std::string line = std::string(72, 'x') + "\r\n";
    std::ofstream report(path_ / "hygromap.rpt", std::ios::binary);
    std::size_t written = 0;
    for (; written + line.size() <= textBytes_; written += line.size()) report << line;
    report << std::string(textBytes_ - written, 'x') << platform::kEndOfFile;
    fs::current_path(path_);
  }
  ~ReportDirectory() {
    fs::current_path(home_);
    fs::remove_all(path_);
  }
  ReportDirectory(const ReportDirectory&) = delete;
  ReportDirectory& operator=(const ReportDirectory&) = delete;

  // The calculator's start-up: the report read up to its first end mark.
  static double TimedStartUp() { return SecondsOf([] { hygromap::report::TidyAfterInterruptedSave(); }); }

  // One Sv; the report keeps the entry.
  static double TimedSave(platform::Pc& pc, hygromap::engine::EngineState& state) {
    return SecondsOf([&] { benchmark::DoNotOptimize(hygromap::report::SaveReport(pc, state)); });
  }

  // The report as it was made, written by another program: its text and the end mark.
  void ChangedElsewhere() const {
    fs::resize_file(path_ / "hygromap.rpt", textBytes_);
    std::ofstream(path_ / "hygromap.rpt", std::ios::binary | std::ios::app) << platform::kEndOfFile;
  }

 private:
  fs::path home_;
  fs::path path_;
  std::size_t textBytes_;
};

// The calculator and a state to save.
struct Calculator {
  platform::ScriptedKeys keys;
  platform::Pc pc{"hygromap", keys};
  hygromap::engine::EngineState engine = [] {
    hygromap::engine::EngineState state = hygromap::engine::InitEngine();
    hygromap::engine::ResetState(state);
    return state;
  }();
};

// Saves one after another in a session, as a user makes them: first into an empty
// report, then (timed by the benchmark) into the 50 MB one.
void BmSaveIntoLargeOverEmptyReport(benchmark::State& state) {
  Calculator calculator;
  double emptySeconds = 0;
  {
    const ReportDirectory empty(0);
    ReportDirectory::TimedStartUp();
    for (int i = 0; i < kEmptyReportSaves; ++i) emptySeconds += ReportDirectory::TimedSave(calculator.pc, calculator.engine);
  }
  const ReportDirectory large(kLargeReport);
  ReportDirectory::TimedStartUp();
  double largeSeconds = 0;
  for (auto _ : state) {
    const double seconds = ReportDirectory::TimedSave(calculator.pc, calculator.engine);
    largeSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double emptySave = emptySeconds / kEmptyReportSaves;
  const double largeSave = largeSeconds / static_cast<double>(state.iterations());
  state.counters["empty_us"] = emptySave * 1e6;
  state.counters["50MB_us"] = largeSave * 1e6;
  state.counters["ratio"] = largeSave / emptySave;
}
BENCHMARK(BmSaveIntoLargeOverEmptyReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Sv in a folder of 20,000 other files (a logger's readings): the names are matched
// without regard to case in one listing of the folder a save.
void BmSaveInAFolderOf20000Files(benchmark::State& state) {
  Calculator calculator;
  const ReportDirectory crowded(0, kCrowdedFolderFiles);
  ReportDirectory::TimedStartUp();
  for (auto _ : state) state.SetIterationTime(ReportDirectory::TimedSave(calculator.pc, calculator.engine));
}
BENCHMARK(BmSaveInAFolderOf20000Files)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The start of a session on a 50 MB report: reading it to its first end mark.
void BmStartUpOnLargeReport(benchmark::State& state) {
  const ReportDirectory large(kLargeReport);
  for (auto _ : state) {
    large.ChangedElsewhere();
    state.SetIterationTime(ReportDirectory::TimedStartUp());
  }
}
BENCHMARK(BmStartUpOnLargeReport)->UseManualTime()->Unit(benchmark::kMillisecond);

// A save into a 50 MB report that another program changed since this one last wrote it.
void BmSaveIntoLargeReportChangedElsewhere(benchmark::State& state) {
  Calculator calculator;
  const ReportDirectory large(kLargeReport);
  for (auto _ : state) {
    large.ChangedElsewhere();
    state.SetIterationTime(ReportDirectory::TimedSave(calculator.pc, calculator.engine));
  }
}
BENCHMARK(BmSaveIntoLargeReportChangedElsewhere)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
