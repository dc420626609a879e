#pragma once
// A process's or a sequence's states and loads as hygro prints them: a table for people
// (a row for each property, a column for each state), CSV (a row for each state, the loads
// on the leaving state's row) or JSON (process, in, out, the loads and their units; each
// state as hygro --format json writes one).
#include <string>
#include <vector>

#include "hygro/cli/state_output.hpp"
#include "libhygromap/processes.hpp"

namespace hygro::cli {

// One step: its kind, its outcome, and the names given for each entering state.
struct ProcessStep {
  std::string kind;
  const libhygromap::ProcessOutcome* outcome = nullptr;
  std::vector<GivenNames> inNames;
};

std::string ProcessTable(const std::vector<ProcessStep>& steps, libhygromap::Units units);
std::string ProcessCsv(const std::vector<ProcessStep>& steps);
// One step: one object; more (a sequence): {"sequence": [one object a step]}.
std::string ProcessJson(const std::vector<ProcessStep>& steps, libhygromap::Units units);

}  // namespace hygro::cli
