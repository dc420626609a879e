#include "hygro/ashrae/relations.hpp"

#include <cmath>
#include <limits>

#include "hygro/ashrae/root_finding.hpp"

namespace hygro::ashrae {
namespace {

// Molecular mass of water vapour over that of dry air (eq 20), and its inverse as the
// chapter rounds it in eq 26.
constexpr double kMassRatio = 0.621945;
constexpr double kVolumeRatio = 1.607858;

// ln pws = c1/T + c2 + c3 T + c4 T^2 + c5 T^3 + c6 T^4 + c7 ln T, T absolute, pws in Pa
// (SI: T in K) or psia (IP: T in R). Over water c6 is 0 (the chapter's C8 to C13).
struct SaturationCoefficients {
  double c1, c2, c3, c4, c5, c6, c7;
};
constexpr SaturationCoefficients kSiIce{-5.6745359e3, 6.3925247,     -9.6778430e-3, 6.2215701e-7,
                                        2.0747825e-9, -9.4840240e-13, 4.1635019};
constexpr SaturationCoefficients kSiWater{-5.8002206e3,  1.3914993, -4.8640239e-2, 4.1764768e-5,
                                          -1.4452093e-8, 0.0,       6.5459673};
constexpr SaturationCoefficients kIpIce{-1.0214165e4,  -4.8932428,    -5.3765794e-3, 1.9202377e-7,
                                        3.5575832e-10, -9.0344688e-14, 4.1635019};
constexpr SaturationCoefficients kIpWater{-1.0440397e4,  -1.1294650e1, -2.7022355e-2, 1.2890360e-5,
                                          -2.4780681e-9, 0.0,          6.5459673};

const SaturationCoefficients& SaturationSide(bool overIce, UnitSystem units) {
  if (units == UnitSystem::SI) return overIce ? kSiIce : kSiWater;
  return overIce ? kIpIce : kIpWater;
}
const SaturationCoefficients& SaturationSide(double t, UnitSystem units) {
  return SaturationSide(t < ConstantsOf(units).triplePoint, units);
}

double AbsoluteTemperature(double t, UnitSystem units) { return t + ConstantsOf(units).absoluteZero; }

// ln pws at absolute temperature T, and its slope d ln pws / dT.
ValueAndSlope LogSaturationPressure(double T, const SaturationCoefficients& c) {
  const double value = c.c1 / T + c.c2 + T * (c.c3 + T * (c.c4 + T * (c.c5 + T * c.c6))) + c.c7 * std::log(T);
  const double slope = -c.c1 / (T * T) + c.c3 + T * (2.0 * c.c4 + T * (3.0 * c.c5 + T * 4.0 * c.c6)) + c.c7 / T;
  return {value, slope};
}

// Newton steps end with a step below this part of the absolute temperature. They converge
// quadratically: after it the root is off by about (f''/2f') times its square. For the wet
// bulb f''/2f' is about 0.02/K: a step of 3e-6 K (1e-8 of T) leaves 2e-13 K. (The end
// matters: a wet bulb off by 1e-10 K moves the humidity ratio of dry air at -60 C and
// 2 MPa, typed back with that wet bulb, by 2e-5 of itself.) For the dew point, the root of
// ln pws, f''/2f' is 1/T: a step of 3e-5 K (1e-7 of T) leaves 3e-12 K, as close as the
// 1e-10 promised allows and one saturation pressure fewer from Magnus's start.
constexpr double kWetBulbNewtonEnd = 1e-8;
constexpr double kDewPointNewtonEnd = 1e-7;

// Magnus's approximation of the dew point (C) over water or ice from pv (Pa), within
// about 0.5 K from -100 to 200 C: the start of the exact inversion.
double MagnusDewPoint(double pvPa, bool overIce) {
  constexpr double kMagnusBase = 611.2;  // Pa
  const double b = overIce ? 22.46 : 17.62, c = overIce ? 272.62 : 243.12;
  const double g = std::log(pvPa / kMagnusBase);
  return c * g / (b - g);
}

// The psychrometer equation W = ((L - b t*) Ws* - cpa (t - t*)) / (L + cpv t - cw t*)
// of one side of freezing (eq 33 over water, eq 35 over ice).
struct PsychrometerForm {
  double latent;         // L: heat of vaporisation or sublimation at the unit's zero
  double latentSlope;    // b
  double vapourHeat;     // cpv: specific heat of water vapour
  double condensedHeat;  // cw: of the water or the ice on the bulb
  double dryAirHeat;     // cpa: of dry air
};
constexpr PsychrometerForm kSiWaterBulb{2501.0, 2.326, 1.86, 4.186, 1.006};
constexpr PsychrometerForm kSiIceBulb{2830.0, 0.24, 1.86, 2.1, 1.006};
constexpr PsychrometerForm kIpWaterBulb{1093.0, 0.556, 0.444, 1.0, 0.240};
constexpr PsychrometerForm kIpIceBulb{1220.0, 0.04, 0.444, 0.48, 0.240};

const PsychrometerForm& BulbForm(bool iced, UnitSystem units) {
  if (units == UnitSystem::SI) return iced ? kSiIceBulb : kSiWaterBulb;
  return iced ? kIpIceBulb : kIpWaterBulb;
}

// The humidity ratio of eq 33 or 35 at wet bulb tWet, and its slope in tWet.
ValueAndSlope WetBulbHumidityRatio(double t, double tWet, double p, const PsychrometerForm& form,
                                   UnitSystem units) {
  const ValueAndSlope log = LogSaturationPressure(AbsoluteTemperature(tWet, units), SaturationSide(tWet, units));
  const double pws = std::exp(log.value);
  if (pws >= p) return {std::numeric_limits<double>::infinity(), 1.0};
  const double ws = kMassRatio * pws / (p - pws);
  const double wsSlope = kMassRatio * p * pws * log.slope / ((p - pws) * (p - pws));
  const double numerator = (form.latent - form.latentSlope * tWet) * ws - form.dryAirHeat * (t - tWet);
  const double denominator = form.latent + form.vapourHeat * t - form.condensedHeat * tWet;
  const double w = numerator / denominator;
  const double numeratorSlope = (form.latent - form.latentSlope * tWet) * wsSlope - form.latentSlope * ws + form.dryAirHeat;
  return {w, (numeratorSlope + form.condensedHeat * w) / denominator};
}

// The wet bulb as the root of one psychrometer form between lo and hi, from x.
double WetBulbOnSide(double t, double w, double p, double lo, double hi, double x, bool iced, UnitSystem units) {
  const PsychrometerForm& form = BulbForm(iced, units);
  const double tolerance = kWetBulbNewtonEnd * (hi + ConstantsOf(units).absoluteZero);
  auto residual = [&](double tWet) {
    const ValueAndSlope at = WetBulbHumidityRatio(t, tWet, p, form, units);
    return ValueAndSlope{at.value - w, at.slope};
  };
  return SafeguardedNewton(residual, lo, hi, x, tolerance);
}

// The start of the wet-bulb search: where the chord of eq 33 or 35 from t* = DP (where
// it falls short of w by (t - DP)(cpa + cpv w) / (L + cpv t - cw DP)) to t* = t (where it
// is Ws) crosses w. On the ice side the top is freezing or t, as the search's is.
double ChordStart(double t, double w, double p, double dewPoint, double ws, bool water, UnitSystem units) {
  const PsychrometerForm& form = BulbForm(!water, units);
  const double topT = water ? t : std::min(t, ConstantsOf(units).freezingPoint);
  const double topW = topT == t ? ws : HumidityRatioFromWetBulb(t, topT, p, units);
  const double shortfall = (t - dewPoint) * (form.dryAirHeat + form.vapourHeat * w) /
                           (form.latent + form.vapourHeat * t - form.condensedHeat * dewPoint);
  const double rise = topW - w + shortfall;
  return rise > 0.0 ? dewPoint + (topT - dewPoint) * shortfall / rise : topT;
}

// Ra of eq 26: 287.042 J/(kg K) for Pa and m^3/kg, 0.370486 psia ft^3/(lb R).
double DryAirGasConstant(UnitSystem units) { return units == UnitSystem::SI ? 287.042 : 0.370486; }

// Grams a kilogram, grains a pound: the unit of the absolute humidity.
double VapourMassScale(UnitSystem units) { return units == UnitSystem::SI ? 1000.0 : 7000.0; }

// Eq 32's coefficients: cpa t + W (hg0 + cpv t).
struct EnthalpyForm {
  double dryAirHeat, vapourAtZero, vapourHeat;
};
EnthalpyForm EnthalpyOf(UnitSystem units) {
  return units == UnitSystem::SI ? EnthalpyForm{1.006, 2501.0, 1.86} : EnthalpyForm{0.240, 1061.0, 0.444};
}

}  // namespace

double SaturationPressure(double t, UnitSystem units) {
  return std::exp(LogSaturationPressure(AbsoluteTemperature(t, units), SaturationSide(t, units)).value);
}

double SaturationPressureSlope(double t, UnitSystem units) {
  const ValueAndSlope log = LogSaturationPressure(AbsoluteTemperature(t, units), SaturationSide(t, units));
  return std::exp(log.value) * log.slope;
}

std::optional<double> DewPointFromVapourPressure(double pv, UnitSystem units) {
  const UnitConstants& at = ConstantsOf(units);
  // The ends themselves, and pressures a rounding beyond them (the saturation pressure of
  // an end brought through another relation and back), have their end for dew point.
  constexpr double kEndSlack = 1e-12;
  const SaturationEnds& ends = SaturationEndsOf(units);
  if (!(pv >= ends.lowest * (1.0 - kEndSlack) && pv <= ends.highest * (1.0 + kEndSlack))) return std::nullopt;
  const bool overIce = pv < ends.triplePoint;
  // The bracket reaches a degree past the ends, where the forms are as smooth, so that a
  // root at an end is found by Newton steps rather than by halving.
  const double lo = (overIce ? at.lowestTemperature : at.triplePoint) - 1.0;
  const double hi = (overIce ? at.triplePoint : at.highestTemperature) + 1.0;
  const double pvPa = units == UnitSystem::SI ? pv : pv * kPascalPerPsi;
  const double magnus = MagnusDewPoint(pvPa, overIce);
  const double start = units == UnitSystem::SI ? magnus : magnus * 1.8 + 32.0;
  const SaturationCoefficients& side = SaturationSide(overIce, units);
  const double logPv = std::log(pv);
  auto residual = [&](double t) {
    const ValueAndSlope log = LogSaturationPressure(AbsoluteTemperature(t, units), side);
    return ValueAndSlope{log.value - logPv, log.slope};
  };
  const double tolerance = kDewPointNewtonEnd * AbsoluteTemperature(hi, units);
  const double root = SafeguardedNewton(residual, lo, hi, std::clamp(start, lo, hi), tolerance);
  // Rounding may put the root of a pressure at an end a hair beyond it.
  return std::clamp(root, overIce ? at.lowestTemperature : at.triplePoint,
                    overIce ? at.triplePoint : at.highestTemperature);
}

double HumidityRatioFromVapourPressure(double pv, double p, UnitSystem /*units*/) {
  return kMassRatio * pv / (p - pv);
}

double VapourPressureFromHumidityRatio(double w, double p, UnitSystem /*units*/) {
  return p * w / (kMassRatio + w);
}

double SaturationHumidityRatio(double t, double p, UnitSystem units) {
  const double pws = SaturationPressure(t, units);
  return pws < p ? HumidityRatioFromVapourPressure(pws, p, units) : std::numeric_limits<double>::infinity();
}

double RelativeHumidityFromVapourPressure(double t, double pv, UnitSystem units) {
  return 100.0 * (pv / SaturationPressure(t, units));
}

double VapourPressureFromRelativeHumidity(double t, double rh, UnitSystem units) {
  return rh / 100.0 * SaturationPressure(t, units);
}

double MoistAirEnthalpy(double t, double w, UnitSystem units) {
  const EnthalpyForm form = EnthalpyOf(units);
  return form.dryAirHeat * t + w * (form.vapourAtZero + form.vapourHeat * t);
}

double HumidityRatioFromEnthalpy(double t, double h, UnitSystem units) {
  const EnthalpyForm form = EnthalpyOf(units);
  return (h - form.dryAirHeat * t) / (form.vapourAtZero + form.vapourHeat * t);
}

double DryBulbFromEnthalpy(double h, double w, UnitSystem units) {
  const EnthalpyForm form = EnthalpyOf(units);
  return (h - form.vapourAtZero * w) / (form.dryAirHeat + form.vapourHeat * w);
}

double MoistAirVolume(double t, double w, double p, UnitSystem units) {
  return DryAirGasConstant(units) * AbsoluteTemperature(t, units) * (1.0 + kVolumeRatio * w) / p;
}

double HumidityRatioFromVolume(double t, double v, double p, UnitSystem units) {
  return (v * p / (DryAirGasConstant(units) * AbsoluteTemperature(t, units)) - 1.0) / kVolumeRatio;
}

double DryBulbFromVolume(double v, double w, double p, UnitSystem units) {
  return v * p / (DryAirGasConstant(units) * (1.0 + kVolumeRatio * w)) - ConstantsOf(units).absoluteZero;
}

double SpecificHumidityFromHumidityRatio(double w, UnitSystem /*units*/) { return w / (1.0 + w); }

double HumidityRatioFromSpecificHumidity(double sh, UnitSystem /*units*/) { return sh / (1.0 - sh); }

double AbsoluteHumidity(double t, double w, double p, UnitSystem units) {
  return VapourMassScale(units) * w / MoistAirVolume(t, w, p, units);
}

double HumidityRatioFromAbsoluteHumidity(double t, double ah, double p, UnitSystem units) {
  // ah/scale = W p / (Ra T (1 + k W)), solved for W.
  const double vapour = ah / VapourMassScale(units) * DryAirGasConstant(units) * AbsoluteTemperature(t, units);
  return vapour / (p - kVolumeRatio * vapour);
}

double DryBulbFromAbsoluteHumidity(double ah, double w, double p, UnitSystem units) {
  return VapourMassScale(units) * w * p / (ah * DryAirGasConstant(units) * (1.0 + kVolumeRatio * w)) -
         ConstantsOf(units).absoluteZero;
}

double MoistAirDensity(double t, double w, double p, UnitSystem units) {
  return (1.0 + w) / MoistAirVolume(t, w, p, units);
}

double HumidityRatioFromDensity(double t, double rho, double p, UnitSystem units) {
  // rho = (1 + W) p / (Ra T (1 + k W)), solved for W.
  const double dryVolumeTimesRho = rho * DryAirGasConstant(units) * AbsoluteTemperature(t, units);
  return (p - dryVolumeTimesRho) / (kVolumeRatio * dryVolumeTimesRho - p);
}

double DryBulbFromDensity(double rho, double w, double p, UnitSystem units) {
  return (1.0 + w) * p / (rho * DryAirGasConstant(units) * (1.0 + kVolumeRatio * w)) - ConstantsOf(units).absoluteZero;
}

double DegreeOfSaturation(double t, double w, double p, UnitSystem units) {
  return 100.0 * (w / SaturationHumidityRatio(t, p, units));
}

double HumidityRatioFromDegreeOfSaturation(double t, double mu, double p, UnitSystem units) {
  return mu / 100.0 * SaturationHumidityRatio(t, p, units);
}

double HumidityRatioFromWetBulb(double t, double tWet, double p, UnitSystem units) {
  const bool iced = tWet < ConstantsOf(units).freezingPoint;
  return WetBulbHumidityRatio(t, tWet, p, BulbForm(iced, units), units).value;
}

double DryBulbFromWetBulb(double tWet, double w, double p, UnitSystem units) {
  const PsychrometerForm& form = BulbForm(tWet < ConstantsOf(units).freezingPoint, units);
  const double ws = SaturationHumidityRatio(tWet, p, units);
  return ((form.latent - form.latentSlope * tWet) * ws + form.dryAirHeat * tWet -
          w * (form.latent - form.condensedHeat * tWet)) /
         (form.dryAirHeat + form.vapourHeat * w);
}

std::optional<double> WetBulbFromHumidityRatio(double t, double w, double p, UnitSystem units) {
  const std::optional<double> dewPoint = DewPointFromVapourPressure(VapourPressureFromHumidityRatio(w, p, units), units);
  if (!dewPoint) return std::nullopt;
  return WetBulbFromHumidityRatio(t, w, p, *dewPoint, units);
}

std::optional<double> WetBulbFromHumidityRatio(double t, double w, double p, double dewPoint, UnitSystem units) {
  const UnitConstants& at = ConstantsOf(units);
  const double ws = SaturationHumidityRatio(t, p, units);
  if (!(w <= ws)) return std::nullopt;
  if (w == ws) return t;
  // Where the saturation pressure reaches p the bulb cannot be warmer than the boiling point.
  const double top = std::isinf(ws) ? *DewPointFromVapourPressure(p, units) : t;
  const double freezing = at.freezingPoint;
  // The root lies above the dew point: where that is at or above freezing, on water.
  const bool waterRoot =
      t >= freezing && (dewPoint >= freezing || w >= HumidityRatioFromWetBulb(t, freezing, p, units));
  // The lower end a little below the dew point: the IP ice form puts its root a hair under it.
  const double lo = waterRoot ? std::max(freezing, dewPoint - 1.0) : dewPoint - 1.0;
  const double hi = waterRoot ? top : std::min(top, freezing);
  // Start where the chord of the psychrometer equation from the dew point to the top
  // crosses w: both ends are known without a saturation pressure (at t* = DP eq 33 gives
  // w - (t - DP)(cpa + cpv w) / (L + cpv t - cw DP), at t* = t it gives Ws), and as the
  // equation is convex the root lies a little below, a few Newton steps away.
  const double start = std::isinf(ws) ? std::max(lo, hi - 1.0) : ChordStart(t, w, p, dewPoint, ws, waterRoot, units);
  return WetBulbOnSide(t, w, p, lo, hi, std::clamp(start, lo, hi), !waterRoot, units);
}

}  // namespace hygro::ashrae
