#include "libhygromap/report_chart.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "hygro/ashrae/solve_pair.hpp"
#include "hygro/render/render.hpp"
#include "hygro/svgchart/chart_svg.hpp"

namespace libhygromap {
namespace {

namespace ae = hygro::ashrae;
namespace sc = hygro::svgchart;

ae::UnitSystem SystemOf(Units units) { return units == Units::SI ? ae::UnitSystem::SI : ae::UnitSystem::IP; }

// The engine takes SI pressures in Pa; the chart is asked for in kPa.
double EnginePressure(const ChartRequest& request) {
  if (!request.patm) return ae::StandardAtmosphere(SystemOf(request.units));
  return request.units == Units::SI ? *request.patm * 1000.0 : *request.patm;
}

std::string TemperatureUnit(Units units) { return units == Units::SI ? "°C" : "°F"; }

// A number as the user would write it again: up to 6 significant digits.
std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The units' usual range, widened (to whole steps of 5 degrees and 0.005 of HR) to hold
// every state and process not inside it, where the request leaves a range open.
sc::ChartConfig ConfigOf(const ChartRequest& request) {
  sc::ChartConfig config = sc::ChartPreset(SystemOf(request.units));
  config.patm = EnginePressure(request);
  config.altitude = request.altitude;
  std::vector<ChartPoint> marks;
  for (const ChartState& state : request.states) marks.push_back(state.at);
  for (const ChartProcess& process : request.processes) marks.insert(marks.end(), {process.from, process.to});
  for (const ChartPoint& p : marks) {
    if (!request.dbMin) config.dbMin = std::min(config.dbMin, 5.0 * std::floor(p.dryBulb / 5.0));
    if (!request.dbMax) config.dbMax = std::max(config.dbMax, 5.0 * std::ceil(p.dryBulb / 5.0));
    if (!request.hrMax) config.hrMax = std::max(config.hrMax, 0.005 * std::ceil(p.humidityRatio / 0.005));
  }
  config.dbMin = request.dbMin.value_or(config.dbMin);
  config.dbMax = request.dbMax.value_or(config.dbMax);
  config.hrMax = request.hrMax.value_or(config.hrMax);
  return config;
}

sc::ChartPoint PointOf(ChartPoint p) { return {p.dryBulb, p.humidityRatio}; }

sc::Overlays OverlaysOf(const ChartRequest& request, const sc::ChartConfig& config) {
  sc::Overlays overlays;
  for (const ChartState& state : request.states) overlays.states.push_back({PointOf(state.at), state.label});
  for (const ChartProcess& process : request.processes)
    overlays.processes.push_back({PointOf(process.from), PointOf(process.to), process.label});
  for (const ChartPoint& reading : request.readings) overlays.readings.push_back(PointOf(reading));
  for (const ChartZone& zone : request.zones)
    overlays.zones.push_back({std::max(zone.dbMin, config.dbMin), std::min(zone.dbMax, config.dbMax), zone.rhMin, zone.rhMax, zone.label});
  return overlays;
}

std::optional<double> ParseDouble(std::string_view text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The NAME=VALUE items of a comma-separated text; the label takes the rest of the text,
// commas and all, so that it can be any words.
struct Item {
  std::string_view name, value;
};
std::optional<std::vector<Item>> Items(std::string_view text, std::string& label) {
  std::vector<Item> items;
  while (!text.empty()) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    const std::string_view name = text.substr(0, equals);
    if (SameLetters(name, "label")) {
      label = std::string(text.substr(equals + 1));
      break;
    }
    const auto comma = text.find(',', equals);
    items.push_back({name, text.substr(equals + 1, comma == std::string_view::npos ? std::string_view::npos : comma - equals - 1)});
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return items;
}

}  // namespace

void AddSequence(ChartRequest& request, const SequenceOutcome& sequence) {
  if (sequence.steps.empty()) return;
  request.units = sequence.units;
  request.patm = sequence.steps.front().out.patm;
  const auto db = static_cast<std::size_t>(*FindProperty(Engine::Ashrae, "DB"));
  const auto hr = static_cast<std::size_t>(*FindProperty(Engine::Ashrae, "HR"));
  // The state marked at a solution, a new one numbered on unless one is there already.
  const auto stateAt = [&](const Solution& solution) {
    const ChartPoint at{solution.values[db], solution.values[hr]};
    for (const ChartState& state : request.states)
      if (state.at.dryBulb == at.dryBulb && state.at.humidityRatio == at.humidityRatio) return at;
    request.states.push_back({at, std::to_string(request.states.size() + 1)});
    return at;
  };
  for (std::size_t k = 0; k < sequence.steps.size(); ++k) {
    const ProcessOutcome& step = sequence.steps[k];
    std::vector<ChartPoint> from;
    for (const Solution& in : step.in) from.push_back(stateAt(in));
    const ChartPoint to = stateAt(step.out);
    for (const ChartPoint& start : from) request.processes.push_back({start, to, k < sequence.kinds.size() ? sequence.kinds[k] : ""});
  }
}

std::optional<std::string> ChartRefusal(const ChartRequest& request) {
  const ae::UnitSystem units = SystemOf(request.units);
  const ae::UnitConstants& range = ae::ConstantsOf(units);
  const double patm = EnginePressure(request);
  const bool si = request.units == Units::SI;
  if (!(patm >= range.lowestPressure && patm <= range.highestPressure)) {
    const double scale = si ? 1e-3 : 1.0;
    const std::string unit = si ? " kPa" : " psia";
    return "the pressure " + Short(patm * scale) + unit + " is outside " + Short(range.lowestPressure * scale) + " to " +
           Short(range.highestPressure * scale) + unit;
  }
  const sc::ChartConfig config = ConfigOf(request);
  const std::string degrees = ' ' + TemperatureUnit(request.units);
  if (!(config.dbMin < config.dbMax))
    return "the DB range " + Short(config.dbMin) + " to " + Short(config.dbMax) + degrees + " is empty";
  if (config.dbMin < range.lowestTemperature || config.dbMax > range.highestTemperature)
    return "the DB range " + Short(config.dbMin) + " to " + Short(config.dbMax) + degrees + " reaches beyond " +
           Short(range.lowestTemperature) + " to " + Short(range.highestTemperature) + degrees;
  if (!(config.hrMax > 0.0 && config.hrMax <= 1.0)) return "the highest HR " + Short(config.hrMax) + " is not above 0 and up to 1";
  const auto off = [&](ChartPoint p) { return !sc::OnChart(config, PointOf(p)); };
  const std::string ranges = "the chart's DB range " + Short(config.dbMin) + " to " + Short(config.dbMax) + degrees +
                             " and HR range 0 to " + Short(config.hrMax);
  for (const ChartState& state : request.states)
    if (off(state.at))
      return "the state " + state.label + " (DB " + Short(state.at.dryBulb) + degrees + ", HR " + Short(state.at.humidityRatio) +
             ") lies outside " + ranges;
  for (const ChartProcess& process : request.processes)
    if (off(process.from) || off(process.to)) return "the process " + process.label + " runs outside " + ranges;
  for (const ChartZone& zone : request.zones)
    if (!(zone.dbMin < zone.dbMax && zone.rhMin >= 0.0 && zone.rhMin < zone.rhMax && zone.rhMax <= 100.0))
      return "the zone " + zone.label + " needs DB and RH ranges that are not empty, RH within 0 to 100 %";
  return std::nullopt;
}

std::string ChartSvg(const ChartRequest& request) {
  const sc::ChartConfig config = ConfigOf(request);
  return sc::DrawChart(config, OverlaysOf(request, config));
}

std::size_t ReadingsOffChart(const ChartRequest& request) {
  const sc::ChartConfig config = ConfigOf(request);
  return static_cast<std::size_t>(std::count_if(request.readings.begin(), request.readings.end(),
                                                [&](ChartPoint p) { return !sc::OnChart(config, PointOf(p)); }));
}

// The two lists of formats are one, in one order.
static_assert(static_cast<int>(ChartFormat::Png) == static_cast<int>(hygro::render::Format::Png) &&
              static_cast<int>(ChartFormat::Pdf) == static_cast<int>(hygro::render::Format::Pdf));

namespace {

// The renderer's module, from the folder this library was loaded from; nothing, with the
// reason, when it cannot be loaded. Loaded once a process, never unloaded.
struct LoadedRenderer {
  const hygro::render::RenderModule* module = nullptr;
  std::string error;
};

const LoadedRenderer& Renderer() {
  static const LoadedRenderer loaded = [] {
    LoadedRenderer renderer;
    Dl_info self{};
    std::string path = hygro::render::kRenderModuleFile;
    if (dladdr(reinterpret_cast<void*>(&ChartSvg), &self) != 0 && self.dli_fname) {
      const std::string library = self.dli_fname;
      const auto slash = library.rfind('/');
      if (slash != std::string::npos) path = library.substr(0, slash + 1) + path;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = handle ? reinterpret_cast<hygro::render::RenderModuleEntry>(dlsym(handle, hygro::render::kRenderModuleEntry)) : nullptr;
    if (entry) renderer.module = entry();
    else renderer.error = "the PNG and PDF renderer cannot be loaded (" + std::string(dlerror()) + ")";
    return renderer;
  }();
  return loaded;
}

}  // namespace

std::optional<ChartFormat> ChartFormatOfName(std::string_view path) {
  const auto format = hygro::render::FormatOfName(path);
  if (!format) return std::nullopt;
  return static_cast<ChartFormat>(*format);
}

ChartFile RenderChart(std::string_view svg, ChartFormat format, int pngWidth) {
  if (format == ChartFormat::Svg) return {std::string(svg), {}};
  const LoadedRenderer& renderer = Renderer();
  if (!renderer.module) return {{}, renderer.error};
  hygro::render::Rendered rendered = format == ChartFormat::Png ? renderer.module->png(svg, pngWidth) : renderer.module->pdf(svg);
  return {std::move(rendered.bytes), std::move(rendered.error)};
}

std::optional<std::string> SaveChart(std::string_view svg, ChartFormat format, const std::string& path, int pngWidth) {
  const LoadedRenderer& renderer = Renderer();
  if (!renderer.module) return renderer.error;
  return renderer.module->save(svg, static_cast<hygro::render::Format>(format), path, pngWidth);
}

ParsedChartState ParseChartState(std::string_view text, Units units, std::optional<double> patm, int number) {
  std::string label = "S" + std::to_string(number);
  const auto items = Items(text, label);
  const std::string what = "the state '" + std::string(text) + "'";
  if (!items || items->size() != 2)
    return {std::nullopt, what + " needs two properties as NAME=VALUE,NAME=VALUE[,label=TEXT], e.g. DB=30,RH=50"};
  ae::Given given[2];
  for (std::size_t i = 0; i < 2; ++i) {
    const auto property = ae::FindProperty((*items)[i].name);
    if (!property) return {std::nullopt, what + ": " + std::string((*items)[i].name) + " is not a property"};
    const auto value = ParseDouble((*items)[i].value);
    if (!value) return {std::nullopt, what + ": " + std::string((*items)[i].name) + " needs a number, not '" + std::string((*items)[i].value) + "'"};
    given[i] = {*property, *value};
  }
  ChartRequest request;
  request.units = units;
  request.patm = patm;
  const ae::PairResult result = ae::SolvePair(given[0], given[1], EnginePressure(request), SystemOf(units));
  if (!result.state) return {std::nullopt, "the state " + label + ": " + ae::RefusalText(result.refusal, SystemOf(units))};
  return {ChartState{{result.state->db, result.state->hr}, label}, {}};
}

ParsedChartZone ParseChartZone(std::string_view text) {
  ChartZone zone{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0.0, 100.0, {}};
  const auto items = Items(text, zone.label);
  const std::string what = "the zone '" + std::string(text) + "'";
  const std::string form = " (DB=MIN..MAX,RH=MIN..MAX[,label=TEXT])";
  if (!items || items->empty()) return {std::nullopt, what + " needs bounds" + form};
  for (const Item& item : *items) {
    const bool db = SameLetters(item.name, "DB");
    if (!db && !SameLetters(item.name, "RH")) return {std::nullopt, what + ": bounds are of DB and RH, not " + std::string(item.name)};
    const auto dots = item.value.find("..");
    if (dots == std::string_view::npos) return {std::nullopt, what + ": " + std::string(item.name) + " needs MIN..MAX" + form};
    double& lo = db ? zone.dbMin : zone.rhMin;
    double& hi = db ? zone.dbMax : zone.rhMax;
    for (const auto& [part, bound] : {std::pair{item.value.substr(0, dots), &lo}, std::pair{item.value.substr(dots + 2), &hi}}) {
      if (part.empty()) continue;
      const auto value = ParseDouble(part);
      if (!value) return {std::nullopt, what + ": " + std::string(item.name) + " needs numbers, not '" + std::string(part) + "'"};
      *bound = *value;
    }
  }
  return {zone, {}};
}

}  // namespace libhygromap
