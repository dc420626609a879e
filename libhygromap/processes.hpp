#pragma once
// Air processes over libhygromap's engines: mixing, sensible heating and cooling, cooling
// and dehumidifying, a coil by its apparatus dew point, humidifying with steam or water,
// the supply state of a room's loads, heat recovery, and a sequence of steps from a JSON
// file. Each by mass and energy balance on the engine's states; the states in and out are
// Solutions as Solve gives them, in the request's units.
//
// Units: SI air flows m^3/s (the moist air's volume at its state) or kg/s (dry air), heat
// kW, water kg/h, water enthalpy kJ/kg; English cfm or lb/h, Btu/h, lb/h, Btu/lb.
//   total     ma (h2 - h1), the change in the air's enthalpy flow; heat and water added
//             to the air count positive
//   sensible  ma (h(t2, Wlow) - h(t1, Wlow)), Wlow the lower of the two humidity ratios
//   latent    total - sensible
//   water     ma (W2 - W1), the water added (negative: condensate)
//   heat      what the heater or coil exchanges, total - water hw: condensate leaves at the
//             leaving dry bulb (hw = 4.186 t kJ/kg, t - 32 Btu/lb), steam is saturated
//             vapour of the steam tables, spray water at its temperature; none for mixing,
//             humidifying and recovery
//   shr       sensible / total (none where the total is zero)
// The chart engine's RH is a fraction, as it gives it; the dry bulbs a process searches
// run from 0 to 250 F with the legacy engines, -100 to 200 C with the modern one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libhygromap/hygromap.hpp"

namespace libhygromap {

// Which engine, in which units, at which pressure (as Request takes them).
struct Conditions {
  Engine engine = Request{}.engine;
  Units units = Units::English;
  double patm = Request{}.patm;
};

struct AirFlow {
  enum class Kind { Volume, DryAirMass };
  Kind kind = Kind::Volume;
  double value = 0.0;
};

// A state by two given properties (positions in Properties(engine)), with its flow.
struct StreamGiven {
  Given first;
  Given second;
  AirFlow flow;
};

struct ProcessLoads {
  double dryAirFlow = 0.0, sensible = 0.0, latent = 0.0, total = 0.0, water = 0.0, waterEnthalpy = 0.0, heat = 0.0;
  std::optional<double> shr;
};

struct ProcessOutcome {
  bool done = false;
  std::string message;          // why not, when not done: one sentence
  std::vector<Solution> in;     // the entering states (recover: supply, exhaust)
  std::vector<double> inFlow;   // their dry-air flows
  Solution out;                 // the leaving state (recover: the supply air's)
  std::optional<Solution> exhaust;  // recover: the exhaust air's leaving state
  ProcessLoads loads;
};

struct MixProcess {
  Conditions conditions;
  std::vector<StreamGiven> streams;  // two or more
};
// Sensible heating or cooling: to a leaving DB (or WB, RH, EN, SV), or by a heat rate.
struct HeatProcess {
  Conditions conditions;
  StreamGiven in;
  std::optional<Given> to;
  std::optional<double> rate;
};
// Cooling and dehumidifying to a leaving state.
struct CoolProcess {
  Conditions conditions;
  StreamGiven in;
  Given toFirst;
  Given toSecond;
};
// A coil by its ADP and bypass factor, or its ADP and leaving DB.
struct CoilProcess {
  Conditions conditions;
  StreamGiven in;
  double adp = 0.0;
  std::optional<double> bypass;
  std::optional<double> leavingDryBulb;
};
// Steam (100 C, 212 F by default) or water (at the wet bulb by default), to a leaving RH,
// HR, DP, WB, DB or EN, or by a water rate.
struct HumidifyProcess {
  Conditions conditions;
  StreamGiven in;
  bool steam = true;
  std::optional<double> waterTemperature;
  std::optional<Given> to;
  std::optional<double> waterRate;
};
// The supply state for a room's sensible and latent gains, at a supply DB or a supply flow;
// in is the room, out the supply, the loads those the plant takes from the room air.
struct SupplyProcess {
  Conditions conditions;
  Given roomFirst;
  Given roomSecond;
  double sensible = 0.0;
  double latent = 0.0;
  std::optional<double> supplyDryBulb;
  std::optional<AirFlow> flow;
};
// A sensible or enthalpy wheel by its effectiveness (0 to 1).
struct RecoverProcess {
  Conditions conditions;
  StreamGiven supply;
  StreamGiven exhaust;
  double effectiveness = 0.0;
  bool enthalpy = false;
};

ProcessOutcome Mix(const MixProcess& process);
ProcessOutcome Heat(const HeatProcess& process);
ProcessOutcome Cool(const CoolProcess& process);
ProcessOutcome Coil(const CoilProcess& process);
ProcessOutcome Humidify(const HumidifyProcess& process);
ProcessOutcome Supply(const SupplyProcess& process);
ProcessOutcome Recover(const RecoverProcess& process);

// A sequence file (JSON: its units, pressure, flow, entering state and steps; see
// hygro --help) run step by step with an engine, each step's leaving state the next one's
// entering state. The file's property names are the modern engine's (DB, RH, ...).
struct SequenceOutcome {
  bool done = false;
  std::string message;
  Units units = Units::English;
  std::vector<std::string> kinds;      // each step's kind: "mix", "coil", "reheat", ...
  std::vector<ProcessOutcome> steps;
};
SequenceOutcome RunSequence(std::string_view file, Engine engine = Request{}.engine);

// The units of a process's quantities, UTF-8.
struct ProcessUnits {
  std::string_view volumeFlow, massFlow, heat, water, waterEnthalpy;
};
ProcessUnits UnitsOfProcesses(Units units);

}  // namespace libhygromap
