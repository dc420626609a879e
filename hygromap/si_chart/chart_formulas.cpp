#include "hygromap/si_chart/chart_formulas.hpp"

#include <cmath>

namespace hygromap::si_chart {
namespace {

// Kelvin at 0 C as the saturation-pressure fit takes it.
constexpr double kKelvinOffset = 273.16;
// Hyland-Wexler coefficients for ln Pws in Pa; the T^2 and T^3 terms are taken in
// (T/100) with their coefficients scaled to match: C11 = 4.1764768E-5, C12 = -1.4452093E-8.
constexpr double kC8 = -5800.2206, kC9 = 1.3914993, kC10 = -0.048640239, kC11Per100K2 = 0.41764768,
                 kC12Per100K3 = 0.014452093, kC13 = 6.5459673;
constexpr double kPascalsPerKilopascal = 1000;
// Molecular mass of water vapour over that of dry air.
constexpr double kMassRatio = 0.622;
constexpr double kGramsPerKilogram = 1000;
// Dry bulb and wet bulb closer than this count as saturated air.
constexpr double kSaturatedSpread = 0.001;
constexpr double kSaturated = 100;

// The humidity ratio, g/kg, of air whose vapour pressure is p kPa at the chart's pressure.
double HumidityFromVapourPressure(double p) { return kMassRatio * p / (kChartPressure - p) * kGramsPerKilogram; }

}  // namespace

double ChartSaturationPressure(double t) {
  const double T = t + kKelvinOffset;
  const double hundreds = T / 100;
  return std::exp(kC8 / T + kC9 + kC10 * T + kC11Per100K2 * hundreds * hundreds -
                  kC12Per100K3 * hundreds * hundreds * hundreds + kC13 * std::log(T)) /
         kPascalsPerKilopascal;
}

double ChartSaturationHumidity(double t) { return HumidityFromVapourPressure(ChartSaturationPressure(t)); }

double ChartHumidityAt(double t, double rh) { return HumidityFromVapourPressure(ChartSaturationPressure(t) * rh / 100); }

std::optional<double> ChartRelativeHumidity(double u, double w) {
  if (std::fabs(u - w) < kSaturatedSpread) return kSaturated;
  if (!(u > 0)) return std::nullopt;
  const double root = std::sqrt(u), log = std::log(u), u2 = u * u, u3 = u2 * u;
  const double a0 = 6.5283207 - 3243.72695 / u + 27478.51412 * log / u2 - 31804.835 / u2;
  const double a1 = 1.4449003E-4 * u2 * root - 1.2648953E-5 * u3 - 5.7823757 + 45.725691 / root;
  const double a2 = -1.8793625 - 0.034446164 * u - 0.51282028 * log * log + 1.6161997 * root;
  const double a3 = 0.0018867775 - 2.0696545E-7 * u2 * root + 2.0593745E-8 * u3 - 59.002463 * std::exp(-u);
  const double rh = a0 + a1 * w + a2 * w * w + a3 * w * w * w;
  return rh < 0 ? 0 : rh;
}

}  // namespace hygromap::si_chart
