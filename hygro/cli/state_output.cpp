#include "hygro/cli/state_output.hpp"


#include "chart/dialogue/layouts.hpp"
#include "hygro/cli/number_text.hpp"
#include "hygromap/engine/masks.hpp"
#include "platform/cp437.hpp"

namespace hygro::cli {
namespace {

using hygromap::api::Engine;
using hygromap::api::Units;
namespace calc = hygromap::engine;

// The chart program's record index of its atmospheric pressure, listed after the ten.
constexpr int kChartPressureIndex = 11;

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A panel line from the label on: the panel's six leading blanks dropped.
std::string CalculatorLine(const calc::PropertyVector& v, calc::Property p, calc::UnitSystem unit) {
  return TrimmedRight(platform::Cp437ToUtf8(calc::PropertyLine(v, p, unit).substr(6)));
}

std::string CalculatorTable(const Options& options, const hygromap::api::Solution& state) {
  const calc::UnitSystem unit = options.units == Units::SI ? calc::UnitSystem::SI : calc::UnitSystem::English;
  calc::PropertyVector v;
  v.values = state.values;
  std::string table;
  for (int i = 1; i <= calc::kPropertyCount; ++i) table += CalculatorLine(v, calc::PropertyAt(i), unit) + "\n";
  table += "Current atmospheric pressure =   " +
           TrimmedRight(calc::FormatMask(calc::kPressureMask, {state.patm, options.units == Units::SI ? "kPa" : "psi"})) +
           "\n";
  return table;
}

// The dialogue's value lines as its console shows them (the line-control blank used up).
std::string ChartTable(const hygromap::api::Solution& state) {
  std::string table;
  for (int i = 1; i <= hygromap::api::kPropertyCount; ++i)
    table += TrimmedRight(chart::dialogue::ValueLine(i, state.values[static_cast<std::size_t>(i - 1)]).substr(1)) + "\n";
  return table + TrimmedRight(chart::dialogue::ValueLine(kChartPressureIndex, state.patm).substr(1)) + "\n";
}

}  // namespace

std::string StateTable(const Options& options, const hygromap::api::Solution& state) {
  return options.engine == Engine::Chart ? ChartTable(state) : CalculatorTable(options, state);
}

std::string CsvColumnName(const hygromap::api::PropertyInfo& property, Units units) {
  const std::string_view unit = units == Units::SI ? property.siUnit : property.englishUnit;
  return std::string(property.name) + " [" + (unit.empty() ? std::string("-") : std::string(unit)) + "]";
}

std::string_view PressureUnit(Units units) { return units == Units::SI ? "kPa" : "psia"; }

std::string StateCsv(const Options& options, const hygromap::api::Solution& state, const GivenNames& given) {
  std::string header, row;
  const auto properties = hygromap::api::Properties(options.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    header += CsvColumnName(properties[i], options.units) + ",";
    AppendShortestText(row, state.values[i]);
    row += ",";
  }
  header += "patm [" + std::string(PressureUnit(options.units)) + "],given1,given2\n";
  AppendShortestText(row, state.patm);
  return header + row + "," + given.first + "," + given.second + "\n";
}

std::string StateJson(const Options& options, const hygromap::api::Solution& state, const GivenNames& given) {
  std::string json = "{", units = "\"units\": {";
  const auto properties = hygromap::api::Properties(options.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const std::string name = "\"" + std::string(properties[i].name) + "\": ";
    json += name;
    AppendShortestText(json, state.values[i]);
    json += ", ";
    units += name + "\"" + std::string(options.units == Units::SI ? properties[i].siUnit : properties[i].englishUnit) +
             "\", ";
  }
  json += "\"patm\": ";
  AppendShortestText(json, state.patm);
  units += "\"patm\": \"" + std::string(PressureUnit(options.units)) + "\"}";
  return json + ", \"given\": [\"" + given.first + "\", \"" + given.second + "\"], " + units + "}\n";
}

}  // namespace hygro::cli
