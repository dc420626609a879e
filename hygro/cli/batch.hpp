#pragma once
// hygro --batch: CSV of given pairs in, CSV of every property out, row by row in input
// order, streaming in chunks solved on several cores.
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hygro/cli/options.hpp"

namespace hygro::cli {

// Bytes of input per chunk: some thousands of rows, a millisecond or more of work for a
// core between hand-overs. With 2 chunks per core in flight, each written out about ten
// times as long as it came in, memory stays near 1.5 MB per core whatever the input's size.
inline constexpr std::size_t kBatchChunkBytes = 64 * 1024;

// The longest record read, in bytes: far beyond any row of values and notes, short enough
// that a file without line ends (or a quote never closed) costs no more memory than this.
// A longer row is given up with an error row of its own, and reading goes on after its
// line end.
inline constexpr std::size_t kLongestRecord = 1024 * 1024;

// One chunk of input records: their text, and the output lines made of them.
struct Chunk {
  std::string input;
  std::string output;
  std::size_t skippedRow = 0;  // a row given up unread (too long) instead of input; 0 for none
  std::size_t rows = 0;        // rows of this chunk written
  std::size_t failed = 0;      // rows of this chunk that failed

  // Ready for the records of text, or for the row given up, the buffers kept.
  void Reset(std::string_view text, std::size_t givenUpRow = 0) {
    input.assign(text);
    output.clear();
    skippedRow = givenUpRow;
    rows = failed = 0;
  }
};

// What the header says: which two columns hold the given properties, which the pressure.
struct BatchLayout {
  libhygromap::Engine engine = libhygromap::Engine::Calculator;
  libhygromap::Units units = libhygromap::Units::English;
  double patm = libhygromap::kStandardAtmosphere;  // psia, for rows without their own
  std::vector<std::string> header;                  // the input's column names
  std::size_t firstColumn = 0, secondColumn = 0;    // the given columns
  int firstProperty = 0, secondProperty = 0;        // their properties
  std::optional<std::size_t> patmColumn;            // a per-row pressure, in the units typed
};

// The layout of a header record's fields: exactly two columns named by properties of the
// engine (in any letter case), optionally one named "patm"; any others are carried along.
std::variant<BatchLayout, UsageError> ReadHeader(const Options& options, const std::vector<std::string>& header);

// The output's column names, each once: the input's columns (one whose name is taken
// already gets "_2", "_3", ... after it), every property with its unit in brackets
// ("DB [F]", as CsvColumnName), status and message.
std::vector<std::string> OutputColumns(const BatchLayout& layout);

// The output's header line: OutputColumns as CSV.
std::string OutputHeader(const BatchLayout& layout);

// Rows written and rows of them that failed.
struct RowCounts {
  std::size_t rows = 0;
  std::size_t failed = 0;
};

// Solves every record of text (whole records; empty ones and ones of empty cells are
// skipped) and appends one output line for each to out.
RowCounts SolveRecords(const BatchLayout& layout, std::string_view text, std::string& out);

// The line on standard error after a batch with failed rows: "hygro: 1 of 3 rows failed
// (status error, the message column says why)".
std::string FailedRowsLine(const RowCounts& counts);
// Whether err holds that line alone: the batch ran to its end, some rows failed.
bool OnlyFailedRowsSaid(std::string_view err);

// The input as messages name it: the file, or "standard input" for "-".
std::string InputName(const std::string& batchInput);

// The whole run from in (options.batchInput, opened) to out, messages about the input
// itself on err, with how many rows failed. The exit status: 0 every row solved, 1 a row
// failed or the output could not be written (reading then stops), 2 the input cannot be
// used (unreadable, no header, wrong names). Progress shows on err while it is a terminal
// and out is not.
int RunBatch(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace hygro::cli
