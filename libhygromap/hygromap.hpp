#pragma once
// libhygromap: the moist-air property engines as one library, and every rule that the
// calculator, hygro and the Python module share.
//
// Give an engine two properties of an air sample and the atmospheric pressure; get every
// other property, or the engine's own message when it refuses the pair or finds no state.
//
//   Calculator engine (the calculator's): DB WB RH DP HR SV EN PS LH PV, in English units
//     (F, %, lb/lb, ft^3/lb, BTU/lb, psi) or SI units (C, %, kg/kg, m^3/kg, kJ/kg, Pa);
//     the pair rules, range checks and messages of the calculator's Run command.
//   Chart engine (the chart program's): TDB TWB TDP PSDB PSWB PV H W VOL RH, English units
//     only (F, psia, BTU/lb, lb/lb, ft^3/lb, RH as a fraction), the driver's refusals and
//     messages.
//   Modern engine (ashrae, the default): the ideal-gas relations of the ASHRAE Handbook -
//     Fundamentals (2017, ch. 1) in double precision, DB WB RH DP HR SV EN PS PV and SH AH
//     RHO MU VPD, in IP units (F, psia, lb/lb, ft^3/lb, Btu/lb, gr/ft^3, lb/ft^3) or SI
//     units (C, Pa, kg/kg, m^3/kg, kJ/kg, g/m^3, kg/m^3; VPD in kPa); every pair at 5 kPa
//     to 2 MPa, DB from -100 to 200 C, refusals that name the value and the bound.
//
// Values are doubles; the two legacy engines store 32-bit floats, which come back widened
// exactly (EngineInfo::float32). Solve is pure and thread-safe; SolveMany spreads many
// states over the cores.
#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace libhygromap {

// The engines, in the order of Engines(). A new engine is added at the end.
enum class Engine { Calculator, Chart, Ashrae };
enum class Units { English, SI };

// What a front end needs to know of an engine.
struct EngineInfo {
  Engine engine;
  std::string_view name;  // as --engine and engine= take it: "calculator", "chart"
  bool siUnits;           // takes and gives SI units besides English ones
  bool float32;           // stores 32-bit floats: its values are written as the shortest float text
};

// Every engine, in the order of the enumeration.
std::span<const EngineInfo> Engines();
const EngineInfo& InfoOf(Engine engine);
// The engine of a name in any letter case.
std::optional<Engine> FindEngine(std::string_view name);

// Most properties any engine reports; Properties(engine).size() says how many one does.
inline constexpr std::size_t kMostProperties = 16;

// One property of an engine: its names and units, shared by every front end.
struct PropertyInfo {
  std::string_view name;         // short name, e.g. "DB" or "TDB"
  std::string_view label;        // as the program's screen names it, e.g. "Dry-bulb Temp."
  std::string_view description;  // e.g. "dry-bulb temperature"
  std::string_view englishUnit;  // e.g. "F", "psia"
  std::string_view siUnit;       // e.g. "C", "Pa"; empty for an engine without SI units
};

// The properties of an engine, in the order of Solution::values.
std::span<const PropertyInfo> Properties(Engine engine);

// The position of a property in Properties(engine), by its short name in any letter case.
std::optional<int> FindProperty(Engine engine, std::string_view name);

// One given property: its position in Properties(engine) and its value in the request's units.
struct Given {
  int property = 0;
  double value = 0.0;
};

// The pressure of 1 atm, psia: the calculator's default and the chart program's pressure.
inline constexpr double kStandardAtmosphere = 14.696f;

// A request's pressure that stands for the engine's own 1 atm: 14.696 psia for the legacy
// engines, 101.325 kPa (14.6959488 psia) for the modern one.
inline constexpr double kEngineAtmosphere = std::numeric_limits<double>::quiet_NaN();

struct Request {
  Engine engine = Engine::Ashrae;
  Units units = Units::English;  // English only for an engine without SI units
  Given first;
  Given second;
  // The atmospheric pressure: psia for the legacy engines (see TypedPressure); for the
  // modern engine in the request's units, psia or kPa; kEngineAtmosphere for 1 atm.
  double patm = kEngineAtmosphere;
};

// The calculator's range check refused the property given with DB: which, its value, the
// DB given with it, and the range it takes at that dry bulb, in the request's units.
struct RangeRefusal {
  Given refused;  // its position in Properties(engine) and value
  Given dryBulb;
  double lowest = 0.0;
  double highest = 0.0;
};

struct Solution {
  Engine engine = Engine::Calculator;
  Units units = Units::English;
  bool solved = false;
  std::size_t count = 0;  // Properties(engine).size()
  std::array<double, kMostProperties> values{};  // the first count in the order of Properties(engine), request units
  double patm = 0.0;    // the pressure as the engine shows it: psia, or kPa (the calculator's rounded to 3 decimals)
  std::string message;  // the engine's text when not solved; lines separated by '\n'
  std::optional<RangeRefusal> outOfRange;  // when the message is the range check's
  // A solved state that breaks DP <= WB <= DB (the calculator's fits near freezing give
  // such): what is out of order, in one line. Empty for an ordinary state.
  std::string warning;

  std::span<const double> Values() const { return std::span(values).first(count); }
};

// Solves one pair as the engine does: the calculator's engine as the calculator solves a
// pair typed after start-up (Unit first for SI, the pressure set by AtmP), and shows it on
// its panel; the chart engine as the chart program's text dialogue calls its driver. A
// given value beyond the 32-bit range is refused as the calculator refuses it typed.
Solution Solve(const Request& request);

// Solves count states on jobs threads (0: one for every core), in blocks handed out in
// order: request(i) gives state i (called on any thread), deliver(i, solution) takes its
// solution, in the order of i, one call at a time.
void SolveMany(std::size_t count, unsigned jobs, const std::function<Request(std::size_t)>& request,
               const std::function<void(std::size_t, const Solution&)>& deliver);

// The solved state as the engine's program shows it, UTF-8, one line each: the
// calculator's panel lines (label, value with 3 decimals or 5 for HR, unit) and pressure
// line; the chart program's dialogue value lines.
std::string ScreenLines(const Solution& solution);

// What the calculator's range check refused, in words to say before the engine's own
// message: "WB=80 is out of range: with DB=75 the calculator takes WB from 47.827 to
// 75.000 F" (the bounds to the message's decimals, in the request's units); empty when
// the solution was not refused by it.
std::string RangeNote(const Solution& solution);

// The pressure in psia that the calculator's AtmP command makes of a typed value: psi as
// typed in English units, kPa through the calculator's factor 6896.552 Pa/psi in SI.
double TypedPressure(Units units, double typed);
// The request's pressure for a value typed in the units (psia or kPa): the calculator's
// AtmP for the legacy engines, the value itself for the modern one.
double TypedPressure(Engine engine, Units units, double typed);

// AtmP's bounds in the units typed, as the calculator's range message shows them: 3.5 to
// 30 psi, 24.138 to 206.897 kPa; each bound is taken when typed.
struct PressureBounds {
  double lowest;
  double highest;
};
PressureBounds TypedPressureBounds(Units units);

// Why Solve refuses an atmospheric pressure patm (psia, from a value typed in units),
// the bounds said in the units typed ("... from 3.5 to 30 psia ..." or "... from 24.138
// to 206.897 kPa ..."); nothing for a pressure within them. Both engines take the same.
std::optional<std::string> PressureRefusal(Units units, double patm);
// The same for an engine's request pressure (TypedPressure(engine, ...)): the modern
// engine takes 5 kPa to 2 MPa (0.725189 to 290.075 psia).
std::optional<std::string> PressureRefusal(Engine engine, Units units, double patm);

// The standard atmosphere at an altitude z in metres, as the calculator's AtmP box and
// manual give it, in the units AtmP takes it typed: psi in English units, kPa in SI (give
// it to TypedPressure for a Request). The manual's formula, with the box's sea level,
//   p = 14.696 (1 - 2.25577E-5 z)^5.2559 psi,  p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa,
// scaled to the box's own values at its altitudes -500, 0, 500, 1000 and 2000 m (linearly
// in z between them, held beyond them; less than 1E-4 of p), so that those altitudes give
// what the box shows: 0 m is 14.696 psi, the calculator's default, and 101.325 kPa in SI.
// Nothing above 44.3 km, where the formula has no atmosphere left.
std::optional<double> PressureAtAltitude(Units units, double metres);
// The same in English units: psia.
std::optional<double> PressureAtAltitude(double metres);
// The standard atmosphere for an engine's request, in the units typed: the AtmP box's for
// the legacy engines (above); for the modern engine the Handbook's own (ch. 1, eq 3),
// p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa, exactly, in kPa or psia.
std::optional<double> PressureAtAltitude(Engine engine, Units units, double metres);

// What a user of another pressure than 1 atm must know of the calculator's engine, in the
// words hygro's help and the Python module's docstring give it (lines of at most 86
// characters): its wet bulb comes from a fit at 1 atm.
inline constexpr std::string_view kWetBulbPressureNote =
    "The calculator's wet bulb ignores the pressure: for every pair without WB it comes from\n"
    "a fit of DB and DP at 1 atm, so above sea level it reads high (by 0.65 F at 1000 m,\n"
    "1.23 F at 2000 m, against the ASHRAE Handbook), and DB with that WB gives another RH.\n"
    "Where the pressure matters give WB, or DB with RH, HR or PV, and read a computed WB\n"
    "with this in mind. The chart engine's wet bulb follows the pressure.\n";

// The library's version, "MAJOR.MINOR".
std::string_view Version();

}  // namespace libhygromap
