#pragma once
// Closed-form moist-air relations of the engine, in degrees Rankine and psia. Each routine
// returns or sets its error code: 0, its own sequence number for a zero divisor, a bad
// argument or a result that is not a finite 32-bit value.
#include <cmath>
#include <cstdint>

#include "chart/engine/real.hpp"
#include "chart/engine/record.hpp"

namespace chart::engine {

// 32 F in degrees Rankine: the boundary between the ice and water forms of every relation.
inline constexpr Real kFreezingRankine = 491.69f;
// Degrees Rankine = degrees F + this.
inline constexpr Real kRankineOffset = 459.69f;

// Saturation vapour pressure over water or ice: ln PS = A0 + A1 / T + A2 ln T.
struct SaturationSet {
  Real A0, A1, A2;
  // Positive constants of the slope d(ln PS)/dT = S1 / T^2 - S2 / T.
  constexpr Real S1() const { return -A1; }
  constexpr Real S2() const { return -A2; }
};
inline constexpr SaturationSet kWaterSaturation{54.6329f, -12301.688f, -5.16923f};
inline constexpr SaturationSet kIceSaturation{23.3924f, -11286.648f, -0.46057f};

// ln PS at T, in the evaluation order ln T, then A1 / T + ln T x A2 + A0.
double LnSaturationPressure(const SaturationSet& set, double T);
// d(ln PS)/dT at T.
double LnSaturationSlope(const SaturationSet& set, double T);

// Psychrometer coefficient HW = HA - HB x TW of the wet bulb TW (degrees Rankine).
struct PsychrometerSet {
  Real HA, HB;
  constexpr double HW(Real TW) const { return HA - HB * TW; }
};
inline constexpr PsychrometerSet kWaterPsychrometer{841.3808f, 0.3535524f};
inline constexpr PsychrometerSet kIcePsychrometer{771.98083f, 0.03150037f};

// Vapour term of the enthalpy: 0.448 x TDB - G1 x TDP + G2 (BTU per lb water).
struct EnthalpySet {
  Real G1, G2;
};
inline constexpr EnthalpySet kWaterEnthalpy{0.01783f, 864.7168f};
inline constexpr EnthalpySet kIceEnthalpy{0.01377f, 862.3629f};

// The constant sets of one side of 32 F.
struct PhaseConstants {
  SaturationSet saturation;
  PsychrometerSet psychrometer;
  EnthalpySet enthalpy;
};
inline constexpr PhaseConstants kWater{kWaterSaturation, kWaterPsychrometer, kWaterEnthalpy};
inline constexpr PhaseConstants kIce{kIceSaturation, kIcePsychrometer, kIceEnthalpy};

// The set for temperature T (degrees Rankine). The routines differ in the side to which
// 491.69 itself belongs, and each says which rule it uses.
constexpr const PhaseConstants& PhaseIceAtBoundary(Real T) {
  return T > kFreezingRankine ? kWater : kIce;
}
constexpr const PhaseConstants& PhaseWaterAtBoundary(Real T) {
  return T >= kFreezingRankine ? kWater : kIce;
}

// Specific heat of dry air, BTU per lb per degree.
inline constexpr Real kCpAir = 0.2405f;
// Specific heat of the vapour, BTU per lb per degree: 0.448 x TDB in the enthalpy's vapour
// term 0.448 x TDB - G1 x TDP + G2.
inline constexpr Real kCpVapour = 0.448f;
// Coefficient of the bulb difference in the psychrometer relation's denominator, and its
// excess over kCpAir, kept as a constant of its own.
inline constexpr Real kPsyDenominator = 0.27796268f;
inline constexpr Real kPsyExcess = 0.037462685f;
// Ratio of the molecular weights of water and dry air.
inline constexpr Real kMolarRatio = 0.6219f;
// Gas constant of dry air, psia ft3 per lb per degree Rankine, as the solvers use it.
inline constexpr Real kAirGasConstant = 0.37045962f;
// 0.2405 x 459.69: the dry-air enthalpy offset between degrees F and Rankine.
inline constexpr Real kDryAirEnthalpyOffset = 110.55544f;
// Newton tolerance (degrees Rankine) and step limit of every iterative routine.
inline constexpr Real kTolerance = 0.0001f;
inline constexpr std::int16_t kStepLimit = 100;
// Newton's convergence test: the change of the iterate is not above kTolerance.
inline bool Converged(Real next, Real previous) { return std::abs(next - previous) <= kTolerance; }

// Saturation pressure PS (psia) at T (degrees Rankine); water form from 491.69 up.
// Code 1 when T is not above 0 (PS is then not stored).
[[nodiscard]] std::int16_t PSATCL(Real T, Real& PS);
// Temperature T whose saturation pressure is PS, by Newton steps from 400, 500 and 600 R;
// ITC the steps of the last start. Code 2 (bad pressure or all starts abandoned) or -2
// (last start ran past 100 steps); T then keeps the last iterate.
[[nodiscard]] std::int16_t TRAN(Real PS, Real& T, std::int16_t& ITC);
// R = A / (B - A): the vapour ratio PV / (P - PV). Code 3 when B - A is 0.
[[nodiscard]] std::int16_t RATIO1(Real A, Real B, Real& R);
// R = A x B / (1 + A): a vapour pressure back from the vapour ratio A. Code 4 when 1 + A is 0.
[[nodiscard]] std::int16_t RATIO2(Real A, Real B, Real& R);

// Property routines: read their inputs from the record (Rankine, psia) and on success store
// the result with its flag and set ICHG.
void PVCAL1(PropertyRecord& record, RoutineCodes& codes);  // PV from TDB, TWB, PSWB, P
void PVCAL2(PropertyRecord& record, RoutineCodes& codes);  // PV from W, P
void PVCAL3(PropertyRecord& record, RoutineCodes& codes);  // PV from TDB, VOL, P
void ENTALP(PropertyRecord& record, RoutineCodes& codes);  // H from TDB, TDP, PV, P
void HUMCAL(PropertyRecord& record, RoutineCodes& codes);  // W from PV, P
void VSACAL(PropertyRecord& record, RoutineCodes& codes);  // VOL from W, TDB, PV

// What RHPVPS computes.
enum class RhpvpsMode : std::int16_t {
  RelativeHumidity = 1,     // RH = PV / PSDB
  SaturationAtDryBulb = 2,  // PSDB = PV / RH
  VapourPressure = 3,       // PV = PSDB x RH
};
void RHPVPS(PropertyRecord& record, RoutineCodes& codes, RhpvpsMode MODE);

}  // namespace chart::engine
