#pragma once
// The calculator's report file (HYGROMAP.RPT: code page 437, CR LF line ends, a Ctrl-Z at
// its end) read back as its entries, for every front end that shows a season of saved
// states to people or programs. The file itself is only read.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace libhygromap {

// The report of the current directory as the calculator finds it: "hygromap.rpt" in any
// letter case (the first spelling in byte order where there are several).
std::string ReportFileName();

enum class ReportRead { Read, Missing, NotAFile, Unreadable };

// The whole content of the report file at path (a regular file only).
ReportRead ReadReportFile(const std::string& path, std::string& content);

// One entry: when it was saved and the state in both unit systems, each value as the
// report writes it (three decimals, five for HR), in the order of
// Properties(Engine::Calculator).
struct SavedState {
  std::string date;  // ISO 8601, 2026-12-22 (the report writes 12-22-2026)
  std::string time;  // 24-hour clock, 09:05:07
  std::vector<std::string> english, si;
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
std::variant<std::vector<SavedState>, ReportFault> ReportEntries(std::string_view report);

}  // namespace libhygromap
