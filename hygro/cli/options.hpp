#pragma once
// hygro's command line: what to do, with which engine, units and pressure.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "libhygromap/hygromap.hpp"

namespace hygro::cli {

enum class Action { State, Batch, Chart, Report, Help, Version };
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
  std::string png;               // hygro chart: the picture's file, or "-" for standard output
  int scale = 1;                 // hygro chart: dots per dot of the screen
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
