#pragma once
// hygro report: the calculator's report file (code page 437, CR LF line ends, a Ctrl-Z at
// its end) read back as its entries, for people as UTF-8 text and for programs as CSV or
// JSON, the file itself left as it is.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hygro/cli/options.hpp"
#include "libhygromap/report_file.hpp"

namespace hygro::cli {

// A header (date, time, each property with its unit in English and then in SI units, as
// hygro's CSV names them: DB [F] ... PV [Pa]) and one row for each entry.
std::string EntriesCsv(const std::vector<libhygromap::SavedState>& entries);

// {"units": {"english": {...}, "si": {...}}, "entries": [{"date", "time", "english",
// "si"}, ...]}, the values as numbers with the report's digits.
std::string EntriesJson(const std::vector<libhygromap::SavedState>& entries);

// hygro report [FILE]: the report (options.reportFile, or the current directory's) on
// out in options.format; 0 shown, 1 an entry that cannot be read or output that cannot
// be written, 2 no report to read.
int ShowReport(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace hygro::cli
