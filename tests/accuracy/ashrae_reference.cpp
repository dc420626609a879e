#include "tests/accuracy/ashrae_reference.hpp"

#include <cmath>

namespace accuracy {
namespace {

constexpr double kKelvinOffset = 273.15;
constexpr double kKilopascalPerPsi = 6.894757;
constexpr double kMassRatio = 0.621945;  // molecular mass of water vapour / dry air

// Hyland-Wexler: ln pws (Pa) = C1/T + C2 + C3 T + C4 T^2 + C5 T^3 + C6 T^4 + C7 ln T over
// ice (-100 to 0 C), C8/T + C9 + C10 T + C11 T^2 + C12 T^3 + C13 ln T over water (0 to
// 200 C), T in K.
double IceLogPressure(double T) {
  return -5.6745359e3 / T + 6.3925247 - 9.6778430e-3 * T + 6.2215701e-7 * T * T + 2.0747825e-9 * T * T * T -
         9.4840240e-13 * T * T * T * T + 4.1635019 * std::log(T);
}
double WaterLogPressure(double T) {
  return -5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T - 1.4452093e-8 * T * T * T +
         6.5459673 * std::log(T);
}

// The root of a function rising in x between lo and hi, by halving to 1e-9 of a degree.
template <class F>
double RisingRoot(F f, double lo, double hi) {
  while (hi - lo > 1e-9) {
    const double middle = 0.5 * (lo + hi);
    (f(middle) < 0.0 ? lo : hi) = middle;
  }
  return 0.5 * (lo + hi);
}

double Fahrenheit(double t) { return t * 1.8 + 32.0; }
double Celsius(double t) { return (t - 32.0) / 1.8; }

}  // namespace

double SaturationPressure(double t) {
  const double T = t + kKelvinOffset;
  return std::exp(t < 0.0 ? IceLogPressure(T) : WaterLogPressure(T)) / 1000.0;
}

double SaturationTemperature(double pw) {
  return RisingRoot([pw](double t) { return SaturationPressure(t) - pw; }, -100.0, 200.0);
}

double HumidityRatio(double pw, double p) { return kMassRatio * pw / (p - pw); }

double HumidityRatioFromWetBulb(double t, double tWet, double p) {
  const double ws = HumidityRatio(SaturationPressure(tWet), p);
  if (tWet >= 0.0) return ((2501.0 - 2.326 * tWet) * ws - 1.006 * (t - tWet)) / (2501.0 + 1.86 * t - 4.186 * tWet);
  return ((2830.0 - 0.24 * tWet) * ws - 1.006 * (t - tWet)) / (2830.0 + 1.86 * t - 2.1 * tWet);
}

EnglishState StateFromDryBulbAndRh(double t, double rh, double p) {
  const double tc = Celsius(t), pk = p * kKilopascalPerPsi;
  const double pw = rh / 100.0 * SaturationPressure(tc);
  const double w = HumidityRatio(pw, pk);
  // The wet bulb lies between the dew point and the dry bulb; the relation's humidity
  // ratio rises with it.
  const double dp = SaturationTemperature(pw);
  const double wb = RisingRoot([&](double x) { return HumidityRatioFromWetBulb(tc, x, pk) - w; }, dp - 1.0, tc);
  return {Fahrenheit(wb), Fahrenheit(dp), w, 0.240 * t + w * (1061.0 + 0.444 * t)};
}

}  // namespace accuracy
