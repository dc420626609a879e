#include "hygromap/hygromap.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "chart/engine/driver.hpp"
#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/property_state.hpp"
#include "hygromap/engine/solver.hpp"

namespace hygromap::api {
namespace {

namespace calc = hygromap::engine;
namespace prop = chart::engine::prop;

constexpr std::array<PropertyInfo, kPropertyCount> kCalculatorProperties{{
    {"DB", "dry-bulb temperature", "F", "C"},
    {"WB", "wet-bulb temperature", "F", "C"},
    {"RH", "relative humidity", "%", "%"},
    {"DP", "dew-point temperature", "F", "C"},
    {"HR", "humidity ratio", "lb water/lb dry air", "kg water/kg dry air"},
    {"SV", "specific volume", "ft3/lb dry air", "m3/kg dry air"},
    {"EN", "enthalpy", "BTU/lb dry air", "kJ/kg dry air"},
    {"PS", "saturation vapour pressure", "psi", "Pa"},
    {"LH", "latent heat", "BTU/lb dry air", "kJ/kg dry air"},
    {"PV", "vapour pressure", "psi", "Pa"},
}};

// In the order of the chart program's property record, indices 1 to 10.
constexpr std::array<PropertyInfo, kPropertyCount> kChartProperties{{
    {"TDB", "dry-bulb temperature", "F", ""},
    {"TWB", "wet-bulb temperature", "F", ""},
    {"TDP", "dew-point temperature", "F", ""},
    {"PSDB", "saturation pressure at the dry bulb", "psia", ""},
    {"PSWB", "saturation pressure at the wet bulb", "psia", ""},
    {"PV", "vapour pressure (saturation pressure at the dew point)", "psia", ""},
    {"H", "enthalpy", "BTU/lb dry air", ""},
    {"W", "humidity ratio", "lb water/lb dry air", ""},
    {"VOL", "specific volume", "ft3/lb dry air", ""},
    {"RH", "relative humidity, a fraction", "", ""},
}};

// Psi per kPa of the standard atmosphere (1 psi = 6.894757 kPa).
constexpr double kKilopascalsPerPsi = 6.894757;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool ValidPosition(int position) { return position >= 0 && position < kPropertyCount; }

// The state the calculator shows after start-up, in the unit system it is switched to:
// computed once, copied for every solve.
const calc::EngineState& StartUpIn(Units units) {
  static const calc::EngineState english = calc::StartUpState();
  static const calc::EngineState si = [] {
    calc::EngineState state = calc::StartUpState();
    calc::ToggleUnits(state);
    return state;
  }();
  return units == Units::SI ? si : english;
}

// The entry dialogue's checks of a typed pair, first < second: with DB the range check,
// whose bound computation leaves its state in the vector; otherwise the pair rules.
std::optional<calc::RowMessage> EntryRefusal(calc::EngineState& state, calc::Property first, calc::Property second) {
  if (first != calc::Property::DB || second == calc::Property::PS || second == calc::Property::LH)
    return calc::PairMessage(first, second, state.v);
  const auto bounds = calc::DryBulbRangeBounds(state.v, second, state.patm, state.unit);
  if (!bounds) return std::nullopt;
  const float typed = state.v[second];
  state.v = bounds->boundState;
  if (calc::OutsideRange(*bounds, typed)) return calc::RangeErrorMessage(second, *bounds);
  return std::nullopt;
}

// The panel's pressure: psi, or kPa rounded to three decimals.
float ShownPressure(const calc::EngineState& state) {
  if (state.unit == calc::UnitSystem::SI)
    return calc::RoundTo3(state.patm * calc::EngineConstants::kPressureFactor / 1000.0f);
  return state.patm;
}

Solution SolveWithCalculator(const Request& request) {
  Solution solution;
  calc::EngineState state = StartUpIn(request.units);
  state.patm = request.patm;
  calc::Property first = calc::PropertyAt(request.first.property + 1);
  calc::Property second = calc::PropertyAt(request.second.property + 1);
  state.v[first] = request.first.value;
  state.v[second] = request.second.value;
  if (second < first) std::swap(first, second);
  solution.patm = ShownPressure(state);
  if (auto refusal = EntryRefusal(state, first, second)) {
    solution.message = std::move(refusal->text);
    return solution;
  }
  if (!calc::SolvePair(state, first, second).Solved()) {
    solution.message = calc::NoSolutionMessage().text;
    return solution;
  }
  calc::SnapToSaturation(state.v);
  solution.solved = true;
  solution.values = state.v.values;
  return solution;
}

// The driver's message lines as the console shows them: the line-control blank used up.
void AppendShownLine(std::string& message, std::string_view record) {
  if (!message.empty()) message += '\n';
  if (!record.empty()) message.append(record.substr(1));
}

Solution SolveWithChart(const Request& request) {
  Solution solution;
  solution.patm = request.patm;
  if (request.units != Units::English) {
    solution.message = "the chart engine works in English units only";
    return solution;
  }
  chart::engine::PropertyRecord record;
  record.Set(request.first.property + 1, request.first.value);
  record.Set(request.second.property + 1, request.second.value);
  record.Set(prop::P, request.patm);
  const chart::engine::ReportUnits units{
      [&solution](std::string_view line) { AppendShownLine(solution.message, line); }, {}};
  chart::engine::PSICAL(record, 1, 0, units);
  solution.solved = std::all_of(record.flags.begin(), record.flags.end(),
                                [](std::int16_t flag) { return flag == chart::engine::kKnown; });
  if (!solution.solved) return solution;
  std::copy_n(record.values.begin(), kPropertyCount, solution.values.begin());
  return solution;
}

}  // namespace

std::span<const PropertyInfo> Properties(Engine engine) {
  return engine == Engine::Chart ? std::span<const PropertyInfo>(kChartProperties)
                                 : std::span<const PropertyInfo>(kCalculatorProperties);
}

std::optional<int> FindProperty(Engine engine, std::string_view name) {
  const auto properties = Properties(engine);
  for (std::size_t i = 0; i < properties.size(); ++i)
    if (SameName(properties[i].name, name)) return static_cast<int>(i);
  return std::nullopt;
}

Solution Solve(const Request& request) {
  if (!ValidPosition(request.first.property) || !ValidPosition(request.second.property)) {
    Solution refused;
    refused.message = "no such property";
    return refused;
  }
  if (request.engine == Engine::Chart) return SolveWithChart(request);
  if (request.first.property == request.second.property) {
    Solution refused;
    refused.message = "give two different properties";
    return refused;
  }
  return SolveWithCalculator(request);
}

float TypedPressure(Units units, float typed) {
  if (units == Units::SI) return static_cast<float>(typed * 1000.0 / calc::EngineConstants::kPressureFactor);
  return typed;
}

std::optional<float> PressureAtAltitude(double metres) {
  const double base = 1.0 - 2.25577e-5 * metres;
  if (!(base > 0.0) || !std::isfinite(base)) return std::nullopt;
  return static_cast<float>(101.325 * std::pow(base, 5.2559) / kKilopascalsPerPsi);
}

std::string_view Version() { return HYGROMAP_VERSION; }

}  // namespace hygromap::api
