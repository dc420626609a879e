#pragma once
// The pair solver: completes the property vector from two given properties by fixing the
// dry-bulb temperature, directly when DB is given, by a closed sequence for the pairs
// DP-PS, EN-PS and SV-PV, and otherwise by a search on DB. Everything here works in
// English units except SolvePair, which takes the vector in display units.
#include "hygromap/engine/property_state.hpp"

namespace hygromap::engine {

// Given DB and property k in v (English units), computes the other properties at patm
// (psia). PS and LH compute only PS. False when an equation leaves its domain; v may
// then hold a partly computed, but finite, state.
bool CompleteFromDryBulb(PropertyVector& v, float patm, Property k);

// DP-PS, EN-PS and SV-PV (in either order): the pairs solved by a closed sequence.
bool IsSpecialPair(Property a, Property b);
// Solves one of the three special pairs (their values in v, English units). False when
// an equation leaves its domain.
bool SolveSpecialPair(PropertyVector& v, float patm, Property a, Property b);

// The property held fixed and the one searched for: the pair's lower index is held,
// except that PS and LH are never held.
struct HeldTarget {
  Property held;
  Property target;
};
HeldTarget HeldAndTarget(Property a, Property b);

// Largest number of secant steps, and the relative tolerance on the target.
inline constexpr int kMaxSearchSteps = 100;
inline constexpr float kSearchTolerance = 0.001f;
// The dry-bulb range (F) in which the equations have their coefficients: latent heat and
// wet-bulb correlation from 0 to 500 F, saturation pressure over ice from 0 F.
inline constexpr float kLowestSearchDryBulb = 0.0f;
inline constexpr float kHighestSearchDryBulb = 500.0f;

// Secant search on DB from the guesses 50 and 60 F: v holds the held property's value
// and targetValue is what the target must reach (English units). True when the relative
// error fell below 0.001 within 100 steps; v then holds the state at the last guess.
// False on f1 = f0, on no convergence, or when a guess leaves the equations' domain.
bool SecantSearch(PropertyVector& v, float patm, HeldTarget pair, float targetValue);

// Bracketing search on DB over 0..500 F to the same tolerance, the held property set to
// heldValue at every DB tried and the 5 F cells nearest the secant's start searched
// first; used when the secant search fails. Only physical states (IsPhysicalState)
// count as solutions; v then holds the state found.
bool BracketSearch(PropertyVector& v, float patm, HeldTarget pair, float heldValue, float targetValue);

// The rounding residue (psia) of a vapour pressure computed as a difference from Patm
// (PV from SV, from HR or EN near dry air): a few units in the last place of Patm. Dry air
// solved from such a pair comes out with PV and RH a residue below 0.
inline constexpr float kRoundoffUlps = 4.0f;
float VapourPressureRoundoff(float patm);

// True for a state (English units) that the calculator can show: every value finite,
// T above 0 R, PS > 0, PV < Patm, and PV and the vapour pressure that RH stands for
// (RH x PS / 100) not below 0 by more than the rounding residue.
bool IsPhysicalState(const PropertyVector& v, float patm);

// How far the engine's own approximations (F) put a temperature above the one that
// should bound it, found by solving air over a grid (DB 0 to 200 F, by 0.1 F near
// freezing, RH 0 to 100 %, 3.5 to 30 psia) again from every solvable pair: near
// freezing the dew-point fits and the wet-bulb correlations disagree by degrees (DB
// 31.9 F at RH 100 %, solved from DB and EN at 8 psia: DP 6.38 F over WB; DB 32 F at
// RH 100 % the same way: WB 2.80 F over DB). Each slack lies just above the largest.
inline constexpr float kWetBulbOverDryBulbSlack = 3.0f;
inline constexpr float kDewPointOverWetBulbSlack = 6.5f;
// The dew point of very dry air is at the fits' floor (kDewPointFloor), which stands for
// any below it: over a wet bulb down to -16.9 F (DB 0 F, 3.5 psia).

// True for a state (English units) whose temperatures keep their order, DP <= WB <= DB,
// within the slacks above (a dew point at its floor compared with the floor). A solve
// from values far outside what air can hold (EN 99999999 with PS 600 at 1e10 psia)
// lands beyond them.
bool InItsOwnOrder(const PropertyVector& v);

enum class SolveStatus {
  Solved,
  NotSolvable,      // a pair the entry rules refuse (PairRefusal says why)
  BadPressure,      // Patm not a positive finite pressure
  BadValue,         // a given value is not finite
  NoSolution,       // no state found, or only one outside the equations' domain, not physical or out of order
};

struct [[nodiscard]] SolveResult {
  SolveStatus status;
  bool Solved() const { return status == SolveStatus::Solved; }
};

// The solve of the Run command. state.v holds the two given values of the pair a, b in
// display units (any order). Converts to English if the display is in SI, completes the
// vector, puts the two given values back and converts back. An enthalpy given in SI is
// the state's SI enthalpy (the formula that ConvertToSI uses). On failure the state is
// left exactly as it was (RefusalReason::NoSolution of pair_rules.hpp).
SolveResult SolvePair(EngineState& state, Property a, Property b);

}  // namespace hygromap::engine
