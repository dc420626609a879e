#include "hygromap/engine/solver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "hygromap/engine/equations.hpp"
#include "hygromap/engine/float32.hpp"
#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/root_finding.hpp"

namespace hygromap::engine {
namespace {

using C = EngineConstants;
using P = Property;

// Stores a relation's result into slot; false (slot untouched) outside its domain.
bool Put(float& slot, std::optional<float> value) {
  if (!value) return false;
  slot = *value;
  return true;
}

float Rankine(float t) { return StoredOrInfinite(double(t) + C::kRankineOffset); }

// When a sequence computes the values that no searched target reads: at once, or, in a
// search's trial states, when the search keeps the state; left only where they are sure
// to be found, so that every trial stands as it would with them. The wet bulb from the
// dew point is read by no target (where the correlation has no set it is a root search
// of its own on the psychrometric relation; the correlation is finite wherever it has a
// set); the dew point and the enthalpy computed from it wait too where the target is
// neither of them.
enum class Completion { Now, WetBulbWhenKept, DewPointWhenKept };

// DP raised to 0 F, then WB by the correlation (or the psychrometric relation at pv). A
// wet bulb left for later holds DB until CompleteKeptState.
bool PutWetBulbFromDewPoint(PropertyVector& v, float pv, float patm, Completion when = Completion::Now) {
  v[P::DP] = ClampedDewPoint(v[P::DP]);
  if (when != Completion::Now && (WetBulbCorrelationSet(v[P::DB], v[P::DP]) ||
                                    WetBulbFromVapourPressureIsCertain(v[P::DB], pv, patm))) {
    v[P::WB] = v[P::DB];
    return true;
  }
  return Put(v[P::WB], WetBulbFromDewPoint(v[P::DB], v[P::DP], pv, patm));
}

// True when a trial of the closing relations (DB, PV, PS and HR in v) may leave its dew
// point, wet bulb and enthalpy: the wet bulb is sure to be found without knowing the dew
// point, as the correlation has a set for every dew point the fits give below 1 psia (at
// most 101.7 F) at a DB of 32 to 500 F, and for those below 0.08 psia (under 29.5 F, on
// ice) at a DB of 0 to 500 F; or the psychrometric relation is sure to solve it; and the
// enthalpy is sure to be found.
bool DewPointCanWait(const PropertyVector& v, float patm) {
  constexpr float kHighestIcePressure = 0.08f, kHighestCorrelatedPressure = 1.0f;  // psia
  constexpr float kLowestIceDryBulb = 0.0f, kLowestWaterDryBulb = 32.0f, kHighestCorrelatedDryBulb = 500.0f;
  const float pv = v[P::PV], db = v[P::DB];
  const bool correlated = db <= kHighestCorrelatedDryBulb && ((pv <= kHighestIcePressure && db >= kLowestIceDryBulb) ||
                                                              (pv <= kHighestCorrelatedPressure && db >= kLowestWaterDryBulb));
  return EnthalpyIsCertain(db, v[P::HR]) && (correlated || WetBulbFromVapourPressureIsCertain(db, pv, patm));
}

// A dew point and wet bulb left for CompleteKeptState hold 0 and DB (an enthalpy left
// holds 0).
void LeaveDewPoint(PropertyVector& v) {
  v[P::DP] = 0.0f;
  v[P::WB] = v[P::DB];
}

// The values a kept trial state may have left for later, from those computed: DP from
// PV (raised to 0 F where the wet bulb comes from it), WB from DP unless held, EN unless
// held. With DP held only EN, from the dew point of PV that its wet-bulb sequence took.
bool CompleteKeptState(PropertyVector& v, float patm, Property held) {
  if (held == P::DP) return Put(v[P::EN], Enthalpy(v[P::DB], DewPointFromVapourPressure(v[P::PV]), v[P::HR], v[P::LH]));
  v[P::DP] = DewPointFromVapourPressure(v[P::PV]);
  if (held != P::WB && !PutWetBulbFromDewPoint(v, v[P::PV], patm)) return false;
  return held == P::EN || Put(v[P::EN], Enthalpy(v[P::DB], v[P::DP], v[P::HR], v[P::LH]));
}

// From DB, WB and PS, with PV and LH at the wet bulb as the relation gave them (wet,
// its absolute value): the rest. A dew point and enthalpy left for later hold 0.
bool WetBulbSequenceFrom(const WetBulbVapour& wet, PropertyVector& v, float patm, Completion when = Completion::Now) {
  v[P::PV] = wet.pv;
  v[P::LH] = wet.lh;
  if (!Put(v[P::RH], RelativeHumidity(v[P::PV], v[P::PS])) || !Put(v[P::HR], HumidityRatio(v[P::PV], patm)) ||
      !Put(v[P::SV], SpecificVolume(v[P::DB], v[P::PV], patm))) {
    return false;
  }
  if (when == Completion::DewPointWhenKept && EnthalpyIsCertain(v[P::DB], v[P::HR])) {
    v[P::DP] = 0.0f;
    v[P::EN] = 0.0f;
    return true;
  }
  v[P::DP] = DewPointFromVapourPressure(v[P::PV]);
  return Put(v[P::EN], Enthalpy(v[P::DB], v[P::DP], v[P::HR], v[P::LH]));
}

// From DB, WB and PS: PV and LH at the wet bulb, then the rest.
bool WetBulbSequence(PropertyVector& v, float patm, Completion when = Completion::Now) {
  const std::optional<WetBulbVapour> wet = VapourPressureFromWetBulb(v[P::DB], v[P::WB], patm);
  return wet && WetBulbSequenceFrom(*wet, v, patm, when);
}

// The vapour pressure (psia) of air whose dew point is dp (raised to 0 F when negative):
// the DP sequence's, for where the correlation has no set.
std::optional<float> DewPointVapourPressure(float dp) { return SaturationPressure(Rankine(ClampedDewPoint(dp))); }

// From DB, DP and PS, pv the dew point's vapour pressure: WB by the correlation, then the
// wet-bulb sequence; DP stays as the correlation left it (raised to 0 when negative).
bool DewPointSequenceWith(float pv, PropertyVector& v, float patm, Completion when = Completion::Now) {
  if (!PutWetBulbFromDewPoint(v, pv, patm)) return false;
  const float dewPoint = v[P::DP];
  if (!WetBulbSequence(v, patm, when)) return false;
  v[P::DP] = dewPoint;
  return true;
}

bool DewPointSequence(PropertyVector& v, float patm) {
  const std::optional<float> pv = DewPointVapourPressure(v[P::DP]);
  return pv && DewPointSequenceWith(*pv, v, patm);
}

// From DB, PV and PS, with T the dry bulb in R: the closing relations.
bool TailFromVapourPressure(PropertyVector& v, float patm, float T, Completion when = Completion::Now) {
  v[P::LH] = LatentHeat(T);
  if (!Put(v[P::RH], RelativeHumidity(v[P::PV], v[P::PS])) || !Put(v[P::HR], HumidityRatio(v[P::PV], patm)) ||
      !Put(v[P::SV], SpecificVolume(v[P::DB], v[P::PV], patm))) {
    return false;
  }
  if (when == Completion::DewPointWhenKept && DewPointCanWait(v, patm)) {
    LeaveDewPoint(v);
    v[P::EN] = 0.0f;
    return true;
  }
  v[P::DP] = DewPointFromVapourPressure(v[P::PV]);
  return PutWetBulbFromDewPoint(v, v[P::PV], patm, when) && Put(v[P::EN], Enthalpy(v[P::DB], v[P::DP], v[P::HR], v[P::LH]));
}

// From DB, EN and PS, with T the dry bulb in R; EN stays as given.
bool EnthalpySequence(PropertyVector& v, float patm, float T, Completion when = Completion::Now) {
  v[P::LH] = LatentHeat(T);
  if (!Put(v[P::HR], HumidityRatioFromEnthalpy(v[P::EN], v[P::DB])) ||
      !Put(v[P::PV], VapourPressureFromHR(v[P::HR], patm))) {
    return false;
  }
  if (!Put(v[P::RH], RelativeHumidity(v[P::PV], v[P::PS])) || !Put(v[P::SV], SpecificVolume(v[P::DB], v[P::PV], patm))) {
    return false;
  }
  if (when == Completion::DewPointWhenKept && DewPointCanWait(v, patm)) {
    LeaveDewPoint(v);
    return true;
  }
  v[P::DP] = DewPointFromVapourPressure(v[P::PV]);
  return PutWetBulbFromDewPoint(v, v[P::PV], patm, when);
}

// The dry bulb in R and PS at it.
std::optional<float> PutSaturationAtDryBulb(PropertyVector& v) {
  const float T = Rankine(v[P::DB]);
  if (!Put(v[P::PS], SaturationPressure(T))) return std::nullopt;
  return T;
}

// CompleteFromDryBulb, with the values no target reads taken when given.
bool CompleteSequence(PropertyVector& v, float patm, Property k, Completion when = Completion::Now) {
  const std::optional<float> T = PutSaturationAtDryBulb(v);
  if (!T) return false;
  switch (k) {
    case P::WB:
      return WetBulbSequence(v, patm);
    case P::RH:
      return Put(v[P::PV], VapourPressureFromRH(v[P::RH], v[P::PS])) && TailFromVapourPressure(v, patm, *T, when);
    case P::DP:
      return DewPointSequence(v, patm);
    case P::HR:
      return Put(v[P::PV], VapourPressureFromHR(v[P::HR], patm)) && TailFromVapourPressure(v, patm, *T, when);
    case P::SV:
      return Put(v[P::PV], VapourPressureFromSV(v[P::DB], v[P::SV], patm)) && TailFromVapourPressure(v, patm, *T, when);
    case P::EN:
      return EnthalpySequence(v, patm, *T, when);
    case P::PV:
      // PV goes through SV and back, as the held vapour pressure is read during a search.
      return Put(v[P::SV], SpecificVolume(v[P::DB], v[P::PV], patm)) &&
             Put(v[P::PV], VapourPressureFromSV(v[P::DB], v[P::SV], patm)) && TailFromVapourPressure(v, patm, *T, when);
    case P::DB:
    case P::PS:
    case P::LH:
      return true;
  }
  return true;
}

// A function of the completed state that the search drives to a given value.
using TargetFunction = std::optional<float> (*)(const PropertyVector&, Property);

std::optional<float> VectorValue(const PropertyVector& v, Property target) { return v[target]; }

// The enthalpy of the state (English units) as the SI display shows it, kJ/kg dry air.
std::optional<float> SiEnthalpyOfState(const PropertyVector& v, Property) {
  const float en = SiEnthalpy(CelsiusFromFahrenheit(v[P::DB]), v[P::HR]);
  if (!std::isfinite(en)) return std::nullopt;
  return en;
}

struct SearchGoal {
  TargetFunction function;
  Property target;
  float value;
  float tolerance;  // relative; absolute when value is 0

  std::optional<float> ReachedBy(const PropertyVector& v) const { return function(v, target); }
  // The relative miss, as the secant computes it in single precision.
  float Error(float f) const {
    float err = value - f;
    if (value != 0.0f) err = err / value;
    return err;
  }
  bool Met(float f) const { return std::fabs(Error(f)) < tolerance; }
};

// What the trial states of one search share: the pressure, the held property and, with
// WB held, the relation's terms of that wet bulb, with DP held the vapour pressure of that
// dew point, which no trial changes (nullopt where they fail, and with them every trial).
struct TrialSetting {
  float patm;
  Property held;
  std::optional<WetBulbTerms> wetBulb;
  std::optional<float> dewPointVapour;
  Completion later;  // what trials leave for the state kept: not DP or EN where the target is one

  TrialSetting(float pressure, Property heldProperty, float heldValue, const SearchGoal& goal)
      : patm(pressure), held(heldProperty),
        wetBulb(heldProperty == P::WB ? PsychrometricTermsAt(heldValue, pressure) : std::nullopt),
        dewPointVapour(heldProperty == P::DP ? DewPointVapourPressure(heldValue) : std::nullopt),
        later(goal.function == VectorValue && (goal.target == P::DP || goal.target == P::EN)
                  ? Completion::WetBulbWhenKept
                  : Completion::DewPointWhenKept) {}
};

// A trial state of the search on DB. With WB held only the relation's physical branch
// counts: where the relation is negative, its absolute value mirrors the vapour pressure
// of a state with another wet bulb, so the search goes on past such a DB.
bool CompleteTrial(PropertyVector& v, const TrialSetting& setting, Completion when) {
  if (setting.held == P::DP) {
    return PutSaturationAtDryBulb(v) && setting.dewPointVapour &&
           DewPointSequenceWith(*setting.dewPointVapour, v, setting.patm, when);
  }
  if (setting.held != P::WB) return CompleteSequence(v, setting.patm, setting.held, when);
  // A mirrored DB fails before its saturation pressure is computed.
  const std::optional<WetBulbVapour> wet =
      setting.wetBulb ? VapourPressureFromWetBulb(*setting.wetBulb, v[P::DB], setting.patm) : std::nullopt;
  return wet && !wet->mirrored && PutSaturationAtDryBulb(v) &&
         WetBulbSequenceFrom(*wet, v, setting.patm, when);
}

// The state at DB x with the held property as the vector holds it; nullopt outside the
// equations' domain.
std::optional<float> TargetAtDryBulb(PropertyVector& v, const TrialSetting& setting, const SearchGoal& goal, float x,
                                     Completion when) {
  v[P::DB] = x;
  if (!CompleteTrial(v, setting, when)) return std::nullopt;
  return goal.ReachedBy(v);
}

// The secant search from 50 and 60 F; on success v holds the state at the last guess,
// the values no target reads still to be taken (CompleteKeptState).
bool Secant(PropertyVector& v, float patm, Property held, const SearchGoal& goal) {
  const TrialSetting setting(patm, held, v[held], goal);
  float x0 = 50.0f, x1 = 60.0f;
  std::optional<float> f0 = TargetAtDryBulb(v, setting, goal, x0, setting.later);
  if (!f0) return false;
  std::optional<float> f1 = TargetAtDryBulb(v, setting, goal, x1, setting.later);
  for (int step = 0; step < kMaxSearchSteps; ++step) {
    if (!f1 || *f1 == *f0) return false;
    const std::optional<float> x2 =
        Stored(x0 + (double(goal.value) - *f0) * (double(x1) - x0) / (double(*f1) - *f0));
    if (!x2) return false;
    const std::optional<float> f2 = TargetAtDryBulb(v, setting, goal, *x2, setting.later);
    if (!f2) return false;
    if (goal.Met(*f2)) return true;
    x0 = x1;
    x1 = *x2;
    f0 = f1;
    f1 = f2;
  }
  return false;
}

// The bracketing search's cells: 0..500 F in 5 F cells, visited nearest the secant's
// 55 F start first (of two equally near, the lower first).
constexpr std::size_t kCells = 100;
constexpr double kCellWidth = (kHighestSearchDryBulb - kLowestSearchDryBulb) / double(kCells);
constexpr std::size_t kCellBelowStart = 10;  // 50..55 F
constexpr std::array<std::size_t, kCells> kCellOrder = [] {
  std::array<std::size_t, kCells> order{};
  std::size_t n = 0;
  for (std::size_t k = 0; n < kCells; ++k) {
    if (k <= kCellBelowStart) order[n++] = kCellBelowStart - k;
    if (kCellBelowStart + 1 + k < kCells) order[n++] = kCellBelowStart + 1 + k;
  }
  return order;
}();

// Bracketing search over the cells in their order, each narrowed until the goal is met.
// The goal's miss at a cell edge is computed when a cell first needs it: the search
// mostly ends in one of the first cells.
bool Bracket(PropertyVector& v, float patm, Property held, float heldValue, const SearchGoal& goal) {
  constexpr double kResolution = 1e-5;  // F
  const PropertyVector start = v;
  const TrialSetting setting(patm, held, heldValue, goal);
  // The physical state at DB x with the held property at heldValue, and the goal's
  // function there; the wet bulb taken when the state is kept.
  const auto trialAt = [&](float x, Completion when) -> std::optional<std::pair<PropertyVector, float>> {
    PropertyVector trial = start;
    trial[held] = heldValue;
    const std::optional<float> f = TargetAtDryBulb(trial, setting, goal, x, when);
    if (!f || !IsPhysicalState(trial, patm)) return std::nullopt;
    return std::pair{trial, *f};
  };
  // The goal's miss (value - f) at DB x.
  const auto miss = [&](double x) -> std::optional<double> {
    const std::optional<float> db = Stored(x);
    if (!db) return std::nullopt;
    const auto trial = trialAt(*db, setting.later);
    if (!trial) return std::nullopt;
    return double(goal.value) - trial->second;
  };
  const auto finish = [&](double x) {
    const auto trial = trialAt(static_cast<float>(x), Completion::Now);
    if (!trial || !goal.Met(trial->second)) return false;
    v = trial->first;
    return true;
  };
  const auto edge = [](std::size_t i) { return kLowestSearchDryBulb + double(i) * kCellWidth; };
  std::array<std::optional<double>, kCells + 1> misses;
  std::array<bool, kCells + 1> known{};
  const auto missAtEdge = [&](std::size_t i) {
    if (!known[i]) misses[i] = miss(edge(i));
    known[i] = true;
    return misses[i];
  };
  const auto met = [&](double, double m) { return goal.Met(static_cast<float>(goal.value - m)); };
  for (std::size_t i : kCellOrder) {
    std::optional<double> a = missAtEdge(i), b = missAtEdge(i + 1);
    double xa = edge(i), xb = edge(i + 1);
    if ((a && met(xa, *a) && finish(xa)) || (b && met(xb, *b) && finish(xb))) return true;
    if (!a && !b) continue;
    // A cell that runs out of the states (past the driest air of a wet bulb, say) is
    // searched up to where they end.
    if (!b) std::tie(xb, b) = LastDefined(miss, xa, *a, xb, kResolution);
    if (!a) std::tie(xa, a) = LastDefined(miss, xb, *b, xa, kResolution);
    const std::optional<double> x = NarrowBracket(miss, xa, *a, xb, *b, kResolution, met);
    if (x && finish(*x)) return true;
  }
  return false;
}

// True when a latent-heat target was met where the latent heat is held at its 0 F or
// 500 F value: every DB beyond gives the same value, so it is no solution of the pair.
// The latent heat is taken at the wet bulb on the WB and DP sequences, else at the DB.
bool MetOnLatentHeatClamp(const PropertyVector& v, Property held, const SearchGoal& goal) {
  if (goal.function != VectorValue || goal.target != P::LH) return false;
  const float T = Rankine(held == P::WB || held == P::DP ? v[P::WB] : v[P::DB]);
  return ClampedLatentHeatTemperature(T) != T;
}

// Secant first; where it fails, or ends outside the physical states or on the latent
// heat's clamp, the bracketing search.
bool SearchDryBulb(PropertyVector& v, float patm, Property held, const SearchGoal& goal) {
  const PropertyVector start = v;
  const float heldValue = v[held];
  // The secant's state takes its wet bulb once it is known to be kept (IsPhysicalState
  // holds for the DB that stands in for it, as for the wet bulb itself).
  if (Secant(v, patm, held, goal) && IsPhysicalState(v, patm) && !MetOnLatentHeatClamp(v, held, goal) &&
      CompleteKeptState(v, patm, held)) {
    return true;
  }
  v = start;
  return Bracket(v, patm, held, heldValue, goal);
}

SearchGoal PropertyGoal(Property target, float targetValue) {
  return SearchGoal{VectorValue, target, targetValue, kSearchTolerance};
}

// An SI enthalpy is met to this relative error, finer than the display's last digit at
// ordinary enthalpies, since the SI display recomputes EN from the state found.
constexpr float kSiEnthalpyTolerance = 1e-5f;

// The solve in English units with the held and target values in v.
bool SolveEnglish(PropertyVector& v, float patm, Property first, Property second) {
  if (IsSpecialPair(first, second)) return SolveSpecialPair(v, patm, first, second);
  const HeldTarget pair = HeldAndTarget(first, second);
  if (pair.held == P::DB) return CompleteFromDryBulb(v, patm, pair.target);
  return SearchDryBulb(v, patm, pair.held, PropertyGoal(pair.target, v[pair.target]));
}

// The solve of a pair with an enthalpy typed in SI (siEnthalpy, kJ/kg), v in English
// units. Where the pair fixes DB by itself (DB-EN, EN-PS), the English enthalpy is the
// one whose HR is the HR that the SI formula implies at that DB; with DP, HR or PV the
// search finds the DB at which the partner's state has that SI enthalpy.
bool SolveWithSiEnthalpy(PropertyVector& v, float patm, Property partner, float siEnthalpy) {
  if (partner == P::DB || partner == P::PS) {
    const float db = partner == P::DB ? v[P::DB] : SaturationTemperature(v[P::PS]);
    const std::optional<float> hr = HumidityRatioFromSiEnthalpy(siEnthalpy, CelsiusFromFahrenheit(db));
    if (!hr || !Put(v[P::EN], EnthalpyFromHumidityRatio(*hr, db))) return false;
    return SolveEnglish(v, patm, partner, P::EN);
  }
  return SearchDryBulb(v, patm, partner, SearchGoal{SiEnthalpyOfState, P::EN, siEnthalpy, kSiEnthalpyTolerance});
}

}  // namespace

bool CompleteFromDryBulb(PropertyVector& v, float patm, Property k) { return CompleteSequence(v, patm, k); }

bool IsSpecialPair(Property a, Property b) {
  const auto is = [&](Property x, Property y) { return (a == x && b == y) || (a == y && b == x); };
  return is(P::DP, P::PS) || is(P::EN, P::PS) || is(P::SV, P::PV);
}

bool SolveSpecialPair(PropertyVector& v, float patm, Property a, Property b) {
  if (!IsSpecialPair(a, b)) return false;
  const Property other = a == P::PS || a == P::PV ? b : a;
  if (other == P::SV) {
    // SV and PV fix DB; the closing relations recompute SV from them, which the solve
    // then replaces by the given value.
    if (!Put(v[P::DB], DryBulbFromSV(v[P::SV], v[P::PV], patm))) return false;
    const std::optional<float> T = PutSaturationAtDryBulb(v);
    return T && TailFromVapourPressure(v, patm, *T);
  }
  // DP-PS and EN-PS: the given PS fixes DB and keeps its value. Above the highest
  // saturation pressure the equations reach no dry bulb has it: the state would show
  // the PS typed beside the DB of 680 psia.
  if (!(v[P::PS] <= kHighestSaturationPressure)) return false;
  v[P::DB] = SaturationTemperature(v[P::PS]);
  if (other == P::DP) return DewPointSequence(v, patm);
  return EnthalpySequence(v, patm, Rankine(v[P::DB]));
}

HeldTarget HeldAndTarget(Property a, Property b) {
  const Property first = std::min(a, b), second = std::max(a, b);
  if (first == P::PS || first == P::LH) return {second, first};
  return {first, second};
}

bool SecantSearch(PropertyVector& v, float patm, HeldTarget pair, float targetValue) {
  return Secant(v, patm, pair.held, PropertyGoal(pair.target, targetValue)) && CompleteKeptState(v, patm, pair.held);
}

bool BracketSearch(PropertyVector& v, float patm, HeldTarget pair, float heldValue, float targetValue) {
  return Bracket(v, patm, pair.held, heldValue, PropertyGoal(pair.target, targetValue));
}

float VapourPressureRoundoff(float patm) { return kRoundoffUlps * std::numeric_limits<float>::epsilon() * patm; }

bool IsPhysicalState(const PropertyVector& v, float patm) {
  const double roundoff = VapourPressureRoundoff(patm);
  return AllFinite(v) && Rankine(v[P::DB]) > 0.0f && v[P::PS] > 0.0f && v[P::PV] >= -roundoff && v[P::PV] < patm &&
         double(v[P::RH]) * v[P::PS] / C::kPercentFactor >= -roundoff;
}

bool InItsOwnOrder(const PropertyVector& v) {
  return v[P::WB] <= v[P::DB] + kWetBulbOverDryBulbSlack &&
         v[P::DP] <= std::max(v[P::WB], kDewPointFloor) + kDewPointOverWetBulbSlack;
}

SolveResult SolvePair(EngineState& state, Property a, Property b) {
  if (!(state.patm > 0.0f) || !std::isfinite(state.patm)) return {SolveStatus::BadPressure};
  if (a == b || PairRefusal(a, b, state.v)) return {SolveStatus::NotSolvable};
  if (!std::isfinite(state.v[a]) || !std::isfinite(state.v[b])) return {SolveStatus::BadValue};
  const bool si = state.unit == UnitSystem::SI;
  PropertyVector v = state.v;
  if (si) ConvertToEnglish(v);
  if (!std::isfinite(v[a]) || !std::isfinite(v[b])) return {SolveStatus::BadValue};

  const HeldTarget pair = HeldAndTarget(a, b);
  const std::pair<float, float> given{v[pair.held], v[pair.target]};
  const bool siEnthalpy = si && (a == P::EN || b == P::EN);
  // An SI enthalpy's English value is the one the solve settles on.
  const bool solved = siEnthalpy ? SolveWithSiEnthalpy(v, state.patm, a == P::EN ? b : a, state.v[P::EN])
                                 : SolveEnglish(v, state.patm, a, b);
  if (!solved) return {SolveStatus::NoSolution};
  v[pair.held] = siEnthalpy && pair.held == P::EN ? v[P::EN] : given.first;
  v[pair.target] = siEnthalpy && pair.target == P::EN ? v[P::EN] : given.second;
  if (!IsPhysicalState(v, state.patm) || !InItsOwnOrder(v)) return {SolveStatus::NoSolution};
  if (si) {
    ConvertToSI(v);
    if (!AllFinite(v)) return {SolveStatus::NoSolution};
  }
  state.v = v;
  if (si) state.converted = UnitSystem::SI;
  return {SolveStatus::Solved};
}

}  // namespace hygromap::engine
