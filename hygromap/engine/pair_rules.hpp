#pragma once
// Which pairs of given properties the calculator solves, why it refuses the others, and
// the range check of a property given with the dry-bulb temperature.
#include <optional>

#include "hygromap/engine/property_state.hpp"

namespace hygromap::engine {

// What becomes of a pair (order does not matter).
enum class PairOutcome {
  RangeCheckThenSolve,  // DB with WB, RH, DP, HR, SV, EN or PV
  Solve,                // solved as it stands (PS-PV only while PS >= PV)
  Infeasible,           // the pair fixes no unique state
  NotPossible,          // the remaining properties cannot be found from these two
  NotSetUp,             // a pair the calculator was never given a way to solve
};
PairOutcome ClassifyPair(Property a, Property b);

// Why the Run command refuses a typed pair, or gives up on its solve.
enum class RefusalReason {
  InfeasiblePair,         // PairOutcome::Infeasible
  NotPossible,            // PairOutcome::NotPossible
  NotSetUp,               // PairOutcome::NotSetUp
  SaturationBelowVapour,  // PS-PV typed with PS below PV
  OutOfRange,             // a property given with DB outside its range at that DB
  BeyondFloatRange,       // a typed number beyond the 32-bit range, which no property holds
  NoSolution,             // the solve found no air state with the two values
};

// A refusal; for OutOfRange also the property and its bounds at the typed DB (display
// units).
struct Refusal {
  RefusalReason reason;
  Property property = Property::DB;
  float lowest = 0.0f;
  float highest = 0.0f;

  bool operator==(const Refusal&) const = default;
};

// The refusal of the pair a, b (any order, a != b) with the values in v, or nullopt when
// it is solved (after the range check for pairs with DB). PS-PV is refused when PS < PV.
// Range errors are not covered here.
std::optional<Refusal> PairRefusal(Property a, Property b, const PropertyVector& v);

// Bounds (display units) of property k given with DB.
struct Bounds {
  float lo;
  float hi;
};

// The bounds, and the state (display units) that computing them leaves: the saturated
// state when the upper bound was computed from it, else the state at RH = 0; with DB and
// k as they were in v.
struct RangeBounds : Bounds {
  PropertyVector boundState;
};

// The bounds of property k (WB, RH, DP, HR, SV, EN or PV) for the DB in v (display
// units) at patm (psia): WB and DP from their value at RH 0 up to DB itself, RH 0..100,
// HR from 0 to saturation, SV, EN and PV from their values at RH 0 to those at RH 100.
// nullopt when a bound state does not exist at this DB and pressure (beyond the
// equations' domain, or saturation impossible above the boiling point); the solve then
// decides.
std::optional<RangeBounds> DryBulbRangeBounds(const PropertyVector& v, Property k, float patm, UnitSystem unit);

// The same bounds from only the relations that give k in the bound states (a few of the
// ten; the saturation pressure only for the saturated state), for a check that needs no
// bound state: wherever DryBulbRangeBounds has bounds these are the same to the bit. It
// may have none where these exist (a bound state that fails in a relation k does not
// need); nullopt where a relation k needs fails. saturationPressure, when the caller has
// it, is PS (psia) at the DB as CompleteFromDryBulb computed it in English units (a
// solved state's), which is then not computed again.
std::optional<Bounds> DryBulbBoundsAlone(const PropertyVector& v, Property k, float patm, UnitSystem unit,
                                         std::optional<float> saturationPressure = std::nullopt);

// True when value lies strictly outside lo..hi.
bool OutsideRange(const Bounds& bounds, float value);

// The refusal of property k typed outside its bounds.
Refusal OutOfRangeRefusal(Property k, const Bounds& bounds);

}  // namespace hygromap::engine
