#pragma once
// hygro's command line: what to do, with which engine, units and pressure.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "libhygromap/hygromap.hpp"
#include "libhygromap/report_chart.hpp"

namespace hygro::cli {

enum class Action { State, Batch, Chart, Screen, Process, Report, Help, Version };
enum class Format { Table, Csv, Json };

// The file name that stands for standard input (--batch -) or standard output (--png -).
inline constexpr std::string_view kStandardStream = "-";

// What hygro says when its output cannot be written (a full disk, a closed pipe).
inline constexpr const char* kUnwritableOutput = "hygro: could not write the output\n";

// A NAME=VALUE argument as typed.
struct TypedGiven {
  std::string name;
  std::string value;
};

// hygro process: one entering state as typed (--in NAME=VALUE,NAME=VALUE) and the flow
// that follows it (--flow for the moist air's volume, --mass-flow for dry air).
struct TypedStream {
  std::string state;
  std::string flow;  // empty when none was given
  bool massFlow = false;
};

// hygro process KIND: the options as typed, read by the process command.
struct ProcessOptions {
  std::string kind;  // mix, heat, cool, coil, humidify, supply, recover; empty with --sequence
  std::vector<TypedStream> in;
  std::vector<std::pair<std::string, std::string>> values;  // --to, --adp, --rate, ...: option name and value
  bool steam = false, adiabatic = false, enthalpy = false;
  std::string mediumTemperature;  // --steam TEMP or --adiabatic TEMP; empty for the default
  std::string sequence;           // --sequence FILE
};

struct Options {
  Action action = Action::State;
  libhygromap::Engine engine = libhygromap::Engine::Ashrae;
  libhygromap::Units units = libhygromap::Units::English;
  double patm = libhygromap::kEngineAtmosphere;  // the engine's request pressure (TypedPressure); 1 atm unless given
  Format format = Format::Table;
  std::vector<TypedGiven> givens;
  std::string batchInput = "-";  // a file, or "-" for standard input
  std::vector<std::string> givenColumns;  // --batch --given A,B: the two given columns' names
  unsigned jobs = 0;             // 0: every core
  std::string png;               // hygro chart and screen: the picture's file, or "-" for standard output
  int scale = 1;                 // hygro screen: dots per dot of the screen
  // hygro chart: the report chart's files ("-" for standard output), the PNG's width in
  // pixels, the ranges given (the chart's units), what is drawn over it as typed (states,
  // arrows between them by number or label, zones read already), the readings' CSV file,
  // and the altitude typed (metres), named in the title.
  std::string svg, pdf;
  int width = libhygromap::kChartPngWidth;
  std::optional<double> dbMin, dbMax, hrMax;
  std::vector<std::string> points;
  std::vector<std::string> arrows;
  std::vector<libhygromap::ChartZone> zones;
  std::string data;
  std::optional<double> altitude;
  ProcessOptions process;        // hygro process
  std::string reportFile;        // hygro report: the report to read; empty for the current directory's
};

// What makes a command line unusable, said in one line.
struct UsageError {
  std::string message;
};

// Reads the arguments after the program's name.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& args);

// The text of --help: usage, options, every engine's names and units, the altitude formulas.
std::string HelpText();
// The text of --version.
std::string VersionText();

}  // namespace hygro::cli
