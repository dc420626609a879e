#pragma once
// CSV as spreadsheets write it: fields separated by commas, a field that starts with a
// double quote may hold commas, line ends and doubled quotes up to its closing quote; a
// quote anywhere else is a character of the field. Records end in LF, CR LF or CR.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hygro::cli {

// Finds the ends of whole records in a growing text, scanning each byte once: the text
// is handed in again with more appended (and whole records taken from its front), and
// only what was not seen before is scanned.
class RecordScanner {
 public:
  // Where the whole records of data end: just after the last line end outside quotes, 0
  // when data holds no whole record yet.
  std::size_t WholeRecordsEnd(std::string_view data);
  // The first n bytes of the text were taken away; n is at most WholeRecordsEnd's last answer.
  void Consumed(std::size_t n);
  // Records ended so far, blank ones included; a CR LF ends one.
  std::size_t RecordsEnded() const { return records_; }
  // The record being scanned is given up, its text taken away: it counts as ended, and
  // the text handed in next starts a record.
  void GiveUpRecord();

  // Where a record is in its scan.
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCr };

 private:
  State state_ = State::FieldStart;
  std::size_t scanned_ = 0;    // bytes of the text already scanned
  std::size_t wholeEnd_ = 0;   // just after the last record end seen
  std::size_t records_ = 0;
};

// Where the whole records in data end, data scanned from its start (see RecordScanner).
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
