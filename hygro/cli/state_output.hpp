#pragma once
// One solved state as hygro prints it: a table for people, or CSV and JSON with every
// stored value in full.
#include <string>

#include "libhygromap/hygromap.hpp"

namespace hygro::cli {

// The two given properties' short names, as the engine spells them.
struct GivenNames {
  std::string first;
  std::string second;
};

// The calculator's table: its ten panel lines (label, value with 3 decimals or 5 for HR,
// unit) and its pressure line. The chart engine's table: the text dialogue's value lines.
// UTF-8, one line each.
std::string StateTable(const libhygromap::Solution& state);

// A header line and one row: the short names, patm and the two given names.
std::string StateCsv(const libhygromap::Solution& state, const GivenNames& given);

// One object: each short name with its value, "patm" and "given" (the two names).
std::string StateJson(const libhygromap::Solution& state, const GivenNames& given);

}  // namespace hygro::cli
