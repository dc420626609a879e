#include "libhygromap/hygromap.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "charset/letter_case.hpp"
#include "chart/dialogue/layouts.hpp"
#include "chart/engine/driver.hpp"
#include "hygro/ashrae/solve_pair.hpp"
#include "hygromap/basic/screen_text.hpp"
#include "hygromap/basic/typed_number.hpp"
#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/property_state.hpp"
#include "hygromap/engine/solver.hpp"
#include "hygromap/rules/atmosphere_rules.hpp"
#include "hygromap/rules/entry_rules.hpp"
#include "libhygromap/ordered_pool.hpp"
#include "platform/cp437.hpp"

namespace libhygromap {
namespace {

namespace calc = hygromap::engine;
namespace ashrae = hygro::ashrae;
namespace prop = chart::engine::prop;

constexpr std::size_t kLegacyCount = 10;  // both legacy engines report ten properties

constexpr std::array<EngineInfo, 3> kEngines{{
    {Engine::Calculator, "calculator", true, true},
    {Engine::Chart, "chart", false, true},
    {Engine::Ashrae, "ashrae", true, false},
}};

// A screen's label without its padding and the code the calculator shows after it.
std::string_view BareLabel(std::string_view label) {
  label = label.substr(0, label.find('('));
  return label.substr(0, label.find_last_not_of(' ') + 1);
}

// Names and units; the labels are the screens' own, filled in from them.
std::array<PropertyInfo, kLegacyCount> CalculatorProperties() {
  std::array<PropertyInfo, kLegacyCount> table{{
      {"DB", {}, "dry-bulb temperature", "F", "C"},
      {"WB", {}, "wet-bulb temperature", "F", "C"},
      {"RH", {}, "relative humidity", "%", "%"},
      {"DP", {}, "dew-point temperature", "F", "C"},
      {"HR", {}, "humidity ratio", "lb water/lb dry air", "kg water/kg dry air"},
      {"SV", {}, "specific volume", "ft3/lb dry air", "m3/kg dry air"},
      {"EN", {}, "enthalpy", "BTU/lb dry air", "kJ/kg dry air"},
      {"PS", {}, "saturation vapour pressure", "psi", "Pa"},
      {"LH", {}, "latent heat", "BTU/lb dry air", "kJ/kg dry air"},
      {"PV", {}, "vapour pressure", "psi", "Pa"},
  }};
  for (std::size_t i = 0; i < table.size(); ++i) table[i].label = BareLabel(calc::Label(static_cast<int>(i) + 1));
  return table;
}

// In the order of the chart program's property record, indices 1 to 10.
std::array<PropertyInfo, kLegacyCount> ChartProperties() {
  static std::array<std::string, kLegacyCount> labels;
  std::array<PropertyInfo, kLegacyCount> table{{
      {"TDB", {}, "dry-bulb temperature", "F", ""},
      {"TWB", {}, "wet-bulb temperature", "F", ""},
      {"TDP", {}, "dew-point temperature", "F", ""},
      {"PSDB", {}, "saturation pressure at the dry bulb", "psia", ""},
      {"PSWB", {}, "saturation pressure at the wet bulb", "psia", ""},
      {"PV", {}, "vapour pressure (saturation pressure at the dew point)", "psia", ""},
      {"H", {}, "enthalpy", "BTU/lb dry air", ""},
      {"W", {}, "humidity ratio", "lb water/lb dry air", ""},
      {"VOL", {}, "specific volume", "ft3/lb dry air", ""},
      {"RH", {}, "relative humidity, a fraction", "", ""},
  }};
  for (std::size_t i = 0; i < table.size(); ++i) {
    labels[i] = chart::dialogue::VariableName(static_cast<int>(i) + 1);
    table[i].label = BareLabel(labels[i]);
  }
  return table;
}

// The modern engine's own table, its description (capitalised) for the label.
std::array<PropertyInfo, ashrae::kPropertyCount> AshraeProperties() {
  static std::array<std::string, ashrae::kPropertyCount> labels;
  std::array<PropertyInfo, ashrae::kPropertyCount> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ashrae::PropertyInfo& info = ashrae::Properties()[i];
    labels[i] = std::string(info.description);
    labels[i][0] = static_cast<char>(std::toupper(static_cast<unsigned char>(labels[i][0])));
    table[i] = {info.name, labels[i], info.description, info.ipUnit, info.siUnit};
  }
  return table;
}

using BoxLine = hygromap::rules::AltitudeLine;
constexpr const auto& kAltitudeBox = hygromap::rules::kAltitudeTable;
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

bool ValidPosition(Engine engine, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < Properties(engine).size();
}

calc::UnitSystem UnitSystemOf(Units units) { return units == Units::SI ? calc::UnitSystem::SI : calc::UnitSystem::English; }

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

Solution Unsolved(const Request& request, std::string message) {
  Solution refused;
  refused.engine = request.engine;
  refused.units = request.units;
  refused.count = Properties(request.engine).size();
  refused.message = std::move(message);
  return refused;
}

// The calculator's row-20 text of a refusal without bounds.
std::string RefusalText(calc::RefusalReason reason) { return hygromap::basic::RefusalMessage(calc::Refusal{reason}).text; }

Solution SolveWithCalculator(const Request& request) {
  const std::optional<float> firstValue = hygromap::basic::StoredValue(request.first.value);
  const std::optional<float> secondValue = hygromap::basic::StoredValue(request.second.value);
  if (!firstValue || !secondValue) return Unsolved(request, RefusalText(calc::RefusalReason::BeyondFloatRange));
  Solution solution = Unsolved(request, {});
  calc::EngineState state = StartUpIn(request.units);
  state.patm = static_cast<float>(request.patm);
  calc::Property first = calc::PropertyAt(request.first.property + 1);
  calc::Property second = calc::PropertyAt(request.second.property + 1);
  state.v[first] = *firstValue;
  state.v[second] = *secondValue;
  if (second < first) std::swap(first, second);
  solution.patm = hygromap::rules::ShownPressure(state);
  if (const auto refusal = hygromap::rules::SolveChecked(state, first, second)) {
    solution.message = hygromap::basic::RefusalMessage(*refusal).text;
    if (refusal->reason == calc::RefusalReason::OutOfRange) {
      const bool firstIsDryBulb = request.first.property == calc::IndexOf(calc::Property::DB) - 1;
      solution.outOfRange = RangeRefusal{firstIsDryBulb ? request.second : request.first,
                                         firstIsDryBulb ? request.first : request.second, refusal->lowest,
                                         refusal->highest};
    }
    return solution;
  }
  calc::SnapToSaturation(state.v);
  solution.solved = true;
  std::copy(state.v.values.begin(), state.v.values.end(), solution.values.begin());
  return solution;
}

ashrae::UnitSystem AshraeUnits(Units units) { return units == Units::SI ? ashrae::UnitSystem::SI : ashrae::UnitSystem::IP; }

// The modern engine's pressure from the request's (psia or kPa; NaN for 1 atm): Pa or psia.
double AshraePressure(Units units, double patm) {
  if (std::isnan(patm)) return ashrae::StandardAtmosphere(AshraeUnits(units));
  return units == Units::SI ? patm * 1000.0 : patm;
}

Solution SolveWithAshrae(const Request& request) {
  Solution solution = Unsolved(request, {});
  const ashrae::UnitSystem units = AshraeUnits(request.units);
  const double patm = AshraePressure(request.units, request.patm);
  solution.patm = std::isnan(request.patm) ? (request.units == Units::SI ? patm / 1000.0 : patm) : request.patm;
  const auto property = [](int position) { return ashrae::Properties()[static_cast<std::size_t>(position)].property; };
  const ashrae::PairResult result =
      ashrae::SolvePair({property(request.first.property), request.first.value},
                        {property(request.second.property), request.second.value}, patm, units);
  if (!result.state) {
    solution.message = ashrae::RefusalText(result.refusal, units);
    return solution;
  }
  solution.solved = true;
  const auto values = ashrae::Values(*result.state);
  std::copy(values.begin(), values.end(), solution.values.begin());
  return solution;
}

// The legacy engines' temperatures out of order, DP <= WB <= DB: the line that says so.
std::string OrderWarning(const Solution& solution) {
  const bool chart = solution.engine == Engine::Chart;
  const auto value = [&](std::string_view name) {
    return solution.values[static_cast<std::size_t>(*FindProperty(solution.engine, name))];
  };
  const std::string_view dbName = chart ? "TDB" : "DB", wbName = chart ? "TWB" : "WB", dpName = chart ? "TDP" : "DP";
  const double db = value(dbName), wb = value(wbName), dp = value(dpName);
  const char* unit = solution.units == Units::SI ? "C" : "F";
  char text[160];
  if (wb > db)
    std::snprintf(text, sizeof text, "%s=%.3f %s lies above %s=%.3f %s", std::string(wbName).c_str(), wb, unit,
                  std::string(dbName).c_str(), db, unit);
  else if (dp > wb)
    std::snprintf(text, sizeof text, "%s=%.3f %s lies above %s=%.3f %s", std::string(dpName).c_str(), dp, unit,
                  std::string(wbName).c_str(), wb, unit);
  else
    return {};
  return std::string(text) + ", as the " + std::string(InfoOf(solution.engine).name) +
         " engine's fits give it near freezing; the ashrae engine keeps DP <= WB <= DB";
}

// The driver's message lines as the console shows them: the line-control blank used up.
void AppendShownLine(std::string& message, std::string_view record) {
  if (!message.empty()) message += '\n';
  if (!record.empty()) message.append(record.substr(1));
}

Solution SolveWithChart(const Request& request) {
  const std::optional<float> firstValue = hygromap::basic::StoredValue(request.first.value);
  const std::optional<float> secondValue = hygromap::basic::StoredValue(request.second.value);
  if (!firstValue || !secondValue)
    return Unsolved(request, "a given value lies beyond the engine's 32-bit range, -3.4E+38 to 3.4E+38");
  Solution solution = Unsolved(request, {});
  solution.patm = static_cast<float>(request.patm);
  chart::engine::PropertyRecord record;
  record.Set(request.first.property + 1, *firstValue);
  record.Set(request.second.property + 1, *secondValue);
  record.Set(prop::P, static_cast<float>(request.patm));
  const chart::engine::ReportUnits units{
      [&solution](std::string_view line) { AppendShownLine(solution.message, line); }, {}};
  chart::engine::PSICAL(record, 1, 0, units);
  solution.solved = std::all_of(record.flags.begin(), record.flags.end(),
                                [](std::int16_t flag) { return flag == chart::engine::kKnown; });
  if (!solution.solved) return solution;
  std::copy_n(record.values.begin(), kLegacyCount, solution.values.begin());
  return solution;
}

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The calculator's panel lines from the label on (the panel's six leading blanks dropped),
// and its pressure line.
std::string CalculatorLines(const Solution& solution) {
  const calc::UnitSystem unit = UnitSystemOf(solution.units);
  calc::PropertyVector v;
  for (std::size_t i = 0; i < kLegacyCount; ++i) v.values[i] = static_cast<float>(solution.values[i]);
  std::string lines;
  for (int i = 1; i <= calc::kPropertyCount; ++i)
    lines += TrimmedRight(platform::Cp437ToUtf8(hygromap::basic::PropertyLine(v, calc::PropertyAt(i), unit).substr(6))) + "\n";
  const std::string pressure = hygromap::basic::PressureText(static_cast<float>(solution.patm), unit);
  return lines + "Current atmospheric pressure =   " + TrimmedRight(pressure) + "\n";
}

// The chart program's record index of its atmospheric pressure, listed after the ten.
constexpr int kChartPressureIndex = 11;

// The dialogue's value lines as its console shows them (the line-control blank used up).
std::string ChartLines(const Solution& solution) {
  std::string lines;
  for (std::size_t i = 0; i < kLegacyCount; ++i)
    lines += TrimmedRight(chart::dialogue::ValueLine(static_cast<int>(i) + 1, static_cast<float>(solution.values[i])).substr(1)) + "\n";
  return lines + TrimmedRight(chart::dialogue::ValueLine(kChartPressureIndex, static_cast<float>(solution.patm)).substr(1)) + "\n";
}

// The modern engine's state for people: label, name, the value to 6 significant digits
// and its unit, one line each, and the pressure.
std::string AshraeLines(const Solution& solution) {
  const bool si = solution.units == Units::SI;
  std::string lines;
  char line[160];
  const auto properties = Properties(Engine::Ashrae);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const PropertyInfo& p = properties[i];
    std::snprintf(line, sizeof line, "%-36s (%s)%*s= %14.6g %s\n", std::string(p.label).c_str(),
                  std::string(p.name).c_str(), static_cast<int>(4 - p.name.size()), "", solution.values[i],
                  std::string(si ? p.siUnit : p.englishUnit).c_str());
    lines += line;
  }
  std::snprintf(line, sizeof line, "%-43s= %14.6g %s\n", "Atmospheric pressure", solution.patm, si ? "kPa" : "psia");
  return lines + line;
}

// States one block of SolveMany solves between hand-overs: some hundred microseconds of
// work, few enough that the solutions in flight stay small.
constexpr std::size_t kStatesPerBlock = 1024;

struct SolveBlock {
  std::size_t first = 0;
  std::vector<Solution> solutions;
};

// The shortest text that reads back to the same value as the engine stores it: "80",
// "0.03", "40.00105" for a 32-bit float.
std::string ShortestText(Engine engine, double value) {
  char text[32];
  const char* end = InfoOf(engine).float32 ? std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr
                                           : std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(static_cast<const char*>(text), end);
}

}  // namespace

std::span<const EngineInfo> Engines() { return kEngines; }

const EngineInfo& InfoOf(Engine engine) { return kEngines.at(static_cast<std::size_t>(engine)); }

std::optional<Engine> FindEngine(std::string_view name) {
  for (const EngineInfo& info : kEngines)
    if (charset::SameLetters(info.name, name)) return info.engine;
  return std::nullopt;
}

std::span<const PropertyInfo> Properties(Engine engine) {
  static const std::array<PropertyInfo, kLegacyCount> calculator = CalculatorProperties();
  static const std::array<PropertyInfo, kLegacyCount> chart = ChartProperties();
  static const std::array<PropertyInfo, ashrae::kPropertyCount> modern = AshraeProperties();
  switch (engine) {
    case Engine::Chart: return chart;
    case Engine::Ashrae: return modern;
    default: return calculator;
  }
}

std::optional<int> FindProperty(Engine engine, std::string_view name) {
  const auto properties = Properties(engine);
  for (std::size_t i = 0; i < properties.size(); ++i)
    if (charset::SameLetters(properties[i].name, name)) return static_cast<int>(i);
  return std::nullopt;
}

Solution Solve(const Request& request) {
  if (!ValidPosition(request.engine, request.first.property) || !ValidPosition(request.engine, request.second.property))
    return Unsolved(request, "no such property");
  if (!InfoOf(request.engine).siUnits && request.units != Units::English)
    return Unsolved(request, "the " + std::string(InfoOf(request.engine).name) + " engine works in English units only");
  if (request.engine == Engine::Ashrae) return SolveWithAshrae(request);
  Request legacy = request;
  if (std::isnan(legacy.patm)) legacy.patm = kStandardAtmosphere;
  if (auto refusal = PressureRefusal(legacy.units, legacy.patm)) return Unsolved(legacy, std::move(*refusal));
  if (legacy.first.property == legacy.second.property && legacy.engine == Engine::Calculator)
    return Unsolved(legacy, "give two different properties");
  Solution solution = legacy.engine == Engine::Chart ? SolveWithChart(legacy) : SolveWithCalculator(legacy);
  if (solution.solved) solution.warning = OrderWarning(solution);
  return solution;
}

void SolveMany(std::size_t count, unsigned jobs, const std::function<Request(std::size_t)>& request,
               const std::function<void(std::size_t, const Solution&)>& deliver) {
  OrderedPool<SolveBlock> pool(
      WorkersFor(jobs, (count + kStatesPerBlock - 1) / kStatesPerBlock),
      [&](SolveBlock& block) {
        for (std::size_t k = 0; k < block.solutions.size(); ++k) block.solutions[k] = Solve(request(block.first + k));
      },
      [&](SolveBlock& block) {
        for (std::size_t k = 0; k < block.solutions.size(); ++k) deliver(block.first + k, block.solutions[k]);
      });
  for (std::size_t first = 0; first < count; first += kStatesPerBlock) {
    pool.Submit([&](SolveBlock& block) {
      block.first = first;
      block.solutions.resize(std::min(kStatesPerBlock, count - first));
    });
  }
  pool.Finish();
}

std::string ScreenLines(const Solution& solution) {
  switch (solution.engine) {
    case Engine::Chart: return ChartLines(solution);
    case Engine::Ashrae: return AshraeLines(solution);
    default: return CalculatorLines(solution);
  }
}

std::string RangeNote(const Solution& solution) {
  if (!solution.outOfRange) return {};
  const RangeRefusal& range = *solution.outOfRange;
  const auto properties = Properties(solution.engine);
  const PropertyInfo& property = properties[static_cast<std::size_t>(range.refused.property)];
  const std::string name(property.name);
  const std::string_view unit = solution.units == Units::SI ? property.siUnit : property.englishUnit;
  // The bounds to the decimals of the engine's message: five for HR, three for the others.
  const int decimals = name == "HR" ? 5 : 3;
  char bounds[96];
  std::snprintf(bounds, sizeof bounds, "from %.*f to %.*f", decimals, range.lowest, decimals, range.highest);
  return name + "=" + ShortestText(solution.engine, range.refused.value) + " is out of range: with " +
         std::string(properties[static_cast<std::size_t>(range.dryBulb.property)].name) + "=" +
         ShortestText(solution.engine, range.dryBulb.value) + " the calculator takes " + name + " " + bounds + " " +
         std::string(unit);
}

double TypedPressure(Units units, double typed) {
  return hygromap::rules::PatmFromTyped(UnitSystemOf(units), static_cast<float>(typed));
}

PressureBounds TypedPressureBounds(Units units) {
  const auto bounds = hygromap::rules::TypedPressureBounds(UnitSystemOf(units));
  return {bounds.lowest, bounds.highest};
}

std::optional<std::string> PressureRefusal(Units units, double patm) {
  if (hygromap::rules::AcceptedPressure(UnitSystemOf(units), static_cast<float>(patm))) return std::nullopt;
  const PressureBounds bounds = TypedPressureBounds(units);
  char text[64];
  if (units == Units::SI)
    std::snprintf(text, sizeof text, "from %.3f to %.3f kPa", bounds.lowest, bounds.highest);
  else
    std::snprintf(text, sizeof text, "from %g to %g psia", bounds.lowest, bounds.highest);
  return "the atmospheric pressure must be " + std::string(text) + ", as some atmosphere has";
}

std::optional<double> PressureAtAltitude(Units units, double metres) {
  const auto fraction = AtmosphereFraction(metres);
  if (!fraction) return std::nullopt;
  // The value AtmP would store, a 32-bit float.
  return static_cast<float>(BoxedPressure(units, metres, *fraction));
}

std::optional<double> PressureAtAltitude(double metres) { return PressureAtAltitude(Units::English, metres); }

double TypedPressure(Engine engine, Units units, double typed) {
  return engine == Engine::Ashrae ? typed : TypedPressure(units, typed);
}

std::optional<std::string> PressureRefusal(Engine engine, Units units, double patm) {
  if (std::isnan(patm)) return std::nullopt;
  if (engine != Engine::Ashrae) return PressureRefusal(units, patm);
  const ashrae::UnitConstants& range = ashrae::ConstantsOf(AshraeUnits(units));
  const double scale = units == Units::SI ? 1000.0 : 1.0;  // Pa in a kPa
  const double lowest = range.lowestPressure / scale, highest = range.highestPressure / scale;
  if (patm >= lowest && patm <= highest) return std::nullopt;
  char text[96];
  std::snprintf(text, sizeof text, "from %g to %g %s", lowest, highest, units == Units::SI ? "kPa" : "psia");
  return "the atmospheric pressure must be " + std::string(text) + ", the range of the ashrae engine";
}

std::optional<double> PressureAtAltitude(Engine engine, Units units, double metres) {
  if (engine != Engine::Ashrae) return PressureAtAltitude(units, metres);
  const auto fraction = AtmosphereFraction(metres);
  if (!fraction) return std::nullopt;
  constexpr double kSeaLevelKilopascal = 101.325;
  const double kilopascal = kSeaLevelKilopascal * *fraction;
  return units == Units::SI ? kilopascal : kilopascal * 1000.0 / ashrae::kPascalPerPsi;
}

std::string_view Version() { return HYGROMAP_VERSION; }

}  // namespace libhygromap
