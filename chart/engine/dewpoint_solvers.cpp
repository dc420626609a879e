#include "chart/engine/dewpoint_solvers.hpp"

#include <array>
#include <cmath>

#include "chart/engine/newton_step.hpp"
#include "chart/engine/relations.hpp"

namespace chart::engine {
namespace {

using namespace prop;

// TDEW1 starts this many degrees below the wet bulb, trying the next when one fails.
constexpr std::array<Real, 3> kTdew1StartsBelowWetBulb{1.0f, 10.0f, 20.0f};
constexpr Real kTdew2Start = 560.0f;
constexpr Real kTdew3StartBelowDryBulb = 10.0f;
// TDEW4 starts at 600 R above this enthalpy (BTU per lb), else at 500 R.
constexpr Real kTdew4WarmEnthalpy = 60.0f;
constexpr Real kTdew4WarmStart = 600.0f;
constexpr Real kTdew4CoolStart = 500.0f;
// 0.448 x 0.6219: the vapour's share of the dry-bulb term of the enthalpy.
constexpr Real kVapourHeat = 0.2786112f;

// TDEW4's vapour terms 0.6219 x G1 and 0.6219 x G2 as it stores them.
struct Tdew4Set {
  SaturationSet saturation;
  Real C1, C2;
};
constexpr Tdew4Set kTdew4Water{kWaterSaturation, 0.011088477f, 537.7674f};
constexpr Tdew4Set kTdew4Ice{kIceSaturation, 0.008563563f, 536.30347f};

struct Tdew1Inputs {
  Real twb, p;
  PsychrometerSet psychrometer;  // chosen by the wet bulb
  double Q;                      // HW x XW - H - 110.55544
};

// One start of TDEW1 from dew point T; true when it converged, false when abandoned.
bool Tdew1FromStart(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC,
                    const Tdew1Inputs& in, Real T) {
  const Real twb = in.twb, p = in.p;
  ITC = 0;
  for (;;) {
    Real PSD, XD;
    // A failing inner routine abandons the start; its code is kept in IROUT.
    if (const std::int16_t inner = PSATCL(T, PSD); inner != 0) {
      codes.IROUT = inner;
      return false;
    }
    if (PSD == p) return false;
    if (const std::int16_t inner = RATIO1(PSD, p, XD); inner != 0) {
      codes.IROUT = inner;
      return false;
    }
    const PhaseConstants& phase = PhaseWaterAtBoundary(T);
    const double G1 = phase.enthalpy.G1;
    const double DL = LnSaturationSlope(phase.saturation, T);
    const double DX = DL * p * XD / (p - PSD);  // slope of the vapour ratio XD
    const double S =
        in.psychrometer.HB * twb + kMolarRatio * phase.enthalpy.G2 - in.psychrometer.HA;
    const double U = (S - kMolarRatio * G1 * T) * XD + in.Q;
    const double K2 = XD * kPsyDenominator + kCpAir;
    if (K2 == 0.0) return false;
    // The psychrometer's dry bulb for (TWB, XD) less the enthalpy's for (H, T, XD), the
    // latter with 0.27796268 in place of 0.2786112 so that both share the denominator K2.
    const double F = U / K2 + twb;
    const double GP = (S - kMolarRatio * G1 * twb) * DX - kMolarRatio * G1 * XD;
    const double FP = (GP * K2 - U * DX * kPsyDenominator) / (K2 * K2);
    Real tdp;
    if (FP == 0.0 || !StoreFinite(T - F / FP, tdp)) return false;
    record.V(TDP) = tdp.F32();
    ++ITC;
    if (Converged(tdp, T)) return true;
    if (ITC > kStepLimit) return false;
    T = tdp;
  }
}

}  // namespace

void TDEW1(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = codes.Begin(Routine::TDEW1);
  const Real twb = record.V(TWB), p = record.V(P);
  const PsychrometerSet& psychrometer = PhaseWaterAtBoundary(twb).psychrometer;
  Real PSW, XW;
  if (!codes.InnerSucceeded(own, PSATCL(twb, PSW)) ||
      !codes.InnerSucceeded(own, RATIO1(PSW, p, XW))) {
    ITC = 0;
    return;
  }
  const double Q =
      (psychrometer.HA - psychrometer.HB * twb) * XW - record.V(H) - kDryAirEnthalpyOffset;
  const Tdew1Inputs in{twb, p, psychrometer, Q};
  for (Real DT : kTdew1StartsBelowWetBulb) {
    if (Tdew1FromStart(record, codes, ITC, in, twb - DT)) {
      record.ISTAT(TDP) = kKnown;
      codes.ICHG = 1;
      return;
    }
  }
  codes.IERR = ITC >= kStepLimit ? static_cast<std::int16_t>(-own) : own;
}

void TDEW2(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = codes.Begin(Routine::TDEW2, ITC);
  const Real p = record.V(P);
  const double HH = kDryAirEnthalpyOffset + record.V(H);
  const double Y = record.V(VOL) / kAirGasConstant;
  const double Q = HH - kCpAir * p * Y;
  const double S = Y * kVapourHeat - kCpAir * Y;
  const NewtonSolver solver{record, codes, ITC, own, TDP, StepCount::ConvergenceBeforeLimit};
  Real T = kTdew2Start;
  for (;;) {
    Real PS, X;
    if (!codes.InnerSucceeded(own, PSATCL(T, PS))) return;
    const PhaseConstants& phase = PhaseWaterAtBoundary(T);
    const double DPS = LnSaturationSlope(phase.saturation, T) * PS;
    if (!codes.InnerSucceeded(own, RATIO1(PS, p, X))) return;
    const double G1 = phase.enthalpy.G1;
    const double G = phase.enthalpy.G2 - G1 * T;
    // With the dry bulb (P - PS) Y that the volume gives, zero is the enthalpy relation.
    const double F = PS * S + X * kMolarRatio * G - Q;
    const double DP = p - PS;  // not 0: RATIO1 has accepted PS
    const double FP = DPS * S + (-(G1 * X) + (DPS * DP + DPS * PS) * G / (DP * DP)) * kMolarRatio;
    if (NewtonStep(solver, F, FP, T)) return;
  }
}

void TDEW3(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = codes.Begin(Routine::TDEW3, ITC);
  const Real tdb = record.V(TDB), p = record.V(P);
  // Vapour ratio times the vapour term 0.448 TDB - G1 TDP + G2, from the enthalpy.
  const double Y = (record.V(H) - (tdb - kRankineOffset) * kCpAir) / kMolarRatio;
  const NewtonSolver solver{record, codes, ITC, own, TDP, StepCount::ConvergingStepUncounted};
  Real T = tdb - kTdew3StartBelowDryBulb;
  for (;;) {
    Real PS;
    if (!codes.InnerSucceeded(own, PSATCL(T, PS))) return;
    const PhaseConstants& phase = PhaseWaterAtBoundary(T);
    const double G1 = phase.enthalpy.G1;
    const double M = kCpVapour * tdb + phase.enthalpy.G2;
    const double DEN = Y - T * G1 + M;
    if (DEN == 0.0) {
      codes.IERR = own;
      return;
    }
    // Y / (DEN - Y) is the vapour ratio the enthalpy gives, Y P / DEN its vapour pressure.
    const double F = PS - Y * p / DEN;
    const double FP = LnSaturationSlope(phase.saturation, T) * PS - G1 * p * Y / (DEN * DEN);
    if (NewtonStep(solver, F, FP, T)) return;
  }
}

void TDEW4(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = codes.Begin(Routine::TDEW4, ITC);
  const Real h = record.V(H), p = record.V(P);
  const double lnRH = std::log(static_cast<double>(record.V(RH)));
  const double HH = kDryAirEnthalpyOffset + h;
  const NewtonSolver solver{record, codes, ITC, own, TDP, StepCount::ConvergenceBeforeLimit};
  Real T = h > kTdew4WarmEnthalpy ? kTdew4WarmStart : kTdew4CoolStart;
  for (;;) {
    Real PS, X;
    if (!codes.InnerSucceeded(own, PSATCL(T, PS)) || !codes.InnerSucceeded(own, RATIO1(PS, p, X)))
      return;
    // 491.69 itself belongs to the ice side here.
    const Tdew4Set& set = T > kFreezingRankine ? kTdew4Water : kTdew4Ice;
    const double DL = LnSaturationSlope(set.saturation, T);
    const double DX = X * p / (p - PS) * DL;
    const double N = HH - (set.C2 - set.C1 * T) * X;
    const double NP = -((set.C2 - set.C1 * T) * DX - X * set.C1);
    const double K = kVapourHeat * X + kCpAir;
    if (K == 0.0) {
      codes.IERR = own;
      return;
    }
    const double KP = kVapourHeat * DX;
    // The dry bulb that the enthalpy relation gives for dew point T, and its slope.
    const double T1 = N / K;
    if (!(T1 > 0.0)) {
      codes.IERR = own;
      return;
    }
    const double T1P = (NP * K - N * KP) / (K * K);
    // ln PS at T1 and at T, both with the set chosen by T.
    const double Y1 = LnSaturationPressure(set.saturation, T1);
    const double Y2 = LnSaturationPressure(set.saturation, T);
    // Zero where RH x PS(T1) = PS(T).
    const double F = (lnRH + Y1) - Y2;
    const double FP = LnSaturationSlope(set.saturation, T1) * T1P - DL;
    if (NewtonStep(solver, F, FP, T)) return;
  }
}

}  // namespace chart::engine
