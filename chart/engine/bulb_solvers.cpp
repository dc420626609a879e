#include "chart/engine/bulb_solvers.hpp"

#include <cmath>

#include "chart/engine/newton_step.hpp"
#include "chart/engine/relations.hpp"

namespace chart::engine {
namespace {

using namespace prop;

// TDRY1 starts this far above the wet bulb, degrees.
constexpr Real kTdry1StartAboveWetBulb = 4.0f;
// Start values of TDRY3 and TWETCL, degrees Rankine.
constexpr Real kTdry3Start = 560.0f;
constexpr Real kTwetclStart = 560.01f;

// The enthalpy relation as TDRY4 inverts it: 0.6219 x 0.448 rounded to 0.278611, and the
// vapour terms 0.6219 x (G2 - G1 x TDP) with its own rounding of 0.6219 x G2 on the water side.
constexpr Real kTdry4VapourHeat = 0.278611f;
struct Tdry4VapourSet {
  Real C2, C1;
};
constexpr Tdry4VapourSet kTdry4Water{537.7678f, 0.011088477f};
constexpr Tdry4VapourSet kTdry4Ice{536.30347f, 0.008563563f};

}  // namespace

void TDRY1(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = Code(Routine::TDRY1);
  const Real twb = record.V(TWB), p = record.V(P), rh = record.V(RH);
  Real XW;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PSWB), p, XW))) return;
  if (rh == 0.0) {
    codes.IERR = own;
    return;
  }
  ITC = 0;
  const NewtonSolver solver{record, codes, ITC, own, TDB, StepCount::LimitBeforeConvergence};
  Real T = twb + kTdry1StartAboveWetBulb;
  for (;;) {
    const PhaseConstants& phase = PhaseIceAtBoundary(T);
    const double HW = phase.psychrometer.HW(twb);
    const double E = HW * XW + kCpAir * twb;
    const double G = HW - kPsyDenominator * twb;
    const double D = kPsyExcess * T + E + G;
    if (D == 0.0 || T == 0.0) {
      codes.IERR = own;
      return;
    }
    Real PS;
    if (!codes.InnerSucceeded(own, PSATCL(T, PS))) return;
    // Zero where RH x PS(T) is the vapour pressure the psychrometer relation gives at T.
    const double F = PS - (p / rh) * (E - kCpAir * T) / D;
    const double FP = LnSaturationSlope(phase.saturation, T) * PS -
                      (p / rh) * (-kCpAir * D - (E - kCpAir * T) * kPsyExcess) / (D * D);
    if (NewtonStep(solver, F, FP, T)) return;
  }
}

void TDRY2(PropertyRecord& record, RoutineCodes& codes) {
  const std::int16_t own = Code(Routine::TDRY2);
  const Real twb = record.V(TWB), p = record.V(P), vol = record.V(VOL);
  Real XW;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PSWB), p, XW))) return;
  const double HW = PhaseIceAtBoundary(twb).psychrometer.HW(twb);
  const double E = HW * XW + kCpAir * twb;
  const double G = HW - kPsyDenominator * twb;
  // The volume VOL = R T / (P - PV) with PV from the psychrometer relation, as a quadratic
  // QA T^2 + QB T + QC = 0 in the dry bulb T.
  const double QA = -(kAirGasConstant * kPsyExcess);
  const double QB = vol * p * (kCpAir + kPsyExcess) - (G + E) * kAirGasConstant;
  const double QC = p * vol * G;
  const double DISC = QB * QB - 4.0 * QA * QC;
  if (DISC < 0.0) {
    codes.IERR = own;
    return;
  }
  Real tdb;
  bool acceptable;
  if (DISC == 0.0) {
    tdb = -QB / (2.0 * QA);
    acceptable = !(tdb < 0.0);
  } else {
    const double R1 = (-QB - std::sqrt(DISC)) / (2.0 * QA);
    const double R2 = (-QB + std::sqrt(DISC)) / (2.0 * QA);
    // QA is negative, so R2 is the smaller root; it wins when both are not negative.
    tdb = -1.0;
    if (!(R1 < 0.0)) tdb = R1;
    if (!(R2 < 0.0)) tdb = R2;
    acceptable = tdb > 0.0;
  }
  if (!tdb.Finite()) {
    codes.IERR = own;
    return;
  }
  record.V(TDB) = tdb.F32();  // kept even when refused
  if (!acceptable) {
    codes.IERR = own;
    return;
  }
  record.ISTAT(TDB) = kKnown;
  codes.ICHG = 1;
  codes.IERR = 0;
}

void TDRY3(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = codes.Begin(Routine::TDRY3, ITC);
  const Real rh = record.V(RH), p = record.V(P);
  const double Y = record.V(VOL) / kAirGasConstant;
  const NewtonSolver solver{record, codes, ITC, own, TDB, StepCount::ConvergenceBeforeLimit};
  Real T = kTdry3Start;
  for (;;) {
    Real PS;
    if (!codes.InnerSucceeded(own, PSATCL(T, PS))) return;
    const double DL = LnSaturationSlope(PhaseIceAtBoundary(T).saturation, T);
    // Zero where VOL = R T / (P - RH x PS(T)).
    const double F = Y * rh * PS - Y * p + T;
    const double FP = Y * rh * PS * DL + 1.0;
    if (NewtonStep(solver, F, FP, T)) return;
  }
}

void TDRY4(PropertyRecord& record, RoutineCodes& codes) {
  const std::int16_t own = codes.Begin(Routine::TDRY4);
  Real X;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PV), record.V(P), X))) return;
  const Real tdp = record.V(TDP);
  const double HH = kDryAirEnthalpyOffset + record.V(H);
  const Tdry4VapourSet& vapour = tdp > kFreezingRankine ? kTdry4Water : kTdry4Ice;
  const double G = vapour.C2 - vapour.C1 * tdp;
  const double K = X * kTdry4VapourHeat + kCpAir;
  Real tdb;
  if (K == 0.0 || !StoreFinite((HH - G * X) / K, tdb)) {
    codes.IERR = own;
    return;
  }
  record.Set(TDB, tdb.F32());
  codes.ICHG = 1;
}

void TDRY5(PropertyRecord& record, RoutineCodes& codes) {
  const std::int16_t own = codes.Begin(Routine::TDRY5);
  const Real twb = record.V(TWB), p = record.V(P);
  Real XW, X;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PSWB), p, XW)) ||
      !codes.InnerSucceeded(own, RATIO1(record.V(PV), p, X)))
    return;
  const double HW = PhaseIceAtBoundary(twb).psychrometer.HW(twb);
  const double K = kPsyDenominator * X + kCpAir;
  Real tdb;
  if (K == 0.0 || !StoreFinite((XW - X) * HW / K + twb, tdb)) {
    codes.IERR = own;
    return;
  }
  record.Set(TDB, tdb.F32());
  codes.ICHG = 1;
}

void TDRY6(PropertyRecord& record, RoutineCodes& codes) {
  codes.IERR = 0;
  const Real p = record.V(P), pv = record.V(PV), vol = record.V(VOL);
  Real tdb;
  if (!StoreFinite((p - pv) * vol / kAirGasConstant, tdb)) {
    codes.IERR = Code(Routine::TDRY6);
    return;
  }
  record.Set(TDB, tdb.F32());
  codes.ICHG = 1;
}

void TWETCL(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC) {
  const std::int16_t own = codes.Begin(Routine::TWETCL);
  const Real tdb = record.V(TDB), p = record.V(P);
  Real X;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PV), p, X))) return;
  const double K = X * kPsyDenominator + kCpAir;
  ITC = 0;
  const NewtonSolver solver{record, codes, ITC, own, TWB, StepCount::ConvergingStepUncounted};
  Real TW = kTwetclStart;
  for (;;) {
    const PhaseConstants& phase = PhaseIceAtBoundary(TW);
    const double HA = phase.psychrometer.HA, HB = phase.psychrometer.HB;
    const double N1 = K * tdb + X * HA;
    const double N2 = HB * X + K;
    const double M1 = N1 + HA;
    const double M2 = N2 + HB;
    const double DEN = M1 - TW * M2;
    if (DEN == 0.0) {
      codes.IERR = own;
      return;
    }
    Real PS;
    if (!codes.InnerSucceeded(own, PSATCL(TW, PS))) return;
    // N1 - TW x N2 = K (TDB - TW) + X HW and DEN = that + HW: zero where the psychrometer
    // relation holds with PS the saturation pressure at TW.
    const double F = PS - (N1 - TW * N2) * p / DEN;
    const double FP = LnSaturationSlope(phase.saturation, TW) * PS -
                      (-(N2 * DEN) + (N1 - TW * N2) * M2) * p / (DEN * DEN);
    if (NewtonStep(solver, F, FP, TW)) return;
  }
}

}  // namespace chart::engine
