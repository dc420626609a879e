#pragma once
// One-dimensional root finding for the engine's inverse relations and the bracketing
// search on the dry-bulb temperature. f(x) returns std::optional<double>: nullopt where
// the relations leave their domain, which ends the search.
#include <cmath>
#include <optional>
#include <utility>

namespace hygromap::engine {

// Narrows a bracket [a, b] over which f changes sign, by false position in its Illinois
// form (the end that stays has its f halved, so both ends close in), until accept(x,
// f(x)) holds or f(x) is 0, returning that x; or, once the bracket is narrower than
// resolution, returns the end nearer to zero (at a jump of f this is the jump). nullopt when f fails or does not change sign.
template <class F, class Accept>
std::optional<double> NarrowBracket(F f, double a, double fa, double b, double fb, double resolution, Accept accept) {
  constexpr int kMaxSteps = 200;
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  if (std::signbit(fa) == std::signbit(fb)) return std::nullopt;
  int lastMoved = 0;  // -1: end a moved last, +1: end b
  for (int step = 0; step < kMaxSteps && std::fabs(b - a) > resolution; ++step) {
    double x = (a * fb - b * fa) / (fb - fa);
    if (!(x > std::fmin(a, b) && x < std::fmax(a, b))) x = 0.5 * (a + b);
    const std::optional<double> fx = f(x);
    if (!fx) return std::nullopt;
    if (*fx == 0.0 || accept(x, *fx)) return x;
    if (std::signbit(*fx) == std::signbit(fb)) {
      b = x;
      fb = *fx;
      if (lastMoved == 1) fa *= 0.5;
      lastMoved = 1;
    } else {
      a = x;
      fa = *fx;
      if (lastMoved == -1) fb *= 0.5;
      lastMoved = -1;
    }
  }
  return std::fabs(fa) < std::fabs(fb) ? a : b;
}

// The root of f between a and b to within resolution, as NarrowBracket.
template <class F>
std::optional<double> FindSignChange(F f, double a, double b, double resolution) {
  const std::optional<double> fa = f(a);
  const std::optional<double> fb = f(b);
  if (!fa || !fb) return std::nullopt;
  return NarrowBracket(f, a, *fa, b, *fb, resolution, [](double, double) { return false; });
}

// The point nearest the edge of f's domain, to within resolution, between x where f is
// defined (fx = f(x)) and y where it is not, found by halving; with f there. Lets a
// bracket whose far end left the domain close in on a root just inside the edge.
template <class F>
std::pair<double, double> LastDefined(F f, double x, double fx, double y, double resolution) {
  constexpr int kMaxSteps = 60;
  for (int step = 0; step < kMaxSteps && std::fabs(y - x) > resolution; ++step) {
    const double middle = 0.5 * (x + y);
    if (const std::optional<double> fm = f(middle)) {
      x = middle;
      fx = *fm;
    } else {
      y = middle;
    }
  }
  return {x, fx};
}

// The first of start, start + direction, start + 2 direction, start + 4 direction, ...
// at which f is <= 0 (wantNonPositive) or >= 0; nullopt when f fails first or none of
// the first 40 steps gets there.
template <class F>
std::optional<double> ExpandToSignChange(F f, double start, double direction, bool wantNonPositive) {
  constexpr int kMaxSteps = 40;
  double x = start;
  double step = 1.0;
  for (int i = 0; i < kMaxSteps; ++i) {
    const std::optional<double> fx = f(x);
    if (!fx) return std::nullopt;
    if (wantNonPositive ? *fx <= 0.0 : *fx >= 0.0) return x;
    x = start + direction * step;
    step *= 2.0;
  }
  return std::nullopt;
}

}  // namespace hygromap::engine
