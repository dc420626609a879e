#include "hygromap/engine/pair_rules.hpp"

#include <algorithm>
#include <array>

#include "hygromap/engine/equations.hpp"
#include "hygromap/engine/float32.hpp"
#include "hygromap/engine/solver.hpp"

namespace hygromap::engine {
namespace {

using C = EngineConstants;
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

// T (R) of a dry bulb t (F), as the solve takes it.
float RankineOf(float t) { return StoredOrInfinite(double(t) + C::kRankineOffset); }

// The vapour pressure (psia) of the state at DB (F) and RH, as CompleteFromDryBulb
// computes it: RH x PS / 100 with PS at the dry bulb (known, or computed); dry air has
// none, whatever PS.
std::optional<float> VapourPressureAt(float db, float rh, std::optional<float> knownPs) {
  if (rh == 0.0f) return 0.0f;
  const std::optional<float> ps = knownPs ? knownPs : SaturationPressure(RankineOf(db));
  if (!ps) return std::nullopt;
  return VapourPressureFromRH(rh, *ps);
}

// Property k's value (display units) in the state at DB (English units, in v) with
// vapour pressure pv (psia), from only the relations that give it as CompleteFromDryBulb
// computes the state: what k needs of the dew point, wet bulb, humidity ratio, volume,
// latent heat and enthalpy. The SI conversion is the whole vector's, so that an SI
// enthalpy is recomputed from DB and HR as the state's is.
std::optional<float> BoundValue(PropertyVector v, float pv, Property k, float patm, UnitSystem unit) {
  v[P::PV] = pv;
  const bool si = unit == UnitSystem::SI;
  const bool englishEnthalpy = k == P::EN && !si;
  if (k == P::WB || k == P::DP || englishEnthalpy) v[P::DP] = ClampedDewPoint(DewPointFromVapourPressure(pv));
  const auto put = [](float& slot, std::optional<float> value) {
    if (value) slot = *value;
    return value.has_value();
  };
  if (k == P::WB && !put(v[P::WB], WetBulbFromDewPoint(v[P::DB], v[P::DP], pv, patm))) return std::nullopt;
  if ((k == P::HR || k == P::EN) && !put(v[P::HR], HumidityRatio(pv, patm))) return std::nullopt;
  if (k == P::SV && !put(v[P::SV], SpecificVolume(v[P::DB], pv, patm))) return std::nullopt;
  if (englishEnthalpy && !put(v[P::EN], Enthalpy(v[P::DB], v[P::DP], v[P::HR], LatentHeat(RankineOf(v[P::DB])))))
    return std::nullopt;
  if (si) ConvertToSI(v);
  return v[k];
}

// Whether k, given with DB, has a range at that DB: all but DB itself, PS and LH.
bool HasDryBulbRange(Property k) { return k != P::DB && k != P::PS && k != P::LH; }

// The vector in English units.
PropertyVector InEnglish(PropertyVector v, UnitSystem unit) {
  if (unit == UnitSystem::SI) ConvertToEnglish(v);
  return v;
}

// The bounds of k for the DB in v, each bound state's value of k given by valueAt(rh):
// the dry state's (RH 0) as the lower bound but for RH and HR, whose lower bound is 0;
// as the upper bound DB itself for WB and DP, 100 for RH, else the saturated state's.
template <class ValueAt>
std::optional<Bounds> BoundsFrom(const PropertyVector& v, Property k, ValueAt valueAt) {
  Bounds bounds{0.0f, 0.0f};
  if (k != P::RH && k != P::HR) {
    const std::optional<float> lo = valueAt(0.0f);
    if (!lo) return std::nullopt;
    bounds.lo = *lo;
  }
  if (k == P::WB || k == P::DP) {
    bounds.hi = v[P::DB];
  } else if (k == P::RH) {
    bounds.hi = 100.0f;
  } else {
    const std::optional<float> hi = valueAt(100.0f);
    if (!hi) return std::nullopt;
    bounds.hi = *hi;
  }
  return bounds;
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
  if (!HasDryBulbRange(k)) return std::nullopt;
  const PropertyVector english = InEnglish(v, unit);
  // Without a bound state the vector makes the two conversions' round trip.
  PropertyVector boundState = english;
  if (unit == UnitSystem::SI) ConvertToSI(boundState);
  const std::optional<Bounds> bounds = BoundsFrom(v, k, [&](float rh) -> std::optional<float> {
    const std::optional<PropertyVector> state = StateAtRelativeHumidity(english, rh, patm, unit);
    if (!state) return std::nullopt;
    boundState = *state;
    return (*state)[k];
  });
  if (!bounds) return std::nullopt;
  boundState[P::DB] = v[P::DB];
  boundState[k] = v[k];
  return RangeBounds{*bounds, boundState};
}

std::optional<Bounds> DryBulbBoundsAlone(const PropertyVector& v, Property k, float patm, UnitSystem unit,
                                         std::optional<float> saturationPressure) {
  if (!HasDryBulbRange(k)) return std::nullopt;
  const PropertyVector english = InEnglish(v, unit);
  return BoundsFrom(v, k, [&](float rh) -> std::optional<float> {
    const std::optional<float> pv = VapourPressureAt(english[P::DB], rh, saturationPressure);
    if (!pv) return std::nullopt;
    return BoundValue(english, *pv, k, patm, unit);
  });
}

bool OutsideRange(const Bounds& bounds, float value) {
  return (double(bounds.hi) - value) * (double(bounds.lo) - value) > 0.0;
}

Refusal OutOfRangeRefusal(Property k, const Bounds& bounds) {
  return Refusal{RefusalReason::OutOfRange, k, bounds.lo, bounds.hi};
}

}  // namespace hygromap::engine
