#include "hygromap/hygromap.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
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

// The calculator's AtmP box: the standard pressure at five altitudes, as it shows them.
struct BoxLine {
  double metres;
  double psi;
  double kilopascals;
};
constexpr BoxLine kAltitudeBox[] = {
    {-500, 15.588, 107.478}, {0, 14.696, 101.325}, {500, 13.845, 95.461}, {1000, 13.035, 89.874}, {2000, 11.529, 79.495},
};
constexpr const BoxLine& kSeaLevel = kAltitudeBox[1];

// The manual's standard atmosphere as a fraction of sea level: (1 - 2.25577E-5 z)^5.2559,
// z in metres; nothing where the formula has no atmosphere left (above 44.3 km).
std::optional<double> AtmosphereFraction(double metres) {
  const double base = 1.0 - 2.25577e-5 * metres;
  if (!(base > 0.0) || !std::isfinite(base)) return std::nullopt;
  return std::pow(base, 5.2559);
}

// A box line's pressure in the units typed.
double BoxPressure(const BoxLine& line, Units units) { return units == Units::SI ? line.kilopascals : line.psi; }

// The manual's formula with the box's sea level, in the units typed.
double FormulaPressure(Units units, double fraction) { return BoxPressure(kSeaLevel, units) * fraction; }

// The formula taken through the box's values: scaled by box / formula at the box altitudes
// on either side of z, in proportion to the distance; beyond the box, by its last line's.
double BoxedPressure(Units units, double metres, double fraction) {
  const auto scale = [units](const BoxLine& line) {
    return BoxPressure(line, units) / FormulaPressure(units, *AtmosphereFraction(line.metres));
  };
  const auto above = std::find_if(std::begin(kAltitudeBox), std::end(kAltitudeBox),
                                  [metres](const BoxLine& line) { return line.metres >= metres; });
  if (above != std::end(kAltitudeBox) && above->metres == metres) return BoxPressure(*above, units);
  double factor = 0.0;
  if (above == std::begin(kAltitudeBox)) {
    factor = scale(*above);
  } else if (above == std::end(kAltitudeBox)) {
    factor = scale(*std::prev(above));
  } else {
    const BoxLine& below = *std::prev(above);
    const double t = (metres - below.metres) / (above->metres - below.metres);
    factor = (1.0 - t) * scale(below) + t * scale(*above);
  }
  return FormulaPressure(units, fraction) * factor;
}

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
// whose bound computation leaves its state in the vector (a refusal by it said in
// outOfRange); otherwise the pair rules.
std::optional<calc::RowMessage> EntryRefusal(calc::EngineState& state, calc::Property first, calc::Property second,
                                             std::optional<RangeRefusal>& outOfRange) {
  if (first != calc::Property::DB || second == calc::Property::PS || second == calc::Property::LH)
    return calc::PairMessage(first, second, state.v);
  const auto bounds = calc::DryBulbRangeBounds(state.v, second, state.patm, state.unit);
  if (!bounds) return std::nullopt;
  const float typed = state.v[second];
  state.v = bounds->boundState;
  if (!calc::OutsideRange(*bounds, typed)) return std::nullopt;
  outOfRange = RangeRefusal{calc::IndexOf(second) - 1, bounds->lo, bounds->hi};
  return calc::RangeErrorMessage(second, *bounds);
}

// The panel's pressure: psi, or kPa rounded to three decimals.
float ShownPressure(const calc::EngineState& state) {
  if (state.unit == calc::UnitSystem::SI)
    return calc::RoundTo3(calc::KilopascalsFromPatm(state.patm));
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
  if (auto refusal = EntryRefusal(state, first, second, solution.outOfRange)) {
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

Solution Refused(std::string message) {
  Solution refused;
  refused.message = std::move(message);
  return refused;
}

// A bound (psia) in kPa as typed, to the thousandth that AtmP still takes: rounded up for
// the lowest, down for the highest.
double KilopascalsBound(float psia, bool lowest) {
  const double pascals = double(psia) * calc::EngineConstants::kPressureFactor;
  return (lowest ? std::ceil(pascals) : std::floor(pascals)) / 1000.0;
}

// The driver's message lines as the console shows them: the line-control blank used up.
void AppendShownLine(std::string& message, std::string_view record) {
  if (!message.empty()) message += '\n';
  if (!record.empty()) message.append(record.substr(1));
}

Solution SolveWithChart(const Request& request) {
  Solution solution;
  solution.patm = request.patm;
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

// The shortest text that reads back to the same float: "80", "0.03".
std::string ShortestText(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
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
  if (!ValidPosition(request.first.property) || !ValidPosition(request.second.property))
    return Refused("no such property");
  if (request.engine == Engine::Chart && request.units != Units::English)
    return Refused("the chart engine works in English units only");
  if (auto refusal = PressureRefusal(request.units, request.patm)) return Refused(std::move(*refusal));
  if (request.engine == Engine::Chart) return SolveWithChart(request);
  if (request.first.property == request.second.property) return Refused("give two different properties");
  return SolveWithCalculator(request);
}

std::string RangeNote(const Request& request, const Solution& solution) {
  if (!solution.outOfRange) return {};
  const auto& refused = *solution.outOfRange;
  const bool firstRefused = request.first.property == refused.property;
  const Given& given = firstRefused ? request.first : request.second;
  const Given& other = firstRefused ? request.second : request.first;
  const auto properties = Properties(request.engine);
  const auto& property = properties[static_cast<std::size_t>(refused.property)];
  const std::string name(property.name);
  const std::string_view unit = request.units == Units::SI ? property.siUnit : property.englishUnit;
  // The bounds to the decimals of the engine's message: five for HR, three for the others.
  const int decimals = name == "HR" ? 5 : 3;
  char range[96];
  std::snprintf(range, sizeof range, "from %.*f to %.*f", decimals, double(refused.lowest), decimals,
                double(refused.highest));
  return name + "=" + ShortestText(given.value) + " is out of range: with " +
         std::string(properties[static_cast<std::size_t>(other.property)].name) + "=" + ShortestText(other.value) +
         " the calculator takes " + name + " " + range + " " + std::string(unit);
}

float TypedPressure(Units units, float typed) {
  if (units == Units::SI) return calc::PatmFromKilopascals(typed);
  return typed;
}

std::optional<std::string> PressureRefusal(Units units, float patm) {
  static_assert(kLowestPressure == calc::kLowestAtmosphere && kHighestPressure == calc::kHighestAtmosphere,
                "the bounds of the calculator's AtmP");
  if (calc::PlausibleAtmosphere(patm)) return std::nullopt;
  char bounds[64];
  if (units == Units::SI)
    std::snprintf(bounds, sizeof bounds, "from %.3f to %.3f kPa", KilopascalsBound(kLowestPressure, true),
                  KilopascalsBound(kHighestPressure, false));
  else
    std::snprintf(bounds, sizeof bounds, "from %g to %g psia", kLowestPressure, kHighestPressure);
  return "the atmospheric pressure must be " + std::string(bounds) + ", as some atmosphere has";
}

std::optional<float> PressureAtAltitude(Units units, double metres) {
  const auto fraction = AtmosphereFraction(metres);
  if (!fraction) return std::nullopt;
  return static_cast<float>(BoxedPressure(units, metres, *fraction));
}

std::optional<float> PressureAtAltitude(double metres) { return PressureAtAltitude(Units::English, metres); }

std::string_view Version() { return HYGROMAP_VERSION; }

}  // namespace hygromap::api
