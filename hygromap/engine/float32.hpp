#pragma once
// Storing a formula's double result as the engine's 32-bit value.
#include <cfloat>
#include <cmath>
#include <optional>

namespace hygromap::engine {

// The stored value of x, or nullopt when x is not finite or beyond the range of a float
// (where the conversion would be undefined).
inline std::optional<float> Stored(double x) {
  if (!(std::fabs(x) <= FLT_MAX)) return std::nullopt;
  return static_cast<float>(x);
}

// The stored value of x, with infinity for a value beyond the range of a float; for the
// unit conversions, which do not fail and leave it to their callers to reject it.
inline float StoredOrInfinite(double x) {
  if (std::isnan(x)) return NAN;
  if (std::fabs(x) > FLT_MAX) return x > 0 ? INFINITY : -INFINITY;
  return static_cast<float>(x);
}

}  // namespace hygromap::engine
