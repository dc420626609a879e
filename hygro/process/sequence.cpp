#include "hygro/process/sequence.hpp"

#include <nlohmann/json.hpp>

#include <initializer_list>

#include "hygro/process/text.hpp"

namespace hygro::process {
namespace {

using Json = nlohmann::json;

// A malformed part of the file: where it is and what is wrong.
struct Malformed {
  std::string where, what;
};

void Require(bool holds, const std::string& where, const std::string& what) {
  if (!holds) throw Malformed{where, what};
}

void OnlyKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> keys) {
  Require(object.is_object(), where, "an object is needed");
  for (const auto& item : object.items()) {
    bool known = false;
    for (std::string_view key : keys) known = known || item.key() == key;
    Require(known, where, "unknown key \"" + item.key() + "\"");
  }
}

double Number(const Json& object, const char* key, const std::string& where) {
  Require(object.contains(key) && object.at(key).is_number(), where, std::string(key) + " must be a number");
  return object.at(key).get<double>();
}

std::optional<double> OptionalNumber(const Json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) return std::nullopt;
  return Number(object, key, where);
}

std::vector<Given> Properties(const Json& object, const std::string& where) {
  Require(object.is_object(), where, "a state is an object of properties, e.g. {\"DB\": 24, \"RH\": 50}");
  std::vector<Given> given;
  for (const auto& item : object.items()) {
    const std::optional<Property> property = ashrae::FindProperty(item.key());
    Require(property.has_value(), where, "\"" + item.key() + "\" is no property");
    Require(item.value().is_number(), where, item.key() + " must be a number");
    given.push_back(Given{*property, item.value().get<double>()});
  }
  return given;
}

StatePair PairOf(const Json& object, const std::string& where) {
  const std::vector<Given> given = Properties(object, where);
  Require(given.size() == 2, where, "a state takes two properties, e.g. {\"DB\": 24, \"RH\": 50}");
  return StatePair{given[0], given[1]};
}

Given OneProperty(const Json& object, const std::string& where) {
  const std::vector<Given> given = Properties(object, where);
  Require(given.size() == 1, where, "one property is needed, e.g. {\"DB\": 18}");
  return given.front();
}

Flow FlowOf(const Json& object, const std::string& where) {
  OnlyKeys(object, where, {"volume", "mass"});
  Require(object.size() == 1, where, "a flow is {\"volume\": value} or {\"mass\": value}");
  if (object.contains("volume")) return Flow{Flow::Kind::Volume, Number(object, "volume", where)};
  return Flow{Flow::Kind::DryAirMass, Number(object, "mass", where)};
}

Step HeatOf(const Json& body, const std::string& where, bool heatingOnly) {
  OnlyKeys(body, where, {"to", "rate"});
  HeatStep step;
  step.heatingOnly = heatingOnly;
  if (body.contains("to")) step.to = OneProperty(body.at("to"), where + ".to");
  step.rate = OptionalNumber(body, "rate", where);
  return step;
}

// A medium given as true (its default temperature) or as its temperature.
std::optional<double> MediumTemperature(const Json& value, const std::string& where) {
  Require(value.is_number() || value.is_boolean(), where, "true or a temperature is needed");
  if (value.is_boolean()) {
    Require(value.get<bool>(), where, "true or a temperature is needed");
    return std::nullopt;
  }
  return value.get<double>();
}

Step HumidifyOf(const Json& body, const std::string& where) {
  OnlyKeys(body, where, {"steam", "adiabatic", "to", "water"});
  Require(body.contains("steam") != body.contains("adiabatic"), where, "humidify takes \"steam\" or \"adiabatic\"");
  HumidifyStep step;
  if (body.contains("steam")) {
    step.waterTemperature = MediumTemperature(body.at("steam"), where + ".steam");
  } else {
    step.medium = HumidifyRequest::Medium::Water;
    step.waterTemperature = MediumTemperature(body.at("adiabatic"), where + ".adiabatic");
  }
  if (body.contains("to")) step.to = OneProperty(body.at("to"), where + ".to");
  step.waterRate = OptionalNumber(body, "water", where);
  return step;
}

NamedStep StepOf(const Json& item, const std::string& where) {
  Require(item.is_object() && item.size() == 1, where, "a step is an object with one key: mix, heat, reheat, fan, cool, coil or humidify");
  const std::string kind = item.begin().key();
  const Json& body = item.begin().value();
  const std::string at = where + "." + kind;
  if (kind == "mix") {
    OnlyKeys(body, at, {"with", "fraction", "flow"});
    Require(body.contains("with"), at, "with (the other stream's state) is needed");
    Require(body.contains("fraction") != body.contains("flow"), at, "mix takes a fraction or a flow of the other stream");
    MixStep step{PairOf(body.at("with"), at + ".with"), OptionalNumber(body, "fraction", at), std::nullopt};
    if (body.contains("flow")) step.flow = FlowOf(body.at("flow"), at + ".flow");
    return {kind, step};
  }
  if (kind == "heat" || kind == "reheat" || kind == "fan") return {kind, HeatOf(body, at, kind != "heat")};
  if (kind == "cool") {
    OnlyKeys(body, at, {"to"});
    Require(body.contains("to"), at, "to (the leaving state) is needed");
    return {kind, CoolStep{PairOf(body.at("to"), at + ".to")}};
  }
  if (kind == "coil") {
    OnlyKeys(body, at, {"adp", "bypass", "leaving_db"});
    return {kind, CoilStep{Number(body, "adp", at), OptionalNumber(body, "bypass", at), OptionalNumber(body, "leaving_db", at)}};
  }
  if (kind == "humidify") return {kind, HumidifyOf(body, at)};
  throw Malformed{where, "unknown step \"" + kind + "\": mix, heat, reheat, fan, cool, coil or humidify"};
}

Sequence SequenceOf(const Json& file) {
  OnlyKeys(file, "the file", {"units", "patm", "flow", "in", "steps"});
  Sequence sequence;
  if (file.contains("units")) {
    const Json& units = file.at("units");
    Require(units == "SI" || units == "IP", "units", "\"SI\" or \"IP\" is needed");
    sequence.units = units == "SI" ? UnitSystem::SI : UnitSystem::IP;
  }
  sequence.patm = OptionalNumber(file, "patm", "the file").value_or(ashrae::StandardAtmosphere(sequence.units));
  Require(file.contains("flow"), "the file", "flow (of the entering air) is needed");
  sequence.flow = FlowOf(file.at("flow"), "flow");
  Require(file.contains("in"), "the file", "in (the entering state) is needed");
  sequence.in = PairOf(file.at("in"), "in");
  Require(file.contains("steps") && file.at("steps").is_array(), "the file", "steps (a list) is needed");
  const Json& steps = file.at("steps");
  for (std::size_t i = 0; i < steps.size(); ++i)
    sequence.steps.push_back(StepOf(steps[i], "steps[" + std::to_string(i) + "]"));
  return sequence;
}

// One step's request over the entering stream, run.
struct StepRunner {
  const Psychrometrics& engine;
  const Stream& in;
  double patm;

  Outcome<Air> State(const StatePair& pair) const { return engine.Solve(pair.first, pair.second, patm); }

  Outcome<ProcessResult> operator()(const MixStep& step) const {
    const Outcome<Air> with = State(step.with);
    if (!with.Ok()) return Outcome<ProcessResult>::Refused("with: " + with.Refusal());
    Flow flow = step.flow.value_or(Flow{});
    if (step.fraction) {
      const double f = *step.fraction;
      if (!(f >= 0.0 && f < 1.0))
        return Outcome<ProcessResult>::Refused("a fraction of " + TypedText(f) + " is outside 0 to 1 (1 itself excluded)");
      const Outcome<double> ma = DryAirFlow(in, engine.Units());
      if (!ma.Ok()) return Outcome<ProcessResult>::Refused(ma.Refusal());
      flow = Flow{Flow::Kind::DryAirMass, ma.Value() * f / (1.0 - f)};
    }
    return Mix(engine, MixRequest{{in, Stream{with.Value(), flow}}});
  }
  Outcome<ProcessResult> operator()(const HeatStep& step) const {
    return Heat(engine, HeatRequest{in, step.to, step.rate, step.heatingOnly});
  }
  Outcome<ProcessResult> operator()(const CoolStep& step) const {
    const Outcome<Air> to = State(step.to);
    if (!to.Ok()) return Outcome<ProcessResult>::Refused("to: " + to.Refusal());
    return Cool(engine, CoolRequest{in, to.Value()});
  }
  Outcome<ProcessResult> operator()(const CoilStep& step) const {
    return Coil(engine, CoilRequest{in, step.adp, step.bypass, step.leavingDryBulb});
  }
  Outcome<ProcessResult> operator()(const HumidifyStep& step) const {
    return Humidify(engine, HumidifyRequest{in, step.medium, step.waterTemperature, step.to, step.waterRate});
  }
};

}  // namespace

Outcome<Sequence> ParseSequence(std::string_view text) {
  try {
    return SequenceOf(Json::parse(text));
  } catch (const Json::parse_error& error) {
    return Outcome<Sequence>::Refused(std::string("not JSON: ") + error.what());
  } catch (const Malformed& malformed) {
    return Outcome<Sequence>::Refused(malformed.where + ": " + malformed.what);
  }
}

Outcome<std::vector<StepResult>> RunSequence(const Psychrometrics& engine, const Sequence& sequence) {
  using Refused = Outcome<std::vector<StepResult>>;
  if (engine.Units() != sequence.units) return Refused::Refused("the engine's unit system is not the sequence's");
  const Outcome<Air> first = engine.Solve(sequence.in.first, sequence.in.second, sequence.patm);
  if (!first.Ok()) return Refused::Refused("in: " + first.Refusal());
  Stream stream{first.Value(), sequence.flow};
  std::vector<StepResult> results;
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    const NamedStep& named = sequence.steps[i];
    const Outcome<ProcessResult> result = std::visit(StepRunner{engine, stream, sequence.patm}, named.step);
    if (!result.Ok())
      return Refused::Refused("step " + std::to_string(i + 1) + " (" + named.kind + "): " + result.Refusal());
    results.push_back(StepResult{named.kind, result.Value()});
    stream = Stream{result.Value().out, Flow{Flow::Kind::DryAirMass, result.Value().loads.dryAirFlow}};
  }
  return results;
}

}  // namespace hygro::process
