// PSICAL completions per second on one core, for the pairs the chart program's callers
// give most: the example pairs of the driver and dry bulb with relative humidity.

#include <benchmark/benchmark.h>

#include "chart/engine/driver.hpp"

namespace {

using namespace chart::engine;

// A record with two given properties (temperatures in degrees F) at 14.696 psia.
PropertyRecord given(int first, float firstValue, int second, float secondValue) {
  PropertyRecord record;
  record.set(first, firstValue);
  record.set(second, secondValue);
  record.set(prop::P, 14.696f);
  return record;
}

// The state of dry bulb 70 F, wet bulb 60 F, given by other pairs of its properties.
void completeFrom(benchmark::State& state, PropertyRecord start) {
  for (auto _ : state) {
    PropertyRecord record = start;
    benchmark::DoNotOptimize(PSICAL(record, 0, 0));
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_DryBulbWetBulb(benchmark::State& s) {
  completeFrom(s, given(prop::TDB, 70.0f, prop::TWB, 60.0f));
}
void BM_WetBulbEnthalpy(benchmark::State& s) {
  completeFrom(s, given(prop::TWB, 60.0f, prop::H, 26.357f));
}
void BM_EnthalpyVolume(benchmark::State& s) {
  completeFrom(s, given(prop::H, 26.357f, prop::VOL, 13.5397f));
}
void BM_VolumeRelativeHumidity(benchmark::State& s) {
  completeFrom(s, given(prop::VOL, 13.5397f, prop::RH, 0.5599f));
}
void BM_HumidityRatioRelativeHumidity(benchmark::State& s) {
  completeFrom(s, given(prop::W, 0.0087129f, prop::RH, 0.5599f));
}
void BM_DryBulbRelativeHumidity(benchmark::State& s) {
  completeFrom(s, given(prop::TDB, 70.0f, prop::RH, 0.5599f));
}

BENCHMARK(BM_DryBulbWetBulb);
BENCHMARK(BM_WetBulbEnthalpy);
BENCHMARK(BM_EnthalpyVolume);
BENCHMARK(BM_VolumeRelativeHumidity);
BENCHMARK(BM_HumidityRatioRelativeHumidity);
BENCHMARK(BM_DryBulbRelativeHumidity);

}  // namespace
