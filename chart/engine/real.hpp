#pragma once
// Real, the engine's stored 32-bit value, and the store that keeps only finite results.
#include <cmath>

namespace chart::engine {

// A stored 32-bit value of the engine: a property, an iterate, a routine's result or a
// constant. It holds a float and every read widens it to double, so formulas run in double
// (intermediate quantities stay double) and are rounded to 32 bits only where a value is
// stored, as the original machine's floating-point unit did. Rounding every operation, or
// every intermediate, to 32 bits would leave the Newton solvers flipping between
// neighbouring floats, short of their 0.0001 degree tolerance.
class Real {
 public:
  constexpr Real() = default;
  constexpr Real(double value) : value_(static_cast<float>(value)) {}
  constexpr operator double() const { return value_; }

  // The stored 32-bit value.
  constexpr float F32() const { return value_; }
  // False for an overflowed (infinite) or undefined (NaN) result.
  bool Finite() const { return std::isfinite(value_); }

 private:
  float value_ = 0.0f;
};

// Stores `value` into `out` when it is finite, so that no overflowed or undefined result
// is ever kept; false otherwise (the routine then fails as for a zero divisor).
[[nodiscard]] inline bool StoreFinite(Real value, Real& out) {
  if (!value.Finite()) return false;
  out = value;
  return true;
}

}  // namespace chart::engine
