#pragma once
// Which pairs of given properties the calculator solves, the messages for the others,
// and the range check of a property given with the dry-bulb temperature.
#include <optional>
#include <string>
#include <string_view>

#include "hygromap/engine/property_state.hpp"

namespace hygromap::engine {

// A message shown on screen row 20, starting at the given 1-based column.
struct RowMessage {
  std::string text;
  int column;

  bool operator==(const RowMessage&) const = default;
};

inline constexpr int kMessageRow = 20;

inline constexpr std::string_view kInfeasiblePairText = "INFEASIBLE PAIR : no unique solution";
inline constexpr std::string_view kNotPossibleText =
    "not possible to find remaining properties starting with these two";
inline constexpr std::string_view kNotSetUpText = "NOT SET UP YET";
inline constexpr std::string_view kPsPvRangeText = "[ RANGE ERROR ], Press any key to continue..";

// What becomes of a pair (order does not matter).
enum class PairOutcome {
  RangeCheckThenSolve,  // DB with WB, RH, DP, HR, SV, EN or PV
  Solve,                // solved as it stands (PS-PV only while PS >= PV)
  Infeasible,           // kInfeasiblePairText at column 20
  NotPossible,          // kNotPossibleText at column 9
  NotSetUp,             // kNotSetUpText at column 32
};
PairOutcome ClassifyPair(Property a, Property b);

// The message that refuses the pair a, b (any order, a != b) with the values in v, or
// nullopt when it is solved (after the range check for pairs with DB). PS-PV is refused
// with kPsPvRangeText at column 15 when PS < PV. Range errors are not covered here.
std::optional<RowMessage> PairMessage(Property a, Property b, const PropertyVector& v);

// The message of a solve that could not finish.
RowMessage NoSolutionMessage();

// The message that refuses a number typed beyond the 32-bit range, which no property
// can hold: "[ RANGE ERROR ] -3.4E+38 to 3.4E+38, Press any key to continue.." at
// column 9.
RowMessage BeyondFloatRangeMessage();

// Bounds (display units) of property k given with DB, and the state (display units)
// that computing them leaves: the saturated state when the upper bound was computed from
// it, else the state at RH = 0; with DB and k as they were in v.
struct RangeBounds {
  float lo;
  float hi;
  PropertyVector boundState;
};

// The bounds of property k (WB, RH, DP, HR, SV, EN or PV) for the DB in v (display
// units) at patm (psia): WB and DP from their value at RH 0 up to DB itself, RH 0..100,
// HR from 0 to saturation, SV, EN and PV from their values at RH 0 to those at RH 100.
// nullopt when a bound state does not exist at this DB and pressure (beyond the
// equations' domain, or saturation impossible above the boiling point); the solve then
// decides.
std::optional<RangeBounds> DryBulbRangeBounds(const PropertyVector& v, Property k, float patm, UnitSystem unit);

// True when value lies strictly outside lo..hi.
bool OutsideRange(const RangeBounds& bounds, float value);

// The range message for property k: "Range Error : should between lo and hi " with five
// decimals at column 9 for HR, three at column 11 for the others.
RowMessage RangeErrorMessage(Property k, const RangeBounds& bounds);

}  // namespace hygromap::engine
