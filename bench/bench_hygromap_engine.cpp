// Speed of the calculator's property engine: the moist-air equations, the reset to the
// default state and the solve of every solvable pair (states per second on one core), and
// the library's solve of the pairs with DB beside the engine's (the Run command's range
// check on top of the solve).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hygromap/engine/equations.hpp"
#include "hygromap/engine/property_state.hpp"
#include "hygromap/engine/solver.hpp"
#include "libhygromap/hygromap.hpp"
#include "libhygromap/hygromap.hpp"

namespace {

using namespace hygromap::engine;
using P = Property;

constexpr float kPatm = 14.696f;

// One relation evaluated on an input the compiler cannot see through.
template <class Relation>
void MeasureRelation(benchmark::State& state, float input, Relation relation) {
  for (auto _ : state) {
    // The barrier makes the compiler treat input as possibly changed on each pass, so the relation
    // cannot be computed once ahead of the loop; the second barrier keeps the result from being
    // dropped as unused.
    benchmark::DoNotOptimize(input);
    benchmark::DoNotOptimize(relation(input));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(MeasureRelation, SaturationPressure, 530.0f, [](float T) { return SaturationPressure(T); });
BENCHMARK_CAPTURE(MeasureRelation, SaturationTemperature, 0.5f, [](float p) { return SaturationTemperature(p); });
BENCHMARK_CAPTURE(MeasureRelation, DewPointFromVapourPressure, 0.25f,
                  [](float pv) { return DewPointFromVapourPressure(pv); });
BENCHMARK_CAPTURE(MeasureRelation, LatentHeat, 539.69f, [](float T) { return LatentHeat(T); });
// Only db goes through the barrier in MeasureRelation. The other three arguments are constants
// inside the lambda, so work that depends on them alone may be folded away if the relation is
// inlined.
BENCHMARK_CAPTURE(MeasureRelation, WetBulbFromDewPoint, 80.0f,
                  [](float db) { return WetBulbFromDewPoint(db, 59.7f, 0.25f, kPatm); });
// Where the correlation has no set (DP above 105 F): the psychrometric relation solved.
BENCHMARK_CAPTURE(MeasureRelation, WetBulbFromVapourPressure, 150.0f,
                  [](float db) { return WetBulbFromVapourPressure(db, 1.27477f, kPatm); });
BENCHMARK_CAPTURE(MeasureRelation, VapourPressureFromWetBulb, 80.0f,
                  [](float db) { return VapourPressureFromWetBulb(db, 66.7f, kPatm); });
BENCHMARK_CAPTURE(MeasureRelation, HumidityRatio, 0.25f, [](float pv) { return HumidityRatio(pv, kPatm); });
BENCHMARK_CAPTURE(MeasureRelation, SpecificVolume, 0.25f, [](float pv) { return SpecificVolume(80.0f, pv, kPatm); });
BENCHMARK_CAPTURE(MeasureRelation, Enthalpy, 80.0f, [](float db) { return Enthalpy(db, 59.7f, 0.0109f, 1048.5f); });

void BmResetState(benchmark::State& state) {
  EngineState engine = StartUpState();
  for (auto _ : state) {
    // From the second pass on this resets a state that is already reset, since engine is kept
    // between passes; the barrier after it forces the stores to be made each time.
    ResetState(engine);
    benchmark::DoNotOptimize(engine);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmResetState);

// Every solvable pair, typed from the chart state DB 80 F, RH 50 % (English units).
struct Pair {
  P a;
  float va;
  P b;
  float vb;
};
// The position in this table is the benchmark's argument: 3 runs DB with HR. The size is written
// out, so one entry too many fails to compile, while one too few leaves a zeroed last pair that
// DenseRange would still run.
constexpr std::array<Pair, 32> kPairs{{
    {P::DB, 80, P::WB, 66.726f},     {P::DB, 80, P::RH, 50},          {P::DB, 80, P::DP, 59.718f},
    {P::DB, 80, P::HR, 0.010915f},   {P::DB, 80, P::SV, 13.844f},     {P::DB, 80, P::EN, 31.169f},
    {P::DB, 80, P::PV, 0.25347f},    {P::WB, 66.726f, P::DP, 59.718f}, {P::WB, 66.726f, P::HR, 0.010915f},
    {P::WB, 66.726f, P::PS, 0.50693f}, {P::WB, 66.726f, P::PV, 0.25347f}, {P::RH, 50, P::DP, 59.718f},
    {P::RH, 50, P::HR, 0.010915f},   {P::RH, 50, P::SV, 13.844f},     {P::RH, 50, P::PS, 0.50693f},
    {P::RH, 50, P::LH, 1048.5f},     {P::RH, 50, P::PV, 0.25347f},    {P::DP, 59.718f, P::SV, 13.844f},
    {P::DP, 59.718f, P::EN, 31.169f}, {P::DP, 59.718f, P::PS, 0.50693f}, {P::DP, 59.718f, P::LH, 1048.5f},
    {P::HR, 0.010915f, P::SV, 13.844f}, {P::HR, 0.010915f, P::EN, 31.169f}, {P::HR, 0.010915f, P::PS, 0.50693f},
    {P::HR, 0.010915f, P::LH, 1048.5f}, {P::SV, 13.844f, P::PS, 0.50693f}, {P::SV, 13.844f, P::LH, 1048.5f},
    {P::SV, 13.844f, P::PV, 0.25347f}, {P::EN, 31.169f, P::PS, 0.50693f}, {P::EN, 31.169f, P::PV, 0.25347f},
    {P::PS, 0.50693f, P::PV, 0.25347f}, {P::LH, 1048.5f, P::PV, 0.25347f},
}};

void SolveBenchmark(benchmark::State& state, UnitSystem unit) {
  const Pair& pair = kPairs[static_cast<std::size_t>(state.range(0))];
  EngineState typed = StartUpState();
  typed.v[pair.a] = pair.va;
  typed.v[pair.b] = pair.vb;
  if (unit == UnitSystem::SI) {
    // The same state typed in SI units: the English solution shown in SI.
    EngineState solved = typed;
    if (!SolvePair(solved, pair.a, pair.b).Solved()) {
      state.SkipWithError("pair not solved in English units");
      return;
    }
    ToggleUnits(solved);
    ToggleUnits(typed);
    typed.v[pair.a] = solved.v[pair.a];
    typed.v[pair.b] = solved.v[pair.b];
  }
  state.SetLabel(std::string(Abbreviation(pair.a)) + "-" + std::string(Abbreviation(pair.b)));
  bool solved = true;
  for (auto _ : state) {
    EngineState engine = typed;
    solved = SolvePair(engine, pair.a, pair.b).Solved() && solved;
    benchmark::DoNotOptimize(engine);
  }
  if (!solved) state.SkipWithError("pair not solved");
  state.SetItemsProcessed(state.iterations());
}

void BmSolvePairEnglish(benchmark::State& state) { SolveBenchmark(state, UnitSystem::English); }
void BmSolvePairSi(benchmark::State& state) { SolveBenchmark(state, UnitSystem::SI); }
// DenseRange includes both ends, so the 32 pairs give arguments 0 to 31, one run for each.
BENCHMARK(BmSolvePairEnglish)->DenseRange(0, static_cast<int>(kPairs.size()) - 1);
BENCHMARK(BmSolvePairSi)->DenseRange(0, static_cast<int>(kPairs.size()) - 1);

// The first seven pairs, DB with WB to PV, as libhygromap::Solve takes them (English units,
// 14.696 psia): beside BmSolvePairEnglish of the same index, the cost of the library's
// entry checks.
constexpr int kPairsWithDryBulb = 7;

void BmLibrarySolvePair(benchmark::State& state) {
  const Pair& pair = kPairs[static_cast<std::size_t>(state.range(0))];
  libhygromap::Request request;
  request.first = {IndexOf(pair.a) - 1, pair.va};
  request.second = {IndexOf(pair.b) - 1, pair.vb};
  state.SetLabel(std::string(Abbreviation(pair.a)) + "-" + std::string(Abbreviation(pair.b)));
  bool solved = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(request);
    const libhygromap::Solution solution = libhygromap::Solve(request);
    solved = solution.solved && solved;
    benchmark::DoNotOptimize(solution);
  }
  if (!solved) state.SkipWithError("pair not solved");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmLibrarySolvePair)->DenseRange(0, kPairsWithDryBulb - 1);

// The searched pairs (and DB with HR, whose wet bulb is searched in hot humid air) over a
// grid of air states in each of three regions, typed from the state at each DB and RH of
// the grid (English units, 14.696 psia): the time per state solved.
struct Region {
  const char* name;
  float dbLow, dbHigh, dbStep;  // F
  float rhLow, rhHigh, rhStep;  // percent
  float lowestDewPoint;         // F: states with a lower dew point are left out
};
constexpr std::array<Region, 3> kRegions{{
    {"normal", 40, 100, 2, 5, 95, 5, -1000},
    {"cold", 0, 30, 1, 10, 95, 5, -1000},
    // Dew points above 105 F, where the wet-bulb correlation has no set.
    {"hot humid", 110, 200, 3, 30, 100, 5, 105},
}};

struct SearchedPair {
  P a, b;
  UnitSystem unit;
};
constexpr std::array<SearchedPair, 26> kSearchedPairs{{
    {P::WB, P::DP, UnitSystem::English}, {P::WB, P::HR, UnitSystem::English}, {P::WB, P::PS, UnitSystem::English},
    {P::WB, P::PV, UnitSystem::English}, {P::RH, P::DP, UnitSystem::English}, {P::RH, P::HR, UnitSystem::English},
    {P::RH, P::SV, UnitSystem::English}, {P::RH, P::PS, UnitSystem::English}, {P::RH, P::LH, UnitSystem::English},
    {P::RH, P::PV, UnitSystem::English}, {P::DP, P::SV, UnitSystem::English}, {P::DP, P::EN, UnitSystem::English},
    {P::DP, P::LH, UnitSystem::English}, {P::HR, P::SV, UnitSystem::English}, {P::HR, P::EN, UnitSystem::English},
    {P::HR, P::PS, UnitSystem::English}, {P::HR, P::LH, UnitSystem::English}, {P::SV, P::PS, UnitSystem::English},
    {P::SV, P::LH, UnitSystem::English}, {P::EN, P::PV, UnitSystem::English}, {P::PS, P::PV, UnitSystem::English},
    {P::LH, P::PV, UnitSystem::English}, {P::DB, P::HR, UnitSystem::English},
    // An enthalpy typed in SI: the search meets the state's SI enthalpy.
    {P::DP, P::EN, UnitSystem::SI}, {P::HR, P::EN, UnitSystem::SI}, {P::EN, P::PV, UnitSystem::SI},
}};

// The pair's values of every state of the region's grid, typed in the pair's units.
std::vector<EngineState> TypedStates(const SearchedPair& pair, const Region& region) {
  std::vector<EngineState> typed;
  for (float db = region.dbLow; db <= region.dbHigh; db += region.dbStep) {
    for (float rh = region.rhLow; rh <= region.rhHigh; rh += region.rhStep) {
      EngineState state = StartUpState();
      state.v[P::DB] = db;
      state.v[P::RH] = rh;
      if (!SolvePair(state, P::DB, P::RH).Solved() || state.v[P::DP] < region.lowestDewPoint) continue;
      if (pair.unit == UnitSystem::SI) ToggleUnits(state);
      EngineState entry = StartUpState();
      if (pair.unit == UnitSystem::SI) ToggleUnits(entry);
      entry.v[pair.a] = state.v[pair.a];
      entry.v[pair.b] = state.v[pair.b];
      typed.push_back(entry);
    }
  }
  return typed;
}

void BmSearchedPairOverAGrid(benchmark::State& state) {
  const SearchedPair& pair = kSearchedPairs[static_cast<std::size_t>(state.range(0))];
  const Region& region = kRegions[static_cast<std::size_t>(state.range(1))];
  const std::vector<EngineState> typed = TypedStates(pair, region);
  state.SetLabel(std::string(Abbreviation(pair.a)) + "-" + std::string(Abbreviation(pair.b)) +
                 (pair.unit == UnitSystem::SI ? " SI, " : ", ") + region.name);
  std::size_t solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (const EngineState& entry : typed) {
      EngineState engine = entry;
      solved += SolvePair(engine, pair.a, pair.b).Solved() ? 1u : 0u;
      benchmark::DoNotOptimize(engine);
    }
  }
  const auto states = static_cast<double>(typed.size());
  state.counters["solved"] = static_cast<double>(solved) / states;
  state.counters["per_state"] = benchmark::Counter(states, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(typed.size()));
}
BENCHMARK(BmSearchedPairOverAGrid)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kSearchedPairs.size()) - 1, 1),
                   benchmark::CreateDenseRange(0, static_cast<int>(kRegions.size()) - 1, 1)});

}  // namespace
