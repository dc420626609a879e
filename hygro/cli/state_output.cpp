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

std::string StateCsv(const libhygromap::Solution& state, const GivenNames& given) {
  std::string header, row;
  const auto properties = libhygromap::Properties(state.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    header += std::string(properties[i].name) + ",";
    AppendValue(row, state, state.values[i]);
    row += ",";
  }
  header += "patm,given1,given2\n";
  AppendValue(row, state, state.patm);
  return header + row + "," + given.first + "," + given.second + "\n";
}

std::string StateJson(const libhygromap::Solution& state, const GivenNames& given) {
  std::string json = "{";
  const auto properties = libhygromap::Properties(state.engine);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    json += "\"" + std::string(properties[i].name) + "\": ";
    AppendValue(json, state, state.values[i]);
    json += ", ";
  }
  json += "\"patm\": ";
  AppendValue(json, state, state.patm);
  return json + ", \"given\": [\"" + given.first + "\", \"" + given.second + "\"]}\n";
}

}  // namespace hygro::cli
