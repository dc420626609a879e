#pragma once
// The engine's two ways to a root, each kept within a bracket it never leaves.
#include <algorithm>
#include <cmath>
#include <limits>

namespace hygro::ashrae {

// A function's value and its slope at one point.
struct ValueAndSlope {
  double value;
  double slope;
};

// The root of a function f rising through zero between lo and hi (f(lo) <= 0 <= f(hi)),
// by Newton steps from x; a step that would leave the bracket, or a slope that is no
// help, halves the bracket instead. Ends when a Newton step or the bracket is below
// tolerance.
template <class F>
double SafeguardedNewton(F f, double lo, double hi, double x, double tolerance) {
  constexpr int kMostSteps = 200;  // halving alone reaches any double well within this
  for (int step = 0; step < kMostSteps; ++step) {
    const ValueAndSlope at = f(x);
    if (at.value == 0.0) return x;
    (at.value < 0.0 ? lo : hi) = x;
    const double newtonStep = at.value / at.slope;
    if (std::abs(newtonStep) <= tolerance) return x - newtonStep;  // converged: no guard needed
    double next = x - newtonStep;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);  // also a NaN step
    if (hi - lo <= tolerance) return next;
    x = next;
  }
  return x;
}

// The root of f between a and b, where fa = f(a) and fb = f(b) have opposite signs, by
// Brent's method: inverse quadratic interpolation or secant steps while they shrink the
// bracket fast enough, halving otherwise. Ends when the bracket is within tolerance.
template <class F>
double BrentRoot(F f, double a, double b, double fa, double fb, double tolerance) {
  constexpr int kMostSteps = 200;
  double c = a, fc = fa, d = b - a, e = d;
  for (int step = 0; step < kMostSteps; ++step) {
    if ((fb > 0.0) == (fc > 0.0)) {  // keep the root between b and c
      c = a, fc = fa;
      d = e = b - a;
    }
    if (std::abs(fc) < std::abs(fb)) {  // b the better of the two
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double bound = 2.0 * std::numeric_limits<double>::epsilon() * std::abs(b) + 0.5 * tolerance;
    const double half = 0.5 * (c - b);
    if (std::abs(half) <= bound || fb == 0.0) return b;
    if (std::abs(e) >= bound && std::abs(fa) > std::abs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {  // secant
        p = 2.0 * half * s;
        q = 1.0 - s;
      } else {  // inverse quadratic interpolation
        const double qa = fa / fc, r = fb / fc;
        p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::abs(p);
      if (2.0 * p < std::min(3.0 * half * q - std::abs(bound * q), std::abs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = half;
      }
    } else {
      d = e = half;
    }
    a = b, fa = fb;
    b += std::abs(d) > bound ? d : std::copysign(bound, half);
    fb = f(b);
  }
  return b;
}

}  // namespace hygro::ashrae
