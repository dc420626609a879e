#pragma once
// Moist-air equations in English units: t in F, T in R (t + 459.69), pressures in psia,
// enthalpy and latent heat in BTU/lb dry air, specific volume in ft^3/lb dry air, humidity
// ratio in lb water/lb dry air, relative humidity in percent. Saturation pressure and
// temperature, latent heat and the psychrometric relation follow the agricultural
// engineers' psychrometric data standard; the dew-point fits, the wet-bulb correlation
// and the enthalpy rule are this engine's own.
//
// Inputs and results are stored 32-bit values; each formula is evaluated in double.
// A relation that can leave its domain (T at or below 0 R, PS = 0, PV = Patm, a
// logarithm or power of a non-positive number, overflow of the 32-bit result) returns
// std::nullopt there; the others are finite for every finite input.
#include <optional>

namespace hygromap::engine {

// Vapour part of the enthalpy above a 32 F dew point: HR (1061 + 0.444 t) BTU/lb dry
// air, t in F; the dry-air part there is 0.24 t.
inline constexpr float kWarmDryAirHeat = 0.24f;
inline constexpr float kVapourEnthalpyAtZero = 1061.0f;
inline constexpr float kVapourEnthalpySlope = 0.444f;

// Saturation vapour pressure (psia) at T (R): over ice below 491.69 R, over water from
// 491.69 R up. Fails at T <= 0 R and beyond the water form's pole (about 1987.8 R).
std::optional<float> SaturationPressure(float T);

// Saturation temperature (F) at pressure p (psia), for p taken within these bounds:
// 0.09 psia (32.6 F) to 680 psia (500 F, where the equations end).
inline constexpr float kLowestSaturationPressure = 0.09f;
inline constexpr float kHighestSaturationPressure = 680.0f;
float SaturationTemperature(float p);

// Dew point (F) from vapour pressure pv (psia), by the engine's four fits; 0 for pv <= 0.
float DewPointFromVapourPressure(float pv);

// The wet-bulb correlation's coefficients for one cell of (DB, DP).
struct WetBulbCoefficients {
  float a1, a2, a3, b1, b2, b3;
};
// The coefficient set for DB t and DP td (F; td already raised to 0 when negative), or
// nullopt where no set of the correlation applies.
std::optional<WetBulbCoefficients> WetBulbCorrelationSet(float t, float td);

// The lowest dew point (F) the fits give (dry air) and the wet-bulb correlation takes.
inline constexpr float kDewPointFloor = 0.0f;

// The dew point that WetBulbFromDewPoint works with, and writes back: a negative DP is
// raised to kDewPointFloor.
float ClampedDewPoint(float dp);

// Wet bulb (F) from DB db and DP dp (F; a negative dp counts as 0). Where no coefficient
// set applies, the wet bulb that reproduces the state's vapour pressure pv (psia) through
// the psychrometric relation at patm (psia); fails where there is none.
std::optional<float> WetBulbFromDewPoint(float db, float dp, float pv, float patm);

// The wet bulb (F) of air at DB db (F) with vapour pressure pv (psia) at patm, solved
// from the psychrometric relation of VapourPressureFromWetBulb on its physical branch.
// Fails for pv < 0 or pv >= patm.
std::optional<float> WetBulbFromVapourPressure(float db, float pv, float patm);

// True when WetBulbFromVapourPressure is sure to find a wet bulb for DB db (F, absolute
// zero to 500 F), pv and patm (0.1 to 1e6 psia): unsaturated air at a pressure that keeps
// the relation's denominator away from zero for every wet bulb below the dry bulb (any
// patm above the saturation pressure at db does), or supersaturated air at a pressure
// under 600 psia and over 1.2 pv. The relation is then defined at every wet bulb the
// searches try and changes sign where they look, so both of them end. A caller that
// needs no wet bulb yet may leave it for later on this answer.
bool WetBulbFromVapourPressureIsCertain(float db, float pv, float patm);

// The latent heat's temperature: T (R) held within 459.69..959.69 (0 to 500 F). The
// callers of LatentHeat go on with this clamped value.
float ClampedLatentHeatTemperature(float T);

// Latent heat (BTU/lb): of sublimation below 491.69 R, of vaporisation from 491.69 R up,
// at the clamped temperature.
float LatentHeat(float T);

// The psychrometric relation before its absolute value is taken: the vapour pressure
// (psia) of air at DB db whose wet bulb is wb (F), at patm (psia). It rises with wb on
// the physical branch and crosses zero below it.
std::optional<float> SignedVapourPressureFromWetBulb(float db, float wb, float patm);

// Vapour pressure (psia) from DB and WB (F) at patm, and the latent heat (BTU/lb) at the
// (clamped) wet-bulb temperature that the relation used. The relation's value is taken
// absolute; mirrored tells that it was negative: DB lies beyond the driest air of that
// wet bulb, and pv belongs to no state with this DB and WB.
struct WetBulbVapour {
  float pv;
  float lh;
  bool mirrored = false;
};
std::optional<WetBulbVapour> VapourPressureFromWetBulb(float db, float wb, float patm);

// The relation's terms of the wet bulb alone, at patm: the latent heat and the saturation
// pressure at the (clamped) wet-bulb temperature and B = 0.62194 LH Patm. A search that
// holds the wet bulb computes them once for all its dry bulbs; nullopt where the relation
// fails whatever the dry bulb.
struct WetBulbTerms {
  float wb, lh, psw, b;
};
std::optional<WetBulbTerms> PsychrometricTermsAt(float wb, float patm);
// VapourPressureFromWetBulb at DB db (F) from the terms of its wet bulb.
std::optional<WetBulbVapour> VapourPressureFromWetBulb(const WetBulbTerms& terms, float db, float patm);

// Enthalpy (BTU/lb dry air) from DB and DP (F), HR and LH (BTU/lb); the form switches at
// a dew point of 32 F (32 itself takes the ice-side form).
std::optional<float> Enthalpy(float db, float dp, float hr, float lh);

// True when Enthalpy is sure to give a value at DB db (F) and HR hr, whatever dew point
// the fits give and latent heat the equations give: |db| up to 1e6 F, |hr| up to 1e8.
bool EnthalpyIsCertain(float db, float hr);

// RH (percent) from PV and PS (psia); fails for PS = 0.
std::optional<float> RelativeHumidity(float pv, float ps);
// PV (psia) from RH (percent) and PS (psia).
std::optional<float> VapourPressureFromRH(float rh, float ps);
// PV (psia) from HR at patm (psia).
std::optional<float> VapourPressureFromHR(float hr, float patm);
// PV (psia) from DB (F) and SV (ft^3/lb dry air) at patm (psia); fails for SV = 0.
std::optional<float> VapourPressureFromSV(float db, float sv, float patm);
// HR from PV at patm (psia); fails for PV = Patm.
std::optional<float> HumidityRatio(float pv, float patm);
// SV (ft^3/lb dry air) from DB (F) and PV at patm (psia); fails for PV = Patm.
std::optional<float> SpecificVolume(float db, float pv, float patm);
// HR from EN (BTU/lb dry air) and DB (F); uses the dry-air heat 0.2405, so it is not the
// exact inverse of Enthalpy.
std::optional<float> HumidityRatioFromEnthalpy(float en, float db);
// EN (BTU/lb dry air) for which HumidityRatioFromEnthalpy at DB db (F) gives hr.
std::optional<float> EnthalpyFromHumidityRatio(float hr, float db);
// DB (F) from SV (ft^3/lb dry air) and PV at patm (psia).
std::optional<float> DryBulbFromSV(float sv, float pv, float patm);

}  // namespace hygromap::engine
