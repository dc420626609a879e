// hygro serve on the loopback: states answered per second with 1, 8 and 64 clients at once,
// each on its own connection, and how far the process's resident memory grew from the end
// of the first run to the end of the last (rss_growth_kib: flat when the pool and its
// queue bound what is held). Measure in the bench build: the sanitizers' quarantine holds
// freed memory.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hygro/serve/api.hpp"
#include "hygro/serve/server.hpp"

namespace {

// The process's resident set in KiB, from /proc/self/status.
long ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BmStatesAnswered(benchmark::State& state) {
  hygro::serve::PageServer server(hygro::serve::ServeOptions{false, "127.0.0.1", 0});
  if (const auto failure = server.Bind()) return state.SkipWithError(failure->c_str());
  std::thread serving([&] { server.Run(); });
  const int clients = static_cast<int>(state.range(0));
  constexpr int kRequestsPerClient = 200;
  long firstRss = 0;
  int run = 0;
  std::atomic<long> failed = 0;
  for (auto _ : state) {
    if (++run == 2) firstRss = ResidentKib();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(true);
        for (int i = 0; i < kRequestsPerClient; ++i) {
          const auto result =
              client.Get("/api/state?DB=" + std::to_string(50 + (c + i) % 50) + "&RH=" + std::to_string(10 + i % 80));
          if (!result || result->status != 200) ++failed;
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  server.Stop();
  serving.join();
  state.SetItemsProcessed(state.iterations() * clients * kRequestsPerClient);
  state.counters["failed"] = static_cast<double>(failed.load());
  state.counters["rss_growth_kib"] = static_cast<double>(ResidentKib() - firstRss);
}
BENCHMARK(BmStatesAnswered)->Arg(1)->Arg(8)->Arg(64)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The answer alone, without HTTP: hygro's command line run into memory, on 1 and 8 threads.
void BmStateAnswer(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hygro::serve::StateAnswer({{"DB", std::to_string(50 + i++ % 50)}, {"RH", "50"}}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmStateAnswer)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
