#pragma once
// The ideal-gas relations of moist air, as chapter 1 of the ASHRAE Handbook -
// Fundamentals (2017) gives them, in double precision, each in its SI and its IP form
// (units.hpp: t in C or F, pressures in Pa or psia). The number beside each relation is
// the chapter's equation.
//
// What the ideal-gas form leaves out: the enhancement factor of real air (the saturated
// humidity ratio of air at 1 atm is about 0.4 % above the ideal-gas one) and the
// compressibility of the mixture. The saturation pressure is Hyland and Wexler's, over ice
// from -100 C to the triple point (0.01 C) and over water from there to 200 C.
//
// The relations are plain formulas, defined wherever their arithmetic is: they neither
// check ranges nor fail, except the two that solve an equation (DewPointFromVapourPressure,
// WetBulbFromHumidityRatio), which say when there is no answer. Which states make sense is
// the solver's business (solve_pair.hpp).
#include <optional>

#include "hygro/ashrae/units.hpp"

namespace hygro::ashrae {

// ---- Saturation (eq 5, 6) -------------------------------------------------------------

// Saturation pressure of water vapour (Pa or psia) at t: over ice below the triple point,
// over water from it (eq 5, 6).
double SaturationPressure(double t, UnitSystem units);

// The slope of SaturationPressure in t (Pa/K or psia/R), on the same side of the triple
// point.
double SaturationPressureSlope(double t, UnitSystem units);

// The saturation pressures (Pa or psia) at the range's ends and at the triple point, as
// SaturationPressure gives them: the bounds of every vapour pressure the engine covers.
struct SaturationEnds {
  double lowest;       // at -100 C (-148 F)
  double triplePoint;  // at 0.01 C, on the water side
  double highest;      // at 200 C (392 F)
};
inline constexpr SaturationEnds kSiSaturationEnds{0.0014051021238741541, 611.65702793465005, 1555073.745636215};
inline constexpr SaturationEnds kIpSaturationEnds{2.0379258473778719e-07, 0.088713317629755623, 225.54421926473844};
inline constexpr const SaturationEnds& SaturationEndsOf(UnitSystem units) {
  return units == UnitSystem::SI ? kSiSaturationEnds : kIpSaturationEnds;
}

// The temperature at which the saturation pressure is pv: the dew point of air with
// vapour pressure pv (a frost point below the triple point), and the dry bulb of saturated
// air with saturation pressure pv. Inverts eq 5 and 6 by safeguarded Newton steps to
// 1e-10 of the absolute temperature; nothing for pv outside the saturation pressures of
// -100 C to 200 C.
std::optional<double> DewPointFromVapourPressure(double pv, UnitSystem units);

// ---- Humidity ratio and vapour pressure (eq 20, 21, 22) -------------------------------

// Humidity ratio (kg/kg or lb/lb) of air with vapour pressure pv at total pressure p:
// W = 0.621945 pv / (p - pv) (eq 20).
double HumidityRatioFromVapourPressure(double pv, double p, UnitSystem units);

// Vapour pressure (Pa or psia) of air with humidity ratio w at p: eq 20 solved for pv.
double VapourPressureFromHumidityRatio(double w, double p, UnitSystem units);

// Humidity ratio of saturated air at t and p (eq 21); +infinity where the saturation
// pressure reaches p (air at or above the boiling point holds any amount of vapour).
double SaturationHumidityRatio(double t, double p, UnitSystem units);

// Relative humidity (percent) of air at t with vapour pressure pv: 100 pv / pws(t) (eq 22).
double RelativeHumidityFromVapourPressure(double t, double pv, UnitSystem units);

// Vapour pressure of air at t with relative humidity rh (percent): eq 22 solved for pv.
double VapourPressureFromRelativeHumidity(double t, double rh, UnitSystem units);

// ---- Enthalpy and volume (eq 32, 26) --------------------------------------------------

// Enthalpy of moist air (kJ/kg or Btu/lb dry air) at t with humidity ratio w (eq 32):
//   SI h = 1.006 t + W (2501 + 1.86 t),  IP h = 0.240 t + W (1061 + 0.444 t).
double MoistAirEnthalpy(double t, double w, UnitSystem units);
// Eq 32 solved for W at t, and for t at W.
double HumidityRatioFromEnthalpy(double t, double h, UnitSystem units);
double DryBulbFromEnthalpy(double h, double w, UnitSystem units);

// Specific volume of moist air (m^3/kg or ft^3/lb dry air) at t, w and p (eq 26):
//   v = Ra T (1 + 1.607858 W) / p, Ra = 287.042 J/(kg K) or 0.370486 ft^3 psia/(lb R).
double MoistAirVolume(double t, double w, double p, UnitSystem units);
// Eq 26 solved for W at t, and for t at W.
double HumidityRatioFromVolume(double t, double v, double p, UnitSystem units);
double DryBulbFromVolume(double v, double w, double p, UnitSystem units);

// ---- Other measures of moisture (eq 9b, 10, 11, 12) -----------------------------------

// Specific humidity (kg/kg or lb/lb moist air): W / (1 + W) (eq 9b); and its inverse.
double SpecificHumidityFromHumidityRatio(double w, UnitSystem units);
double HumidityRatioFromSpecificHumidity(double sh, UnitSystem units);

// Absolute humidity, the density of the water vapour (g/m^3 or grains/ft^3): W / v (eq 10)
// at t, w and p; and W at t, t at W from it.
double AbsoluteHumidity(double t, double w, double p, UnitSystem units);
double HumidityRatioFromAbsoluteHumidity(double t, double ah, double p, UnitSystem units);
double DryBulbFromAbsoluteHumidity(double ah, double w, double p, UnitSystem units);

// Density of moist air (kg/m^3 or lb/ft^3): (1 + W) / v (eq 11) at t, w and p; and W at t,
// t at W from it.
double MoistAirDensity(double t, double w, double p, UnitSystem units);
double HumidityRatioFromDensity(double t, double rho, double p, UnitSystem units);
double DryBulbFromDensity(double rho, double w, double p, UnitSystem units);

// Degree of saturation (percent): 100 W / Ws(t, p) (eq 12), 0 where Ws is infinite; and W
// at t from it.
double DegreeOfSaturation(double t, double w, double p, UnitSystem units);
double HumidityRatioFromDegreeOfSaturation(double t, double mu, double p, UnitSystem units);

// ---- Thermodynamic wet bulb (eq 33, 35) -----------------------------------------------

// Humidity ratio of air at t whose thermodynamic wet bulb is tWet, at p: the psychrometer
// equation, its water form for tWet at or above freezing (eq 33), its ice form below
// (eq 35):
//   SI  W = ((2501 - 2.326 t*) Ws* - 1.006 (t - t*)) / (2501 + 1.86 t - 4.186 t*)
//       W = ((2830 - 0.24 t*)  Ws* - 1.006 (t - t*)) / (2830 + 1.86 t - 2.1 t*)
//   IP  W = ((1093 - 0.556 t*) Ws* - 0.240 (t - t*)) / (1093 + 0.444 t - t*)
//       W = ((1220 - 0.04 t*)  Ws* - 0.240 (t - t*)) / (1220 + 0.444 t - 0.48 t*)
double HumidityRatioFromWetBulb(double t, double tWet, double p, UnitSystem units);

// The psychrometer equation solved for the dry bulb: air with humidity ratio w whose wet
// bulb is tWet, at p (eq 33 or 35, which are linear in t).
double DryBulbFromWetBulb(double tWet, double w, double p, UnitSystem units);

// The thermodynamic wet bulb of air at t with humidity ratio w, at p: the root of eq 33 or
// 35 between the dew point and the dry bulb, by safeguarded Newton steps to 1e-10 of the
// absolute temperature. Near freezing both forms can have a root, the water form's just
// above freezing and the ice form's just below; the wet bulb is then the water form's,
// the temperature a wetted wick settles at as it cools from the dry bulb. Nothing when w
// lies above saturation at t or its dew point below -100 C.
std::optional<double> WetBulbFromHumidityRatio(double t, double w, double p, UnitSystem units);
// The same where the dew point of w at p is known already (it bounds the search).
std::optional<double> WetBulbFromHumidityRatio(double t, double w, double p, double dewPoint, UnitSystem units);

}  // namespace hygro::ashrae
