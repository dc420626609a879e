#include "libhygromap/processes.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "hygro/process/processes.hpp"
#include "hygro/process/sequence.hpp"
#include "hygro/process/text.hpp"

namespace libhygromap {
namespace {

namespace process = hygro::process;
using process::Air;
using process::Outcome;
using process::Property;
using process::UnitSystem;

constexpr std::size_t kProcessProperties = 7;  // DB WB RH DP HR SV EN, what a process reads
constexpr std::array<Property, kProcessProperties> kRead{Property::DB, Property::WB, Property::RH, Property::DP,
                                                         Property::HR, Property::SV, Property::EN};

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// A property of an engine's table in the processes' words: the chart engine's TDB is DB.
std::optional<Property> ProcessProperty(std::string_view name) {
  constexpr std::pair<std::string_view, Property> kChartNames[] = {
      {"TDB", Property::DB}, {"TWB", Property::WB}, {"TDP", Property::DP},
      {"W", Property::HR},   {"VOL", Property::SV}, {"H", Property::EN}};
  for (const auto& [chartName, property] : kChartNames)
    if (SameLetters(name, chartName)) return property;
  return hygro::ashrae::FindProperty(name);
}

// 0 to 250 F, the English chart's dry bulbs: where the legacy engines' fits hold.
constexpr process::DryBulbRange kLegacyFahrenheit{0.0, 250.0};

// An engine of the library as what a process needs: every state through Solve, in the
// request's units; the chart engine's RH fraction as a percentage.
class EngineAir final : public process::Psychrometrics {
 public:
  explicit EngineAir(const Conditions& conditions) : conditions_(conditions) {
    index_.fill(-1);
    const auto properties = Properties(conditions.engine);
    for (std::size_t i = 0; i < properties.size(); ++i) {
      const std::optional<Property> property = ProcessProperty(properties[i].name);
      if (property) position_[static_cast<std::size_t>(*property)] = static_cast<int>(i);
      for (std::size_t k = 0; k < kProcessProperties; ++k)
        if (property == kRead[k]) index_[k] = static_cast<int>(i);
      if (property == Property::RH) rhFraction_ = properties[i].englishUnit.empty();
    }
  }

  UnitSystem Units() const override { return conditions_.units == Units::SI ? UnitSystem::SI : UnitSystem::IP; }

  process::DryBulbRange Range() const override {
    if (InfoOf(conditions_.engine).float32) {
      if (Units() == UnitSystem::IP) return kLegacyFahrenheit;
      return {(kLegacyFahrenheit.lowest - 32.0) / 1.8, (kLegacyFahrenheit.highest - 32.0) / 1.8};
    }
    const hygro::ashrae::UnitConstants& range = hygro::ashrae::ConstantsOf(Units());
    return {range.lowestTemperature, range.highestTemperature};
  }

  Outcome<Air> AtDryBulbAndHumidityRatio(double db, double hr, double /*patm*/) const override {
    return Solve(process::Given{Property::DB, db}, process::Given{Property::HR, hr}, 0.0);
  }

  Outcome<Air> Solve(process::Given first, process::Given second, double /*patm*/) const override {
    const std::optional<Given> a = EngineGiven(first), b = EngineGiven(second);
    if (!a || !b)
      return Outcome<Air>::Refused("the " + std::string(InfoOf(conditions_.engine).name) + " engine has no " +
                                   std::string(hygro::ashrae::Describe((a ? second : first).property).name));
    const Solution solution = SolveEngine(*a, *b);
    if (!solution.solved) return Outcome<Air>::Refused(solution.message);
    return AirOf(solution);
  }

  Solution SolveEngine(Given first, Given second) const {
    return libhygromap::Solve(Request{conditions_.engine, conditions_.units, first, second, conditions_.patm});
  }

  // The engine's own state at an Air's dry bulb and humidity ratio.
  Solution StateOf(const Air& air) const {
    return SolveEngine(*EngineGiven(process::Given{Property::DB, air.db}), *EngineGiven(process::Given{Property::HR, air.hr}));
  }

  // Why a given property of the engine cannot start a process.
  std::string Unusable(Given given) const {
    const auto properties = Properties(conditions_.engine);
    const bool known = given.property >= 0 && static_cast<std::size_t>(given.property) < properties.size();
    const std::string name = known ? std::string(properties[static_cast<std::size_t>(given.property)].name) : "?";
    return name + " cannot be given to a process: it takes dry bulb, wet bulb, humidity and the like";
  }

  // An engine's given property (its position and value) in the processes' words, RH in percent.
  std::optional<process::Given> ProcessGiven(Given given) const {
    const auto properties = Properties(conditions_.engine);
    if (given.property < 0 || static_cast<std::size_t>(given.property) >= properties.size()) return std::nullopt;
    const std::optional<Property> property = ProcessProperty(properties[static_cast<std::size_t>(given.property)].name);
    if (!property) return std::nullopt;
    return process::Given{*property, *property == Property::RH && rhFraction_ ? 100.0 * given.value : given.value};
  }

 private:
  std::optional<Given> EngineGiven(process::Given given) const {
    const int position = position_[static_cast<std::size_t>(given.property)];
    if (position < 0) return std::nullopt;
    return Given{position, given.property == Property::RH && rhFraction_ ? given.value / 100.0 : given.value};
  }

  Air AirOf(const Solution& solution) const {
    std::array<double, kProcessProperties> v{};
    for (std::size_t k = 0; k < kProcessProperties; ++k)
      v[k] = index_[k] < 0 ? std::nan("") : solution.values[static_cast<std::size_t>(index_[k])];
    const double rh = rhFraction_ ? 100.0 * v[2] : v[2];
    return Air{v[0], v[1], rh, v[3], v[4], v[5], v[6], solution.patm};
  }

  Conditions conditions_;
  std::array<int, kProcessProperties> index_{};                  // of kRead in the engine's table
  std::array<int, hygro::ashrae::kPropertyCount> position_ = Unknown();  // of every Property
  bool rhFraction_ = false;

  static std::array<int, hygro::ashrae::kPropertyCount> Unknown() {
    std::array<int, hygro::ashrae::kPropertyCount> none{};
    none.fill(-1);
    return none;
  }
};

// The process's stream from the library's: its state solved, its flow.
Outcome<process::Stream> StreamOf(const EngineAir& engine, const StreamGiven& stream) {
  const std::optional<process::Given> first = engine.ProcessGiven(stream.first), second = engine.ProcessGiven(stream.second);
  if (!first || !second) return Outcome<process::Stream>::Refused(engine.Unusable(first ? stream.second : stream.first));
  const Outcome<Air> air = engine.Solve(*first, *second, 0.0);
  if (!air.Ok()) return Outcome<process::Stream>::Refused(air.Refusal());
  const auto kind = stream.flow.kind == AirFlow::Kind::Volume ? process::Flow::Kind::Volume : process::Flow::Kind::DryAirMass;
  return process::Stream{air.Value(), process::Flow{kind, stream.flow.value}};
}

ProcessOutcome Refused(std::string message) {
  ProcessOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

// A process's result with every state as the engine gives it.
ProcessOutcome OutcomeOf(const EngineAir& engine, const Outcome<process::ProcessResult>& result) {
  if (!result.Ok()) return Refused(result.Refusal());
  const process::ProcessResult& r = result.Value();
  ProcessOutcome outcome;
  outcome.done = true;
  for (const Air& air : r.in) outcome.in.push_back(engine.StateOf(air));
  outcome.inFlow = r.inFlow;
  outcome.out = engine.StateOf(r.out);
  if (r.exhaust) outcome.exhaust = engine.StateOf(*r.exhaust);
  const process::Loads& l = r.loads;
  outcome.loads = ProcessLoads{l.dryAirFlow, l.sensible, l.latent, l.total, l.water, l.waterEnthalpy, l.heat, l.shr};
  return outcome;
}

// Runs a process over one entering stream: the stream solved first, its refusal passed on.
template <class Run>
ProcessOutcome OverStream(const Conditions& conditions, const StreamGiven& in, Run run) {
  const EngineAir engine(conditions);
  const Outcome<process::Stream> stream = StreamOf(engine, in);
  if (!stream.Ok()) return Refused(stream.Refusal());
  return OutcomeOf(engine, run(engine, stream.Value()));
}

}  // namespace

ProcessOutcome Mix(const MixProcess& p) {
  const EngineAir engine(p.conditions);
  process::MixRequest request;
  for (const StreamGiven& given : p.streams) {
    const Outcome<process::Stream> stream = StreamOf(engine, given);
    if (!stream.Ok()) return Refused(stream.Refusal());
    request.streams.push_back(stream.Value());
  }
  return OutcomeOf(engine, process::Mix(engine, request));
}

ProcessOutcome Heat(const HeatProcess& p) {
  return OverStream(p.conditions, p.in, [&](const EngineAir& engine, const process::Stream& in) {
    std::optional<process::Given> to;
    if (p.to) to = engine.ProcessGiven(*p.to);
    if (p.to && !to) return Outcome<process::ProcessResult>::Refused(engine.Unusable(*p.to));
    return process::Heat(engine, process::HeatRequest{in, to, p.rate, false});
  });
}

ProcessOutcome Cool(const CoolProcess& p) {
  return OverStream(p.conditions, p.in, [&](const EngineAir& engine, const process::Stream& in) {
    const Outcome<process::Stream> to = StreamOf(engine, StreamGiven{p.toFirst, p.toSecond, {}});
    if (!to.Ok()) return Outcome<process::ProcessResult>::Refused("the leaving state: " + to.Refusal());
    return process::Cool(engine, process::CoolRequest{in, to.Value().air});
  });
}

ProcessOutcome Coil(const CoilProcess& p) {
  return OverStream(p.conditions, p.in, [&](const EngineAir& engine, const process::Stream& in) {
    return process::Coil(engine, process::CoilRequest{in, p.adp, p.bypass, p.leavingDryBulb});
  });
}

ProcessOutcome Humidify(const HumidifyProcess& p) {
  return OverStream(p.conditions, p.in, [&](const EngineAir& engine, const process::Stream& in) {
    std::optional<process::Given> to;
    if (p.to) to = engine.ProcessGiven(*p.to);
    if (p.to && !to) return Outcome<process::ProcessResult>::Refused(engine.Unusable(*p.to));
    const auto medium = p.steam ? process::HumidifyRequest::Medium::Steam : process::HumidifyRequest::Medium::Water;
    return process::Humidify(engine, process::HumidifyRequest{in, medium, p.waterTemperature, to, p.waterRate});
  });
}

ProcessOutcome Supply(const SupplyProcess& p) {
  return OverStream(p.conditions, StreamGiven{p.roomFirst, p.roomSecond, {}},
                    [&](const EngineAir& engine, const process::Stream& room) {
                      std::optional<process::Flow> flow;
                      if (p.flow)
                        flow = process::Flow{p.flow->kind == AirFlow::Kind::Volume ? process::Flow::Kind::Volume
                                                                                   : process::Flow::Kind::DryAirMass,
                                             p.flow->value};
                      return process::Supply(engine, process::SupplyRequest{room.air, p.sensible, p.latent,
                                                                            p.supplyDryBulb, flow});
                    });
}

ProcessOutcome Recover(const RecoverProcess& p) {
  return OverStream(p.conditions, p.supply, [&](const EngineAir& engine, const process::Stream& supply) {
    const Outcome<process::Stream> exhaust = StreamOf(engine, p.exhaust);
    if (!exhaust.Ok()) return Outcome<process::ProcessResult>::Refused("the exhaust stream: " + exhaust.Refusal());
    return process::Recover(engine, process::RecoverRequest{supply, exhaust.Value(), p.effectiveness, p.enthalpy});
  });
}

SequenceOutcome RunSequence(std::string_view file, Engine engine) {
  SequenceOutcome outcome;
  const Outcome<process::Sequence> sequence = process::ParseSequence(file);
  if (!sequence.Ok()) {
    outcome.message = sequence.Refusal();
    return outcome;
  }
  const process::Sequence& s = sequence.Value();
  outcome.units = s.units == UnitSystem::SI ? Units::SI : Units::English;
  // The file's pressure in Pa (SI) or psia, as a request takes it typed in kPa or psia.
  const double typed = s.units == UnitSystem::SI ? s.patm / 1000.0 : s.patm;
  const double patm = TypedPressure(engine, outcome.units, typed);
  if (const auto refusal = PressureRefusal(engine, outcome.units, patm)) {
    outcome.message = "patm: " + *refusal;
    return outcome;
  }
  const EngineAir air(Conditions{engine, outcome.units, patm});
  const Outcome<std::vector<process::StepResult>> run = process::RunSequence(air, s);
  if (!run.Ok()) {
    outcome.message = run.Refusal();
    return outcome;
  }
  for (const process::StepResult& step : run.Value()) {
    outcome.kinds.push_back(step.kind);
    outcome.steps.push_back(OutcomeOf(air, step.result));
  }
  outcome.done = true;
  return outcome;
}

ProcessUnits UnitsOfProcesses(Units units) {
  const UnitSystem system = units == Units::SI ? UnitSystem::SI : UnitSystem::IP;
  return {process::VolumeFlowUnit(system), process::MassFlowUnit(system), process::HeatUnit(system),
          process::WaterUnit(system), process::WaterEnthalpyUnit(system)};
}

}  // namespace libhygromap
