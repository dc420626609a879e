#pragma once
// hygro report: the calculator's report file (code page 437, CR LF line ends, a Ctrl-Z at
// its end) read back as its entries, for people as UTF-8 text and for programs as CSV or
// JSON, the file itself left as it is.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hygro/cli/options.hpp"
#include "hygromap/hygromap.hpp"

namespace hygro::cli {

// The report the calculator writes in the current directory, found as it finds it: the
// name in any letter case.
inline constexpr const char* kReportFile = "hygromap.rpt";

// One entry: when it was saved and the state in both unit systems, each value as the
// report writes it (three decimals, five for HR).
struct SavedState {
  std::string date;  // ISO 8601, 2026-12-22 (the report writes 12-22-2026)
  std::string time;  // 24-hour clock, 09:05:07
  std::array<std::string, hygromap::api::kPropertyCount> english, si;
};

// A line of the report that is no part of an entry, by its number from 1.
struct ReportFault {
  std::size_t line = 0;
  std::string what;
};

// The report's text up to its end mark as UTF-8 with LF line ends.
std::string ReportText(std::string_view report);

// The entries of the report's text up to its end mark; blank lines anywhere are passed
// over, any other line that is not where an entry has it is a fault.
std::variant<std::vector<SavedState>, ReportFault> ReadEntries(std::string_view report);

// A header (date, time, each property with its unit in English and then in SI units, as
// hygro's CSV names them: DB [F] ... PV [Pa]) and one row for each entry.
std::string EntriesCsv(const std::vector<SavedState>& entries);

// {"units": {"english": {...}, "si": {...}}, "entries": [{"date", "time", "english",
// "si"}, ...]}, the values as numbers with the report's digits.
std::string EntriesJson(const std::vector<SavedState>& entries);

// hygro report [FILE]: the report (options.reportFile, or the current directory's) on
// out in options.format; 0 shown, 1 an entry that cannot be read or output that cannot
// be written, 2 no report to read.
int ShowReport(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace hygro::cli
