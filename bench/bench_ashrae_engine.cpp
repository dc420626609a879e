// Speed of the modern engine (states per second on one core): a state from DB and RH with
// every property, against three evaluations of the saturation pressure, and the pairs
// that invert a relation (the wet bulb, the dew point, a search along two lines).
#include <benchmark/benchmark.h>

#include "hygro/ashrae/relations.hpp"
#include "hygro/ashrae/solve_pair.hpp"

namespace {

using namespace hygro::ashrae;
constexpr double kPatm = 101325.0;

// Three saturation pressures: the yardstick a complete state is held against.
void BmThreeSaturationPressures(benchmark::State& state) {
  double t = 26.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(SaturationPressure(t, UnitSystem::SI) + SaturationPressure(t - 7.0, UnitSystem::SI) +
                             SaturationPressure(t - 14.0, UnitSystem::SI));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmThreeSaturationPressures);

// One pair of the chart state DB 26.67 C, RH 50 % (WB 19.26, DP 15.36, HR 0.01096 ...).
void MeasurePair(benchmark::State& state, Given first, Given second) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(SolvePair(first, second, kPatm, UnitSystem::SI));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(MeasurePair, DB_RH, Given{Property::DB, 26.67}, Given{Property::RH, 50.0});
BENCHMARK_CAPTURE(MeasurePair, DB_WB, Given{Property::DB, 26.67}, Given{Property::WB, 19.26});
BENCHMARK_CAPTURE(MeasurePair, DB_DP, Given{Property::DB, 26.67}, Given{Property::DP, 15.36});
BENCHMARK_CAPTURE(MeasurePair, WB_HR, Given{Property::WB, 19.26}, Given{Property::HR, 0.01096});
BENCHMARK_CAPTURE(MeasurePair, RH_HR, Given{Property::RH, 50.0}, Given{Property::HR, 0.01096});
BENCHMARK_CAPTURE(MeasurePair, WB_RH, Given{Property::WB, 19.26}, Given{Property::RH, 50.0});
BENCHMARK_CAPTURE(MeasurePair, EN_SV, Given{Property::EN, 54.8}, Given{Property::SV, 0.8595});

void BmStateFromDryBulbAndHumidityRatio(benchmark::State& state) {
  double t = 26.67;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(StateFromDryBulbAndHumidityRatio(t, 0.01096, kPatm, UnitSystem::SI));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmStateFromDryBulbAndHumidityRatio);

}  // namespace
