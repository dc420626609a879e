#pragma once
// Any two properties of moist air and the atmospheric pressure give the state, or a
// refusal that says why not.
//
// Every property depends on the dry bulb t, the humidity ratio W or both (at a given
// pressure). DB and PS fix t alone; HR, PV, DP and SH fix W alone: two of one of these
// groups carry the same information and are refused. A pair with one of them is solved in
// closed form or by one inversion of the saturation pressure; a pair of two others
// (WB, RH, SV, EN, AH, RHO, MU, VPD) by a search over t that first brackets every state
// having both values (scanning -100 to 200 C), then converges on the one found by Brent's
// method to 1e-10 of the absolute temperature, or says that none or more than one has
// them.
//
// Range: pressure 5 kPa to 2 MPa; DB, WB and DP from -100 to 200 C; RH up to 100 %.
#include <string>
#include <string_view>

#include "hygro/ashrae/state.hpp"

namespace hygro::ashrae {

// One given property and its value, in the request's units.
struct Given {
  Property property = Property::DB;
  double value = 0.0;
};

enum class RefusalKind {
  SameProperty,        // one property given twice
  SameInformation,     // both fix only t (DB, PS) or only W (HR, PV, DP, SH)
  PressureOutOfRange,  // the atmospheric pressure outside 5 kPa to 2 MPa
  OutOfRange,          // a value beyond a bound of its own or one the other value sets
  NoState,             // no moist-air state has both values
  MoreThanOneState,    // more than one state has both values
};

// Where an OutOfRange bound comes from.
enum class BoundSource {
  Fixed,       // the property's own: "RH=120 % is above 100 %"
  OtherGiven,  // the other value itself: "WB=30 °C is above DB=25 °C"
  WithOther,   // the extreme the other value allows: "... above 76.1 kJ/kg, the highest with DB=25 °C"
  AtPressure,  // the extreme the pressure allows: "DP=120 °C is above 99.97 °C, the highest at 101325 Pa"
};

struct Refusal {
  RefusalKind kind = RefusalKind::NoState;
  Given given;             // the value refused (the first of the pair where both are)
  Given other;             // the pair's other value
  double patm = 0.0;       // the pressure of the request (the one refused for PressureOutOfRange)
  BoundSource source = BoundSource::Fixed;
  double bound = 0.0;      // OutOfRange, PressureOutOfRange: the bound crossed, given's units
  bool above = false;      // the value lies above the bound (else below)
  std::string_view reason;  // why, in a few words: "a wet bulb cannot exceed the dry bulb"
};

// A solved state, or the reason there is none.
struct PairResult {
  std::optional<State> state;
  Refusal refusal;  // meaningful when state is empty
};

// The state with the two given values at atmospheric pressure patm (Pa or psia).
PairResult SolvePair(Given first, Given second, double patm, UnitSystem units);

// The refusal as one sentence in the units typed, without a program's name before it:
//   "WB=30 °C is above DB=25 °C: a wet bulb cannot exceed the dry bulb"
// Typed values are written as typed (their shortest round-trip text), bounds to 6 digits.
std::string RefusalText(const Refusal& refusal, UnitSystem units);

}  // namespace hygro::ashrae
