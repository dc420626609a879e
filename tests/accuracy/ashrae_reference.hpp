#pragma once
// The reference the two calculators are measured against: the psychrometric formulation
// of the ASHRAE Handbook (Fundamentals, chapter 1), written afresh in double precision.
// Saturation pressure over water and over ice by Hyland and Wexler; humidity ratio, wet
// bulb, dew point and enthalpy by the Handbook's ideal-gas relations.
//
// SI units inside: t in C, pressures in kPa, enthalpy in kJ/kg dry air. The state comes
// out in the English units the calculators work in.

namespace accuracy {

// Saturation pressure (kPa) at t (C): over ice below 0 C, over water from 0 C.
double SaturationPressure(double t);

// The temperature (C) at which the saturation pressure is pw (kPa), over ice below 0 C.
double SaturationTemperature(double pw);

// Humidity ratio of air with vapour pressure pw at total pressure p (kPa).
double HumidityRatio(double pw, double p);

// Humidity ratio of air at dry bulb t with wet bulb tWet (C) at p (kPa): the Handbook's
// relation for a wetted bulb above freezing, for an iced one below.
double HumidityRatioFromWetBulb(double t, double tWet, double p);

// A moist-air state in English units: temperatures in F, HR in lb/lb, EN in BTU/lb dry air.
struct EnglishState {
  double wb, dp, hr, en;
};

// The state of air at dry bulb t (F) and relative humidity rh (percent, over water) at
// p (psia).
EnglishState StateFromDryBulbAndRh(double t, double rh, double p);

}  // namespace accuracy
