#include "hygro/cli/process_command.hpp"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "hygro/cli/commands.hpp"
#include "hygro/cli/file_output.hpp"
#include "hygro/cli/number_text.hpp"
#include "hygro/cli/process_output.hpp"

namespace hygro::cli {
namespace {

using libhygromap::AirFlow;
using libhygromap::Given;
using libhygromap::ProcessOutcome;
using libhygromap::StreamGiven;

// A command line the process cannot be read from: the sentence, exit 2.
struct Unusable {
  std::string message;
};

class ProcessReader {
 public:
  explicit ProcessReader(const Options& options) : options_(options), process_(options.process) {}

  libhygromap::Conditions Conditions() const { return {options_.engine, options_.units, options_.patm}; }

  // NAME=VALUE as the engine's given property.
  Given GivenOf(std::string_view text, const std::string& option) const {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0)
      throw Unusable{option + " needs NAME=VALUE, not '" + std::string(text) + "'"};
    const std::string name(text.substr(0, equals));
    const auto property = libhygromap::FindProperty(options_.engine, name);
    if (!property)
      throw Unusable{option + ": no property " + name + " in the " +
                     std::string(libhygromap::InfoOf(options_.engine).name) + " engine"};
    const auto value = ParseNumber(text.substr(equals + 1));
    if (!value) throw Unusable{option + ": " + std::string(text) + ": not a number"};
    return {*property, *value};
  }

  // NAME=VALUE,NAME=VALUE.
  std::pair<Given, Given> PairOf(const std::string& text, const std::string& option) const {
    const auto comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
      throw Unusable{option + " needs two properties, NAME=VALUE,NAME=VALUE, not '" + text + "'"};
    return {GivenOf(std::string_view(text).substr(0, comma), option), GivenOf(std::string_view(text).substr(comma + 1), option)};
  }

  StreamGiven Stream(std::size_t i) const {
    if (i >= process_.in.size() || process_.in[i].state.empty())
      throw Unusable{process_.kind + " needs " + (i ? "a second" : "an") + " entering state, --in NAME=VALUE,NAME=VALUE"};
    const TypedStream& typed = process_.in[i];
    const auto [first, second] = PairOf(typed.state, "--in");
    if (typed.flow.empty()) throw Unusable{"--in " + typed.state + " needs its --flow or --mass-flow after it"};
    const auto flow = ParseNumber(typed.flow);
    if (!flow) throw Unusable{"--flow needs a number, not '" + typed.flow + "'"};
    return {first, second, {typed.massFlow ? AirFlow::Kind::DryAirMass : AirFlow::Kind::Volume, *flow}};
  }

  std::optional<double> Number(const char* option) const {
    std::optional<double> found;
    for (const auto& [name, value] : process_.values) {
      if (name != option) continue;
      found = ParseNumber(value);
      if (!found) throw Unusable{std::string(option) + " needs a number, not '" + value + "'"};
    }
    return found;
  }
  double Required(const char* option) const {
    const std::optional<double> value = Number(option);
    if (!value) throw Unusable{process_.kind + " needs " + option};
    return *value;
  }
  std::optional<std::string> Text(const char* option) const {
    std::optional<std::string> found;
    for (const auto& [name, value] : process_.values)
      if (name == option) found = value;
    return found;
  }
  std::optional<Given> OneTo() const {
    const std::optional<std::string> to = Text("--to");
    if (!to) return std::nullopt;
    if (to->find(',') != std::string::npos) throw Unusable{process_.kind + " takes one property in --to, not '" + *to + "'"};
    return GivenOf(*to, "--to");
  }
  std::optional<double> MediumTemperature() const {
    if (process_.mediumTemperature.empty()) return std::nullopt;
    const auto t = ParseNumber(process_.mediumTemperature);
    if (!t) throw Unusable{"--steam or --adiabatic takes a temperature, not '" + process_.mediumTemperature + "'"};
    return t;
  }

  // What the names of a stream's state were typed as.
  GivenNames TypedNames(std::size_t i) const {
    const auto [first, second] = PairOf(process_.in[i].state, "--in");
    const auto properties = libhygromap::Properties(options_.engine);
    return {std::string(properties[static_cast<std::size_t>(first.property)].name),
            std::string(properties[static_cast<std::size_t>(second.property)].name)};
  }

  ProcessOutcome Run() const {
    const std::string& kind = process_.kind;
    if (kind == "mix") {
      libhygromap::MixProcess mix{Conditions(), {}};
      for (std::size_t i = 0; i < std::max<std::size_t>(process_.in.size(), 2); ++i) mix.streams.push_back(Stream(i));
      return libhygromap::Mix(mix);
    }
    if (kind == "heat") return libhygromap::Heat({Conditions(), Stream(0), OneTo(), Number("--rate")});
    if (kind == "cool") {
      const std::optional<std::string> to = Text("--to");
      if (!to) throw Unusable{"cool needs the leaving state, --to NAME=VALUE,NAME=VALUE"};
      const auto [first, second] = PairOf(*to, "--to");
      return libhygromap::Cool({Conditions(), Stream(0), first, second});
    }
    if (kind == "coil") return libhygromap::Coil({Conditions(), Stream(0), Required("--adp"), Number("--bypass"), Number("--leaving-db")});
    if (kind == "humidify") {
      if (process_.steam == process_.adiabatic) throw Unusable{"humidify takes --steam [TEMP] or --adiabatic [TEMP]"};
      return libhygromap::Humidify({Conditions(), Stream(0), process_.steam, MediumTemperature(), OneTo(), Number("--water")});
    }
    if (kind == "supply") {
      if (process_.in.empty() || process_.in.size() > 1) throw Unusable{"supply needs the room's state, one --in"};
      const auto [first, second] = PairOf(process_.in[0].state, "--in");
      std::optional<AirFlow> flow;
      if (!process_.in[0].flow.empty()) flow = Stream(0).flow;
      return libhygromap::Supply({Conditions(), first, second, Required("--sensible"), Number("--latent").value_or(0.0),
                                  Number("--supply-db"), flow});
    }
    if (kind == "recover")
      return libhygromap::Recover({Conditions(), Stream(0), Stream(1), Required("--effectiveness"), process_.enthalpy});
    throw Unusable{"no process '" + kind + "': mix, heat, cool, coil, humidify, supply or recover"};
  }

 private:
  const Options& options_;
  const ProcessOptions& process_;
};

std::string Formatted(const Options& options, const std::vector<ProcessStep>& steps, libhygromap::Units units) {
  switch (options.format) {
    case Format::Csv: return ProcessCsv(steps);
    case Format::Json: return ProcessJson(steps, units);
    case Format::Table: break;
  }
  return ProcessTable(steps, units);
}

int RunSequenceFile(const Options& options, std::FILE* out, std::FILE* err) {
  const std::optional<std::string> text = ReadWhole(options.process.sequence);
  if (!text) {
    std::fprintf(err, "hygro: cannot read %s: %s\n", options.process.sequence.c_str(), std::strerror(errno));
    return 2;
  }
  const libhygromap::SequenceOutcome run = libhygromap::RunSequence(*text, options.engine);
  if (!run.done) {
    std::fprintf(err, "hygro: %s: %s\n", options.process.sequence.c_str(), run.message.c_str());
    return 1;
  }
  std::vector<ProcessStep> steps;
  for (std::size_t k = 0; k < run.steps.size(); ++k) steps.push_back({run.kinds[k], &run.steps[k], {}});
  return WriteOutput(out, Formatted(options, steps, run.units), err);
}

}  // namespace

int RunProcess(const Options& options, std::FILE* out, std::FILE* err) {
  if (!options.process.sequence.empty()) return RunSequenceFile(options, out, err);
  const ProcessReader reader(options);
  ProcessOutcome outcome;
  ProcessStep step{options.process.kind, &outcome, {}};
  try {
    outcome = reader.Run();
    for (std::size_t i = 0; i < outcome.in.size() && i < options.process.in.size(); ++i)
      step.inNames.push_back(reader.TypedNames(i));
  } catch (const Unusable& unusable) {
    std::fprintf(err, "hygro: %s (try hygro --help)\n", unusable.message.c_str());
    return 2;
  }
  if (!outcome.done) {
    std::fprintf(err, "hygro: %s\n", outcome.message.c_str());
    return 1;
  }
  return WriteOutput(out, Formatted(options, {step}, options.units), err);
}

}  // namespace hygro::cli
