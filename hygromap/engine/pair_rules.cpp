#include "hygromap/engine/pair_rules.hpp"

#include <algorithm>
#include <array>

#include "hygromap/engine/solver.hpp"

namespace hygromap::engine {
namespace {

using P = Property;

// Outcome of each pair, row the lower index, column the higher: R range check then
// solve, S solve, I infeasible, N not possible, U not set up.
constexpr std::array<std::string_view, kPropertyCount> kOutcomes{
    // DB WB RH DP HR SV EN PS LH PV
    "-RRRRRRIIR",  // DB
    "--NSSNISUS",  // WB
    "---SSSNSSS",  // RH
    "----ISSSSI",  // DP
    "-----SSSSI",  // HR
    "------NSSS",  // SV
    "-------SUS",  // EN
    "--------IS",  // PS
    "---------S",  // LH
    "----------",  // PV
};

// The state at DB (English units, in v) and RH in display units, or nullopt when it is
// outside the equations' domain or not a physical state.
std::optional<PropertyVector> StateAtRelativeHumidity(PropertyVector v, float rh, float patm, UnitSystem unit) {
  v[P::RH] = rh;
  if (!CompleteFromDryBulb(v, patm, P::RH) || !IsPhysicalState(v, patm)) return std::nullopt;
  if (unit == UnitSystem::SI) ConvertToSI(v);
  return v;
}

}  // namespace

PairOutcome ClassifyPair(Property a, Property b) {
  const int first = std::min(IndexOf(a), IndexOf(b)), second = std::max(IndexOf(a), IndexOf(b));
  switch (kOutcomes[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)]) {
    case 'R':
      return PairOutcome::RangeCheckThenSolve;
    case 'S':
      return PairOutcome::Solve;
    case 'N':
      return PairOutcome::NotPossible;
    case 'U':
      return PairOutcome::NotSetUp;
    default:
      return PairOutcome::Infeasible;
  }
}

std::optional<Refusal> PairRefusal(Property a, Property b, const PropertyVector& v) {
  switch (ClassifyPair(a, b)) {
    case PairOutcome::Infeasible:
      return Refusal{RefusalReason::InfeasiblePair};
    case PairOutcome::NotPossible:
      return Refusal{RefusalReason::NotPossible};
    case PairOutcome::NotSetUp:
      return Refusal{RefusalReason::NotSetUp};
    case PairOutcome::Solve:
      if (std::min(a, b) == P::PS && std::max(a, b) == P::PV && v[P::PS] < v[P::PV])
        return Refusal{RefusalReason::SaturationBelowVapour};
      return std::nullopt;
    case PairOutcome::RangeCheckThenSolve:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RangeBounds> DryBulbRangeBounds(const PropertyVector& v, Property k, float patm, UnitSystem unit) {
  if (k == P::DB || k == P::PS || k == P::LH) return std::nullopt;
  PropertyVector english = v;
  if (unit == UnitSystem::SI) ConvertToEnglish(english);
  // Without a bound state the vector makes the two conversions' round trip.
  PropertyVector boundState = english;
  if (unit == UnitSystem::SI) ConvertToSI(boundState);

  RangeBounds bounds{0.0f, 0.0f, {}};
  if (k != P::RH && k != P::HR) {
    const std::optional<PropertyVector> dry = StateAtRelativeHumidity(english, 0.0f, patm, unit);
    if (!dry) return std::nullopt;
    bounds.lo = (*dry)[k];
    boundState = *dry;
  }
  if (k == P::WB || k == P::DP) {
    bounds.hi = v[P::DB];
  } else if (k == P::RH) {
    bounds.hi = 100.0f;
  } else {
    const std::optional<PropertyVector> saturated = StateAtRelativeHumidity(english, 100.0f, patm, unit);
    if (!saturated) return std::nullopt;
    bounds.hi = (*saturated)[k];
    boundState = *saturated;
  }
  boundState[P::DB] = v[P::DB];
  boundState[k] = v[k];
  bounds.boundState = boundState;
  return bounds;
}

bool OutsideRange(const RangeBounds& bounds, float value) {
  return (double(bounds.hi) - value) * (double(bounds.lo) - value) > 0.0;
}

Refusal OutOfRangeRefusal(Property k, const RangeBounds& bounds) {
  return Refusal{RefusalReason::OutOfRange, k, bounds.lo, bounds.hi};
}

}  // namespace hygromap::engine
