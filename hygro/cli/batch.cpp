#include "hygro/cli/batch.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <tuple>
#include <utility>

#include "charset/letter_case.hpp"
#include "hygro/cli/csv.hpp"
#include "hygro/cli/number_text.hpp"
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
    request.patm = libhygromap::TypedPressure(layout.units, *patm);
  }
  return true;
}

// One output line: the input cells, every property (empty when not solved), status, message.
bool SolveRow(const BatchLayout& layout, const std::vector<std::string>& cells, std::string& out) {
  for (std::size_t i = 0; i < layout.header.size(); ++i) {
    if (i < cells.size()) AppendField(out, cells[i]);
    out += ',';
  }
  libhygromap::Request request;
  std::string message;
  libhygromap::Solution solution;
  if (RowRequest(layout, cells, request, message)) {
    solution = libhygromap::Solve(request);
    message = std::move(solution.message);
  }
  const bool stored32 = libhygromap::InfoOf(layout.engine).float32;
  for (std::size_t i = 0; i < libhygromap::Properties(layout.engine).size(); ++i) {
    if (solution.solved && stored32) AppendShortestText(out, static_cast<float>(solution.values[i]));
    if (solution.solved && !stored32) AppendShortestText(out, solution.values[i]);
    out += ',';
  }
  out += solution.solved ? "ok," : "error,";
  AppendField(out, message);
  out += '\n';
  return solution.solved;
}

// The input in blocks of kBatchChunkBytes, remembering why reading stopped when it was not
// the end of the input (a directory, an unreadable file, a failing disk).
class InputBlocks {
 public:
  explicit InputBlocks(std::FILE* in) : in_(in), block_(kBatchChunkBytes) {}

  // Appends the next block to pending; false at the end of the input or on a read error.
  bool AppendTo(std::string& pending) {
    const std::size_t n = std::fread(block_.data(), 1, block_.size(), in_);
    if (n == 0 && std::ferror(in_) && readError_ == 0) readError_ = errno != 0 ? errno : EIO;
    pending.append(block_.data(), n);
    return n > 0;
  }
  bool AtEnd() const { return std::feof(in_) != 0; }
  // The errno of the read that failed, 0 when none did.
  int readError() const { return readError_; }

 private:
  std::FILE* in_;
  std::vector<char> block_;
  int readError_ = 0;
};

// Reads the header record: the first whole record after an optional byte-order mark.
std::optional<std::vector<std::string>> ReadHeaderRecord(InputBlocks& input, std::string& pending) {
  while (WholeRecordsEnd(pending) == 0 && input.AppendTo(pending)) {
  }
  if (pending.substr(0, kByteOrderMark.size()) == kByteOrderMark) pending.erase(0, kByteOrderMark.size());
  std::size_t pos = 0;
  std::string_view record;
  do {
    if (pos >= pending.size()) return std::nullopt;
    record = NextRecord(pending, pos);
  } while (Trimmed(record).empty());
  std::vector<std::string> fields;
  SplitRecord(record, fields);
  pending.erase(0, pos);
  return fields;
}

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

std::string OutputHeader(const BatchLayout& layout) {
  std::string line;
  for (const std::string& name : layout.header) {
    AppendField(line, name);
    line += ',';
  }
  for (const auto& property : libhygromap::Properties(layout.engine)) line += std::string(property.name) + ",";
  return line + "status,message\n";
}

std::size_t SolveRecords(const BatchLayout& layout, std::string_view text, std::string& out) {
  std::vector<std::string> cells;
  std::size_t failed = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string_view record = NextRecord(text, pos);
    if (record.empty()) continue;
    SplitRecord(record, cells);
    if (AllEmpty(cells)) continue;
    if (!SolveRow(layout, cells, out)) ++failed;
  }
  return failed;
}

int RunBatch(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  InputBlocks input(in);
  std::string pending;
  const auto header = ReadHeaderRecord(input, pending);
  if (input.readError() != 0) return SayUnreadable(options.batchInput, input.readError(), err);
  if (!header) {
    std::fputs("hygro: the CSV has no header\n", err);
    return 2;
  }
  const auto layout = ReadHeader(options, *header);
  if (const auto* error = std::get_if<UsageError>(&layout)) {
    std::fprintf(err, "hygro: %s\n", error->message.c_str());
    return 2;
  }
  const BatchLayout& columns = std::get<BatchLayout>(layout);
  const std::string headerLine = OutputHeader(columns);
  bool written = std::fwrite(headerLine.data(), 1, headerLine.size(), out) == headerLine.size();
  std::size_t failed = 0;
  {
    libhygromap::OrderedPool<Chunk> pipeline(
        libhygromap::WorkersFor(options.jobs, SIZE_MAX),
        [&columns](Chunk& chunk) { chunk.failed = SolveRecords(columns, chunk.input, chunk.output); },
        [&](Chunk& chunk) {
          failed += chunk.failed;
          written = written && std::fwrite(chunk.output.data(), 1, chunk.output.size(), out) == chunk.output.size() &&
                    std::fflush(out) == 0;
        });
    for (;;) {
      const std::size_t end = WholeRecordsEnd(pending);
      if (end > 0 && (pending.size() >= kBatchChunkBytes || input.AtEnd())) {
        pipeline.Submit([&](Chunk& chunk) { chunk.Reset(std::string_view(pending).substr(0, end)); });
        pending.erase(0, end);
        continue;
      }
      if (!input.AppendTo(pending)) break;
    }
    if (!pending.empty() && input.readError() == 0) pipeline.Submit([&](Chunk& chunk) { chunk.Reset(pending); });
    pipeline.Finish();
  }
  if (input.readError() != 0) return SayUnreadable(options.batchInput, input.readError(), err);
  if (!written || std::fflush(out) != 0 || std::ferror(out)) {
    std::fputs(kUnwritableOutput, err);
    return 1;
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace hygro::cli
