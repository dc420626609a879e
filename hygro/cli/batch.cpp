#include "hygro/cli/batch.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "charset/letter_case.hpp"
#include "hygro/cli/csv.hpp"
#include "hygro/cli/number_text.hpp"
#include "hygro/cli/state_output.hpp"
#include "libhygromap/ordered_pool.hpp"

namespace hygro::cli {
namespace {

using libhygromap::Engine;

constexpr std::string_view kPatmColumn = "patm";

bool IsPatm(std::string_view name) { return charset::SameLetters(name, kPatmColumn); }

bool AllEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trimmed(f).empty(); });
}

// A cell's number, or the row's message saying why it has none.
std::optional<double> CellNumber(const std::string& cell, const std::string& column, std::string& message) {
  if (Trimmed(cell).empty()) {
    message = "no value in column " + column;
    return std::nullopt;
  }
  const auto value = ParseNumber(cell);
  if (!value) message = "not a number in column " + column + ": " + cell;
  return value;
}

// One row's request from its cells, or false with the message.
bool RowRequest(const BatchLayout& layout, const std::vector<std::string>& cells, libhygromap::Request& request,
                std::string& message) {
  if (cells.size() > layout.header.size()) {
    message = "the row has more cells than the header names";
    return false;
  }
  const auto cell = [&](std::size_t column) -> const std::string& {
    static const std::string kEmpty;
    return column < cells.size() ? cells[column] : kEmpty;
  };
  const auto first = CellNumber(cell(layout.firstColumn), layout.header[layout.firstColumn], message);
  if (!first) return false;
  const auto second = CellNumber(cell(layout.secondColumn), layout.header[layout.secondColumn], message);
  if (!second) return false;
  request = {layout.engine, layout.units, {layout.firstProperty, *first}, {layout.secondProperty, *second}, layout.patm};
  if (layout.patmColumn && !Trimmed(cell(*layout.patmColumn)).empty()) {
    const auto patm = CellNumber(cell(*layout.patmColumn), layout.header[*layout.patmColumn], message);
    if (!patm) return false;
    request.patm = libhygromap::TypedPressure(layout.engine, layout.units, *patm);
  }
  return true;
}

// One output line: the input cells, every property (empty when not solved), status, message.
void AppendRow(const BatchLayout& layout, const std::vector<std::string>& cells,
               const libhygromap::Solution& solution, std::string_view message, std::string& out) {
  for (std::size_t i = 0; i < layout.header.size(); ++i) {
    if (i < cells.size()) AppendField(out, cells[i]);
    out += ',';
  }
  const bool stored32 = libhygromap::InfoOf(layout.engine).float32;
  for (std::size_t i = 0; i < libhygromap::Properties(layout.engine).size(); ++i) {
    if (solution.solved && stored32) AppendShortestText(out, static_cast<float>(solution.values[i]));
    if (solution.solved && !stored32) AppendShortestText(out, solution.values[i]);
    out += ',';
  }
  out += !solution.solved ? "error," : solution.warning.empty() ? "ok," : "warning,";
  AppendField(out, message);
  out += '\n';
}

bool SolveRow(const BatchLayout& layout, const std::vector<std::string>& cells, std::string& out) {
  libhygromap::Request request;
  std::string message;
  libhygromap::Solution solution;
  if (RowRequest(layout, cells, request, message)) {
    solution = libhygromap::Solve(request);
    if (solution.solved) {
      message = solution.warning;
    } else {
      message = libhygromap::RangeNote(solution);
      message += (message.empty() ? "" : ": ") + solution.message;
    }
  }
  AppendRow(layout, cells, solution, message, out);
  return solution.solved;
}

// What a row longer than kLongestRecord gets: an error row without its cells.
std::string TooLongMessage(std::size_t row) {
  return "row " + std::to_string(row) + " is longer than " + std::to_string(kLongestRecord) +
         " bytes, the longest a row may be: skipped to its line end";
}

// The input in blocks of kBatchChunkBytes, remembering why reading stopped when it was not
// the end of the input (a directory, an unreadable file, a failing disk).
class InputBlocks {
 public:
  // Borrows the stream; the caller opens and closes it.
  explicit InputBlocks(std::FILE* in) : in_(in), block_(kBatchChunkBytes) {}

  // Appends the next block to pending; false at the end of the input or on a read error.
  bool AppendTo(std::string& pending) {
    const std::size_t n = std::fread(block_.data(), 1, block_.size(), in_);
    // An error is recorded only when a read yields nothing, so bytes that came before the failure
    // are still handed on. EIO stands in when errno is 0, because 0 here means that no read
    // failed.
    if (n == 0 && std::ferror(in_) && readError_ == 0) readError_ = errno != 0 ? errno : EIO;
    pending.append(block_.data(), n);
    return n > 0;
  }
  // True only after a read has met the end. An input that fills its last block exactly needs one
  // more, empty read first.
  bool AtEnd() const { return std::feof(in_) != 0; }
  // The errno of the read that failed, 0 when none did.
  int readError() const { return readError_; }

 private:
  std::FILE* in_;
  std::vector<char> block_;
  int readError_ = 0;
};

// Takes the first n bytes of pending, the scanner told.
void Consume(std::string& pending, RecordScanner& scanner, std::size_t n) {
  pending.erase(0, n);
  scanner.Consumed(n);
}

// Reads the header record: the first record that is not blank, after an optional
// byte-order mark; at the end of the input, what is left without a line end.
std::variant<std::vector<std::string>, UsageError> ReadHeaderRecord(InputBlocks& input, std::string& pending,
                                                                    RecordScanner& scanner) {
  input.AppendTo(pending);
  if (pending.substr(0, kByteOrderMark.size()) == kByteOrderMark) pending.erase(0, kByteOrderMark.size());
  for (;;) {
    const std::size_t end = scanner.WholeRecordsEnd(pending);
    const bool last = input.AtEnd();  // nothing follows: the text after end is a record too
    std::size_t pos = 0;
    while (pos < (last ? pending.size() : end)) {
      const std::string_view record = NextRecord(pending, pos);
      if (Trimmed(record).empty()) continue;
      std::vector<std::string> fields;
      SplitRecord(record, fields);
      if (pos > end) pending.clear();
      else Consume(pending, scanner, pos);
      return fields;
    }
    Consume(pending, scanner, end);
    if (last) return UsageError{"the CSV has no header"};
    if (pending.size() > kLongestRecord)
      return UsageError{"the header is longer than " + std::to_string(kLongestRecord) + " bytes"};
    if (!input.AppendTo(pending) && !input.AtEnd()) return UsageError{"the CSV cannot be read"};
  }
}

// Reads on past the line end of a record given up (any line end, its quotes no longer
// followed); pending then holds what follows it. False at the end of the input.
bool SkipPastLineEnd(InputBlocks& input, std::string& pending) {
  for (;;) {
    const std::size_t lineEnd = pending.find_first_of("\r\n");
    if (lineEnd != std::string::npos) {
      pending.erase(0, lineEnd + 1);
      return true;
    }
    pending.clear();
    if (!input.AppendTo(pending)) return false;
  }
}

// Rows delivered, shown on a terminal's standard error while a batch whose output goes
// elsewhere runs: one line kept up to date, at most five times a second, erased before
// anything else is said there.
class Progress {
 public:
  Progress(std::FILE* out, std::FILE* err)
      : err_(err), shown_(isatty(fileno(err)) == 1 && isatty(fileno(out)) == 0) {}

  void Show(std::size_t rows, std::size_t failed) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - last_ < std::chrono::milliseconds(200)) return;
    std::fprintf(err_, "\rhygro: %zu rows solved, %zu failed", rows, failed);
    std::fflush(err_);
    drawn_ = true;
    last_ = now;
  }
  void Erase() {
    if (drawn_) std::fputs("\r\033[K", err_);
    drawn_ = false;
  }

 private:
  std::FILE* err_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_;
};

std::string EngineName(Engine engine) { return std::string(libhygromap::InfoOf(engine).name); }

// The names of the header's columns at positions, "DB, RH, WB".
std::string ColumnNames(const std::vector<std::string>& header, const std::vector<std::size_t>& positions) {
  std::string names;
  for (const std::size_t i : positions) names += (names.empty() ? "" : ", ") + std::string(Trimmed(header[i]));
  return names;
}

// The one column of the header that holds property name, or why there is none.
std::variant<std::size_t, UsageError> ColumnOf(const Options& options, const std::vector<std::string>& header,
                                               const std::vector<std::size_t>& propertyColumns,
                                               const std::string& name) {
  const auto property = libhygromap::FindProperty(options.engine, name);
  std::vector<std::size_t> found;
  for (const std::size_t i : propertyColumns)
    if (libhygromap::FindProperty(options.engine, Trimmed(header[i])) == property) found.push_back(i);
  if (found.empty()) return UsageError{"--given names " + name + ", which the header does not name"};
  if (found.size() > 1) return UsageError{"the header names " + name + " twice"};
  return found.front();
}

// The two given columns: those --given names, or the header's only two property columns.
std::variant<std::pair<std::size_t, std::size_t>, UsageError> GivenColumns(
    const Options& options, const std::vector<std::string>& header, const std::vector<std::size_t>& propertyColumns) {
  // The pair keeps the order of --given, not that of the header.
  if (options.givenColumns.size() == 2) {
    const auto first = ColumnOf(options, header, propertyColumns, options.givenColumns[0]);
    if (const auto* error = std::get_if<UsageError>(&first)) return *error;
    const auto second = ColumnOf(options, header, propertyColumns, options.givenColumns[1]);
    if (const auto* error = std::get_if<UsageError>(&second)) return *error;
    return std::pair{std::get<std::size_t>(first), std::get<std::size_t>(second)};
  }
  if (propertyColumns.size() > 2) {
    return UsageError{"the header names " + std::to_string(propertyColumns.size()) + " properties of the " +
                      EngineName(options.engine) + " engine (" + ColumnNames(header, propertyColumns) +
                      "): choose the two given ones with --given, e.g. --given " +
                      std::string(Trimmed(header[propertyColumns[0]])) + "," +
                      std::string(Trimmed(header[propertyColumns[1]]))};
  }
  if (propertyColumns.size() < 2) {
    return UsageError{"the header must name two properties of the " + EngineName(options.engine) +
                      " engine, it names " + std::to_string(propertyColumns.size())};
  }
  return std::pair{propertyColumns[0], propertyColumns[1]};
}

// The input cannot be read: said with the reason, a usage error like a file that is not there.
int SayUnreadable(const std::string& name, int error, std::FILE* err) {
  std::fprintf(err, "hygro: cannot read %s: %s\n", InputName(name).c_str(), std::strerror(error));
  return 2;
}

}  // namespace

// The end of the failed rows' line, after their count.
constexpr std::string_view kFailedRowsEnd = " rows failed (status error, the message column says why)\n";

std::string FailedRowsLine(const RowCounts& counts) {
  return "hygro: " + std::to_string(counts.failed) + " of " + std::to_string(counts.rows) + std::string(kFailedRowsEnd);
}

bool OnlyFailedRowsSaid(std::string_view err) {
  return err.rfind("hygro: ", 0) == 0 && err.size() > kFailedRowsEnd.size() &&
         err.substr(err.size() - kFailedRowsEnd.size()) == kFailedRowsEnd &&
         err.find('\n') == err.size() - 1;
}

std::string InputName(const std::string& batchInput) {
  return batchInput == kStandardStream ? "standard input" : batchInput;
}

std::variant<BatchLayout, UsageError> ReadHeader(const Options& options, const std::vector<std::string>& header) {
  BatchLayout layout;
  layout.engine = options.engine;
  layout.units = options.units;
  layout.patm = options.patm;
  layout.header = header;
  std::vector<std::size_t> propertyColumns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = Trimmed(header[i]);
    if (IsPatm(name)) {
      if (layout.patmColumn) return UsageError{"the header names patm twice"};
      layout.patmColumn = i;
    } else if (libhygromap::FindProperty(options.engine, name)) {
      propertyColumns.push_back(i);
    }
  }
  const auto given = GivenColumns(options, header, propertyColumns);
  if (const auto* error = std::get_if<UsageError>(&given)) return *error;
  std::tie(layout.firstColumn, layout.secondColumn) = std::get<std::pair<std::size_t, std::size_t>>(given);
  layout.firstProperty = *libhygromap::FindProperty(options.engine, Trimmed(header[layout.firstColumn]));
  layout.secondProperty = *libhygromap::FindProperty(options.engine, Trimmed(header[layout.secondColumn]));
  if (layout.firstProperty == layout.secondProperty && options.engine == Engine::Calculator)
    return UsageError{"the header names " + header[layout.firstColumn] + " twice"};
  return layout;
}

std::vector<std::string> OutputColumns(const BatchLayout& layout) {
  std::vector<std::string> own;
  for (const auto& property : libhygromap::Properties(layout.engine))
    own.push_back(CsvColumnName(property, layout.units));
  own.insert(own.end(), {"status", "message"});
  std::set<std::string> taken(own.begin(), own.end());
  std::vector<std::string> columns;
  for (const std::string& name : layout.header) {
    std::string unique = name;
    for (int k = 2; !taken.insert(unique).second; ++k) unique = name + "_" + std::to_string(k);
    columns.push_back(std::move(unique));
  }
  columns.insert(columns.end(), own.begin(), own.end());
  return columns;
}

std::string OutputHeader(const BatchLayout& layout) {
  std::string line;
  for (const std::string& name : OutputColumns(layout)) {
    if (!line.empty()) line += ',';
    AppendField(line, name);
  }
  return line + "\n";
}

RowCounts SolveRecords(const BatchLayout& layout, std::string_view text, std::string& out) {
  std::vector<std::string> cells;
  RowCounts counts;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string_view record = NextRecord(text, pos);
    if (record.empty()) continue;
    SplitRecord(record, cells);
    if (AllEmpty(cells)) continue;
    ++counts.rows;
    if (!SolveRow(layout, cells, out)) ++counts.failed;
  }
  return counts;
}

RowCounts TooLongRow(const BatchLayout& layout, std::size_t row, std::string& out) {
  AppendRow(layout, {}, {}, TooLongMessage(row), out);
  return {1, 1};
}

int RunBatch(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  InputBlocks input(in);
  std::string pending;
  RecordScanner scanner;
  const auto header = ReadHeaderRecord(input, pending, scanner);
  if (input.readError() != 0) return SayUnreadable(options.batchInput, input.readError(), err);
  if (const auto* error = std::get_if<UsageError>(&header)) {
    std::fprintf(err, "hygro: %s\n", error->message.c_str());
    return 2;
  }
  const auto layout = ReadHeader(options, std::get<std::vector<std::string>>(header));
  if (const auto* error = std::get_if<UsageError>(&layout)) {
    std::fprintf(err, "hygro: %s\n", error->message.c_str());
    return 2;
  }
  const BatchLayout& columns = std::get<BatchLayout>(layout);
  const std::string headerLine = OutputHeader(columns);
  // Cleared by the delivering thread when the output cannot be written: the reading stops.
  std::atomic<bool> written = std::fwrite(headerLine.data(), 1, headerLine.size(), out) == headerLine.size();
  RowCounts total;
  Progress progress(out, err);
  {
    libhygromap::OrderedPool<Chunk> pipeline(
        libhygromap::WorkersFor(options.jobs, SIZE_MAX),
        [&columns](Chunk& chunk) {
          const RowCounts counts = chunk.skippedRow > 0 ? TooLongRow(columns, chunk.skippedRow, chunk.output)
                                                        : SolveRecords(columns, chunk.input, chunk.output);
          chunk.rows = counts.rows;
          chunk.failed = counts.failed;
        },
        [&](Chunk& chunk) {
          total.rows += chunk.rows;
          total.failed += chunk.failed;
          if (!written) return;
          written = std::fwrite(chunk.output.data(), 1, chunk.output.size(), out) == chunk.output.size() &&
                    std::fflush(out) == 0;
          progress.Show(total.rows, total.failed);
        });
    while (written) {
      const std::size_t end = scanner.WholeRecordsEnd(pending);
      if (end > 0 && (pending.size() >= kBatchChunkBytes || input.AtEnd())) {
        pipeline.Submit([&](Chunk& chunk) { chunk.Reset(std::string_view(pending).substr(0, end)); });
        Consume(pending, scanner, end);
        continue;
      }
      if (pending.size() > kLongestRecord) {
        const std::size_t row = scanner.RecordsEnded() + 1;
        pipeline.Submit([row](Chunk& chunk) { chunk.Reset({}, row); });
        progress.Erase();
        std::fprintf(err, "hygro: %s\n", TooLongMessage(row).c_str());
        scanner.GiveUpRecord();
        if (!SkipPastLineEnd(input, pending)) break;
        continue;
      }
      if (!input.AppendTo(pending)) break;
    }
    if (written && !pending.empty() && input.readError() == 0)
      pipeline.Submit([&](Chunk& chunk) { chunk.Reset(pending); });
    pipeline.Finish();
  }
  progress.Erase();
  if (input.readError() != 0) return SayUnreadable(options.batchInput, input.readError(), err);
  if (!written || std::fflush(out) != 0 || std::ferror(out)) {
    std::fputs(kUnwritableOutput, err);
    return 1;
  }
  if (total.failed == 0) return 0;
  std::fputs(FailedRowsLine(total).c_str(), err);
  return 1;
}

}  // namespace hygro::cli
