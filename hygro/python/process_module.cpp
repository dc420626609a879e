// The air processes for the Python package's hygromap.process: one process or a sequence
// file at a time, the states as each engine's values in its property order.
#include "process_module.hpp"

#include <pybind11/stl.h>

#include <cmath>
#include <string>
#include <vector>

#include "libhygromap/processes.hpp"

namespace py = pybind11;
using libhygromap::Engine;
using libhygromap::Given;
using libhygromap::ProcessOutcome;
using libhygromap::Solution;
using libhygromap::Units;

namespace {

// A state as the engine's values and the pressure it shows.
py::tuple StateTuple(const Solution& s) {
  const auto values = s.Values();
  return py::make_tuple(std::vector<double>(values.begin(), values.end()), s.patm);
}

py::dict LoadsDict(const libhygromap::ProcessLoads& l) {
  py::dict loads;
  loads["dry_air_flow"] = l.dryAirFlow;
  loads["sensible"] = l.sensible;
  loads["latent"] = l.latent;
  loads["total"] = l.total;
  loads["water"] = l.water;
  loads["water_enthalpy"] = l.waterEnthalpy;
  loads["heat"] = l.heat;
  loads["shr"] = l.shr ? py::cast(*l.shr) : py::none();
  return loads;
}

// (done, message, [in states], in flows, out state, exhaust state or None, loads)
py::tuple OutcomeTuple(const ProcessOutcome& o) {
  py::list in;
  for (const Solution& s : o.in) in.append(StateTuple(s));
  if (!o.done) return py::make_tuple(false, o.message, in, o.inFlow, py::none(), py::none(), py::none());
  return py::make_tuple(true, o.message, in, o.inFlow, StateTuple(o.out), o.exhaust ? StateTuple(*o.exhaust) : py::object(py::none()),
                        LoadsDict(o.loads));
}

Engine EngineOf(const std::string& name) { return libhygromap::FindEngine(name).value_or(libhygromap::Request{}.engine); }

// The conditions of a call: NaN for the engine's 1 atm, else the pressure typed in the units.
libhygromap::Conditions ConditionsOf(const std::string& engine, const std::string& units, double patm) {
  libhygromap::Conditions c{EngineOf(engine), units == "si" ? Units::SI : Units::English, libhygromap::Request{}.patm};
  if (!std::isnan(patm)) c.patm = libhygromap::TypedPressure(c.engine, c.units, patm);
  return c;
}

// A stream: (position, value, position, value, mass flow?, flow).
using StreamTuple = std::tuple<int, double, int, double, bool, double>;
libhygromap::StreamGiven StreamOf(const StreamTuple& t) {
  const auto& [first, a, second, b, mass, flow] = t;
  return {{first, a}, {second, b}, {mass ? libhygromap::AirFlow::Kind::DryAirMass : libhygromap::AirFlow::Kind::Volume, flow}};
}

std::optional<double> Option(const py::dict& options, const char* name) {
  if (!options.contains(name) || options[name].is_none()) return std::nullopt;
  return options[name].cast<double>();
}
std::optional<Given> GivenOption(const py::dict& options, const char* position, const char* value) {
  if (!options.contains(position) || options[position].is_none()) return std::nullopt;
  return Given{options[position].cast<int>(), options[value].cast<double>()};
}

py::tuple RunProcess(const std::string& kind, const std::string& engine, const std::string& units, double patm,
                     const std::vector<StreamTuple>& streams, const py::dict& o) {
  const libhygromap::Conditions c = ConditionsOf(engine, units, patm);
  std::vector<libhygromap::StreamGiven> given;
  for (const StreamTuple& t : streams) given.push_back(StreamOf(t));
  const auto first = [&]() {
    if (given.empty()) throw std::invalid_argument(kind + "() needs an entering state");
    return given.front();
  };
  if (kind == "mix") return OutcomeTuple(libhygromap::Mix({c, given}));
  if (kind == "heat") return OutcomeTuple(libhygromap::Heat({c, first(), GivenOption(o, "to", "to_value"), Option(o, "rate")}));
  if (kind == "cool") {
    const auto to = GivenOption(o, "to", "to_value"), to2 = GivenOption(o, "to2", "to2_value");
    if (!to || !to2) throw std::invalid_argument("cool() needs the leaving state, two properties in to=");
    return OutcomeTuple(libhygromap::Cool({c, first(), *to, *to2}));
  }
  if (kind == "coil")
    return OutcomeTuple(libhygromap::Coil({c, first(), *Option(o, "adp"), Option(o, "bypass"), Option(o, "leaving_db")}));
  if (kind == "humidify")
    return OutcomeTuple(libhygromap::Humidify({c, first(), o["steam"].cast<bool>(), Option(o, "water_temperature"),
                                                GivenOption(o, "to", "to_value"), Option(o, "water")}));
  if (kind == "supply") {
    std::optional<libhygromap::AirFlow> flow;
    if (Option(o, "flow")) flow = first().flow;
    return OutcomeTuple(libhygromap::Supply({c, first().first, first().second, *Option(o, "sensible"),
                                              Option(o, "latent").value_or(0.0), Option(o, "supply_db"), flow}));
  }
  if (kind == "recover") {
    if (given.size() != 2) throw std::invalid_argument("recover() takes a supply and an exhaust stream");
    return OutcomeTuple(libhygromap::Recover({c, given[0], given[1], *Option(o, "effectiveness"), o["enthalpy"].cast<bool>()}));
  }
  throw std::invalid_argument("no process " + kind);
}

// (done, message, units, [kinds], [outcome tuples])
py::tuple RunSequence(const std::string& text, const std::string& engine) {
  const libhygromap::SequenceOutcome run = libhygromap::RunSequence(text, EngineOf(engine));
  py::list steps;
  for (const ProcessOutcome& step : run.steps) steps.append(OutcomeTuple(step));
  return py::make_tuple(run.done, run.message, run.units == Units::SI ? "si" : "en", run.kinds, steps);
}

py::dict ProcessUnits(const std::string& units) {
  const libhygromap::ProcessUnits u = libhygromap::UnitsOfProcesses(units == "si" ? Units::SI : Units::English);
  py::dict d;
  d["volume_flow"] = std::string(u.volumeFlow);
  d["mass_flow"] = std::string(u.massFlow);
  d["heat"] = std::string(u.heat);
  d["water"] = std::string(u.water);
  d["water_enthalpy"] = std::string(u.waterEnthalpy);
  return d;
}

}  // namespace

void AddProcesses(py::module_& m) {
  m.def("process", &RunProcess, "one process: (done, message, ins, in flows, out, exhaust, loads)");
  m.def("sequence", &RunSequence, "a sequence file's text: (done, message, units, kinds, steps)");
  m.def("process_units", &ProcessUnits, "the units of flows, heat and water");
  m.def("default_engine", [] { return std::string(libhygromap::InfoOf(libhygromap::Request{}.engine).name); });
}
