#pragma once
// CSV as spreadsheets write it: fields separated by commas, a field in double quotes may
// hold commas, line ends and doubled quotes; records end in LF, CR LF or CR.
#include <string>
#include <string_view>
#include <vector>

namespace hygro::cli {

// Where the whole records in data end: just after the last line end outside quotes, or 0
// when data holds no whole record yet.
std::size_t WholeRecordsEnd(std::string_view data);

// The record that starts at pos, without its line end (LF, CR LF or CR); pos moves past it.
std::string_view NextRecord(std::string_view data, std::size_t& pos);

// The fields of one record, unquoted; fields keeps its strings' storage between calls.
void SplitRecord(std::string_view record, std::vector<std::string>& fields);

// Appends a field, in quotes (inner quotes doubled) when it holds a comma, a quote, CR or
// LF, or starts or ends with a blank.
void AppendField(std::string& out, std::string_view field);

// The UTF-8 byte-order mark that spreadsheets put before the first record.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace hygro::cli
