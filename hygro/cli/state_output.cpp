#include "hygro/cli/state_output.hpp"

#include "hygro/cli/number_text.hpp"

namespace hygro::cli {
namespace {

// A value in full: the shortest text that reads back to the engine's stored value.
void AppendValue(std::string& out, const libhygromap::Solution& state, double value) {
  if (libhygromap::InfoOf(state.engine).float32)
    AppendShortestText(out, static_cast<float>(value));
  else
    AppendShortestText(out, value);
}

}  // namespace

std::string StateTable(const libhygromap::Solution& state) { return libhygromap::ScreenLines(state); }

std::string CsvColumnName(const libhygromap::PropertyInfo& property, libhygromap::Units units) {
  const std::string_view unit = units == libhygromap::Units::SI ? property.siUnit : property.englishUnit;
  return std::string(property.name) + " [" + (unit.empty() ? std::string("-") : std::string(unit)) + "]";
}

std::string_view PressureUnit(libhygromap::Units units) { return units == libhygromap::Units::SI ? "kPa" : "psia"; }

std::string StateCsv(const libhygromap::Solution& state, const GivenNames& given) {
  std::string header, row;
  const auto properties = libhygromap::Properties(state.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    header += CsvColumnName(properties[i], state.units) + ",";
    AppendValue(row, state, state.values[i]);
    row += ",";
  }
  header += "patm [" + std::string(PressureUnit(state.units)) + "],given1,given2\n";
  AppendValue(row, state, state.patm);
  return header + row + "," + given.first + "," + given.second + "\n";
}

std::string StateJson(const libhygromap::Solution& state, const GivenNames& given) {
  std::string json = "{", units = "\"units\": {";
  const auto properties = libhygromap::Properties(state.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const std::string name = "\"" + std::string(properties[i].name) + "\": ";
    json += name;
    AppendValue(json, state, state.values[i]);
    json += ", ";
    const bool si = state.units == libhygromap::Units::SI;
    units += name + "\"" + std::string(si ? properties[i].siUnit : properties[i].englishUnit) + "\", ";
  }
  json += "\"patm\": ";
  AppendValue(json, state, state.patm);
  units += "\"patm\": \"" + std::string(PressureUnit(state.units)) + "\"}";
  return json + ", \"given\": [\"" + given.first + "\", \"" + given.second + "\"], " + units + "}\n";
}

}  // namespace hygro::cli
