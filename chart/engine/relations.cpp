/*
 * Evaluates the moist-air relations in two layers. Scalar functions return a code and write their
 * result through a reference; the record routines call them or compute directly, then store a
 * finite result with its flag and set ICHG. The record routines do not look at the flags of their
 * inputs, so the caller must have those values in place, temperatures in degrees Rankine.
 */
#include "chart/engine/relations.hpp"

#include <array>
#include <cmath>

namespace chart::engine {
namespace {

using namespace prop;

// Water/air ratio as PVCAL2 has it (HUMCAL uses kMolarRatio, 0.6219).
constexpr Real kMolarRatioPvcal2 = 0.62194f;
// Gas constant of dry air as PVCAL3 has it (the solvers use kAirGasConstant).
constexpr Real kAirGasConstantPvcal3 = 0.37046236f;
// kAirGasConstant / kMolarRatio for VSACAL: VOL = W x TDB x this / PV.
constexpr Real kVolumeFactor = 0.5956944f;

// Start values of TRAN's Newton iteration, degrees Rankine, tried in this order.
constexpr std::array<Real, 3> kTranStarts{400.0f, 500.0f, 600.0f};
// Iterates outside (0, kTranCeiling] abandon a start.
constexpr Real kTranCeiling = 10000.0f;

}  // namespace

double LnSaturationPressure(const SaturationSet& set, double T) {
  const double lnT = std::log(T);
  return set.A1 / T + lnT * set.A2 + set.A0;
}

// Differentiating A1 / T + A2 ln T gives -A1 / T^2 + A2 / T, which is this form with S1 = -A1 and
// S2 = -A2.
double LnSaturationSlope(const SaturationSet& set, double T) {
  return set.S1() / (T * T) - set.S2() / T;
}

std::int16_t PSATCL(Real T, Real& PS) {
  // PSATCL has no sequence number of its own: its failure carries PSICAL's. Its result is
  // always finite: ln PS stays below 10 for any positive T.
  if (!(T > 0.0)) return Code(Routine::PSICAL);
  PS = std::exp(LnSaturationPressure(PhaseWaterAtBoundary(T).saturation, T));
  return 0;
}

// Solving the saturation relation for its logarithmic term gives ln T = (A1 / T - ln PS + A0) /
// S2. Y is that right side, E = exp(Y), and Newton seeks the zero of F = T - E with slope D.
std::int16_t TRAN(Real PS, Real& T, std::int16_t& ITC) {
  const std::int16_t bad = Code(Routine::TRAN);
  for (Real TG : kTranStarts) {
    ITC = 0;
    if (!(PS > 0.0)) return bad;
    // The phase set is chosen anew for each iterate, so a start on the ice side can cross to
    // water. At the 70 F pressure the 400 R start steps to about -0.015 R, fails this range test
    // and gives way to 500 R.
    while (TG > 0.0 && TG <= kTranCeiling) {
      const SaturationSet& set = PhaseWaterAtBoundary(TG).saturation;
      const double Y = (set.A1 / TG - std::log(static_cast<double>(PS)) + set.A0) / set.S2();
      const double E = std::exp(static_cast<double>(Y));
      const double F = TG - E;
      const double D = 1.0 - (-(set.A1 / set.S2()) / (TG * TG)) * E;
      if (D == 0.0) break;
      if (!StoreFinite(TG - F / D, T)) break;
      ++ITC;
      if (Converged(T, TG)) return 0;
      // Tested after convergence, so a 101st step that converges still succeeds.
      if (ITC > kStepLimit) break;
      TG = T;
    }
  }
  // ITC restarts with each start, so only the last one decides between -2 and 2.
  return ITC > kStepLimit ? static_cast<std::int16_t>(-bad) : bad;
}

std::int16_t RATIO1(Real A, Real B, Real& R) {
  if (B - A == 0.0) return Code(Routine::RATIO1);
  if (!StoreFinite(A / (B - A), R)) return Code(Routine::RATIO1);
  return 0;
}

// Undoes RATIO1 for the same B: A = 1, B = 3 gives 0.5 there, and 0.5 with B = 3 gives 1 here.
std::int16_t RATIO2(Real A, Real B, Real& R) {
  if (1.0 + A == 0.0) return Code(Routine::RATIO2);
  if (!StoreFinite(A * B / (1.0 + A), R)) return Code(Routine::RATIO2);
  return 0;
}

// Needs PSWB already computed for this wet bulb. At 529.69 R and 519.69 R, Z is about 65.76 and XW
// 0.01773, giving X near 0.01401 and PV near 0.2030.
void PVCAL1(PropertyRecord& record, RoutineCodes& codes) {
  const std::int16_t own = codes.Begin(Routine::PVCAL1);
  const Real tdb = record.V(TDB), twb = record.V(TWB), p = record.V(P);
  if (tdb == twb) {
    codes.IERR = own;
    return;
  }
  const double HW = PhaseIceAtBoundary(twb).psychrometer.HW(twb);
  const double Z = HW / (tdb - twb);
  Real XW;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PSWB), p, XW))) return;
  const double K = Z + kPsyDenominator;
  if (K == 0.0) {
    codes.IERR = own;
    return;
  }
  const Real X = (XW * Z - kCpAir) / K;
  Real pv;
  if (!codes.InnerSucceeded(own, RATIO2(X, p, pv))) return;
  record.Set(PV, pv.F32());
  codes.ICHG = 1;
}

// Success writes no error code here or in PVCAL3, so the caller clears IERR and IROUT beforehand.
void PVCAL2(PropertyRecord& record, RoutineCodes& codes) {
  const Real w = record.V(W);
  const Real X = w / kMolarRatioPvcal2;
  Real pv;
  if (!codes.InnerSucceeded(Code(Routine::PVCAL2), RATIO2(X, record.V(P), pv))) return;
  record.Set(PV, pv.F32());
  codes.ICHG = 1;
}

void PVCAL3(PropertyRecord& record, RoutineCodes& codes) {
  const Real vol = record.V(VOL), tdb = record.V(TDB), p = record.V(P);
  Real pv;
  // Subtracts the dry air's partial pressure from P. Near 70 F and 13.54 ft3 that is 14.493 from
  // 14.696, so a relative error in VOL grows about seventyfold in PV.
  if (vol == 0.0 || !StoreFinite(p - kAirGasConstantPvcal3 * tdb / vol, pv)) {
    codes.IERR = Code(Routine::PVCAL3);
    return;
  }
  record.Set(PV, pv.F32());
  codes.ICHG = 1;
}

void ENTALP(PropertyRecord& record, RoutineCodes& codes) {
  const std::int16_t own = codes.Begin(Routine::ENTALP);
  Real X;
  if (!codes.InnerSucceeded(own, RATIO1(record.V(PV), record.V(P), X))) return;
  const Real tdb = record.V(TDB), tdp = record.V(TDP);
  const EnthalpySet& g = PhaseIceAtBoundary(tdp).enthalpy;
  Real h;
  // The dry-air term counts from 0 F, while the vapour term takes Rankine temperatures. At 70 F
  // with X near 0.01401 they add 16.835 and about 9.522.
  if (!StoreFinite(
          (tdb - kRankineOffset) * kCpAir + kMolarRatio * X * (kCpVapour * tdb - g.G1 * tdp + g.G2),
          h)) {
    codes.IERR = own;
    return;
  }
  record.Set(H, h.F32());
  codes.ICHG = 1;
}

void HUMCAL(PropertyRecord& record, RoutineCodes& codes) {
  Real X;
  if (!codes.InnerSucceeded(Code(Routine::HUMCAL), RATIO1(record.V(PV), record.V(P), X))) return;
  // Needs no finite test, since X is finite and the factor is below 1.
  const Real w = kMolarRatio * X;
  record.Set(W, w.F32());
  codes.IERR = 0;
  codes.ICHG = 1;
}

// P is not read: W / PV stands in for 1 / (P - PV), so both must belong to the same state.
void VSACAL(PropertyRecord& record, RoutineCodes& codes) {
  const Real pv = record.V(PV), w = record.V(W), tdb = record.V(TDB);
  Real vol;
  if (pv == 0.0 || !StoreFinite(w * tdb * kVolumeFactor / pv, vol)) {
    codes.IERR = Code(Routine::VSACAL);
    return;
  }
  record.Set(VOL, vol.F32());
  codes.ICHG = 1;
  codes.IERR = 0;
}

void RHPVPS(PropertyRecord& record, RoutineCodes& codes, RhpvpsMode MODE) {
  const Real pv = record.V(PV), psdb = record.V(PSDB), rh = record.V(RH);
  int index = PV;
  Real result;
  bool ok = false;
  switch (MODE) {
    case RhpvpsMode::RelativeHumidity:
      index = RH;
      ok = psdb != 0.0 && StoreFinite(pv / psdb, result);
      break;
    case RhpvpsMode::SaturationAtDryBulb:
      index = PSDB;
      ok = rh != 0.0 && StoreFinite(pv / rh, result);
      break;
    case RhpvpsMode::VapourPressure:
      index = PV;
      ok = StoreFinite(psdb * rh, result);
      break;
  }
  // A MODE outside the three cases leaves ok false and fails here too.
  if (!ok) {
    codes.IERR = Code(Routine::RHPVPS);
    return;
  }
  record.Set(index, result.F32());
  codes.ICHG = 1;
  codes.IERR = 0;
}

}  // namespace chart::engine
