#pragma once
// The SI chart's own moist-air relations at its fixed total pressure of 101 kPa.
// The chart computes its curves with these and never calls the property engine.
#include <optional>

namespace hygromap::si_chart {

// ChartPressure: the total pressure of every humidity on the chart, kPa.
inline constexpr double kChartPressure = 101.0;

// Saturation pressure over liquid water, kPa, at t in C (Hyland and Wexler):
// ln Pws[Pa] = C8/T + C9 + C10 T + C11 T^2 + C12 T^3 + C13 ln T, T = t + 273.16 K.
double ChartSaturationPressure(double t);

// Humidity ratio of saturated air at t in C, g water per kg dry air:
// 0.622 Pws / (101 - Pws) x 1000.
double ChartSaturationHumidity(double t);

// Relative humidity in percent (never below 0) from dry bulb u and wet bulb w in C, by
// a cubic fit in w whose coefficients are fits in u. 100 when u and w agree within
// 0.001 C; otherwise the fit takes logarithms and roots of u and is defined for u > 0
// only: nothing for u <= 0.
std::optional<double> ChartRelativeHumidity(double u, double w);

// The humidity ratio, g/kg, of air at dry bulb t and relative humidity rh percent:
// from its vapour pressure Pws(t) x rh / 100 at the chart's total pressure.
double ChartHumidityAt(double t, double rh);

}  // namespace hygromap::si_chart
