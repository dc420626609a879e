// The air processes with the modern engine, one call each on one core: the closed-form
// ones (mix, coil) against those that search along a line of states (steam humidifying
// to an RH, a room's supply state).
#include <benchmark/benchmark.h>

#include "hygro/process/ashrae_air.hpp"
#include "hygro/process/processes.hpp"

namespace {

using hygro::process::Property;

const hygro::process::AshraeAir& Engine() {
  static const hygro::process::AshraeAir engine(hygro::process::UnitSystem::SI);
  return engine;
}

hygro::process::Air At(double db, double rh) {
  return Engine().Solve({Property::DB, db}, {Property::RH, rh}, 101325.0).Value();
}

void MeasureMix(benchmark::State& state) {
  const hygro::process::MixRequest request{{{At(32, 40), {hygro::process::Flow::Kind::Volume, 0.6}},
                                            {At(24, 50), {hygro::process::Flow::Kind::Volume, 1.4}}}};
  for (auto _ : state) benchmark::DoNotOptimize(hygro::process::Mix(Engine(), request));
}
BENCHMARK(MeasureMix);

void MeasureCoil(benchmark::State& state) {
  const hygro::process::CoilRequest request{{At(30, 50), {hygro::process::Flow::Kind::Volume, 2}}, 10.0, 0.1, {}};
  for (auto _ : state) benchmark::DoNotOptimize(hygro::process::Coil(Engine(), request));
}
BENCHMARK(MeasureCoil);

void MeasureSteamToRelativeHumidity(benchmark::State& state) {
  const hygro::process::HumidifyRequest request{{At(20, 20), {hygro::process::Flow::Kind::Volume, 2}},
                                                hygro::process::HumidifyRequest::Medium::Steam, {},
                                                hygro::process::Given{Property::RH, 50}, {}};
  for (auto _ : state) benchmark::DoNotOptimize(hygro::process::Humidify(Engine(), request));
}
BENCHMARK(MeasureSteamToRelativeHumidity);

void MeasureSupplyAtDryBulb(benchmark::State& state) {
  const hygro::process::SupplyRequest request{At(24, 50), 9.0, 3.0, 14.0, {}};
  for (auto _ : state) benchmark::DoNotOptimize(hygro::process::Supply(Engine(), request));
}
BENCHMARK(MeasureSupplyAtDryBulb);

}  // namespace
