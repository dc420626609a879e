#pragma once
// The step shared by the Newton solvers of the dry bulb, wet bulb and dew point.
#include <cstdint>

#include "chart/engine/real.hpp"
#include "chart/engine/record.hpp"

namespace chart::engine {

// Where a solver counts its step against the limit of 100, relative to its convergence
// test; the order is each routine's own.
enum class StepCount {
  LimitBeforeConvergence,   // counted, limit tested first: the 101st step fails even if converged
  ConvergenceBeforeLimit,   // counted, then the convergence test, then the limit
  ConvergingStepUncounted,  // convergence tested first; only further steps are counted
};

// A Newton solver for one value of the record.
struct NewtonSolver {
  PropertyRecord& record;
  RoutineCodes& codes;
  std::int16_t& ITC;
  std::int16_t own;  // the routine's sequence number
  int result;        // record index of the value solved for
  StepCount counting;
};

// One step from the iterate T to T - F / FP. FP = 0, or a new iterate that is no finite
// 32-bit value, fails the routine (IERR = own). Otherwise the iterate is stored in the
// record at once and counted; converged (change not above 0.0001): flag set, ICHG = 1,
// IERR = 0; past the step limit: IERR = -own; else T becomes the new iterate.
// Returns true when the routine has ended.
[[nodiscard]] bool NewtonStep(const NewtonSolver& solver, double F, double FP, Real& T);

}  // namespace chart::engine
