#include "hygromap/engine/equations.hpp"

#include <array>
#include <cmath>

#include "hygromap/engine/float32.hpp"
#include "hygromap/engine/property_state.hpp"
#include "hygromap/engine/root_finding.hpp"

namespace hygromap::engine {
namespace {

using C = EngineConstants;

// Ice form of the saturation pressure: ln p = 23.3924 - 11286.6489 / T - 0.46057 ln T.
// The slope constant is held in double precision.
constexpr double kIceSlope = 11286.6489;

// Water form: p = 3206.18 exp(N / (T (2.41613 - 0.00121547 T))), N a quartic in T.
constexpr std::array<float, 5> kWaterNumerator{-27405.525f, 54.1896f, -0.045137f, 2.15321e-05f, -4.62027e-09f};

// Dew-point fits from the vapour pressure x (psia): cubics below 0.0886 psia, the power
// form m x^n + g ln x + h above.
struct CubicFit {
  float k3, k2, k1, k0;
  double operator()(double x) const { return ((k3 * x + k2) * x + k1) * x + k0; }
};
struct PowerFit {
  float m, n, g, h;
  double operator()(double x) const { return m * std::pow(x, double(n)) + g * std::log(x) + h; }
};
constexpr float kVeryDryLimit = 0.001f;
constexpr float kColdLimit = 0.0886f;
constexpr float kAtmosphericLimit = 14.696f;
constexpr CubicFit kVeryDryFit{2.9597313e10f, -1.43724448e8f, 164989.77f, -101.6218f};
constexpr CubicFit kColdFit{307340.69f, -49801.488f, 2859.281f, -37.8949f};
constexpr PowerFit kWarmFit{92.29778f, 0.2226883f, 12.88743f, 9.415002f};
constexpr PowerFit kHotFit{44.11702f, 0.2949225f, 21.77737f, 55.98703f};

// Wet-bulb correlation sets: dew points from 32 to 105 F over water, 0 to 32 F over ice.
constexpr WetBulbCoefficients kWaterUpTo180{7.37013e-06f, -0.00353885f, 0.827522f, 3.89627e-06f, -0.00260113f, 1.404192f};
constexpr WetBulbCoefficients kWaterUpTo300{2.49546e-06f, -0.00204326f, 0.707415f, 1.88247e-06f, -0.00200086f, 1.442215f};
constexpr WetBulbCoefficients kWaterUpTo500{8.44289e-07f, -0.00110977f, 0.572561f, 8.97368e-07f, -0.00153339f, 1.475598f};
constexpr WetBulbCoefficients kIceBelowLimit{9.04803e-07f, -0.00333017f, 0.831231f, -2.3949e-05f, -0.00808793f, 1.130519f};
constexpr WetBulbCoefficients kIceUpTo180{5.54717e-06f, -0.00314334f, 0.84224f, 5.93269e-06f, -0.00863032f, 1.082753f};
constexpr WetBulbCoefficients kIceUpTo300{2.32489e-06f, -0.00204027f, 0.746559f, 6.24943e-06f, -0.00883485f, 1.074474f};
// DB 300 to 500 F over ice. b1 = 4.0e-6 keeps e x td^b3 between -0.25 and 0 over the cell
// (set 6 spans -0.33 to 0), joins set 6 at DB 300 F to within 0.26 F for every dew point
// from 0 to 32 F (its a-coefficients alone leave 0.22 F at DP 0), and stays within
// 0.85 F of the psychrometric relation over the cell at 14.696 psia.
constexpr WetBulbCoefficients kIceUpTo500{8.64159e-07f, -0.0011678f, 0.615543f, 4.0e-06f, -0.0082495f, 1.070437f};

// Tlim (F), the dry bulb separating the two lowest ice sets, as a cubic in DP td (F).
double IceSetLimit(double td) { return ((-0.00011756f * td - 0.0032646f) * td - 0.19195f) * td + 45.345f; }

// Latent heat: sublimation 1220.844 - 0.05077 (T - 459.69) below 491.69 R; vaporisation
// 1075.8965 - 0.56983 (T - 491.69) up to 150 F, sqrt(1354673.214 - 0.9125275587 T^2)
// above. The marked constants are held in double precision.
constexpr float kHighestLatentHeatTemperature = C::kRankineOffset + 500.0f;
constexpr float kVaporisationSplit = C::kRankineOffset + 150.0f;
constexpr double kVaporisationAtFreezing = 1075.8965;
constexpr double kHotLatentSquare = 1354673.214;
constexpr double kHotLatentSlope = 0.9125275587;

// Psychrometric relation: the vapour-capacity factor of the air's enthalpy balance.
constexpr float kPsychrometricFactor = 0.15577f;

// Enthalpy below a 32 F dew point: the ice-side vapour terms (BTU per lb water).
constexpr float kIceVapourHeat = 0.485f;
constexpr float kIceVapourOffset = 143.35f;
constexpr float kVapourSpecificHeat = 0.448f;

// The root finders below stop when the bracket is this narrow (F, or R).
constexpr double kTemperatureResolution = 1e-5;

// The wet bulb by the correlation with one coefficient set.
float CorrelatedWetBulb(const WetBulbCoefficients& c, float t, float td) {
  const float d = static_cast<float>(double(t) - td);
  const float q = static_cast<float>(((c.a1 * double(d) + c.a2) * d + c.a3) * d);
  const float e = static_cast<float>(c.b1 * double(d) + c.b2);
  const double power = td == 0.0f ? 0.0 : std::pow(double(td), double(c.b3));
  return static_cast<float>(td + q * std::exp(e * power));
}

// The psychrometric relation before its absolute value, with the latent heat it used.
std::optional<WetBulbVapour> SignedRelationWith(const WetBulbTerms& w, float db, float patm) {
  const std::optional<float> D = Stored((double(w.psw) - patm) * (double(w.wb) - db) * C::kDryAirSpecificHeat);
  if (!D) return std::nullopt;
  const double denominator = kPsychrometricFactor * double(*D) + w.b;
  if (denominator == 0.0) return std::nullopt;
  const std::optional<float> pv = Stored((double(w.psw) * w.b - double(*D) * patm) / denominator);
  if (!pv) return std::nullopt;
  return WetBulbVapour{*pv, w.lh};
}

// The relation from the wet bulb itself: SignedRelationWith after PsychrometricTermsAt,
// in one piece, which the wet-bulb root searches run faster with.
std::optional<WetBulbVapour> SignedPsychrometricRelation(float db, float wb, float patm) {
  const float T = ClampedLatentHeatTemperature(static_cast<float>(double(wb) + C::kRankineOffset));
  const float lh = LatentHeat(T);
  const std::optional<float> psw = SaturationPressure(T);
  if (!psw) return std::nullopt;
  const std::optional<float> B = Stored(double(C::kMassRatio) * lh * patm);
  const std::optional<float> D = Stored((double(*psw) - patm) * (double(wb) - db) * C::kDryAirSpecificHeat);
  if (!B || !D) return std::nullopt;
  const double denominator = kPsychrometricFactor * double(*D) + *B;
  if (denominator == 0.0) return std::nullopt;
  const std::optional<float> pv = Stored((double(*psw) * *B - double(*D) * patm) / denominator);
  if (!pv) return std::nullopt;
  return WetBulbVapour{*pv, lh};
}

// The temperature (F) at which the saturation pressure is pv (psia), by root finding on
// the saturation-pressure forms themselves (not the dew-point fits).
std::optional<float> ExactDewPoint(float pv) {
  const auto excess = [pv](double T) -> std::optional<double> {
    const std::optional<float> ps = SaturationPressure(static_cast<float>(T));
    if (!ps) return std::nullopt;
    return double(*ps) - pv;
  };
  // The dew-point fits come within a few degrees; failing that, from 1 R to 500 F, where
  // the water form ends, saturation pressure rises from zero to about 680 psia.
  constexpr double kFitMargin = 10.0;
  const double nearFit = double(DewPointFromVapourPressure(pv)) + C::kRankineOffset;
  std::optional<double> T = FindSignChange(excess, nearFit - kFitMargin, nearFit + kFitMargin, kTemperatureResolution);
  if (!T) T = FindSignChange(excess, 1.0, kHighestLatentHeatTemperature, kTemperatureResolution);
  if (!T) return std::nullopt;
  return Stored(*T - C::kRankineOffset);
}

}  // namespace

std::optional<float> SaturationPressure(float T) {
  if (!(T > 0.0f)) return std::nullopt;
  const double t = T;
  if (T < C::kFreezingPoint) return Stored(std::exp(23.3924f - kIceSlope / t - 0.46057f * std::log(t)));
  const double denominator = t * (2.41613f - 0.00121547f * t);
  if (!(denominator > 0.0)) return std::nullopt;
  double n = kWaterNumerator[4];
  for (std::size_t i = 4; i-- > 0;) n = n * t + kWaterNumerator[i];
  return Stored(3206.18f * std::exp(n / denominator));
}

float SaturationTemperature(float p) {
  float x = p;
  if (x > kHighestSaturationPressure) x = kHighestSaturationPressure;
  if (x < kLowestSaturationPressure) x = kLowestSaturationPressure;
  const float alpha = static_cast<float>(std::log(10.0 * x));
  double t = C::kDewPointCoefficients[0];
  double power = 1.0;
  for (std::size_t i = 1; i < C::kDewPointCoefficients.size(); ++i) {
    power *= alpha;
    t += C::kDewPointCoefficients[i] * power;
  }
  return static_cast<float>(t);
}

float DewPointFromVapourPressure(float pv) {
  const double x = pv;
  if (pv <= kVeryDryLimit) return pv <= 0.0f ? kDewPointFloor : static_cast<float>(kVeryDryFit(x));
  if (pv <= kColdLimit) return static_cast<float>(kColdFit(x));
  if (pv <= kAtmosphericLimit) return static_cast<float>(kWarmFit(x));
  return static_cast<float>(kHotFit(x));
}

std::optional<WetBulbCoefficients> WetBulbCorrelationSet(float t, float td) {
  if (td >= 32.0f && td <= 105.0f) {
    if (t >= 32.0f && t <= 180.0f) return kWaterUpTo180;
    if (t > 180.0f && t <= 300.0f) return kWaterUpTo300;
    if (t > 300.0f && t <= 500.0f) return kWaterUpTo500;
    return std::nullopt;
  }
  if (td >= 0.0f && td < 32.0f) {
    const float limit = static_cast<float>(IceSetLimit(td));
    if (t >= 0.0f && t < limit) return kIceBelowLimit;
    if (t >= limit && t < 180.0f) return kIceUpTo180;
    if (t >= 180.0f && t < 300.0f) return kIceUpTo300;
    if (t >= 300.0f && t <= 500.0f) return kIceUpTo500;
  }
  return std::nullopt;
}

float ClampedDewPoint(float dp) { return dp < kDewPointFloor ? kDewPointFloor : dp; }

std::optional<float> WetBulbFromDewPoint(float db, float dp, float pv, float patm) {
  const float td = ClampedDewPoint(dp);
  if (const std::optional<WetBulbCoefficients> set = WetBulbCorrelationSet(db, td)) {
    return CorrelatedWetBulb(*set, db, td);
  }
  return WetBulbFromVapourPressure(db, pv, patm);
}

std::optional<float> WetBulbFromVapourPressure(float db, float pv, float patm) {
  if (!(pv >= 0.0f) || !(pv < patm)) return std::nullopt;
  const auto excess = [db, pv, patm](double wb) -> std::optional<double> {
    const std::optional<float> wbStored = Stored(wb);
    if (!wbStored) return std::nullopt;
    const std::optional<WetBulbVapour> wet = SignedPsychrometricRelation(db, *wbStored, patm);
    if (!wet) return std::nullopt;
    return double(wet->pv) - pv;
  };
  const std::optional<double> atDryBulb = excess(db);
  if (!atDryBulb) return std::nullopt;
  if (*atDryBulb == 0.0) return db;
  // The wet bulb lies between the dew point and the dry bulb: below DB for unsaturated
  // air, above it for supersaturated air.
  const std::optional<float> dewPoint = pv > 0.0f ? ExactDewPoint(pv) : std::nullopt;
  const bool below = *atDryBulb > 0.0;
  const double start = dewPoint ? double(*dewPoint) : double(db);
  const double direction = below ? -1.0 : 1.0;
  const std::optional<double> far =
      ExpandToSignChange(excess, below ? std::fmin(start, db) : std::fmax(start, db), direction, below);
  if (!far) return std::nullopt;
  const std::optional<double> wb = FindSignChange(excess, *far, db, kTemperatureResolution);
  if (!wb) return std::nullopt;
  return Stored(*wb);
}

bool WetBulbFromVapourPressureIsCertain(float db, float pv, float patm) {
  // Above 0.1 psia patm lies over the ice form's pressures, so that far below the dry
  // bulb the relation falls below zero; below 1e6 psia its terms stay finite however far
  // the expansion goes.
  constexpr float kLowestPressure = 0.1f;
  constexpr float kHighestPressure = 1e6f;
  // F: from absolute zero (the relation's temperatures are held at 0 F below it) to 500 F.
  constexpr float kLowestDryBulb = -C::kRankineOffset, kHighestDryBulb = 500.0f;
  if (!(db >= kLowestDryBulb && db <= kHighestDryBulb) || !(patm > kLowestPressure) || !(patm < kHighestPressure) ||
      !(pv >= 0.0f) || !(pv < patm)) {
    return false;
  }
  // At wb = db the relation gives the saturation pressure at the dry bulb and its latent
  // heat, the least of any wet bulb below it.
  const std::optional<WetBulbVapour> saturated = SignedPsychrometricRelation(db, db, patm);
  if (!saturated) return false;
  if (saturated->pv >= pv) {
    // Unsaturated air, wet bulbs below db. Where a wet bulb's saturation pressure exceeds
    // patm the term D goes negative, by at most (PS(db) - patm) (db + 459.69) x 0.2405;
    // kept under half of B, the denominator 0.15577 D + B never reaches zero.
    const double mostNegativeD = std::fmax(double(saturated->pv) - patm, 0.0) *
                                 (double(db) + C::kRankineOffset) * C::kDryAirSpecificHeat;
    const double leastB = double(C::kMassRatio) * saturated->lh * patm;
    return kPsychrometricFactor * mostNegativeD < 0.5 * leastB;
  }
  // Supersaturated air, wet bulbs above db. Below 600 psia patm boils under 500 F: up to
  // the boiling point D is negative by at most patm x 960 x 0.2405 (0.15577 times that is
  // far under B, whose latent heat is at least 717 BTU/lb), beyond it D is positive. From
  // the dew point to the boiling point the relation lies over the saturation pressure, so
  // over pv; with pv under patm / 1.2 the boiling point is more than the expansion's
  // first step (1 F) above the dew point (ln PS rises by less than 0.06 per F).
  constexpr float kHighestBoilingPressure = 600.0f;
  constexpr float kBoilingMargin = 1.2f;
  return patm < kHighestBoilingPressure && pv * kBoilingMargin < patm;
}

float ClampedLatentHeatTemperature(float T) {
  if (T < C::kRankineOffset) return C::kRankineOffset;
  if (T > kHighestLatentHeatTemperature) return kHighestLatentHeatTemperature;
  return T;
}

float LatentHeat(float T) {
  const float clamped = ClampedLatentHeatTemperature(T);
  const double t = clamped;
  if (clamped < C::kFreezingPoint) return static_cast<float>(1220.844f - 0.05077f * (t - C::kRankineOffset));
  if (clamped < kVaporisationSplit) return static_cast<float>(kVaporisationAtFreezing - 0.56983f * (t - C::kFreezingPoint));
  return static_cast<float>(std::sqrt(kHotLatentSquare - kHotLatentSlope * t * t));
}

std::optional<float> SignedVapourPressureFromWetBulb(float db, float wb, float patm) {
  const std::optional<WetBulbVapour> wet = SignedPsychrometricRelation(db, wb, patm);
  if (!wet) return std::nullopt;
  return wet->pv;
}

std::optional<WetBulbTerms> PsychrometricTermsAt(float wb, float patm) {
  const float T = ClampedLatentHeatTemperature(static_cast<float>(double(wb) + C::kRankineOffset));
  const float lh = LatentHeat(T);
  const std::optional<float> psw = SaturationPressure(T);
  if (!psw) return std::nullopt;
  const std::optional<float> B = Stored(double(C::kMassRatio) * lh * patm);
  if (!B) return std::nullopt;
  return WetBulbTerms{wb, lh, *psw, *B};
}

std::optional<WetBulbVapour> VapourPressureFromWetBulb(const WetBulbTerms& terms, float db, float patm) {
  std::optional<WetBulbVapour> wet = SignedRelationWith(terms, db, patm);
  if (!wet) return std::nullopt;
  wet->mirrored = wet->pv < 0.0f;
  wet->pv = std::fabs(wet->pv);
  return wet;
}

std::optional<WetBulbVapour> VapourPressureFromWetBulb(float db, float wb, float patm) {
  const std::optional<WetBulbTerms> terms = PsychrometricTermsAt(wb, patm);
  if (!terms) return std::nullopt;
  return VapourPressureFromWetBulb(*terms, db, patm);
}

std::optional<float> Enthalpy(float db, float dp, float hr, float lh) {
  const double t = db, td = dp, w = hr;
  if (dp <= 32.0f) {
    return Stored(C::kDryAirSpecificHeat * t - ((32.0f - td) * kIceVapourHeat + kIceVapourOffset) * w + lh * w +
                  kVapourSpecificHeat * (t - td) * w);
  }
  const float warm = EnglishEnthalpy(db, hr);
  if (!std::isfinite(warm)) return std::nullopt;
  return warm;
}

bool EnthalpyIsCertain(float db, float hr) {
  // The dew-point fits stay under about 1e13 F for any 32-bit vapour pressure and the
  // latent heat within 717..1221 BTU/lb, so every term stays far inside the float range.
  constexpr float kLargestDryBulb = 1e6f;
  constexpr float kLargestHumidityRatio = 1e8f;
  return std::fabs(db) <= kLargestDryBulb && std::fabs(hr) <= kLargestHumidityRatio;
}

std::optional<float> RelativeHumidity(float pv, float ps) {
  if (ps == 0.0f) return std::nullopt;
  return Stored(double(pv) * C::kPercentFactor / ps);
}

std::optional<float> VapourPressureFromRH(float rh, float ps) { return Stored(double(rh) * ps / C::kPercentFactor); }

std::optional<float> VapourPressureFromHR(float hr, float patm) {
  const double dryAndVapour = double(C::kMassRatio) + hr;
  if (dryAndVapour == 0.0) return std::nullopt;
  return Stored(patm / dryAndVapour * hr);
}

std::optional<float> VapourPressureFromSV(float db, float sv, float patm) {
  if (sv == 0.0f) return std::nullopt;
  return Stored(patm - (double(db) + C::kRankineOffset) / (double(sv) * C::kSquareInchesPerFoot) * C::kDryAirGasConstant);
}

std::optional<float> HumidityRatio(float pv, float patm) {
  if (pv == patm) return std::nullopt;
  return Stored(C::kMassRatio / (double(patm) - pv) * pv);
}

std::optional<float> SpecificVolume(float db, float pv, float patm) {
  if (pv == patm) return std::nullopt;
  return Stored((double(db) + C::kRankineOffset) / ((double(patm) - pv) * C::kSquareInchesPerFoot) * C::kDryAirGasConstant);
}

std::optional<float> HumidityRatioFromEnthalpy(float en, float db) {
  const double vapourEnthalpy = kVapourEnthalpyAtZero + kVapourEnthalpySlope * double(db);
  if (vapourEnthalpy == 0.0) return std::nullopt;
  return Stored((en - C::kDryAirSpecificHeat * double(db)) / vapourEnthalpy);
}

std::optional<float> EnthalpyFromHumidityRatio(float hr, float db) {
  const double t = db;
  return Stored(C::kDryAirSpecificHeat * t + (kVapourEnthalpyAtZero + kVapourEnthalpySlope * t) * hr);
}

std::optional<float> DryBulbFromSV(float sv, float pv, float patm) {
  return Stored((double(patm) - pv) * sv * C::kSquareInchesPerFoot / C::kDryAirGasConstant - C::kRankineOffset);
}

}  // namespace hygromap::engine
