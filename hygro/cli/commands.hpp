#pragma once
// hygro's three ways of working, each returning the exit status: 0 done, 1 the engine
// refused (its message on err) or the output could not be written, 2 a usage error.
#include <cstdio>

#include "hygro/cli/options.hpp"

namespace hygro::cli {

// One state, printed in the chosen format.
int SolveOneState(const Options& options, std::FILE* out, std::FILE* err);

// hygro chart: the picture of the SI chart with one state, or of the English chart with
// up to five, as a PNG file or on out.
int DrawChartPicture(const Options& options, std::FILE* out, std::FILE* err);

// The whole command line: parses it and runs what it asks for.
int RunHygro(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace hygro::cli
