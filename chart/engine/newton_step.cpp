/*
 * Advances a Newton iteration by one step: the caller evaluates F and FP at T, calls, and repeats
 * at the updated T until the call returns true. That return only means the routine has ended; the
 * codes tell success from failure.
 */
#include "chart/engine/newton_step.hpp"

#include "chart/engine/relations.hpp"

namespace chart::engine {

bool NewtonStep(const NewtonSolver& solver, double F, double FP, Real& T) {
  RoutineCodes& codes = solver.codes;
  std::int16_t& ITC = solver.ITC;
  Real next;
  if (FP == 0.0 || !StoreFinite(T - F / FP, next)) {
    codes.IERR = solver.own;
    return true;
  }
  // Stored ahead of the limit test, so running out of steps leaves the last iterate in the record,
  // unflagged.
  solver.record.V(solver.result) = next.F32();
  const bool settled = Converged(next, T);
  const auto succeed = [&] {
    solver.record.ISTAT(solver.result) = kKnown;
    codes.ICHG = 1;
    codes.IERR = 0;
    return true;
  };
  const auto pastLimit = [&] {
    if (ITC <= kStepLimit) return false;
    codes.IERR = static_cast<std::int16_t>(-solver.own);
    return true;
  };
  // For a converging step entered with ITC = 100, the first order fails at 101, the second
  // succeeds at 101 and the third succeeds at 100.
  switch (solver.counting) {
    case StepCount::LimitBeforeConvergence:
      ++ITC;
      if (pastLimit()) return true;
      if (settled) return succeed();
      break;
    case StepCount::ConvergenceBeforeLimit:
      ++ITC;
      if (settled) return succeed();
      if (pastLimit()) return true;
      break;
    case StepCount::ConvergingStepUncounted:
      if (settled) return succeed();
      ++ITC;
      if (pastLimit()) return true;
      break;
  }
  T = next;
  return false;
}

}  // namespace chart::engine
