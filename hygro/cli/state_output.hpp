#pragma once
// One solved state as hygro prints it: a table for people, or CSV and JSON with every
// stored value in full.
#include <string>
#include <string_view>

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

// A property's column in CSV: its short name with its unit in brackets, "DB [F]",
// "HR [kg water/kg dry air]", "RH [-]" for a fraction.
std::string CsvColumnName(const libhygromap::PropertyInfo& property, libhygromap::Units units);

// The unit of the pressure hygro shows: psia, or kPa in SI.
std::string_view PressureUnit(libhygromap::Units units);

// A header line and one row: the short names with their units, patm and the two given names.
std::string StateCsv(const libhygromap::Solution& state, const GivenNames& given);

// One object: each short name with its value, "patm", "given" (the two names) and
// "units" (each short name and "patm" with its unit).
std::string StateJson(const libhygromap::Solution& state, const GivenNames& given);

}  // namespace hygro::cli
