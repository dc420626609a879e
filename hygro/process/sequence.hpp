#pragma once
// An air-handling unit's steps in order, from a small JSON file, each step's leaving air
// the next one's entering air:
//
//   {"units": "SI", "patm": 101325, "flow": {"volume": 2.0}, "in": {"DB": 30, "RH": 50},
//    "steps": [{"mix": {"with": {"DB": 24, "RH": 50}, "fraction": 0.7}},
//              {"coil": {"adp": 10, "bypass": 0.1}},
//              {"reheat": {"to": {"DB": 18}}}]}
//
//   units  "SI" or "IP" (the default); patm in Pa or psia, the standard atmosphere when
//          left out; flow {"volume": m^3/s or cfm} or {"mass": dry air, kg/s or lb/h}, of
//          the entering air; in: the entering state, two properties.
//   steps, each an object with one key:
//     mix       {"with": state, "fraction": f} (the share 0 <= f < 1 of the mixed dry air
//               the other stream brings) or {"with": state, "flow": flow}
//     heat      {"to": {"DB": t}} (or WB, RH, EN, SV) or {"rate": kW or Btu/h}; reheat and
//     reheat    fan take the same and only heat (fan heat is a sensible step)
//     fan
//     cool      {"to": state}
//     coil      {"adp": t, "bypass": b} or {"adp": t, "leaving_db": t}
//     humidify  {"steam": true or its temperature} or {"adiabatic": true or the water's
//               temperature}, with {"to": {one of RH, HR, DP, WB, DB, EN}} or {"water":
//               kg/h or lb/h}
//   A state is an object of two properties by their short names: {"DB": 24, "RH": 50}.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hygro/process/processes.hpp"

namespace hygro::process {

struct StatePair {
  Given first;
  Given second;
};

struct MixStep {
  StatePair with;
  std::optional<double> fraction;
  std::optional<Flow> flow;
};
struct HeatStep {
  std::optional<Given> to;
  std::optional<double> rate;
  bool heatingOnly = false;
};
struct CoolStep {
  StatePair to;
};
struct CoilStep {
  double adp = 0.0;
  std::optional<double> bypass;
  std::optional<double> leavingDryBulb;
};
struct HumidifyStep {
  HumidifyRequest::Medium medium = HumidifyRequest::Medium::Steam;
  std::optional<double> waterTemperature;
  std::optional<Given> to;
  std::optional<double> waterRate;
};
using Step = std::variant<MixStep, HeatStep, CoolStep, CoilStep, HumidifyStep>;

struct NamedStep {
  std::string kind;  // the step's key in the file: "mix", "coil", "reheat", ...
  Step step;
};

struct Sequence {
  UnitSystem units = UnitSystem::IP;
  double patm = 0.0;
  Flow flow;
  StatePair in;
  std::vector<NamedStep> steps;
};

// The file's text as a sequence, or what is wrong with it and where ("steps[1].coil:
// bypass must be a number").
Outcome<Sequence> ParseSequence(std::string_view text);

struct StepResult {
  std::string kind;
  ProcessResult result;
};

// Every step run in order with an engine of the sequence's unit system; the first step
// that cannot run is refused with its number and kind ("step 2 (coil): ...").
Outcome<std::vector<StepResult>> RunSequence(const Psychrometrics& engine, const Sequence& sequence);

}  // namespace hygro::process
