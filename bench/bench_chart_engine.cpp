// PSICAL completions per second on one core, for the pairs the chart program's callers
// give most: the example pairs of the driver and dry bulb with relative humidity.

#include <benchmark/benchmark.h>

#include "chart/engine/driver.hpp"

namespace {

using namespace chart::engine;

// A record with two given properties (temperatures in degrees F) at the standard atmosphere.
PropertyRecord Given(int first, float firstValue, int second, float secondValue) {
  PropertyRecord record;
  record.Set(first, firstValue);
  record.Set(second, secondValue);
  record.Set(prop::P, kAtmosphericPressure);
  return record;
}

// The state of dry bulb 70 F, wet bulb 60 F, given by other pairs of its properties.
void CompleteFrom(benchmark::State& state, PropertyRecord start) {
  for (auto _ : state) {
    PropertyRecord record = start;
    benchmark::DoNotOptimize(PSICAL(record, 0, 0));
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations());
}

void BmDryBulbWetBulb(benchmark::State& s) {
  CompleteFrom(s, Given(prop::TDB, 70.0f, prop::TWB, 60.0f));
}
void BmWetBulbEnthalpy(benchmark::State& s) {
  CompleteFrom(s, Given(prop::TWB, 60.0f, prop::H, 26.357f));
}
void BmEnthalpyVolume(benchmark::State& s) {
  CompleteFrom(s, Given(prop::H, 26.357f, prop::VOL, 13.5397f));
}
void BmVolumeRelativeHumidity(benchmark::State& s) {
  CompleteFrom(s, Given(prop::VOL, 13.5397f, prop::RH, 0.5599f));
}
void BmHumidityRatioRelativeHumidity(benchmark::State& s) {
  CompleteFrom(s, Given(prop::W, 0.0087129f, prop::RH, 0.5599f));
}
void BmDryBulbRelativeHumidity(benchmark::State& s) {
  CompleteFrom(s, Given(prop::TDB, 70.0f, prop::RH, 0.5599f));
}

BENCHMARK(BmDryBulbWetBulb);
BENCHMARK(BmWetBulbEnthalpy);
BENCHMARK(BmEnthalpyVolume);
BENCHMARK(BmVolumeRelativeHumidity);
BENCHMARK(BmHumidityRatioRelativeHumidity);
BENCHMARK(BmDryBulbRelativeHumidity);

}  // namespace
