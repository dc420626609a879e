#include "hygro/cli/batch.hpp"

#include <algorithm>
#include <thread>

#include "hygro/cli/csv.hpp"
#include "hygro/cli/number_text.hpp"
#include "hygro/cli/ordered_pipeline.hpp"

namespace hygro::cli {
namespace {

using hygromap::api::Engine;

// Bytes of input per chunk: some thousands of rows, a millisecond or more of work for a
// core between hand-overs. With 2 chunks per core in flight, each written out about ten
// times as long as it came in, memory stays near 1.5 MB per core whatever the input's size.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::string_view kPatmColumn = "patm";

bool IsPatm(std::string_view name) {
  return name.size() == kPatmColumn.size() &&
         std::equal(name.begin(), name.end(), kPatmColumn.begin(), [](char a, char b) { return (a | 0x20) == b; });
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool AllEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trimmed(f).empty(); });
}

// A cell's number, or the row's message saying why it has none.
std::optional<float> CellNumber(const std::string& cell, const std::string& column, std::string& message) {
  if (Trimmed(cell).empty()) {
    message = "no value in column " + column;
    return std::nullopt;
  }
  const auto value = ParseNumber(cell);
  if (!value) message = "not a number in column " + column + ": " + cell;
  return value;
}

// One row's request from its cells, or false with the message.
bool RowRequest(const BatchLayout& layout, const std::vector<std::string>& cells, hygromap::api::Request& request,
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
    request.patm = layout.engine == Engine::Chart ? *patm : hygromap::api::TypedPressure(layout.units, *patm);
  }
  return true;
}

// One output line: the input cells, every property (empty when not solved), status, message.
bool SolveRow(const BatchLayout& layout, const std::vector<std::string>& cells, std::string& out) {
  for (std::size_t i = 0; i < layout.header.size(); ++i) {
    if (i < cells.size()) AppendField(out, cells[i]);
    out += ',';
  }
  hygromap::api::Request request;
  std::string message;
  hygromap::api::Solution solution;
  if (RowRequest(layout, cells, request, message)) {
    solution = hygromap::api::Solve(request);
    message = std::move(solution.message);
  }
  for (const float value : solution.values) {
    if (solution.solved) AppendShortestText(out, value);
    out += ',';
  }
  out += solution.solved ? "ok," : "error,";
  AppendField(out, message);
  out += '\n';
  return solution.solved;
}

// Reads the header record: the first whole record after an optional byte-order mark.
std::optional<std::vector<std::string>> ReadHeaderRecord(std::FILE* in, std::string& pending) {
  std::vector<char> block(kChunkBytes);
  while (WholeRecordsEnd(pending) == 0) {
    const std::size_t n = std::fread(block.data(), 1, block.size(), in);
    if (n == 0) break;
    pending.append(block.data(), n);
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

unsigned Jobs(const Options& options) {
  if (options.jobs > 0) return options.jobs;
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::variant<BatchLayout, UsageError> ReadHeader(const Options& options, const std::vector<std::string>& header) {
  BatchLayout layout;
  layout.engine = options.engine;
  layout.units = options.units;
  layout.patm = options.patm;
  layout.header = header;
  std::vector<std::size_t> givenColumns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = Trimmed(header[i]);
    if (IsPatm(name)) {
      if (layout.patmColumn) return UsageError{"the header names patm twice"};
      layout.patmColumn = i;
    } else if (hygromap::api::FindProperty(options.engine, name)) {
      givenColumns.push_back(i);
    }
  }
  if (givenColumns.size() != 2) {
    return UsageError{"the header must name exactly two properties of the " +
                      std::string(options.engine == Engine::Chart ? "chart" : "calculator") + " engine, it names " +
                      std::to_string(givenColumns.size())};
  }
  layout.firstColumn = givenColumns[0];
  layout.secondColumn = givenColumns[1];
  layout.firstProperty = *hygromap::api::FindProperty(options.engine, Trimmed(header[layout.firstColumn]));
  layout.secondProperty = *hygromap::api::FindProperty(options.engine, Trimmed(header[layout.secondColumn]));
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
  for (const auto& property : hygromap::api::Properties(layout.engine)) line += std::string(property.name) + ",";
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
  std::string pending;
  const auto header = ReadHeaderRecord(in, pending);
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
    OrderedPipeline pipeline(
        Jobs(options), [&columns](Chunk& chunk) { chunk.failed = SolveRecords(columns, chunk.input, chunk.output); },
        [&](Chunk& chunk) {
          failed += chunk.failed;
          written = written && std::fwrite(chunk.output.data(), 1, chunk.output.size(), out) == chunk.output.size();
          std::fflush(out);
        });
    std::vector<char> block(kChunkBytes);
    for (;;) {
      const std::size_t end = WholeRecordsEnd(pending);
      if (end > 0 && (pending.size() >= kChunkBytes || std::feof(in))) {
        pipeline.Submit(std::string_view(pending).substr(0, end));
        pending.erase(0, end);
        continue;
      }
      const std::size_t n = std::fread(block.data(), 1, block.size(), in);
      if (n == 0) break;
      pending.append(block.data(), n);
    }
    if (!pending.empty()) pipeline.Submit(pending);
    pipeline.Finish();
  }
  if (!written || std::fflush(out) != 0) {
    std::fputs("hygro: could not write the output\n", err);
    return 1;
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace hygro::cli
