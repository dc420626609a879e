#pragma once
// hygro process KIND and hygro process --sequence FILE: the states and loads of an air
// process, or of an air-handling unit's steps, in the chosen format. Exit status 0 done,
// 1 the process refused (the sentence on err) or the output not written, 2 a usage error.
#include <cstdio>

#include "hygro/cli/options.hpp"

namespace hygro::cli {

int RunProcess(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace hygro::cli
