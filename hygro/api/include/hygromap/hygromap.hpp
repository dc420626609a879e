#pragma once
// Hygromap: the two moist-air property engines as a library.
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
//
// Every value is the engine's stored 32-bit float. Solve is pure and thread-safe.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hygromap::api {

enum class Engine { Calculator, Chart };
enum class Units { English, SI };

// Most properties an engine reports; both engines report exactly this many.
inline constexpr int kPropertyCount = 10;

// One property of an engine.
struct PropertyInfo {
  std::string_view name;         // short name, e.g. "DB" or "TDB"
  std::string_view description;  // e.g. "dry-bulb temperature"
  std::string_view englishUnit;  // e.g. "F", "psia"
  std::string_view siUnit;       // e.g. "C", "Pa"; empty for the chart engine
};

// The properties of an engine, in the order of Solution::values.
std::span<const PropertyInfo> Properties(Engine engine);

// The position of a property in Properties(engine), by its short name in any letter case.
std::optional<int> FindProperty(Engine engine, std::string_view name);

// One given property: its position in Properties(engine) and its value in the request's units.
struct Given {
  int property = 0;
  float value = 0.0f;
};

// The pressure of 1 atm, psia: the calculator's default and the chart program's pressure.
inline constexpr float kStandardAtmosphere = 14.696f;

struct Request {
  Engine engine = Engine::Calculator;
  Units units = Units::English;  // the chart engine takes English units only
  Given first;
  Given second;
  float patm = kStandardAtmosphere;  // atmospheric pressure, psia (see TypedPressure)
};

// The calculator's range check refused the property given with DB: which, and the range
// it takes at that dry bulb, in the request's units.
struct RangeRefusal {
  int property = 0;  // its position in Properties(engine)
  float lowest = 0.0f;
  float highest = 0.0f;
};

struct Solution {
  bool solved = false;
  std::array<float, kPropertyCount> values{};  // in the order of Properties(engine), request units
  float patm = 0.0f;     // the pressure as the engine shows it: psia, or kPa rounded to 3 decimals in SI
  std::string message;   // the engine's text when not solved; lines separated by '\n'
  std::optional<RangeRefusal> outOfRange;  // when the message is the range check's
};

// Solves one pair as the engine does: the calculator's engine as the calculator solves a
// pair typed after start-up (Unit first for SI, the pressure set by AtmP), and shows it on
// its panel; the chart engine as the chart program's text dialogue calls its driver.
Solution Solve(const Request& request);

// What the calculator's range check refused, in words to say before the engine's own
// message: "WB=80 is out of range: with DB=75 the calculator takes WB from 47.827 to
// 75.000 F" (the bounds to the message's decimals, in the request's units); empty when
// the solution was not refused by it.
std::string RangeNote(const Request& request, const Solution& solution);

// The pressure in psia that the calculator's AtmP command makes of a typed value: psi as
// typed in English units, kPa through the calculator's factor 6896.552 Pa/psi in SI.
float TypedPressure(Units units, float typed);

// The atmospheric pressures (psia) the calculator's AtmP accepts, and so Solve for both
// engines: from the air above the cruising level of airliners to twice sea level.
inline constexpr float kLowestPressure = 3.5f;
inline constexpr float kHighestPressure = 30.0f;

// Why Solve refuses an atmospheric pressure patm (psia), the bounds said in the units
// typed ("... from 3.5 to 30 psia ..." or "... from 24.138 to 206.896 kPa ..."); nothing
// for a pressure within them.
std::optional<std::string> PressureRefusal(Units units, float patm);

// The standard atmosphere at an altitude z in metres, as the calculator's AtmP box and
// manual give it, in the units AtmP takes it typed: psi in English units, kPa in SI (give
// it to TypedPressure for a Request). The manual's formula, with the box's sea level,
//   p = 14.696 (1 - 2.25577E-5 z)^5.2559 psi,  p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa,
// scaled to the box's own values at its altitudes -500, 0, 500, 1000 and 2000 m (linearly
// in z between them, held beyond them; less than 1E-4 of p), so that those altitudes give
// what the box shows: 0 m is 14.696 psi, the calculator's default, and 101.325 kPa in SI.
// Nothing above 44.3 km, where the formula has no atmosphere left.
std::optional<float> PressureAtAltitude(Units units, double metres);
// The same in English units: psia.
std::optional<float> PressureAtAltitude(double metres);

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

}  // namespace hygromap::api
