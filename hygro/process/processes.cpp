#include "hygro/process/processes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "hygro/ashrae/root_finding.hpp"
#include "hygro/process/text.hpp"

namespace hygro::process {

std::optional<double> ValueOf(const Air& air, Property property) {
  switch (property) {
    case Property::DB: return air.db;
    case Property::WB: return air.wb;
    case Property::RH: return air.rh;
    case Property::DP: return air.dp;
    case Property::HR: return air.hr;
    case Property::SV: return air.sv;
    case Property::EN: return air.en;
    default: return std::nullopt;
  }
}

namespace {

constexpr double kMinutesPerHour = 60.0;
constexpr double kSecondsPerHour = 3600.0;

// Water rates are per hour in both systems; SI air flows per second.
double WaterRatePerAirFlowUnit(UnitSystem units) { return units == UnitSystem::SI ? kSecondsPerHour : 1.0; }

// A volume flow over the specific volume gives the dry-air flow: m^3/s / (m^3/kg) = kg/s,
// cfm 60 / (ft^3/lb) = lb/h.
double VolumeToDryAir(double volume, double specificVolume, UnitSystem units) {
  return (units == UnitSystem::SI ? volume : volume * kMinutesPerHour) / specificVolume;
}

double Celsius(double t, UnitSystem units) { return units == UnitSystem::SI ? t : (t - 32.0) / 1.8; }
double InUnitsOf(double celsius, UnitSystem units) { return units == UnitSystem::SI ? celsius : celsius * 1.8 + 32.0; }

// kJ/kg per Btu/lb.
constexpr double kKilojoulePerKgPerBtuPerLb = 2.326;

// Enthalpy of saturated water vapour, kJ/kg, from 100 C at 5 K steps to 200 C (steam tables).
constexpr double kSteamTableFirst = 100.0, kSteamTableStep = 5.0;
constexpr std::array<double, 21> kSaturatedSteam{2675.6, 2683.4, 2691.1, 2698.6, 2706.0, 2713.1, 2720.1,
                                                 2726.9, 2733.5, 2739.8, 2745.9, 2751.8, 2757.4, 2762.8,
                                                 2767.9, 2772.7, 2777.2, 2781.4, 2785.3, 2788.8, 2792.0};

// The bounds of a spray's water: liquid at 1 atm.
constexpr double kFreezingC = 0.0, kBoilingC = 100.0;

// A search along a line of states stops within this of the absolute temperature or of the
// humidity ratio: far below what any balance notices (1e-9 relative).
constexpr double kTemperatureTolerance = 1e-11;
constexpr double kHumidityRatioTolerance = 1e-15;
// A target this close to a line's end (relative) is taken as the end itself, so that
// RH=100 reaches the saturated end that a search finds to within its tolerance.
constexpr double kAtTheEnd = 1e-7;
constexpr int kBisections = 200;

// The moist-air enthalpy's rough slopes, only to start a search near its answer.
struct RoughEnthalpy {
  double dryAir, vapour, latent;
};
RoughEnthalpy Rough(UnitSystem units) {
  return units == UnitSystem::SI ? RoughEnthalpy{1.006, 1.86, 2501.0} : RoughEnthalpy{0.240, 0.444, 1061.0};
}

std::string OutcomeNote(const std::string& context, const std::string& refusal) {
  return context + ": " + refusal;
}

// The process's engine, pressure and unit system, with the searches every process shares.
class Line {
 public:
  Line(const Psychrometrics& engine, double patm)
      : engine_(engine), patm_(patm), units_(engine.Units()), range_(engine.Range()) {}

  UnitSystem Units() const { return units_; }
  const DryBulbRange& Range() const { return range_; }

  Outcome<Air> At(double db, double hr) const { return engine_.AtDryBulbAndHumidityRatio(db, hr, patm_); }

  // Saturated air at dry bulb t.
  Outcome<Air> Saturated(double t) const {
    return engine_.Solve(Given{Property::DB, t}, Given{Property::RH, 100.0}, patm_);
  }

  // The humidity ratio of about the driest air the engine covers: saturated a degree above
  // its lowest temperature, so that the dew point lies surely inside the range.
  Outcome<double> DriestHumidityRatio() const {
    const Outcome<Air> frost = Saturated(range_.lowest + 1.0);
    if (!frost.Ok()) return Outcome<double>::Refused(frost.Refusal());
    return frost.Value().hr;
  }

  // The state with enthalpy h and humidity ratio w: the dry bulb found between the dew
  // point of w and the engine's highest temperature.
  Outcome<Air> AtEnthalpy(double h, double w) const {
    const double absoluteZero = ashrae::ConstantsOf(units_).absoluteZero;
    const Outcome<Air> top = At(range_.highest, w);
    if (!top.Ok()) return top;
    const std::string named = ComputedValue(Property::EN, h, units_) + " with " + ComputedValue(Property::HR, w, units_);
    if (h > top.Value().en)
      return Outcome<Air>::Refused(named + " lies above " + ComputedValue(Property::DB, range_.highest, units_) +
                                   ", the highest dry bulb");
    double lo = std::max(top.Value().dp, range_.lowest);
    Outcome<Air> bottom = At(lo, w);
    for (int nudge = 0; !bottom.Ok() && nudge < 8; ++nudge) {  // the dew point's own rounding
      lo += 1e-9 * (std::abs(lo) + absoluteZero);
      bottom = At(lo, w);
    }
    if (!bottom.Ok() || h < bottom.Value().en)
      return Outcome<Air>::Refused(named + " lies beyond saturation: the air would condense or form fog");
    const RoughEnthalpy rough = Rough(units_);
    const auto f = [&](double t) {
      const Outcome<Air> air = At(t, w);
      return air.Ok() ? air.Value().en - h : std::numeric_limits<double>::quiet_NaN();
    };
    const double guess = std::clamp((h - rough.latent * w) / (rough.dryAir + rough.vapour * w), lo, range_.highest);
    const double t = Root(f, lo, range_.highest, guess, kTemperatureTolerance);
    return At(t, w);
  }

  // The root of f, rising or falling through zero between lo and hi, from a guess: the
  // bracket narrowed around the guess where it holds the root, then Brent's method.
  template <class F>
  static double Root(F f, double lo, double hi, double guess, double tolerance) {
    double flo = f(lo), fhi = f(hi);
    if (flo == 0.0) return lo;
    if (fhi == 0.0) return hi;
    const double width = std::max(1e-3 * (hi - lo), 1e-6);
    for (double step = width; step < hi - lo; step *= 4.0) {
      const double a = std::max(lo, guess - step), b = std::min(hi, guess + step);
      const double fa = a == lo ? flo : f(a), fb = b == hi ? fhi : f(b);
      if ((fa <= 0.0) != (fb <= 0.0)) {
        lo = a, hi = b, flo = fa, fhi = fb;
        break;
      }
    }
    return ashrae::BrentRoot(f, lo, hi, flo, fhi, tolerance);
  }

 private:
  const Psychrometrics& engine_;
  double patm_;
  UnitSystem units_;
  DryBulbRange range_;
};

// The last humidity ratio from w0 (a state of the line) at which line(w) is a state: where
// a humidifying line meets saturation.
Outcome<double> SaturatedEnd(const std::function<Outcome<Air>(double)>& line, double w0) {
  double lo = w0, step = std::max(w0, 1e-3), hi = w0 + step;
  for (int doubling = 0; line(hi).Ok(); ++doubling) {
    if (doubling > 60) return Outcome<double>::Refused("the line never reaches saturation");
    lo = hi, step *= 2.0, hi = lo + step;
  }
  for (int halving = 0; halving < kBisections && hi - lo > kHumidityRatioTolerance * (1.0 + lo); ++halving) {
    const double mid = 0.5 * (lo + hi);
    (line(mid).Ok() ? lo : hi) = mid;
  }
  return lo;
}

// Where a property reaches a value along a line of states x in [lo, hi]; which end it lies
// beyond when it does not.
struct Reach {
  std::optional<Air> air;
  bool beforeStart = false;  // the value lies beyond the start's (else beyond the end's)
  double startValue = 0.0, endValue = 0.0;
};

Reach Along(const std::function<Outcome<Air>(double)>& line, double lo, double hi, Property property, double value,
            double tolerance) {
  Reach reach;
  const Outcome<Air> first = line(lo), last = line(hi);
  if (!first.Ok() || !last.Ok()) return reach;
  const Air& start = first.Value();
  const Air& end = last.Value();
  reach.startValue = *ValueOf(start, property);
  reach.endValue = *ValueOf(end, property);
  const double slack = kAtTheEnd * std::max(1.0, std::abs(reach.endValue));
  if (std::abs(value - reach.endValue) <= slack) {
    reach.air = end;
    return reach;
  }
  const bool rising = reach.endValue >= reach.startValue;
  if (rising ? value < reach.startValue : value > reach.startValue) {
    reach.beforeStart = true;
    return reach;
  }
  if (rising ? value > reach.endValue : value < reach.endValue) return reach;
  const auto f = [&](double x) {
    const Outcome<Air> air = line(x);
    return air.Ok() ? *ValueOf(air.Value(), property) - value : std::numeric_limits<double>::quiet_NaN();
  };
  const double x = ashrae::BrentRoot(f, lo, hi, reach.startValue - value, reach.endValue - value, tolerance);
  const Outcome<Air> air = line(x);
  if (air.Ok()) reach.air = air.Value();
  return reach;
}

std::string Direction(bool above) { return above ? "above" : "below"; }

// The loads of air at dry-air flow ma going from in to out, with water of enthalpy hw.
Outcome<Loads> LoadsOf(const Line& line, const Air& in, const Air& out, double ma, double hw) {
  const double wLow = std::min(in.hr, out.hr);
  const Outcome<Air> inAtLow = wLow == in.hr ? Outcome<Air>(in) : line.At(in.db, wLow);
  const Outcome<Air> outAtLow = wLow == out.hr ? Outcome<Air>(out) : line.At(out.db, wLow);
  if (!inAtLow.Ok()) return Outcome<Loads>::Refused(inAtLow.Refusal());
  if (!outAtLow.Ok()) return Outcome<Loads>::Refused(outAtLow.Refusal());
  Loads loads;
  loads.dryAirFlow = ma;
  loads.total = ma * (out.en - in.en);
  loads.sensible = ma * (outAtLow.Value().en - inAtLow.Value().en);
  loads.latent = loads.total - loads.sensible;
  const double waterFlow = ma * (out.hr - in.hr);
  loads.water = waterFlow * WaterRatePerAirFlowUnit(line.Units());
  loads.waterEnthalpy = waterFlow == 0.0 ? 0.0 : hw;
  loads.heat = loads.total - waterFlow * loads.waterEnthalpy;
  if (loads.total != 0.0) loads.shr = loads.sensible / loads.total;
  return loads;
}

// A process that exchanges no heat: its water brings or takes all the enthalpy the air
// gains, so no heat crosses, exactly.
enum class Exchange { Heat, None };

Outcome<ProcessResult> OneStream(const Line& line, const Air& in, double ma, const Air& out, double hw,
                                 Exchange exchange = Exchange::Heat) {
  const Outcome<Loads> loads = LoadsOf(line, in, out, ma, hw);
  if (!loads.Ok()) return Outcome<ProcessResult>::Refused(loads.Refusal());
  ProcessResult result;
  result.in = {in};
  result.inFlow = {ma};
  result.out = out;
  result.loads = loads.Value();
  if (exchange == Exchange::None) result.loads.heat = 0.0;
  return result;
}

std::string FlowText(const Flow& flow, UnitSystem units) {
  return TypedText(flow.value) + " " +
         std::string(flow.kind == Flow::Kind::Volume ? VolumeFlowUnit(units) : MassFlowUnit(units));
}

// The dry-air flow of a stream that a rate must be spread over: refused when zero.
Outcome<double> CarryingFlow(const Stream& stream, UnitSystem units, const std::string& what) {
  const Outcome<double> ma = DryAirFlow(stream, units);
  if (ma.Ok() && ma.Value() == 0.0)
    return Outcome<double>::Refused("no air flows (" + FlowText(stream.flow, units) + "): " + what + " needs an air flow above zero");
  return ma;
}

}  // namespace

double LiquidWaterEnthalpy(double t, UnitSystem units) { return units == UnitSystem::SI ? 4.186 * t : t - 32.0; }

std::optional<double> SteamEnthalpy(double t, UnitSystem units) {
  const double x = (Celsius(t, units) - kSteamTableFirst) / kSteamTableStep;
  const double last = static_cast<double>(kSaturatedSteam.size() - 1);
  if (!(x >= 0.0 && x <= last)) return std::nullopt;
  const auto i = static_cast<std::size_t>(std::min(std::floor(x), last - 1.0));
  const double f = x - static_cast<double>(i);
  const double h = kSaturatedSteam[i] + f * (kSaturatedSteam[i + 1] - kSaturatedSteam[i]);
  return units == UnitSystem::SI ? h : h / kKilojoulePerKgPerBtuPerLb;
}

Outcome<double> DryAirFlow(const Stream& stream, UnitSystem units) {
  if (!(stream.flow.value >= 0.0))
    return Outcome<double>::Refused("an air flow of " + FlowText(stream.flow, units) +
                                    " is below zero: a flow is the air that passes, zero or more");
  if (stream.flow.kind == Flow::Kind::DryAirMass) return stream.flow.value;
  return VolumeToDryAir(stream.flow.value, stream.air.sv, units);
}

Outcome<ProcessResult> Mix(const Psychrometrics& engine, const MixRequest& request) {
  if (request.streams.size() < 2)
    return Outcome<ProcessResult>::Refused("mixing takes two or more streams, each with its flow");
  const UnitSystem units = engine.Units();
  const double patm = request.streams.front().air.patm;
  ProcessResult result;
  double ma = 0.0, water = 0.0, enthalpy = 0.0;
  for (std::size_t i = 0; i < request.streams.size(); ++i) {
    const Stream& stream = request.streams[i];
    if (stream.air.patm != patm) return Outcome<ProcessResult>::Refused("the streams mixed are at different pressures");
    const Outcome<double> flow = DryAirFlow(stream, units);
    if (!flow.Ok()) return Outcome<ProcessResult>::Refused(OutcomeNote("stream " + std::to_string(i + 1), flow.Refusal()));
    result.in.push_back(stream.air);
    result.inFlow.push_back(flow.Value());
    ma += flow.Value();
    water += flow.Value() * stream.air.hr;
    enthalpy += flow.Value() * stream.air.en;
  }
  if (ma == 0.0) return Outcome<ProcessResult>::Refused("no air flows: every stream's flow is zero");
  const Line line(engine, patm);
  const Outcome<Air> out = line.AtEnthalpy(enthalpy / ma, water / ma);
  if (!out.Ok()) return Outcome<ProcessResult>::Refused(OutcomeNote("the mixed air", out.Refusal()));
  result.out = out.Value();
  result.loads.dryAirFlow = ma;  // adiabatic, and no water enters or leaves
  return result;
}

Outcome<ProcessResult> Heat(const Psychrometrics& engine, const HeatRequest& request) {
  using Refused = Outcome<ProcessResult>;
  const UnitSystem units = engine.Units();
  const Air& in = request.in.air;
  if (request.to && request.rate) return Refused::Refused("heat takes a leaving state or a heat rate, not both");
  if (!request.to && !request.rate) return Refused::Refused("heat needs a leaving DB (or WB, RH, EN, SV) or a heat rate");
  const Outcome<double> ma = request.rate ? CarryingFlow(request.in, units, "a heat rate") : DryAirFlow(request.in, units);
  if (!ma.Ok()) return Refused::Refused(ma.Refusal());
  const Line line(engine, in.patm);
  Outcome<Air> out = Outcome<Air>::Refused("");
  if (request.rate) {
    out = line.AtEnthalpy(in.en + *request.rate / ma.Value(), in.hr);
    if (!out.Ok())
      return Refused::Refused(OutcomeNote("a heat rate of " + TypedText(*request.rate) + " " + std::string(HeatUnit(units)),
                                          out.Refusal()));
  } else {
    const Given to = *request.to;
    const DryBulbRange& range = line.Range();
    const double absoluteZero = ashrae::ConstantsOf(units).absoluteZero;
    const std::string typed = TypedValue(to.property, to.value, units);
    if (!ValueOf(in, to.property) || to.property == Property::HR || to.property == Property::DP)
      return Refused::Refused("heating keeps the humidity ratio: its leaving state takes DB, WB, RH, EN or SV, not " +
                              std::string(ashrae::Describe(to.property).name));
    const auto along = [&](double t) { return line.At(t, in.hr); };
    double cold = std::max(in.dp, range.lowest);
    while (!along(cold).Ok() && cold < in.db) cold += 1e-9 * (std::abs(cold) + absoluteZero);
    Reach reach;
    if (to.property == Property::DB && to.value >= cold && to.value <= range.highest && along(to.value).Ok()) {
      reach.air = along(to.value).Value();  // the dry bulb as typed
    } else {
      reach = Along(along, cold, range.highest, to.property, to.value, kTemperatureTolerance);
    }
    if (!reach.air) {
      if (reach.beforeStart)
        return Refused::Refused(typed + " is " + Direction(reach.startValue < to.value) + " " +
                                ComputedValue(to.property, reach.startValue, units) + ", its value at the dew point " +
                                ComputedValue(Property::DP, in.dp, units) +
                                ": sensible cooling keeps the humidity ratio and cannot go below the dew point (cool or "
                                "coil take water out)");
      return Refused::Refused(typed + " is " + Direction(reach.endValue < to.value) + " " +
                              ComputedValue(to.property, reach.endValue, units) + ", its value at the highest dry bulb");
    }
    out = *reach.air;
  }
  if (request.heatingOnly && out.Value().db < in.db)
    return Refused::Refused("heating to a colder state: the leaving " + ComputedValue(Property::DB, out.Value().db, units) +
                            " is below the entering " + ComputedValue(Property::DB, in.db, units));
  Outcome<ProcessResult> result = OneStream(line, in, ma.Value(), out.Value(), 0.0);
  if (result.Ok() && request.rate) result.Value().loads.heat = *request.rate;  // as given; the state holds it to 1e-12
  return result;
}

Outcome<ProcessResult> Cool(const Psychrometrics& engine, const CoolRequest& request) {
  using Refused = Outcome<ProcessResult>;
  const UnitSystem units = engine.Units();
  const Air& in = request.in.air;
  const Air& to = request.to;
  const Outcome<double> ma = DryAirFlow(request.in, units);
  if (!ma.Ok()) return Refused::Refused(ma.Refusal());
  if (to.db > in.db)
    return Refused::Refused("cooling to a warmer state: the leaving " + ComputedValue(Property::DB, to.db, units) +
                            " is above the entering " + ComputedValue(Property::DB, in.db, units));
  if (to.hr > in.hr)
    return Refused::Refused("cooling cannot add water: the leaving " + ComputedValue(Property::HR, to.hr, units) +
                            " is above the entering " + ComputedValue(Property::HR, in.hr, units));
  return OneStream(Line(engine, in.patm), in, ma.Value(), to, LiquidWaterEnthalpy(to.db, units));
}

Outcome<ProcessResult> Coil(const Psychrometrics& engine, const CoilRequest& request) {
  using Refused = Outcome<ProcessResult>;
  const UnitSystem units = engine.Units();
  const Air& in = request.in.air;
  if (request.bypass.has_value() == request.leavingDryBulb.has_value())
    return Refused::Refused("a coil takes its ADP with either a bypass factor or a leaving DB");
  const Outcome<double> ma = DryAirFlow(request.in, units);
  if (!ma.Ok()) return Refused::Refused(ma.Refusal());
  const std::string adpText = "ADP=" + TypedText(request.adp) + " " + std::string(ashrae::UnitOf(Property::DB, units));
  if (!(request.adp < in.dp))
    return Refused::Refused(adpText + " is not below the entering dew point " + ComputedValue(Property::DP, in.dp, units) +
                            ": a coil by its apparatus dew point condenses water (a dry coil is heat with a leaving DB)");
  double bypass = 0.0, t2 = 0.0;
  if (request.bypass) {
    bypass = *request.bypass;
    if (!(bypass >= 0.0 && bypass <= 1.0))
      return Refused::Refused("a bypass factor of " + TypedText(bypass) +
                              " is outside 0 to 1: it is the part of the air the coil leaves untouched");
    t2 = request.adp + bypass * (in.db - request.adp);
  } else {
    t2 = *request.leavingDryBulb;
    if (!(t2 >= request.adp && t2 <= in.db))
      return Refused::Refused("the leaving " + TypedValue(Property::DB, t2, units) + " is not between the " + adpText +
                              " and the entering " + ComputedValue(Property::DB, in.db, units));
    bypass = (t2 - request.adp) / (in.db - request.adp);
  }
  const Line line(engine, in.patm);
  const Outcome<Air> adp = line.Saturated(request.adp);
  if (!adp.Ok()) return Refused::Refused(OutcomeNote(adpText, adp.Refusal()));
  const double w2 = adp.Value().hr + bypass * (in.hr - adp.Value().hr);
  const Outcome<Air> out = line.At(t2, w2);
  if (!out.Ok())
    return Refused::Refused(OutcomeNote("the leaving state on the line to the " + adpText, out.Refusal()));
  return OneStream(line, in, ma.Value(), out.Value(), LiquidWaterEnthalpy(t2, units));
}

Outcome<ProcessResult> Humidify(const Psychrometrics& engine, const HumidifyRequest& request) {
  using Refused = Outcome<ProcessResult>;
  const UnitSystem units = engine.Units();
  const Air& in = request.in.air;
  const std::string_view degrees = ashrae::UnitOf(Property::DB, units);
  if (request.to.has_value() == request.waterRate.has_value())
    return Refused::Refused("humidify takes either a leaving state (RH, HR, DP, WB, DB or EN) or a water rate");
  double hw = 0.0;
  if (request.medium == HumidifyRequest::Medium::Steam) {
    const double ts = request.waterTemperature.value_or(InUnitsOf(kSteamTableFirst, units));
    const std::optional<double> hs = SteamEnthalpy(ts, units);
    if (!hs)
      return Refused::Refused("steam at " + TypedText(ts) + " " + std::string(degrees) + " is outside the steam tables' " +
                              TypedText(InUnitsOf(kSteamTableFirst, units)) + " to " +
                              TypedText(InUnitsOf(kSteamTableFirst + kSteamTableStep * (kSaturatedSteam.size() - 1), units)) +
                              " " + std::string(degrees));
    hw = *hs;
  } else {
    const double tw = request.waterTemperature.value_or(in.wb);
    const std::string water = request.waterTemperature ? "water at " + TypedText(tw) : "water at the wet bulb " + ComputedText(tw);
    if (!(tw >= InUnitsOf(kFreezingC, units) && tw <= InUnitsOf(kBoilingC, units)))
      return Refused::Refused(water + " " + std::string(degrees) + " is not liquid: a spray's water lies from " +
                              TypedText(InUnitsOf(kFreezingC, units)) + " to " + TypedText(InUnitsOf(kBoilingC, units)) + " " +
                              std::string(degrees));
    hw = LiquidWaterEnthalpy(tw, units);
  }
  const Outcome<double> ma = request.waterRate ? CarryingFlow(request.in, units, "a water rate") : DryAirFlow(request.in, units);
  if (!ma.Ok()) return Refused::Refused(ma.Refusal());
  const Line line(engine, in.patm);
  const auto along = [&](double w) { return line.AtEnthalpy(in.en + (w - in.hr) * hw, w); };
  Outcome<Air> out = Outcome<Air>::Refused("");
  if (request.waterRate) {
    const double rate = *request.waterRate;
    const std::string rateText = TypedText(rate) + " " + std::string(WaterUnit(units));
    if (!(rate >= 0.0))
      return Refused::Refused("a water rate of " + rateText + " is below zero: humidifying adds water (cool or coil remove it)");
    out = along(in.hr + rate / WaterRatePerAirFlowUnit(units) / ma.Value());
    if (!out.Ok()) return Refused::Refused(OutcomeNote("adding " + rateText, out.Refusal()));
  } else {
    const Given to = *request.to;
    const std::string typed = TypedValue(to.property, to.value, units);
    if (!ValueOf(in, to.property))
      return Refused::Refused("humidifying reaches a leaving RH, HR, DP, WB, DB or EN, not " +
                              std::string(ashrae::Describe(to.property).name));
    if (to.property == Property::HR && to.value >= in.hr && along(to.value).Ok()) {
      return OneStream(line, in, ma.Value(), along(to.value).Value(), hw, Exchange::None);  // the ratio as typed
    }
    const Outcome<double> end = SaturatedEnd(along, in.hr);
    if (!end.Ok()) return Refused::Refused(end.Refusal());
    const Reach reach = Along(along, in.hr, end.Value(), to.property, to.value, kHumidityRatioTolerance);
    if (!reach.air) {
      const std::string_view what = ashrae::Describe(to.property).description;
      if (reach.beforeStart)
        return Refused::Refused(typed + " is " + Direction(reach.startValue < to.value) + " the entering " +
                                ComputedValue(to.property, reach.startValue, units) + ": humidifying cannot " +
                                (reach.startValue < to.value ? "raise" : "lower") + " the " + std::string(what));
      return Refused::Refused(typed + " is " + Direction(reach.endValue < to.value) + " " +
                              ComputedValue(to.property, reach.endValue, units) +
                              ", where this humidifier brings the air to saturation");
    }
    out = *reach.air;
  }
  return OneStream(line, in, ma.Value(), out.Value(), hw, Exchange::None);
}

namespace {

// The sensible part of the enthalpy rise (per unit dry air) of air warmed from supply to
// room: the dry-bulb change at the lower humidity ratio.
Outcome<double> SensibleRise(const Line& line, const Air& supply, const Air& room) {
  const double wLow = std::min(supply.hr, room.hr);
  const Outcome<Air> warm = line.At(room.db, wLow), cool = line.At(supply.db, wLow);
  if (!warm.Ok()) return Outcome<double>::Refused(warm.Refusal());
  if (!cool.Ok()) return Outcome<double>::Refused(cool.Refusal());
  return warm.Value().en - cool.Value().en;
}

// The supply state at dry bulb t whose warming to the room splits its enthalpy rise in the
// ratio of the sensible gain to the total, and the dry-air flow that carries the total.
struct SupplyPoint {
  Air supply;
  double ma = 0.0;
};

Outcome<SupplyPoint> SupplyAtDryBulb(const Line& line, const Air& room, double sensible, double total, double t) {
  using Refused = Outcome<SupplyPoint>;
  const Outcome<Air> wettest = line.Saturated(t);
  if (!wettest.Ok()) return Refused::Refused(wettest.Refusal());
  const Outcome<double> driest = line.DriestHumidityRatio();
  if (!driest.Ok()) return Refused::Refused(driest.Refusal());
  const auto mismatch = [&](double w) {
    const Outcome<Air> supply = line.At(t, w);
    if (!supply.Ok()) return std::numeric_limits<double>::quiet_NaN();
    const Outcome<double> rise = SensibleRise(line, supply.Value(), room);
    return rise.Ok() ? total * rise.Value() - sensible * (room.en - supply.Value().en) : std::numeric_limits<double>::quiet_NaN();
  };
  const double lo = driest.Value(), hi = wettest.Value().hr;
  const double flo = mismatch(lo), fhi = mismatch(hi);
  if (!((flo <= 0.0) != (fhi <= 0.0))) return Refused::Refused("");
  const double w = ashrae::BrentRoot(mismatch, lo, hi, flo, fhi, kHumidityRatioTolerance);
  const Outcome<Air> supply = line.At(t, w);
  if (!supply.Ok()) return Refused::Refused("");
  const double ma = total / (room.en - supply.Value().en);
  if (!(ma > 0.0 && std::isfinite(ma))) return Refused::Refused("");
  return SupplyPoint{supply.Value(), ma};
}

Outcome<SupplyPoint> SupplyWithDryAirFlow(const Line& line, const Air& room, double sensible, double total, double ma) {
  using Refused = Outcome<SupplyPoint>;
  const double h = room.en - total / ma;
  const auto along = [&](double w) { return line.AtEnthalpy(h, w); };
  const Outcome<double> driest = line.DriestHumidityRatio();
  if (!driest.Ok() || !along(driest.Value()).Ok()) return Refused::Refused("");
  const Outcome<double> end = SaturatedEnd(along, driest.Value());
  if (!end.Ok()) return Refused::Refused("");
  const auto mismatch = [&](double w) {
    const Outcome<Air> supply = along(w);
    if (!supply.Ok()) return std::numeric_limits<double>::quiet_NaN();
    const Outcome<double> rise = SensibleRise(line, supply.Value(), room);
    return rise.Ok() ? ma * rise.Value() - sensible : std::numeric_limits<double>::quiet_NaN();
  };
  const double lo = driest.Value(), hi = end.Value();
  const double flo = mismatch(lo), fhi = mismatch(hi);
  if (!((flo <= 0.0) != (fhi <= 0.0))) return Refused::Refused("");
  const double w = ashrae::BrentRoot(mismatch, lo, hi, flo, fhi, kHumidityRatioTolerance);
  const Outcome<Air> supply = along(w);
  if (!supply.Ok()) return Refused::Refused("");
  return SupplyPoint{supply.Value(), ma};
}

}  // namespace

Outcome<ProcessResult> Supply(const Psychrometrics& engine, const SupplyRequest& request) {
  using Refused = Outcome<ProcessResult>;
  const UnitSystem units = engine.Units();
  const Air& room = request.room;
  if (request.supplyDryBulb.has_value() == request.flow.has_value())
    return Refused::Refused("supply takes either a supply DB or a supply air flow");
  const double total = request.sensible + request.latent;
  if (request.sensible == 0.0 && request.latent == 0.0)
    return Refused::Refused("the room has no load: sensible and latent gains are both zero");
  const std::string heat(HeatUnit(units));
  const std::string gains = "sensible " + TypedText(request.sensible) + " " + heat + " and latent " +
                            TypedText(request.latent) + " " + heat;
  const Line line(engine, room.patm);
  Outcome<SupplyPoint> point = Outcome<SupplyPoint>::Refused("");
  std::string where;
  if (request.supplyDryBulb) {
    where = "at " + TypedValue(Property::DB, *request.supplyDryBulb, units);
    point = SupplyAtDryBulb(line, room, request.sensible, total, *request.supplyDryBulb);
  } else {
    const Flow flow = *request.flow;
    where = "with " + FlowText(flow, units);
    if (!(flow.value > 0.0))
      return Refused::Refused("a supply air flow of " + FlowText(flow, units) + " carries no load: it must be above zero");
    // A volume flow is the supply air's own: its dry-air flow follows the supply state.
    double ma = flow.kind == Flow::Kind::DryAirMass ? flow.value : VolumeToDryAir(flow.value, room.sv, units);
    for (int pass = 0; pass < 50; ++pass) {
      point = SupplyWithDryAirFlow(line, room, request.sensible, total, ma);
      if (!point.Ok() || flow.kind == Flow::Kind::DryAirMass) break;
      const double next = VolumeToDryAir(flow.value, point.Value().supply.sv, units);
      if (std::abs(next - ma) <= 1e-15 * ma) break;
      ma = next;
    }
  }
  if (!point.Ok())
    return Refused::Refused("no supply air " + where + " carries " + gains + " to the room at " +
                            ComputedValue(Property::DB, room.db, units) + ", " +
                            ComputedValue(Property::HR, room.hr, units) + ": the room's load line does not reach it");
  return OneStream(line, room, point.Value().ma, point.Value().supply, 0.0);
}

Outcome<ProcessResult> Recover(const Psychrometrics& engine, const RecoverRequest& request) {
  using Refused = Outcome<ProcessResult>;
  const UnitSystem units = engine.Units();
  const Air& a = request.supply.air;
  const Air& b = request.exhaust.air;
  const double e = request.effectiveness;
  if (!(e >= 0.0 && e <= 1.0))
    return Refused::Refused("an effectiveness of " + TypedText(e) + " is outside 0 to 1");
  if (a.patm != b.patm) return Refused::Refused("the supply and exhaust streams are at different pressures");
  const Outcome<double> maSupply = CarryingFlow(request.supply, units, "heat recovery");
  if (!maSupply.Ok()) return Refused::Refused(OutcomeNote("the supply stream", maSupply.Refusal()));
  const Outcome<double> maExhaust = CarryingFlow(request.exhaust, units, "heat recovery");
  if (!maExhaust.Ok()) return Refused::Refused(OutcomeNote("the exhaust stream", maExhaust.Refusal()));
  const double share = e * std::min(maSupply.Value(), maExhaust.Value()) / maSupply.Value();
  const Line line(engine, a.patm);
  const double wSupply = request.enthalpy ? a.hr + share * (b.hr - a.hr) : a.hr;
  const Outcome<Air> supply = line.At(a.db + share * (b.db - a.db), wSupply);
  if (!supply.Ok()) return Refused::Refused(OutcomeNote("the supply air leaving", supply.Refusal()));
  const double ratio = maSupply.Value() / maExhaust.Value();
  const Outcome<Air> exhaust =
      line.AtEnthalpy(b.en - ratio * (supply.Value().en - a.en), b.hr - ratio * (supply.Value().hr - a.hr));
  if (!exhaust.Ok())
    return Refused::Refused(OutcomeNote("the exhaust air leaving (it would condense or frost in the exchanger)", exhaust.Refusal()));
  Outcome<ProcessResult> result = OneStream(line, a, maSupply.Value(), supply.Value(), 0.0);
  if (!result.Ok()) return result;
  result.Value().in.push_back(b);
  result.Value().inFlow.push_back(maExhaust.Value());
  result.Value().exhaust = exhaust.Value();
  return result;
}

}  // namespace hygro::process
