#include "hygro/svgchart/families.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "hygro/ashrae/relations.hpp"
#include "hygro/ashrae/root_finding.hpp"

namespace hygro::svgchart {
namespace {

namespace ae = hygro::ashrae;

// Points along a curve given by DB (the saturation and RH curves, steep at the top), and
// along a line given by HR (WB, enthalpy and volume lines, nearly straight).
constexpr int kCurvePoints = 240;
constexpr int kLinePoints = 32;
// The most lines of each family across the plot, so that it stays readable at A4.
constexpr int kMostDbLines = 16, kMostHrLines = 16, kMostWbLines = 24, kMostEnthalpyLines = 20,
              kMostVolumeLines = 20;

// The dry bulb of saturated air with humidity ratio hr at p (where the saturation curve
// reaches it); the highest temperature when no saturated air holds that much.
double SaturatedDryBulb(double hr, double p, UnitSystem units) {
  const std::optional<double> t = ae::DewPointFromVapourPressure(ae::VapourPressureFromHumidityRatio(hr, p, units), units);
  return t.value_or(ae::ConstantsOf(units).highestTemperature);
}

// The top of the plot's saturation curve: where it reaches hrMax, or the plot's right edge.
double SaturationTop(const ChartConfig& config) {
  return std::min(config.dbMax, SaturatedDryBulb(config.hrMax, config.patm, config.units));
}

// The HR at the top of the plot at db: hrMax, or saturation where that is lower.
double TopHumidityRatio(const ChartConfig& config, double db) {
  return std::min(config.hrMax, ae::SaturationHumidityRatio(db, config.patm, config.units));
}

// n + 1 points at even steps of a parameter from s0 to s1.
Polyline Sampled(double s0, double s1, int n, const std::function<ChartPoint(double)>& point) {
  Polyline line;
  if (!(s1 > s0)) return line;
  line.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) line.push_back(point(s0 + (s1 - s0) * i / n));
  return line;
}

// A curve hr(db) sampled from db0 to db1.
Polyline AlongDryBulb(double db0, double db1, const std::function<double(double)>& hr) {
  return Sampled(db0, db1, kCurvePoints, [&](double db) { return ChartPoint{db, hr(db)}; });
}

// A line db(hr) sampled from hr0 to hr1.
Polyline AlongHumidityRatio(double hr0, double hr1, const std::function<double(double)>& db) {
  return Sampled(hr0, hr1, kLinePoints, [&](double hr) { return ChartPoint{db(hr), hr}; });
}

// The HR at which the line of a family with value `target` meets the saturation curve,
// where valueOnSaturation(t) (rising in t) is the family's value of saturated air at t;
// hrMax when the line leaves the top of the plot first, 0 when it meets saturation below
// the engine's range.
double MeetsSaturation(const ChartConfig& config, double target, const std::function<double(double)>& valueOnSaturation) {
  const double lo = ae::ConstantsOf(config.units).lowestTemperature;
  const double hi = SaturatedDryBulb(config.hrMax, config.patm, config.units);
  const double fLo = valueOnSaturation(lo) - target, fHi = valueOnSaturation(hi) - target;
  if (fHi <= 0.0) return config.hrMax;
  if (fLo >= 0.0) return 0.0;
  const auto f = [&](double t) { return valueOnSaturation(t) - target; };
  const double t = ae::BrentRoot(f, lo, hi, fLo, fHi, 1e-9);
  return ae::SaturationHumidityRatio(t, config.patm, config.units);
}

std::vector<FamilyLine> Lines(const ChartConfig& config, const std::vector<double>& values,
                              const std::function<Polyline(double)>& line) {
  std::vector<FamilyLine> lines;
  for (double value : values) {
    FamilyLine drawn{value, ClipToPlot(line(value), config)};
    if (!drawn.runs.empty()) lines.push_back(std::move(drawn));
  }
  return lines;
}

// The step of a family: the configured one, or a round one for the span the plot shows.
double StepOf(double configured, double span, int mostLines) {
  return configured > 0.0 ? configured : RoundStep(span, mostLines);
}

Polyline SaturationCurve(const ChartConfig& config) {
  return AlongDryBulb(config.dbMin, SaturationTop(config),
                      [&](double db) { return ae::SaturationHumidityRatio(db, config.patm, config.units); });
}

std::vector<FamilyLine> RhLines(const ChartConfig& config) {
  const double p = config.patm;
  const UnitSystem u = config.units;
  const double pvTop = ae::VapourPressureFromHumidityRatio(config.hrMax, p, u);
  std::vector<double> values = MultiplesOf(config.spacing.rh, config.spacing.rh, 100.0);
  std::erase_if(values, [](double rh) { return rh >= 100.0; });  // 100 % is the saturation curve
  return Lines(config, values, [&](double rh) {
    // The line reaches hrMax where the saturation pressure is the top's vapour pressure / RH.
    const std::optional<double> top = ae::DewPointFromVapourPressure(pvTop * 100.0 / rh, u);
    const double end = std::min(config.dbMax, top.value_or(config.dbMax));
    return AlongDryBulb(config.dbMin, end, [&](double db) {
      return ae::HumidityRatioFromVapourPressure(ae::VapourPressureFromRelativeHumidity(db, rh, u), p, u);
    });
  });
}

std::vector<FamilyLine> WbLines(const ChartConfig& config) {
  const double p = config.patm;
  const UnitSystem u = config.units;
  const double top = SaturationTop(config);
  const double step = StepOf(config.spacing.wb, top - config.dbMin, kMostWbLines);
  // Wet bulbs below the plot's lowest dry bulb still cross it at low humidity.
  const double lowest = std::max(ae::ConstantsOf(u).lowestTemperature, config.dbMin - (config.dbMax - config.dbMin));
  return Lines(config, MultiplesOf(step, lowest, top), [&](double wb) {
    return AlongHumidityRatio(0.0, TopHumidityRatio(config, wb),
                              [&](double hr) { return ae::DryBulbFromWetBulb(wb, hr, p, u); });
  });
}

std::vector<FamilyLine> EnthalpyLines(const ChartConfig& config) {
  const double p = config.patm;
  const UnitSystem u = config.units;
  const double topRight = TopHumidityRatio(config, config.dbMax);
  const double lo = ae::MoistAirEnthalpy(config.dbMin, 0.0, u), hi = ae::MoistAirEnthalpy(config.dbMax, topRight, u);
  const double step = StepOf(config.spacing.enthalpy, hi - lo, kMostEnthalpyLines);
  const double reach = kEnthalpyScaleReach * config.hrMax;
  return Lines(config, MultiplesOf(step, lo, hi), [&](double h) {
    const double meets = MeetsSaturation(config, h, [&](double t) {
      return ae::MoistAirEnthalpy(t, ae::SaturationHumidityRatio(t, p, u), u);
    });
    return AlongHumidityRatio(0.0, std::min(meets + reach, config.hrMax),
                              [&](double hr) { return ae::DryBulbFromEnthalpy(h, hr, u); });
  });
}

std::vector<FamilyLine> VolumeLines(const ChartConfig& config) {
  const double p = config.patm;
  const UnitSystem u = config.units;
  const double topRight = TopHumidityRatio(config, config.dbMax);
  const double lo = ae::MoistAirVolume(config.dbMin, 0.0, p, u), hi = ae::MoistAirVolume(config.dbMax, topRight, p, u);
  const double step = StepOf(config.spacing.volume, hi - lo, kMostVolumeLines);
  return Lines(config, MultiplesOf(step, lo, hi), [&](double v) {
    const double meets = MeetsSaturation(config, v, [&](double t) {
      return ae::MoistAirVolume(t, ae::SaturationHumidityRatio(t, p, u), p, u);
    });
    return AlongHumidityRatio(0.0, meets, [&](double hr) { return ae::DryBulbFromVolume(v, hr, p, u); });
  });
}

// Where the segment a-b crosses into and out of the box, as fractions of its length
// (Liang and Barsky); nothing when it misses the box.
std::optional<std::pair<double, double>> InsideFractions(ChartPoint a, ChartPoint b, const ChartConfig& config) {
  double enter = 0.0, leave = 1.0;
  const double d[2] = {b.db - a.db, b.hr - a.hr};
  const double lows[2] = {a.db - config.dbMin, a.hr};
  const double highs[2] = {config.dbMax - a.db, config.hrMax - a.hr};
  for (int axis = 0; axis < 2; ++axis) {
    for (const auto& [p, q] : {std::pair{-d[axis], lows[axis]}, std::pair{d[axis], highs[axis]}}) {
      if (p == 0.0) {
        if (q < 0.0) return std::nullopt;
        continue;
      }
      const double r = q / p;
      if (p < 0.0) enter = std::max(enter, r);
      else leave = std::min(leave, r);
    }
  }
  if (enter > leave) return std::nullopt;
  return std::pair{enter, leave};
}

ChartPoint Between(ChartPoint a, ChartPoint b, double f) {
  return {a.db + (b.db - a.db) * f, a.hr + (b.hr - a.hr) * f};
}

}  // namespace

double RoundStep(double span, int mostLines) {
  if (!(span > 0.0)) return 1.0;
  const double least = span / mostLines;
  const double decade = std::pow(10.0, std::floor(std::log10(least)));
  for (double multiple : {1.0, 2.0, 5.0, 10.0})
    if (multiple * decade >= least) return multiple * decade;
  return 10.0 * decade;
}

std::vector<double> MultiplesOf(double step, double lo, double hi) {
  std::vector<double> values;
  if (!(step > 0.0)) return values;
  // The step's decimals: values are rounded to them, so they print as typed.
  const double scale = std::pow(10.0, std::max(0.0, std::ceil(-std::log10(step)) + 1.0));
  for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + 1e-9 * step; k += 1.0)
    values.push_back(std::round(k * step * scale) / scale);
  return values;
}

std::vector<Polyline> ClipToPlot(const Polyline& line, const ChartConfig& config) {
  std::vector<Polyline> runs;
  bool open = false;  // the last run goes on from the previous point
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto inside = InsideFractions(line[i], line[i + 1], config);
    if (!inside) {
      open = false;
      continue;
    }
    if (!open || inside->first > 0.0) runs.push_back({Between(line[i], line[i + 1], inside->first)});
    runs.back().push_back(Between(line[i], line[i + 1], inside->second));
    open = inside->second >= 1.0;
  }
  std::erase_if(runs, [](const Polyline& run) { return run.size() < 2; });
  return runs;
}

Families ComputeFamilies(const ChartConfig& config) {
  Families families;
  families.saturation = ClipToPlot(SaturationCurve(config), config);
  families.rh = RhLines(config);
  families.wb = WbLines(config);
  families.enthalpy = EnthalpyLines(config);
  families.volume = VolumeLines(config);
  families.dbTicks = MultiplesOf(StepOf(config.spacing.db, config.dbMax - config.dbMin, kMostDbLines), config.dbMin, config.dbMax);
  families.hrTicks = MultiplesOf(StepOf(config.spacing.hr, config.hrMax, kMostHrLines), 0.0, config.hrMax);
  families.dbGrid = Lines(config, families.dbTicks, [&](double db) {
    return Polyline{{db, 0.0}, {db, TopHumidityRatio(config, db)}};
  });
  families.hrGrid = Lines(config, families.hrTicks, [&](double hr) {
    return Polyline{{std::max(config.dbMin, SaturatedDryBulb(hr, config.patm, config.units)), hr}, {config.dbMax, hr}};
  });
  return families;
}

}  // namespace hygro::svgchart
