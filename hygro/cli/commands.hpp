#pragma once
// hygro's three ways of working, each returning the exit status: 0 done, 1 the engine
// refused (its message on err) or the output could not be written, 2 a usage error.
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "hygro/cli/options.hpp"

namespace hygro::cli {

// Writes text whole to out; when it cannot (a full disk, a closed pipe) says so on err and
// gives the status 1.
int WriteOutput(std::FILE* out, std::string_view text, std::FILE* err);

// One state, printed in the chosen format.
int SolveOneState(const Options& options, std::FILE* out, std::FILE* err);

// hygro screen: the picture of the calculator's SI chart with one state, or of the chart
// program's English chart with up to five, as a PNG file or on out.
int DrawScreenPicture(const Options& options, std::FILE* out, std::FILE* err);

// hygro chart: the psychrometric chart for reports as SVG, PNG or PDF files (or on out).
int DrawReportChart(const Options& options, std::FILE* out, std::FILE* err);

// The whole command line: parses it and runs what it asks for, within memory.
int RunHygro(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

// The same without the signal set-up and the memory check.
int RunCommandLine(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

// The status of run, or when it runs out of memory (a picture at --scale 16 under ulimit
// -v) one line on err that says so, and 1.
int WithinMemory(std::FILE* err, const std::function<int()>& run);

}  // namespace hygro::cli
