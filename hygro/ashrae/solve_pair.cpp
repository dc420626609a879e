#include "hygro/ashrae/solve_pair.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "hygro/ashrae/relations.hpp"
#include "hygro/ashrae/root_finding.hpp"

namespace hygro::ashrae {
namespace {

// What a property depends on, at a given pressure.
enum class Dependence {
  DryBulb,   // DB, PS
  Moisture,  // HR, PV, DP, SH
  Both,      // the others
};

Dependence DependenceOf(Property property) {
  switch (property) {
    case Property::DB:
    case Property::PS:
      return Dependence::DryBulb;
    case Property::HR:
    case Property::PV:
    case Property::DP:
    case Property::SH:
      return Dependence::Moisture;
    default:
      return Dependence::Both;
  }
}

bool IsTemperature(Property property) {
  return property == Property::DB || property == Property::WB || property == Property::DP;
}

// Where Brent's method ends: the bracket within rounding of the absolute temperature
// (the method adds its own 2 eps |t|). Much closer than the 1e-10 promised, as the
// humidity ratio follows the dry bulb a thousandfold in some pairs (SV with PS in dry air,
// SV with VPD at 2 MPa, where a dry bulb off by 5e-10 K moves W by 5e-9 of itself).
constexpr double kRootEnd = 1e-15;

// Temperatures that differ by no more than this part of the absolute temperature count as
// one: rounding in the relations solved for t (a dew point typed from a saturated state a
// hair above its dry bulb, a root a hair beyond an end of the range).
constexpr double kTemperatureSlack = 1e-9;

// A value that differs from the value at an edge of the range by no more than this part
// of it is the edge's: the edge worked out through other relations than the value.
constexpr double kEdgeSlack = 1e-9;

// How far above Ws a humidity ratio worked out for a state may lie and still count as
// saturation: rounding in SI; in IP the ice form of the psychrometer equation, whose
// coefficients do not quite meet (0.48 - 0.04 against the vapour's 0.444), gives
// saturated air at -148 F a humidity ratio 5e-4 above Ws.
double SaturationSlack(UnitSystem units) { return units == UnitSystem::SI ? 1e-9 : 1e-3; }

// Pascal in a kPa (SI), psi in a psi (IP): the unit of the vapour-pressure deficit.
double DeficitScale(UnitSystem units) { return units == UnitSystem::SI ? 1000.0 : 1.0; }

// The request, as every step of the solver sees it.
class Request {
 public:
  Request(double pressure, UnitSystem unitSystem) : patm(pressure), units(unitSystem) {}

  const double patm;
  const UnitSystem units;
  const UnitConstants& Range() const { return ConstantsOf(units); }

  // The saturation pressure (eq 5, 6) and humidity ratio (eq 21) at dry bulb t. The steps
  // of one pair ask for those of the same dry bulb several times (W from the other value,
  // its place in the range, the state); the last one is kept.
  double SaturationAt(double t) const {
    if (t != savedT_) {
      savedT_ = t;
      savedPs_ = SaturationPressure(t, units);
    }
    return savedPs_;
  }
  double SaturationRatioAt(double t) const {
    const double ps = SaturationAt(t);
    return ps < patm ? HumidityRatioFromVapourPressure(ps, patm, units) : std::numeric_limits<double>::infinity();
  }

 private:
  mutable double savedT_ = std::numeric_limits<double>::quiet_NaN();
  mutable double savedPs_ = 0.0;
};

Refusal MakeRefusal(RefusalKind kind, Given given, Given other, const Request& request) {
  Refusal refusal;
  refusal.kind = kind;
  refusal.given = given;
  refusal.other = other;
  refusal.patm = request.patm;
  return refusal;
}

Refusal Beyond(Given given, Given other, const Request& request, BoundSource source, double bound,
               std::string_view reason) {
  Refusal refusal = MakeRefusal(RefusalKind::OutOfRange, given, other, request);
  refusal.source = source;
  refusal.bound = bound;
  refusal.above = given.value >= bound;
  refusal.reason = reason;
  return refusal;
}

// ---- The bounds of one value on its own -----------------------------------------------

// A value's own bounds, below which or above which no state has it.
struct OwnBounds {
  double lowest, highest;
  bool highestExcluded;  // the highest itself has no state either (PV = patm, SH = 1)
  std::string_view lowReason, highReason;
};

// The reasons that name a temperature bound, in the units typed.
struct TemperatureReasons {
  std::string_view range, tooDry, tooHot;
};
constexpr TemperatureReasons kSiReasons{"the saturation pressure is defined from -100 to 200 °C",
                                        "its dew point would lie below -100 °C", "its dew point would lie above 200 °C"};
constexpr TemperatureReasons kIpReasons{"the saturation pressure is defined from -148 to 392 °F",
                                        "its dew point would lie below -148 °F", "its dew point would lie above 392 °F"};
const TemperatureReasons& ReasonsIn(UnitSystem units) { return units == UnitSystem::SI ? kSiReasons : kIpReasons; }
constexpr std::string_view kNotNegative = "it cannot be negative";
constexpr std::string_view kBeyondSaturation = "air holds no more water vapour than at saturation";
constexpr std::string_view kBelowAtmosphere = "the vapour pressure is a part of the atmospheric pressure";

OwnBounds OwnBoundsOf(Property property, const Request& request) {
  const UnitConstants& range = request.Range();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::string_view temperatureRange = ReasonsIn(request.units).range;
  switch (property) {
    case Property::DB:
    case Property::WB:
    case Property::DP:
      return {range.lowestTemperature, range.highestTemperature, false, temperatureRange, temperatureRange};
    case Property::RH:
    case Property::MU:
      return {0.0, 100.0, false, kNotNegative, kBeyondSaturation};
    case Property::PS:
      return {SaturationEndsOf(request.units).lowest, SaturationEndsOf(request.units).highest, false,
              temperatureRange, temperatureRange};
    case Property::PV:
      return {0.0, request.patm, true, kNotNegative, kBelowAtmosphere};
    case Property::SH:
      return {0.0, 1.0, true, kNotNegative, "water vapour is only a part of moist air"};
    case Property::SV:
    case Property::RHO:
      return {0.0, kInfinity, false, "it is positive", {}};
    case Property::EN:
      return {-kInfinity, kInfinity, false, {}, {}};
    default:  // HR, AH, VPD
      return {0.0, kInfinity, false, kNotNegative, {}};
  }
}

std::optional<Refusal> OwnRangeRefusal(Given given, Given other, const Request& request) {
  const OwnBounds bounds = OwnBoundsOf(given.property, request);
  if (std::isnan(given.value)) return Beyond(given, other, request, BoundSource::Fixed, bounds.lowest, "it is no number");
  const bool tooHigh = bounds.highestExcluded ? given.value >= bounds.highest : given.value > bounds.highest;
  if (given.value < bounds.lowest) return Beyond(given, other, request, BoundSource::Fixed, bounds.lowest, bounds.lowReason);
  if (tooHigh) return Beyond(given, other, request, BoundSource::Fixed, bounds.highest, bounds.highReason);
  return std::nullopt;
}

// The order of the three temperatures: DP <= WB <= DB.
std::optional<Refusal> TemperatureOrderRefusal(Given a, Given b, const Request& request) {
  if (!IsTemperature(a.property) || !IsTemperature(b.property)) return std::nullopt;
  // Put the one that must be the lower first: DP before WB before DB.
  auto rank = [](Property p) { return p == Property::DP ? 0 : p == Property::WB ? 1 : 2; };
  if (rank(a.property) > rank(b.property)) std::swap(a, b);
  if (a.value <= b.value + kTemperatureSlack * (std::abs(b.value) + request.Range().absoluteZero)) return std::nullopt;
  std::string_view reason = a.property == Property::DP
                                ? (b.property == Property::DB ? "a dew point cannot exceed the dry bulb"
                                                              : "a dew point cannot exceed the wet bulb")
                                : "a wet bulb cannot exceed the dry bulb";
  return Beyond(a, b, request, BoundSource::OtherGiven, b.value, reason);
}

std::optional<Refusal> SameInformationRefusal(Given a, Given b, const Request& request) {
  const Dependence da = DependenceOf(a.property), db = DependenceOf(b.property);
  if (da != db || da == Dependence::Both) return std::nullopt;
  Refusal refusal = MakeRefusal(RefusalKind::SameInformation, a, b, request);
  refusal.reason = da == Dependence::DryBulb ? "each fixes the dry bulb alone"
                                             : "at a given pressure each fixes the vapour pressure alone";
  return refusal;
}

// ---- One value with the dry bulb or the humidity ratio known ---------------------------

// The dry bulb that DB or PS fixes.
double DryBulbOf(Given given, const Request& request) {
  if (given.property == Property::DB) return given.value;
  return *DewPointFromVapourPressure(given.value, request.units);  // PS within its own bounds
}

// The humidity ratio that HR, PV, DP or SH fixes.
double HumidityRatioOf(Given given, const Request& request) {
  const UnitSystem units = request.units;
  switch (given.property) {
    case Property::PV:
      return HumidityRatioFromVapourPressure(given.value, request.patm, units);
    case Property::DP:
      return HumidityRatioFromVapourPressure(SaturationPressure(given.value, units), request.patm, units);
    case Property::SH:
      return HumidityRatioFromSpecificHumidity(given.value, units);
    default:
      return given.value;
  }
}

// The humidity ratio at dry bulb t of air with a value of WB, RH, SV, EN, AH, RHO, MU or
// VPD (eq 33 or 35, 22, 26, 32, 10, 11, 12 solved for W). Defined beyond saturation too.
double HumidityRatioAt(double t, Given given, const Request& request) {
  const double p = request.patm, x = given.value;
  const UnitSystem units = request.units;
  switch (given.property) {
    case Property::WB:
      return HumidityRatioFromWetBulb(t, x, p, units);
    case Property::RH:  // eq 22 with the saturation pressure at hand
      return HumidityRatioFromVapourPressure(x / 100.0 * request.SaturationAt(t), p, units);
    case Property::SV:
      return HumidityRatioFromVolume(t, x, p, units);
    case Property::EN:
      return HumidityRatioFromEnthalpy(t, x, units);
    case Property::AH:
      return HumidityRatioFromAbsoluteHumidity(t, x, p, units);
    case Property::RHO:
      return HumidityRatioFromDensity(t, x, p, units);
    case Property::MU:
      return HumidityRatioFromDegreeOfSaturation(t, x, p, units);
    default:  // VPD
      return HumidityRatioFromVapourPressure(request.SaturationAt(t) - x * DeficitScale(units), p, units);
  }
}

// The dry bulb of air with humidity ratio w and a value of one of those properties;
// nothing where the saturation pressure it asks for is beyond -100 to 200 C.
std::optional<double> DryBulbAt(double w, Given given, const Request& request) {
  const double p = request.patm, x = given.value;
  const UnitSystem units = request.units;
  const double pv = VapourPressureFromHumidityRatio(w, p, units);
  switch (given.property) {
    case Property::WB:
      return DryBulbFromWetBulb(x, w, p, units);
    case Property::RH:
      return DewPointFromVapourPressure(pv * 100.0 / x, units);
    case Property::SV:
      return DryBulbFromVolume(x, w, p, units);
    case Property::EN:
      return DryBulbFromEnthalpy(x, w, units);
    case Property::AH:
      return DryBulbFromAbsoluteHumidity(x, w, p, units);
    case Property::RHO:
      return DryBulbFromDensity(x, w, p, units);
    case Property::MU: {
      const double ws = w * 100.0 / x;  // the saturated humidity ratio at the dry bulb
      return DewPointFromVapourPressure(VapourPressureFromHumidityRatio(ws, p, units), units);
    }
    default:  // VPD
      return DewPointFromVapourPressure(pv + x * DeficitScale(units), units);
  }
}

// The value of a property other than WB at dry bulb t and humidity ratio w, as its
// relation gives it, beyond saturation too.
double FormalValue(Property property, double t, double w, const Request& request) {
  const double p = request.patm;
  const UnitSystem units = request.units;
  switch (property) {
    case Property::RH:  // eq 22 with the saturation pressure at hand
      return 100.0 * (VapourPressureFromHumidityRatio(w, p, units) / request.SaturationAt(t));
    case Property::SV:
      return MoistAirVolume(t, w, p, units);
    case Property::EN:
      return MoistAirEnthalpy(t, w, units);
    case Property::AH:
      return AbsoluteHumidity(t, w, p, units);
    case Property::RHO:
      return MoistAirDensity(t, w, p, units);
    case Property::MU:  // eq 12 likewise
      return 100.0 * (w / request.SaturationRatioAt(t));
    default:  // VPD
      return (request.SaturationAt(t) - VapourPressureFromHumidityRatio(w, p, units)) / DeficitScale(units);
  }
}

// ---- Where a state can be -------------------------------------------------------------

// The driest air the engine covers at the request's pressure: a dew point of -100 C.
double LowestHumidityRatio(const Request& request) {
  return HumidityRatioFromVapourPressure(SaturationEndsOf(request.units).lowest, request.patm, request.units);
}

// The most vapour air at t can hold: saturation, or where the saturation pressure reaches
// the atmospheric pressure, a vapour pressure just short of it.
double HighestHumidityRatio(double t, const Request& request) {
  const double ws = request.SaturationRatioAt(t);
  if (std::isfinite(ws)) return ws;
  constexpr double kShortOfAtmosphere = 1.0 - 1e-9;
  return HumidityRatioFromVapourPressure(request.patm * kShortOfAtmosphere, request.patm, request.units);
}

// w brought onto saturation at t where it lies above it by no more than rounding, and onto
// the driest air likewise.
double OntoSaturation(double t, double w, const Request& request) {
  const double ws = request.SaturationRatioAt(t);
  const double lowest = LowestHumidityRatio(request);
  // Relations that carry W beside 1 (1 + 1.607858 W in SV, RHO, AH) know it to about
  // 1e-16 whatever its size: the slack of the driest air is that, with a margin.
  constexpr double kAbsoluteSlack = 1e-14;
  const double slack = SaturationSlack(request.units);
  if (w < lowest && w >= lowest * (1.0 - slack) - kAbsoluteSlack) return lowest;
  return w > ws && w <= ws * (1.0 + slack) + kAbsoluteSlack ? ws : w;
}

// The value a given property has in the state at t and w, a state at the edge of the range.
std::optional<double> ValueInState(Property property, double t, double w, const Request& request) {
  const std::optional<State> state =
      StateFromDryBulbAndHumidityRatio(t, OntoSaturation(t, w, request), request.patm, request.units);
  if (!state) return std::nullopt;
  return ValueOf(*state, property);
}

// A value beyond the bound that the other value sets, or where the edge of the range
// could not be put into numbers, no state.
Refusal BeyondOther(Given given, Given known, const Request& request, std::optional<double> bound,
                    std::string_view reason) {
  if (!bound) return MakeRefusal(RefusalKind::NoState, given, known, request);
  return Beyond(given, known, request, BoundSource::WithOther, *bound, reason);
}

// A humidity ratio or a dry bulb placed in the range of states, or why there is none.
struct Placed {
  double value = 0.0;
  std::optional<Refusal> refusal;
};

// Where x lies against the values a property has at the two edges of a range: within
// them (ends included), or beyond the nearer.
struct EdgeValues {
  std::optional<double> first, second;  // nothing where the edge is no state
  bool Hold(double x) const {
    if (!first || !second) return false;
    const double slack = kEdgeSlack * (std::abs(*first) + std::abs(*second));
    return x >= std::min(*first, *second) - slack && x <= std::max(*first, *second) + slack;
  }
  bool NearerFirst(double x) const { return std::abs(x - *first) <= std::abs(x - *second); }
};

// The humidity ratio of the state with the given value at the known dry bulb t, where
// the relation solved for W gave w: w when it lies within the range t allows; the edge
// when the given value is the edge's own value and only rounding (or the IP ice form's
// mismatch at saturation) put w beyond it; else why no state has the value, beyond the
// value of the driest or of the moistest air.
Placed HumidityAtDryBulb(double t, double w, Given given, Given known, const Request& request) {
  const double lowest = LowestHumidityRatio(request), highest = HighestHumidityRatio(t, request);
  if (w >= lowest && w <= highest) return {w, {}};
  const EdgeValues edges{ValueInState(given.property, t, lowest, request),
                         ValueInState(given.property, t, highest, request)};
  if (!edges.first || !edges.second) return {0.0, BeyondOther(given, known, request, std::nullopt, {})};
  if (edges.Hold(given.value)) return {w < lowest ? lowest : highest, {}};
  const bool nearerDriest = edges.NearerFirst(given.value);
  const bool saturates = std::isfinite(request.SaturationRatioAt(t));
  const std::string_view reason = nearerDriest ? ReasonsIn(request.units).tooDry
                                  : saturates  ? kBeyondSaturation
                                               : kBelowAtmosphere;
  return {0.0, BeyondOther(given, known, request, nearerDriest ? edges.first : edges.second, reason)};
}

// The dry bulb of the state with the given value at the known humidity ratio w, where the
// relation solved for t gave t (nothing where it asked for a saturation pressure beyond the
// range): placed as HumidityAtDryBulb places w, between the dew point (or -100 C) and
// 200 C.
Placed DryBulbAtHumidity(std::optional<double> t, double w, Given given, Given known, const Request& request) {
  const UnitConstants& range = request.Range();
  const double pv = VapourPressureFromHumidityRatio(w, request.patm, request.units);
  const double coldest = std::max(range.lowestTemperature, *DewPointFromVapourPressure(pv, request.units));
  const double hottest = range.highestTemperature;
  if (t && *t >= coldest && *t <= hottest) return {*t, {}};
  const EdgeValues edges{ValueInState(given.property, coldest, w, request),
                         ValueInState(given.property, hottest, w, request)};
  if (!edges.first || !edges.second) return {0.0, BeyondOther(given, known, request, std::nullopt, {})};
  const bool nearerColdest = edges.NearerFirst(given.value);
  if (edges.Hold(given.value)) return {t ? std::clamp(*t, coldest, hottest) : nearerColdest ? coldest : hottest, {}};
  const bool saturated = coldest > range.lowestTemperature;
  const std::string_view reason = nearerColdest && saturated ? kBeyondSaturation : ReasonsIn(request.units).range;
  return {0.0, BeyondOther(given, known, request, nearerColdest ? edges.first : edges.second, reason)};
}

// Why a value of HR, PV, DP or SH, which fixes the humidity ratio w, fixes none the
// pressure allows: a vapour pressure from that of -100 C up to that of 200 C and below the
// atmospheric pressure.
std::optional<Refusal> MoistureAtPressureRefusal(double w, Given given, Given other, const Request& request) {
  const UnitSystem units = request.units;
  const double pv = VapourPressureFromHumidityRatio(w, request.patm, units);
  const double lowestPv = SaturationEndsOf(units).lowest;
  const double hottestPv = SaturationEndsOf(units).highest;
  const bool belowAtmosphere = request.patm <= hottestPv;
  const double highestPv = belowAtmosphere ? request.patm : hottestPv;
  const bool aboveDriest = pv >= lowestPv * (1.0 - kEdgeSlack);
  if (aboveDriest && (belowAtmosphere ? pv < highestPv : pv <= highestPv * (1.0 + kEdgeSlack))) return std::nullopt;
  const bool tooMoist = aboveDriest;
  const double boundPv = tooMoist ? highestPv : lowestPv;
  const double boundW = HumidityRatioFromVapourPressure(boundPv, request.patm, units);
  double bound = boundW;
  switch (given.property) {
    case Property::PV: bound = boundPv; break;
    case Property::DP: bound = *DewPointFromVapourPressure(boundPv, units); break;
    case Property::SH: bound = SpecificHumidityFromHumidityRatio(boundW, units); break;
    default: break;
  }
  const std::string_view reason = !tooMoist        ? ReasonsIn(units).tooDry
                                  : belowAtmosphere ? kBelowAtmosphere
                                                    : ReasonsIn(units).tooHot;
  return Beyond(given, other, request, BoundSource::AtPressure, bound, reason);
}

// ---- Two values that both depend on t and W --------------------------------------------

// Samples of the dry-bulb range in the search for states: 1 K apart in SI. Two states
// closer than that along a line of one value are not told apart; no pair of the engine's
// properties has such, except where the pair nearly carries one information.
constexpr int kSearchSamples = 300;

// The dry bulbs at which the state with the value `along` (its humidity ratio then
// HumidityRatioAt) also has the value `across`.
std::vector<double> DryBulbsOfBoth(Given along, Given across, const Request& request) {
  const UnitConstants& range = request.Range();
  // Beyond saturation and below dry air the relations still hold, so that a state on the
  // edge of the range is bracketed like any other; where the vapour pressure would reach
  // the atmospheric pressure they do not (W passes a pole), and the residual is no number.
  auto residual = [&](double t) {
    const double w = HumidityRatioAt(t, along, request);
    if (!(VapourPressureFromHumidityRatio(w, request.patm, request.units) < request.patm && std::isfinite(w)))
      return std::numeric_limits<double>::quiet_NaN();
    return FormalValue(across.property, t, w, request) - across.value;
  };
  const double tolerance = kRootEnd * (range.highestTemperature + range.absoluteZero);
  // One step past each end, so that a state at an end is bracketed too.
  const double step = (range.highestTemperature - range.lowestTemperature) / kSearchSamples;
  std::vector<double> roots;
  double t0 = range.lowestTemperature - step, g0 = residual(t0);
  if (g0 == 0.0) roots.push_back(t0);
  for (int i = 0; i <= kSearchSamples + 1; ++i) {
    const double t1 = range.lowestTemperature + i * step;
    const double g1 = residual(t1);
    if (g1 == 0.0) {
      roots.push_back(t1);
    } else if (std::isfinite(g0) && std::isfinite(g1) && g0 != 0.0 && (g0 < 0.0) != (g1 < 0.0)) {
      roots.push_back(BrentRoot(residual, t0, t1, g0, g1, tolerance));
    }
    t0 = t1, g0 = g1;
  }
  return roots;
}

// The humidity ratio of a state at dry bulb t, brought onto saturation from rounding
// above it; nothing where that is no state.
std::optional<double> HumidityRatioInRange(double t, double w, const Request& request) {
  w = OntoSaturation(t, w, request);
  if (w >= LowestHumidityRatio(request) && w <= HighestHumidityRatio(t, request)) return w;
  return std::nullopt;
}

// The state with the two given values as typed: the relations give them back to rounding,
// and the typed number is the one to show (24 stays 24).
State WithGivens(State state, Given a, Given b) {
  for (Given given : {a, b}) ValueOf(state, given.property) = given.value;
  return state;
}

// MU=0 where some dry bulb in range boils at the pressure: every state above the boiling
// point has it (its saturated humidity ratio is infinite).
bool BoilingAirHasIt(Given given, const Request& request) {
  return given.property == Property::MU && given.value == 0.0 &&
         request.patm <= SaturationEndsOf(request.units).highest;
}

Refusal BoilingAirRefusal(Given a, Given b, const Request& request) {
  Refusal refusal = MakeRefusal(RefusalKind::MoreThanOneState, a, b, request);
  refusal.reason = "above the boiling point every state has MU=0";
  return refusal;
}

// A wet bulb given near freezing may be the ice form's root where the state's wet bulb is
// the water form's (relations.hpp): such air has another wet bulb.
std::optional<Refusal> OtherWetBulbRefusal(const State& state, Given a, Given b, const Request& request) {
  for (Given given : {a, b}) {
    if (given.property != Property::WB) continue;
    const double tolerance = 1e-6 * (std::abs(given.value) + request.Range().absoluteZero);
    if (std::abs(state.wb - given.value) <= tolerance) continue;
    Refusal refusal = MakeRefusal(RefusalKind::NoState, a, b, request);
    refusal.reason = "near freezing such air wets its bulb above freezing, not on ice";
    return refusal;
  }
  return std::nullopt;
}

PairResult SolveTwoOfBoth(Given a, Given b, const Request& request) {
  if (BoilingAirHasIt(a, request) || BoilingAirHasIt(b, request)) return {std::nullopt, BoilingAirRefusal(a, b, request)};
  // The wet bulb is the one given along whose line the search runs: its humidity ratio at
  // t is eq 33 or 35 as it stands, the others' relations are explicit in both directions.
  Given along = a, across = b;
  if (b.property == Property::WB) std::swap(along, across);
  const UnitConstants& range = request.Range();
  const double endSlack = kTemperatureSlack * (range.highestTemperature + range.absoluteZero);
  std::optional<State> found;
  for (double root : DryBulbsOfBoth(along, across, request)) {
    if (root < range.lowestTemperature - endSlack || root > range.highestTemperature + endSlack) continue;
    const double t = std::clamp(root, range.lowestTemperature, range.highestTemperature);
    const std::optional<double> w = HumidityRatioInRange(t, HumidityRatioAt(t, along, request), request);
    if (!w) continue;
    std::optional<State> state = StateFromDryBulbAndHumidityRatio(t, *w, request.patm, request.units);
    if (!state || OtherWetBulbRefusal(*state, a, b, request)) continue;
    if (found && std::abs(found->db - state->db) > 1e-6 * (std::abs(state->db) + range.absoluteZero))
      return {std::nullopt, MakeRefusal(RefusalKind::MoreThanOneState, a, b, request)};
    found = state;
  }
  if (!found) return {std::nullopt, MakeRefusal(RefusalKind::NoState, a, b, request)};
  return {WithGivens(*found, a, b), {}};
}

// ---- The pair -------------------------------------------------------------------------

PairResult Completed(double t, double w, Given a, Given b, const Request& request) {
  const UnitConstants& range = request.Range();
  t = std::clamp(t, range.lowestTemperature, range.highestTemperature);  // t is in range but for rounding
  std::optional<State> state =
      StateFromDryBulbAndHumidityRatio(t, OntoSaturation(t, w, request), request.patm, request.units);
  if (!state) return {std::nullopt, MakeRefusal(RefusalKind::NoState, a, b, request)};
  if (std::optional<Refusal> refusal = OtherWetBulbRefusal(*state, a, b, request)) return {std::nullopt, *refusal};
  return {WithGivens(*state, a, b), {}};
}

PairResult Refused(const Refusal& refusal) { return {std::nullopt, refusal}; }

// One value fixes the dry bulb (DB, PS): the other gives W at it.
PairResult SolveAtDryBulb(Given known, Given other, const Request& request) {
  const double t = DryBulbOf(known, request);
  double w = 0.0;
  if (DependenceOf(other.property) == Dependence::Moisture) {
    w = HumidityRatioOf(other, request);
    if (std::optional<Refusal> refusal = MoistureAtPressureRefusal(w, other, known, request)) return Refused(*refusal);
  } else if (BoilingAirHasIt(other, request) && std::isinf(request.SaturationRatioAt(t))) {
    return Refused(BoilingAirRefusal(known, other, request));
  } else {
    w = HumidityRatioAt(t, other, request);
  }
  const Placed placed = HumidityAtDryBulb(t, w, other, known, request);
  if (placed.refusal) return Refused(*placed.refusal);
  return Completed(t, placed.value, known, other, request);
}

// One value fixes the humidity ratio (HR, PV, DP, SH): the other gives t at it.
PairResult SolveAtHumidityRatio(Given known, Given other, const Request& request) {
  const double w = HumidityRatioOf(known, request);
  if (std::optional<Refusal> refusal = MoistureAtPressureRefusal(w, known, other, request)) return Refused(*refusal);
  if (BoilingAirHasIt(other, request)) return Refused(BoilingAirRefusal(known, other, request));
  const Placed placed = DryBulbAtHumidity(DryBulbAt(w, other, request), w, other, known, request);
  if (placed.refusal) return Refused(*placed.refusal);
  return Completed(placed.value, w, known, other, request);
}

}  // namespace

PairResult SolvePair(Given first, Given second, double patm, UnitSystem units) {
  const Request request{patm, units};
  const UnitConstants& range = request.Range();
  if (!(patm >= range.lowestPressure && patm <= range.highestPressure)) {
    Refusal refusal = MakeRefusal(RefusalKind::PressureOutOfRange, first, second, request);
    refusal.bound = patm < range.lowestPressure ? range.lowestPressure : range.highestPressure;
    refusal.above = !(patm < range.lowestPressure);
    refusal.reason = "the engine covers 5 kPa to 2 MPa (0.725 to 290 psia)";
    return Refused(refusal);
  }
  if (first.property == second.property) return Refused(MakeRefusal(RefusalKind::SameProperty, first, second, request));
  for (auto [given, other] : {std::pair{first, second}, std::pair{second, first}})
    if (std::optional<Refusal> refusal = OwnRangeRefusal(given, other, request)) return Refused(*refusal);
  if (std::optional<Refusal> refusal = TemperatureOrderRefusal(first, second, request)) return Refused(*refusal);
  if (std::optional<Refusal> refusal = SameInformationRefusal(first, second, request)) return Refused(*refusal);
  for (auto [given, other] : {std::pair{first, second}, std::pair{second, first}}) {
    if (DependenceOf(given.property) == Dependence::DryBulb) return SolveAtDryBulb(given, other, request);
  }
  for (auto [given, other] : {std::pair{first, second}, std::pair{second, first}}) {
    if (DependenceOf(given.property) == Dependence::Moisture) return SolveAtHumidityRatio(given, other, request);
  }
  return SolveTwoOfBoth(first, second, request);
}

// ---- The refusal in words -------------------------------------------------------------

namespace {

// A number to `digits` significant digits, without an exponent where it has a few
// places before or after the point (30, 0.0001, 101325), as engineers write them.
std::string NumberText(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  const char* exponentAt = std::strchr(text, 'e');
  if (exponentAt == nullptr) return text;
  constexpr int kFewestExponent = -5, kMostExponent = 15;
  const int exponent = std::atoi(exponentAt + 1);
  if (exponent < kFewestExponent || exponent > kMostExponent) return text;
  std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), value);
  std::string fixed = text;
  if (fixed.find('.') != std::string::npos) {
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.back() == '.') fixed.pop_back();
  }
  return fixed;
}

// The shortest text that reads back as the same double: a value as it was typed.
std::string TypedNumber(double value) {
  constexpr int kRoundTripDigits = 17;
  int digits = 1;
  while (digits < kRoundTripDigits && std::strtod(NumberText(value, digits).c_str(), nullptr) != value) ++digits;
  return NumberText(value, digits);
}

// A bound the engine worked out, to 6 significant digits.
std::string BoundNumber(double value) { return NumberText(value, 6); }

std::string WithUnit(std::string number, std::string_view unit) {
  return number.append(" ").append(unit);
}

std::string GivenText(Given given, UnitSystem units) {
  return std::string(Describe(given.property).name) + "=" + WithUnit(TypedNumber(given.value), UnitOf(given.property, units));
}

std::string PressureText(double patm, UnitSystem units) { return WithUnit(TypedNumber(patm), PressureUnit(units)); }

std::string Because(std::string_view reason) { return reason.empty() ? std::string() : ": " + std::string(reason); }

std::string BeyondText(const Refusal& r, UnitSystem units) {
  const bool equal = r.given.value == r.bound;
  std::string text = GivenText(r.given, units) + (equal ? (r.above ? " is not below " : " is not above ")
                                                        : (r.above ? " is above " : " is below "));
  const std::string extreme = r.above ? ", the highest" : ", the lowest";
  switch (r.source) {
    case BoundSource::OtherGiven:
      text += GivenText(r.other, units);
      break;
    case BoundSource::Fixed:
      text += WithUnit(BoundNumber(r.bound), UnitOf(r.given.property, units));
      break;
    case BoundSource::WithOther:
      text += WithUnit(BoundNumber(r.bound), UnitOf(r.given.property, units)) + extreme + " with " +
              GivenText(r.other, units) + " at " + PressureText(r.patm, units);
      break;
    case BoundSource::AtPressure:
      text += WithUnit(BoundNumber(r.bound), UnitOf(r.given.property, units)) + extreme + " at " +
              PressureText(r.patm, units);
      break;
  }
  return text + Because(r.reason);
}

}  // namespace

std::string RefusalText(const Refusal& r, UnitSystem units) {
  const std::string pair = GivenText(r.given, units) + " and " + GivenText(r.other, units);
  switch (r.kind) {
    case RefusalKind::SameProperty:
      return std::string(Describe(r.given.property).name) + " is given twice: a state needs two different properties";
    case RefusalKind::SameInformation:
      return pair + " carry the same information" + Because(r.reason);
    case RefusalKind::PressureOutOfRange:
      return "the atmospheric pressure " + PressureText(r.patm, units) + (r.above ? " is above " : " is below ") +
             WithUnit(BoundNumber(r.bound), PressureUnit(units)) + Because(r.reason);
    case RefusalKind::OutOfRange:
      return BeyondText(r, units);
    case RefusalKind::NoState:
      return "no state has " + pair + " at " + PressureText(r.patm, units) + Because(r.reason);
    case RefusalKind::MoreThanOneState:
      return "more than one state has " + pair + " at " + PressureText(r.patm, units) + ": give another pair";
  }
  return {};
}

}  // namespace hygro::ashrae
