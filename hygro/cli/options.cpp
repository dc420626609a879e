#include "hygro/cli/options.hpp"

#include <charconv>
#include <cstdio>
#include <optional>

#include "hygro/cli/number_text.hpp"

namespace hygro::cli {
namespace {

using libhygromap::Engine;
using libhygromap::Units;

constexpr int kLargestScale = 16;

// The typed pressure option, resolved once the units are known.
struct PressureChoice {
  std::optional<double> typed;     // --patm, in the units typed
  std::optional<double> altitude;  // --altitude, metres
  std::string option;              // the option as typed, "--patm 0", for messages
};

std::optional<int> ParseCount(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

  std::variant<Options, UsageError> Parse() {
    if (!args_.empty() && args_.front() == "screen") {
      options_.action = Action::Screen;
      options_.units = Units::SI;
      ++next_;
    } else if (!args_.empty() && args_.front() == "process") {
      options_.action = Action::Process;
      ++next_;
      if (next_ < args_.size() && args_[next_].substr(0, 1) != "-") options_.process.kind = std::string(args_[next_++]);
    } else if (!args_.empty() && args_.front() == "report") {
      options_.action = Action::Report;
      ++next_;
    } else if (!args_.empty() && args_.front() == "chart") {
      options_.action = Action::Chart;
      ++next_;
    }
    while (next_ < args_.size() && !error_) Argument(args_[next_++]);
    if (!error_) Check();
    if (error_) return *error_;
    return options_;
  }

 private:
  void Fail(std::string message) {
    if (!error_) error_ = UsageError{std::move(message)};
  }

  // The value of an option: after '=' in the same argument, or the next argument.
  std::optional<std::string_view> Value(std::string_view option, std::optional<std::string_view> attached) {
    if (attached) return attached;
    if (next_ < args_.size()) return args_[next_++];
    Fail(std::string(option) + " needs a value");
    return std::nullopt;
  }

  void Argument(std::string_view arg) {
    if (arg.size() > 2 && arg.substr(0, 2) == "--") return Option(arg);
    if (arg == "-h") return Option("--help");
    if (options_.action == Action::Report && arg.front() != '-' && options_.reportFile.empty()) {
      options_.reportFile = std::string(arg);
      return;
    }
    const auto equals = arg.find('=');
    if (equals == std::string_view::npos || equals == 0 || arg.front() == '-') {
      return Fail("unexpected argument '" + std::string(arg) + "' (give properties as NAME=VALUE)");
    }
    options_.givens.push_back({std::string(arg.substr(0, equals)), std::string(arg.substr(equals + 1))});
  }

  void Option(std::string_view arg) {
    std::optional<std::string_view> attached;
    std::string_view name = arg;
    if (const auto equals = arg.find('='); equals != std::string_view::npos) {
      attached = arg.substr(equals + 1);
      name = arg.substr(0, equals);
    }
    if (name == "--help") {
      options_.action = Action::Help;
    } else if (name == "--version") {
      options_.action = Action::Version;
    } else if (name == "--si" || name == "--english") {
      english_ = name == "--english";
      unitsGiven_ = true;
      options_.units = english_ ? Units::English : Units::SI;
    } else if (name == "--batch") {
      Batch(attached);
    } else if (options_.action == Action::Process && ProcessOption(name, attached)) {
    } else if (options_.action == Action::Chart && name == "--sequence" && ProcessOption(name, attached)) {
    } else if (!Valued(name)) {
      Fail("unknown option '" + std::string(name) + "'");
    } else if (const auto value = Value(name, attached)) {
      ValuedOption(name, *value);
    }
  }

  static bool Valued(std::string_view name) {
    return name == "--patm" || name == "--altitude" || name == "--engine" || name == "--format" ||
           name == "--jobs" || name == "--png" || name == "--scale" || name == "--given" || ChartOption(name);
  }

  // The options of hygro chart alone.
  static bool ChartOption(std::string_view name) {
    return name == "--svg" || name == "--pdf" || name == "--width" || name == "--db-range" || name == "--hr-max" ||
           name == "--point" || name == "--arrow" || name == "--zone" || name == "--data";
  }

  bool ChartOnlyGiven() const { return !chartOptions_.empty(); }

  // hygro chart's options: a file, a range, or something drawn over the chart.
  void ChartValue(std::string_view name, std::string_view value) {
    chartOptions_.push_back(std::string(name));
    if (name == "--svg") {
      options_.svg = std::string(value);
    } else if (name == "--pdf") {
      options_.pdf = std::string(value);
    } else if (name == "--width") {
      const auto width = ParseCount(value, 1, libhygromap::kMostChartPngWidth);
      if (!width) return Fail("--width needs a number of pixels from 1 to 20000, not '" + std::string(value) + "'");
      options_.width = *width;
    } else if (name == "--db-range") {
      const auto comma = value.find(',');
      const auto lo = ParseNumber(value.substr(0, comma)), hi = comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(comma + 1));
      if (!lo || !hi) return Fail("--db-range needs MIN,MAX (e.g. 0,50), not '" + std::string(value) + "'");
      options_.dbMin = *lo;
      options_.dbMax = *hi;
    } else if (name == "--hr-max") {
      options_.hrMax = ParseNumber(value);
      if (!options_.hrMax) Fail("--hr-max needs a humidity ratio, not '" + std::string(value) + "'");
    } else if (name == "--point") {
      options_.points.emplace_back(value);
    } else if (name == "--arrow") {
      options_.arrows.emplace_back(value);
    } else if (name == "--zone") {
      const libhygromap::ParsedChartZone zone = libhygromap::ParseChartZone(value);
      if (!zone.zone) return Fail("--zone: " + zone.error);
      options_.zones.push_back(*zone.zone);
    } else if (name == "--data") {
      options_.data = std::string(value);
    }
  }

  // hygro process's own options; false for one it does not know.
  bool ProcessOption(std::string_view name, std::optional<std::string_view> attached) {
    ProcessOptions& process = options_.process;
    if (name == "--enthalpy") {
      process.enthalpy = true;
    } else if (name == "--steam" || name == "--adiabatic") {
      (name == "--steam" ? process.steam : process.adiabatic) = true;
      // An optional temperature: the next argument when it is a number.
      if (attached) process.mediumTemperature = std::string(*attached);
      else if (next_ < args_.size() && ParseNumber(args_[next_])) process.mediumTemperature = std::string(args_[next_++]);
    } else if (name == "--in") {
      if (const auto value = Value(name, attached)) process.in.push_back({std::string(*value), {}, false});
    } else if (name == "--flow" || name == "--mass-flow") {
      const auto value = Value(name, attached);
      if (!value) return true;
      if (process.in.empty()) process.in.push_back({});
      TypedStream& stream = process.in.back();
      if (!stream.flow.empty()) Fail("each --in takes one --flow or --mass-flow after it");
      stream.flow = std::string(*value);
      stream.massFlow = name == "--mass-flow";
    } else if (name == "--sequence") {
      if (const auto value = Value(name, attached)) process.sequence = std::string(*value);
    } else if (ProcessValued(name)) {
      if (const auto value = Value(name, attached)) process.values.emplace_back(std::string(name), std::string(*value));
    } else {
      return false;
    }
    return true;
  }

  static bool ProcessValued(std::string_view name) {
    return name == "--to" || name == "--rate" || name == "--adp" || name == "--bypass" || name == "--leaving-db" ||
           name == "--water" || name == "--sensible" || name == "--latent" || name == "--supply-db" ||
           name == "--effectiveness";
  }

  // --batch takes an optional FILE or "-"; standard input without one.
  void Batch(std::optional<std::string_view> attached) {
    if (options_.action != Action::Screen) options_.action = Action::Batch;
    batch_ = true;
    if (attached) {
      options_.batchInput = std::string(*attached);
    } else if (next_ < args_.size() && (args_[next_] == kStandardStream || (args_[next_].substr(0, 1) != "-" &&
                                                                args_[next_].find('=') == std::string_view::npos))) {
      options_.batchInput = std::string(args_[next_++]);
    }
  }

  void ValuedOption(std::string_view name, std::string_view value) {
    if (ChartOption(name)) return ChartValue(name, value);
    if (name == "--patm") {
      pressure_.typed = ParseNumber(value);
      pressure_.option = "--patm " + std::string(value);
      if (!pressure_.typed) Fail("--patm needs a number, not '" + std::string(value) + "'");
    } else if (name == "--altitude") {
      const auto metres = ParseNumber(value);
      if (!metres) return Fail("--altitude needs a number of metres, not '" + std::string(value) + "'");
      pressure_.altitude = *metres;
      options_.altitude = *metres;
      pressure_.option = "--altitude " + std::string(value);
    } else if (name == "--engine") {
      engineGiven_ = true;
      if (const auto engine = libhygromap::FindEngine(value)) {
        options_.engine = *engine;
      } else {
        std::string names;
        for (const auto& info : libhygromap::Engines()) names += (names.empty() ? "" : " or ") + std::string(info.name);
        Fail("--engine is " + names + ", not '" + std::string(value) + "'");
      }
    } else if (name == "--format") {
      formatGiven_ = true;
      if (value == "table") options_.format = Format::Table;
      else if (value == "csv") options_.format = Format::Csv;
      else if (value == "json") options_.format = Format::Json;
      else Fail("--format is table, csv or json, not '" + std::string(value) + "'");
    } else if (name == "--jobs") {
      const auto jobs = ParseCount(value, 1, 4096);
      if (!jobs) return Fail("--jobs needs a number of cores from 1, not '" + std::string(value) + "'");
      options_.jobs = static_cast<unsigned>(*jobs);
    } else if (name == "--given") {
      GivenColumns(value);
    } else if (name == "--png") {
      options_.png = std::string(value);
    } else if (name == "--scale") {
      const auto scale = ParseCount(value, 1, kLargestScale);
      if (!scale) return Fail("--scale needs a whole number from 1 to 16, not '" + std::string(value) + "'");
      options_.scale = *scale;
    }
  }

  // --given A,B: two names, checked against the engine once it is known.
  void GivenColumns(std::string_view value) {
    const auto comma = value.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == value.size() ||
        value.find(',', comma + 1) != std::string_view::npos) {
      return Fail("--given needs two column names, e.g. --given DB,RH, not '" + std::string(value) + "'");
    }
    options_.givenColumns = {std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
  }

  void CheckGivenColumns() {
    const auto& names = options_.givenColumns;
    if (names.empty()) return;
    if (options_.action != Action::Batch) return Fail("--given belongs to --batch");
    for (const std::string& name : names) {
      if (!libhygromap::FindProperty(options_.engine, name))
        return Fail("--given names " + name + ", not a property of the " +
                    std::string(libhygromap::InfoOf(options_.engine).name) + " engine");
    }
    if (libhygromap::FindProperty(options_.engine, names[0]) == libhygromap::FindProperty(options_.engine, names[1]))
      return Fail("--given names " + names[0] + " twice");
  }

  void Check() {
    if (options_.action == Action::Help || options_.action == Action::Version) return;
    if (pressure_.typed && pressure_.altitude) return Fail("give --patm or --altitude, not both");
    if (options_.action == Action::Screen) return CheckScreen();
    if (options_.action == Action::Chart) return CheckChart();
    if (options_.action == Action::Process) return CheckProcess();
    if (options_.action == Action::Report) return CheckReport();
    if (!options_.png.empty() || options_.scale != 1) return Fail("--png and --scale belong to hygro chart and hygro screen");
    if (ChartOnlyGiven()) return Fail(chartOptions_.front() + " belongs to hygro chart");
    if (options_.engine == Engine::Chart && options_.units == Units::SI)
      return Fail("the chart engine works in English units only");
    CheckGivenColumns();
    if (error_) return;
    if (options_.action == Action::Batch) {
      if (!options_.givens.empty()) return Fail("--batch reads its properties from the CSV, not from NAME=VALUE");
      if (formatGiven_ && options_.format != Format::Csv) return Fail("--batch writes CSV only");
    } else if (options_.givens.size() != 2) {
      return Fail("give two properties as NAME=VALUE, e.g. DB=75 WB=65");
    }
    ResolvePressure();
  }

  // hygro process: a kind or a sequence file; the pressure as for a state.
  void CheckProcess() {
    const ProcessOptions& process = options_.process;
    if (batch_ || !options_.givens.empty() || !options_.png.empty() || !options_.givenColumns.empty())
      return Fail("hygro process takes its states as --in NAME=VALUE,NAME=VALUE");
    if (process.kind.empty() == process.sequence.empty())
      return Fail("hygro process takes a kind (mix, heat, cool, coil, humidify, supply, recover) or --sequence FILE");
    if (!process.sequence.empty() && (!process.in.empty() || !process.values.empty() || process.steam ||
                                      process.adiabatic || process.enthalpy))
      return Fail("--sequence takes its states and steps from the file");
    if (!process.sequence.empty() && (pressure_.typed || pressure_.altitude || options_.units == Units::SI))
      return Fail("--sequence takes its units and pressure from the file");
    if (options_.engine == Engine::Chart && options_.units == Units::SI)
      return Fail("the chart engine works in English units only");
    ResolvePressure();
  }

  // hygro screen: the SI chart of one calculator state, or the English chart with up to five
  // states of the chart engine.
  void CheckScreen() {
    if (options_.png.empty()) return Fail("hygro screen needs --png FILE");
    if (batch_ || formatGiven_ || engineGiven_ || !options_.givenColumns.empty() || ChartOnlyGiven())
      return Fail("hygro screen takes --si or --english, --png, --scale and a pressure");
    if (english_) {
      options_.engine = Engine::Chart;
    } else {
      options_.engine = Engine::Calculator;  // the calculator's Chart command draws the SI chart
    }
    if (english_) {
      if (options_.givens.size() % 2 != 0 || options_.givens.size() > 10)
        return Fail("the English chart marks up to five states, each two NAME=VALUE");
    } else if (options_.givens.size() != 2) {
      return Fail("the SI chart marks one state: give two properties as NAME=VALUE, e.g. DB=25 WB=20");
    }
    ResolvePressure();
  }

  // hygro report [FILE] [--format F]: the report holds its units and carries no pressure.
  void CheckReport() {
    if (unitsGiven_ || batch_ || engineGiven_ || pressure_.typed || pressure_.altitude || !options_.givens.empty() ||
        !options_.givenColumns.empty() || !options_.png.empty() || options_.scale != 1 || options_.jobs != 0 ||
        ChartOnlyGiven())
      Fail("hygro report takes a FILE and --format only");
  }

  // hygro chart: the report chart, drawn from the modern engine, into one file or more.
  void CheckChart() {
    if (engineGiven_ && options_.engine != Engine::Ashrae) return Fail("hygro chart is drawn from the modern engine (ashrae) alone");
    options_.engine = Engine::Ashrae;
    if (options_.svg.empty() && options_.png.empty() && options_.pdf.empty())
      return Fail("hygro chart needs --svg FILE, --png FILE or --pdf FILE");
    const int toStandardOutput = (options_.svg == kStandardStream) + (options_.png == kStandardStream) + (options_.pdf == kStandardStream);
    if (toStandardOutput > 1) return Fail("only one of --svg, --png and --pdf can be - (standard output)");
    if (batch_ || formatGiven_ || options_.scale != 1) return Fail("hygro chart takes no --batch, --format or --scale");
    if (!options_.givens.empty())
      return Fail("hygro chart takes its states as --point NAME=VALUE,NAME=VALUE[,label=TEXT], not " + options_.givens.front().name + "=" +
                  options_.givens.front().value);
    if (!options_.givenColumns.empty() && options_.data.empty()) return Fail("--given belongs to --batch and to hygro chart --data");
    if (options_.width != libhygromap::kChartPngWidth && options_.png.empty()) return Fail("--width belongs to --png");
    const ProcessOptions& process = options_.process;
    if (!process.kind.empty() || !process.in.empty() || !process.values.empty() || process.steam || process.adiabatic)
      return Fail("hygro chart draws processes from --sequence FILE or as --arrow FROM,TO");
    if (!process.sequence.empty() && (pressure_.typed || pressure_.altitude || options_.units == Units::SI))
      return Fail("--sequence takes its units and pressure from the file");
    ResolvePressure();
  }

  // The pressure typed, or the one the AtmP box gives for the altitude in the units typed;
  // one that no atmosphere has is refused with the bounds.
  void ResolvePressure() {
    std::optional<double> typed = pressure_.typed;
    if (pressure_.altitude) {
      typed = libhygromap::PressureAtAltitude(options_.engine, options_.units, *pressure_.altitude);
      if (!typed) return Fail("the standard atmosphere ends below that altitude");
    }
    if (!typed) return;
    const double patm = libhygromap::TypedPressure(options_.engine, options_.units, *typed);
    if (const auto refusal = libhygromap::PressureRefusal(options_.engine, options_.units, patm)) {
      return Fail(pressure_.option + (pressure_.altitude ? " gives " + PressureText(*typed) : std::string()) + ": " +
                  *refusal);
    }
    options_.patm = patm;
  }

  // A pressure in the units typed, to the thousandth: "2.797 psi".
  std::string PressureText(double typed) const {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f %s", typed, options_.units == Units::SI ? "kPa" : "psi");
    return text;
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  Options options_;
  PressureChoice pressure_;
  bool english_ = false;
  bool batch_ = false;
  bool engineGiven_ = false;
  bool unitsGiven_ = false;
  bool formatGiven_ = false;
  std::vector<std::string> chartOptions_;  // hygro chart's own options, as typed
  std::optional<UsageError> error_;
};

constexpr const char* kProcessHelp =
    "\n"
    "Air processes (hygro process KIND), by mass and energy balance on the engine's states:\n"
    "  mix       two or more streams: --in STATE --flow V, repeated\n"
    "  heat      sensible heating or cooling: --to DB=T (or WB, RH, EN, SV) or --rate Q;\n"
    "            refused below the dew point\n"
    "  cool      cooling and dehumidifying to --to NAME=VALUE,NAME=VALUE\n"
    "  coil      a wet coil: --adp T with --bypass B (0 to 1) or --leaving-db T; the leaving\n"
    "            state on the straight line to saturation at the ADP, which must lie below\n"
    "            the entering dew point\n"
    "  humidify  --steam [TEMP] (saturated, 100 C or 212 F by default) or --adiabatic [TEMP]\n"
    "            (water, at the entering wet bulb by default); --to RH=, HR=, DP=, WB=, DB=\n"
    "            or EN=, or --water RATE\n"
    "  supply    the supply state for a room (--in, its state) with --sensible Q and\n"
    "            --latent Q gains, at --supply-db T or with a supply --flow (at the supply\n"
    "            state); its loads are what the plant takes out of the room air\n"
    "  recover   a wheel between --in SUPPLY --flow V and --in EXHAUST --flow V by\n"
    "            --effectiveness E (0 to 1); sensible, or --enthalpy for heat and water\n"
    "  --flow V        the moist air's volume flow at its state: m3/s with --si, cfm\n"
    "  --mass-flow M   or the dry-air flow: kg/s with --si, lb/h\n"
    "  Heat Q in kW (Btu/h), water in kg/h (lb/h), water enthalpy kJ/kg (Btu/lb).\n"
    "  total = ma (h2 - h1); sensible = ma (h(t2, Wlow) - h(t1, Wlow)), Wlow the lower of the\n"
    "  two humidity ratios; latent = total - sensible; water = ma (W2 - W1), added positive;\n"
    "  heat = total - water hw, what the heater or coil exchanges, condensate leaving at the\n"
    "  leaving dry bulb (hw = 4.186 t kJ/kg, t - 32 Btu/lb); shr = sensible / total.\n"
    "  --sequence FILE runs an air-handling unit's steps from JSON, e.g.\n"
    "    {\"units\": \"SI\", \"patm\": 101325, \"flow\": {\"volume\": 2.0}, \"in\": {\"DB\": 30, \"RH\": 50},\n"
    "     \"steps\": [{\"mix\": {\"with\": {\"DB\": 24, \"RH\": 50}, \"fraction\": 0.7}},\n"
    "               {\"coil\": {\"adp\": 10, \"bypass\": 0.1}}, {\"reheat\": {\"to\": {\"DB\": 18}}}]}\n"
    "  (units SI or IP, patm in Pa or psia; flow {\"volume\": V} or {\"mass\": M}; steps mix\n"
    "  {with, fraction of the mixed dry air | flow}, heat / reheat / fan {to | rate}, cool\n"
    "  {to}, coil {adp, bypass | leaving_db}, humidify {steam | adiabatic: true or TEMP,\n"
    "  to | water}; states by the modern engine's names). A table, CSV (a row a state, the\n"
    "  loads on the leaving row) or JSON (process, in, out, the loads and their units).\n";

void AppendNames(std::string& text, Engine engine, bool withSi) {
  for (const auto& p : libhygromap::Properties(engine)) {
    std::string line = "    " + std::string(p.name);
    line.resize(10, ' ');
    line += p.description;
    line.resize(66, ' ');
    line += p.englishUnit.empty() ? "-" : std::string(p.englishUnit);
    if (withSi) line += " | " + std::string(p.siUnit);
    text += line + "\n";
  }
}

}  // namespace

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& args) {
  return Parser(args).Parse();
}

std::string HelpText() {
  std::string text =
      "Usage: hygro [OPTIONS] NAME=VALUE NAME=VALUE\n"
      "       hygro --batch [FILE|-] [OPTIONS]\n"
      "       hygro chart [--svg FILE] [--png FILE [--width PX]] [--pdf FILE] [CHART OPTIONS]\n"
      "       hygro screen --png FILE [--scale N] [--si] NAME=VALUE NAME=VALUE\n"
      "       hygro screen --english --png FILE [--scale N] [NAME=VALUE NAME=VALUE]...\n"
      "       hygro process KIND --in NAME=VALUE,NAME=VALUE --flow VALUE [OPTIONS]\n"
      "       hygro process --sequence FILE [--engine NAME] [--format table|csv|json]\n"
      "       hygro report [FILE] [--format table|csv|json]\n"
      "       hygro serve [--port N] [--bind ADDR]   (the page in the browser; see hygro serve --help)\n"
      "\n"
      "Moist-air properties from two given ones: by the ASHRAE Handbook's relations (the\n"
      "default), or by the engines of the calculator and of the chart program.\n"
      "\n"
      "Options:\n"
      "  --si, --english        units of what is typed and shown (default English)\n"
      "  --patm VALUE           atmospheric pressure: psia, or kPa with --si; default 1 atm.\n"
      "                         ashrae: as typed, 0.725189 to 290.075 psia (5 to 2000 kPa),\n"
      "                         1 atm = 101.325 kPa; calculator and chart: as the calculator's\n"
      "                         AtmP takes it (6896.552 Pa per psi), 3.5 to 30 psia (24.138 to\n"
      "                         206.897 kPa), 1 atm = 14.696 psia\n"
      "  --altitude METRES      the standard atmosphere. ashrae: the Handbook's\n"
      "                         p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa. calculator and chart:\n"
      "                         the calculator's AtmP box and manual,\n"
      "                         p = 14.696 (1 - 2.25577E-5 z)^5.2559 psi, or with --si\n"
      "                         p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa taken as --patm takes\n"
      "                         kPa; scaled (by less than 1E-4) to the box's values at -500, 0,\n"
      "                         500, 1000 and 2000 m, which these altitudes give exactly; the\n"
      "                         calculator's wet bulb ignores it (see below)\n"
      "  --engine ashrae|calculator|chart\n"
      "                         the Handbook's relations (default), the calculator's engine or\n"
      "                         the chart program's, kept to reproduce their screens and reports\n"
      "  --format table|csv|json\n"
      "                         table for people; CSV and JSON give every value in its shortest\n"
      "                         exact text (a double for ashrae, the stored 32-bit float for the\n"
      "                         others), the pressure and the given names; the units in CSV in\n"
      "                         brackets after each column's name, DB [F], in JSON under \"units\"\n"
      "  --batch [FILE|-]       read CSV (standard input without FILE): a header naming two\n"
      "                         property columns, optionally a patm column; write CSV with the\n"
      "                         input columns, every property with its unit in brackets after\n"
      "                         its name (DB [F]), status and message; how many rows failed on\n"
      "                         standard error, and progress there while it is a terminal\n"
      "  --given A,B            --batch: the two given columns, where the header names more\n"
      "                         properties (the others are carried through)\n"
      "  --jobs N               cores for --batch (default: all)\n"
      "  --png FILE|-           hygro chart and screen: the picture to write (- for standard output)\n"
      "  --scale N              hygro screen: enlarge every dot to N x N (1 to 16)\n"
      "  --help, --version\n"
      "\n"
      "hygro report prints the calculator's report file (FILE, or hygromap.rpt in the current\n"
      "directory in any letter case), which stays as it is: as UTF-8 text (--format table, the\n"
      "default), or each entry's date, time and every value in English and SI units, as the\n"
      "report writes them, in CSV (date,time,DB [F],...,PV [Pa]) or JSON.\n"
      "\n"
      "hygro chart draws the psychrometric chart for reports from the modern engine at the\n"
      "pressure asked (--patm, --altitude), in English units or with --si: saturation, RH every\n"
      "10 %, wet-bulb, enthalpy and specific-volume lines, A4 landscape. Chart options:\n"
      "  --svg FILE|-, --pdf FILE|-   the chart as SVG or as a PDF page (vectors)\n"
      "  --width PX             the PNG's width, 1 to 20000 pixels (default 1754, A4 at 150 dpi)\n"
      "  --db-range MIN,MAX     the dry bulbs shown (default 20,120 F or -10,50 C)\n"
      "  --hr-max HR            the top of the humidity-ratio axis (default 0.030); a range not\n"
      "                         given widens to hold every state\n"
      "  --point NAME=VALUE,NAME=VALUE[,label=TEXT]\n"
      "                         a state (any two properties of the modern engine), marked and\n"
      "                         labelled (S1, S2, ... without a label); repeated\n"
      "  --arrow FROM,TO[,label=TEXT]\n"
      "                         a process from state FROM to state TO (numbers from 1 in the\n"
      "                         order of --point, or labels); repeated\n"
      "  --data FILE|-          readings: a CSV with the columns of --batch (--given A,B too),\n"
      "                         as dots, or shaded by density where there are over 1000\n"
      "  --zone DB=MIN..MAX,RH=MIN..MAX[,label=TEXT]\n"
      "                         a zone (comfort, storage) shaded between DB and RH bounds\n"
      "  --sequence FILE        an air-handling unit's steps (as hygro process --sequence runs\n"
      "                         them): its states numbered, each step an arrow labelled by its\n"
      "                         kind; the chart takes the file's units and pressure\n"
      "\n"
      "hygro screen draws the calculator's SI chart (the Chart command) with the state marked,\n"
      "or with --english the chart program's 640x200 chart with up to five states of the\n"
      "chart engine marked as its P command marks points, stretched to 640x480.\n"
      "\n"
      "Modern engine (--engine ashrae, the default), English | SI units:\n";
  AppendNames(text, Engine::Ashrae, true);
  text += "  The ideal-gas relations of the ASHRAE Handbook - Fundamentals (2017), chapter 1, in\n"
          "  double precision: Hyland-Wexler saturation pressure over ice from -100 C to the\n"
          "  triple point and over water to 200 C, W = 0.621945 pv/(p - pv), the thermodynamic\n"
          "  wet bulb of the psychrometer equation, the dew point (frost point) by inverting the\n"
          "  saturation pressure. Any two properties but two that fix only DB (DB, PS) or only\n"
          "  the moisture (HR, PV, DP, SH), from 5 kPa to 2 MPa, DB -100 to 200 C. Left out: the\n"
          "  enhancement factor of real air (about 0.4 % in HR at 1 atm).\n"
          "\n"
          "Calculator engine (--engine calculator), English | SI units:\n";
  AppendNames(text, Engine::Calculator, true);
  text += "  It refuses the pairs its Run command refuses (WB-RH, DB-PS, ...), range-checks the\n"
          "  property given with DB, and shows its own messages. Near freezing its fits can put\n"
          "  WB above DB or DP above WB: shown as it gives them, with a warning.\n";
  for (std::string_view note = libhygromap::kWetBulbPressureNote; !note.empty();) {
    const std::size_t end = note.find('\n') + 1;
    text += "  " + std::string(note.substr(0, end));
    note.remove_prefix(end);
  }
  text += "\n"
          "Chart engine (--engine chart), English units only:\n";
  AppendNames(text, Engine::Chart, false);
  text += kProcessHelp;
  text += "\n"
          "Exit status: 0 solved (a warning, if any, on standard error); 1 the engine refused or\n"
          "found no state (its message on standard error), a batch row failed, or a process\n"
          "cannot be (what cannot hold on standard error); 2 a usage error.\n";
  return text;
}

std::string VersionText() { return "hygro " + std::string(libhygromap::Version()) + "\n"; }

}  // namespace hygro::cli
