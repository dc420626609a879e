#include "hygro/cli/process_output.hpp"

#include <cmath>
#include <cstdio>

#include "hygro/cli/number_text.hpp"

namespace hygro::cli {
namespace {

using libhygromap::ProcessLoads;
using libhygromap::ProcessOutcome;
using libhygromap::Solution;
using libhygromap::Units;

// The loads in the order they are written, with their JSON and CSV names and labels.
struct LoadField {
  const char* name;
  const char* label;
  double ProcessLoads::*value;
};
constexpr LoadField kLoads[] = {
    {"dry_air_flow", "Dry-air flow", &ProcessLoads::dryAirFlow}, {"sensible", "Sensible heat", &ProcessLoads::sensible},
    {"latent", "Latent heat", &ProcessLoads::latent},           {"total", "Total heat", &ProcessLoads::total},
    {"water", "Water added", &ProcessLoads::water},             {"water_enthalpy", "Water enthalpy", &ProcessLoads::waterEnthalpy},
    {"heat", "Heat exchanged", &ProcessLoads::heat},
};

std::string_view LoadUnit(const LoadField& field, Units units) {
  const libhygromap::ProcessUnits u = libhygromap::UnitsOfProcesses(units);
  const std::string_view name = field.name;
  if (name == "dry_air_flow") return u.massFlow;
  if (name == "water") return u.water;
  if (name == "water_enthalpy") return u.waterEnthalpy;
  return u.heat;
}

std::string Shortest(double value) {
  std::string text;
  AppendShortestText(text, value);
  return text;
}

// A value for people: 3 decimals, 6 for values below 1.
std::string Readable(double value) {
  char text[40];
  std::snprintf(text, sizeof text, std::abs(value) < 1.0 && value != 0.0 ? "%.6f" : "%.3f", value);
  return text;
}

std::string UnitOf(const libhygromap::PropertyInfo& p, Units units) {
  return std::string(units == Units::SI ? p.siUnit : p.englishUnit);
}

// The states of the steps as the table's columns: each with its title and, for a step's
// leaving state, its loads.
struct Column {
  std::string title;
  const Solution* state;
  const ProcessOutcome* step;  // the loads shown under this column, or none
};

// A leaving state is fixed by its dry bulb and humidity ratio.
GivenNames FixedBy(const Solution& s) {
  return s.engine == libhygromap::Engine::Chart ? GivenNames{"TDB", "W"} : GivenNames{"DB", "HR"};
}

std::vector<Column> Columns(const std::vector<ProcessStep>& steps) {
  std::vector<Column> columns;
  const bool sequence = steps.size() > 1;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const ProcessOutcome& o = *steps[k].outcome;
    for (std::size_t i = 0; i < o.in.size(); ++i) {
      if (sequence && k > 0 && i == 0) continue;  // the previous step's leaving state
      std::string title = o.in.size() > 1 ? "in " + std::to_string(i + 1) : "in";
      if (sequence && k > 0) title = std::to_string(k + 1) + " " + steps[k].kind + " in";
      columns.push_back({title, &o.in[i], nullptr});
    }
    columns.push_back({sequence ? std::to_string(k + 1) + " " + steps[k].kind : "out", &o.out, &o});
    if (o.exhaust) columns.push_back({"exhaust out", &*o.exhaust, nullptr});
  }
  return columns;
}

std::string Padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text + " ";
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

// The width of a text as the terminal shows it: UTF-8 continuation bytes take no column.
std::size_t Shown(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  return n;
}
std::string PaddedShown(const std::string& text, std::size_t width) {
  return text + std::string(width > Shown(text) ? width - Shown(text) : 1, ' ');
}

constexpr std::size_t kLabelWidth = 16, kUnitWidth = 20, kValueWidth = 15;

std::string JsonText(const std::string& text) { return "\"" + text + "\""; }

std::string StepJson(const ProcessStep& step, Units units) {
  const ProcessOutcome& o = *step.outcome;
  const Solution& out = o.out;
  std::string json = "{\"process\": " + JsonText(step.kind) + ", \"engine\": " +
                     JsonText(std::string(libhygromap::InfoOf(out.engine).name)) + ", \"in\": [";
  for (std::size_t i = 0; i < o.in.size(); ++i) {
    std::string state = StateJson(o.in[i], i < step.inNames.size() ? step.inNames[i] : FixedBy(o.in[i]));
    state.pop_back();  // its line end
    json += (i ? ", " : "") + state;
  }
  std::string outJson = StateJson(out, FixedBy(out));
  outJson.pop_back();
  json += "], \"out\": " + outJson;
  if (o.exhaust) {
    std::string exhaust = StateJson(*o.exhaust, FixedBy(*o.exhaust));
    exhaust.pop_back();
    json += ", \"exhaust\": " + exhaust;
  }
  for (const LoadField& field : kLoads) json += ", \"" + std::string(field.name) + "\": " + Shortest(o.loads.*field.value);
  json += ", \"shr\": " + (o.loads.shr ? Shortest(*o.loads.shr) : std::string("null")) + ", \"units\": {";
  for (const LoadField& field : kLoads)
    json += "\"" + std::string(field.name) + "\": " + JsonText(std::string(LoadUnit(field, units))) + ", ";
  json += "\"shr\": \"\"";
  for (const auto& p : libhygromap::Properties(out.engine)) json += ", \"" + std::string(p.name) + "\": " + JsonText(UnitOf(p, units));
  return json + "}}";
}

}  // namespace

std::string ProcessTable(const std::vector<ProcessStep>& steps, Units units) {
  const std::vector<Column> columns = Columns(steps);
  const Solution& any = *columns.front().state;
  std::string text = Padded("", kLabelWidth + kUnitWidth, false);
  for (const Column& c : columns) text += Padded(c.title, kValueWidth, true);
  text += "\n";
  const auto properties = libhygromap::Properties(any.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    text += PaddedShown(std::string(properties[i].name), kLabelWidth) + PaddedShown(UnitOf(properties[i], units), kUnitWidth);
    for (const Column& c : columns) text += Padded(Readable(c.state->values[i]), kValueWidth, true);
    text += "\n";
  }
  for (const LoadField& field : kLoads) {
    text += PaddedShown(field.label, kLabelWidth) + PaddedShown(std::string(LoadUnit(field, units)), kUnitWidth);
    for (const Column& c : columns) text += Padded(c.step ? Readable(c.step->loads.*field.value) : "", kValueWidth, true);
    text += "\n";
  }
  text += PaddedShown("Sensible ratio", kLabelWidth + kUnitWidth);
  for (const Column& c : columns)
    text += Padded(c.step && c.step->loads.shr ? Readable(*c.step->loads.shr) : (c.step ? "-" : ""), kValueWidth, true);
  return text + "\n";
}

std::string ProcessCsv(const std::vector<ProcessStep>& steps) {
  const auto properties = libhygromap::Properties(steps.front().outcome->out.engine);
  std::string text = "step,process,state";
  for (const auto& p : properties) text += "," + std::string(p.name);
  text += ",patm";
  for (const LoadField& field : kLoads) text += "," + std::string(field.name);
  text += ",shr\n";
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const ProcessOutcome& o = *steps[k].outcome;
    const auto row = [&](const std::string& role, const Solution& s, const ProcessOutcome* loads) {
      std::string line = std::to_string(k + 1) + "," + steps[k].kind + "," + role;
      std::string csv = StateCsv(s, FixedBy(s));
      csv = csv.substr(csv.find('\n') + 1);                 // the values' row
      csv = csv.substr(0, csv.rfind(',', csv.rfind(',') - 1));  // without the given names
      line += "," + csv;
      for (const LoadField& field : kLoads) line += "," + (loads ? Shortest(loads->loads.*field.value) : std::string());
      line += "," + (loads && loads->loads.shr ? Shortest(*loads->loads.shr) : std::string());
      text += line + "\n";
    };
    for (std::size_t i = 0; i < o.in.size(); ++i) row(o.in.size() > 1 ? "in" + std::to_string(i + 1) : "in", o.in[i], nullptr);
    row("out", o.out, &o);
    if (o.exhaust) row("exhaust", *o.exhaust, nullptr);
  }
  return text;
}

std::string ProcessJson(const std::vector<ProcessStep>& steps, Units units) {
  if (steps.size() == 1) return StepJson(steps.front(), units) + "\n";
  std::string json = "{\"sequence\": [";
  for (std::size_t k = 0; k < steps.size(); ++k) json += (k ? ", " : "") + StepJson(steps[k], units);
  return json + "]}\n";
}

}  // namespace hygro::cli
