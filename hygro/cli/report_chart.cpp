// hygro chart: the report chart of the states, arrows, readings and zones typed, drawn
// by the library and written to each file asked for.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hygro/cli/batch.hpp"
#include "hygro/cli/commands.hpp"
#include "hygro/cli/csv.hpp"
#include "hygro/cli/file_output.hpp"
#include "libhygromap/report_chart.hpp"

namespace hygro::cli {
namespace {

using libhygromap::ChartFormat;

// The readings of a CSV file (the columns of --batch) as DB and HR, solved as --batch
// solves them; rows that give no state are counted and left out. The status of the batch
// run when the file cannot be used (2), else 0.
int ReadReadings(const Options& options, std::vector<libhygromap::ChartPoint>& readings, std::FILE* err) {
  std::FILE* in = options.data == kStandardStream ? stdin : std::fopen(options.data.c_str(), "rb");
  if (!in) {
    std::fprintf(err, "hygro: cannot read %s: %s\n", options.data.c_str(), std::strerror(errno));
    return 2;
  }
  // The batch's output and its messages in memory: the messages are the chart's only when
  // the file cannot be used; rows without a state are counted below.
  char* solvedText = nullptr;
  char* messageText = nullptr;
  std::size_t solvedSize = 0, messageSize = 0;
  std::FILE* solved = open_memstream(&solvedText, &solvedSize);
  std::FILE* messages = open_memstream(&messageText, &messageSize);
  Options batch = options;
  batch.batchInput = options.data;
  const int status = RunBatch(batch, in, solved, messages);
  std::fclose(solved);
  std::fclose(messages);
  if (in != stdin) std::fclose(in);
  const std::string text(solvedText, solvedSize);
  if (status == 2) std::fwrite(messageText, 1, messageSize, err);
  std::free(solvedText);
  std::free(messageText);
  if (status == 2) return status;

  // Each line: the input's cells, every property, status and message.
  const auto properties = libhygromap::Properties(libhygromap::Engine::Ashrae);
  const std::size_t db = static_cast<std::size_t>(*libhygromap::FindProperty(libhygromap::Engine::Ashrae, "DB"));
  const std::size_t hr = static_cast<std::size_t>(*libhygromap::FindProperty(libhygromap::Engine::Ashrae, "HR"));
  std::vector<std::string> cells;
  std::size_t pos = 0, failed = 0;
  NextRecord(text, pos);  // the header
  while (pos < text.size()) {
    SplitRecord(NextRecord(text, pos), cells);
    const std::size_t first = cells.size() - properties.size() - 2;
    if (cells[cells.size() - 2] != "ok") {
      ++failed;
      continue;
    }
    readings.push_back({std::stod(cells[first + db]), std::stod(cells[first + hr])});
  }
  if (failed > 0) std::fprintf(err, "hygro: %zu of the readings in %s give no state and are left out\n", failed, options.data.c_str());
  return 0;
}

// The state an arrow's end names: its number from 1 in the order of --point, or its label.
const libhygromap::ChartState* StateNamed(const std::vector<libhygromap::ChartState>& states, const std::string& name) {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (name == states[i].label || name == std::to_string(i + 1)) return &states[i];
  return nullptr;
}

// An arrow typed as FROM,TO[,label=TEXT]; false with the reason on err.
bool ReadArrow(const std::string& typed, const std::vector<libhygromap::ChartState>& states,
               std::vector<libhygromap::ChartProcess>& processes, std::FILE* err) {
  const auto comma = typed.find(',');
  const auto second = comma == std::string::npos ? std::string::npos : typed.find(',', comma + 1);
  const std::string from = typed.substr(0, comma);
  const std::string to = comma == std::string::npos ? "" : typed.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1);
  std::string label = second == std::string::npos ? "" : typed.substr(second + 1);
  if (label.rfind("label=", 0) == 0) label.erase(0, 6);
  const auto* a = StateNamed(states, from);
  const auto* b = StateNamed(states, to);
  if (!a || !b) {
    std::fprintf(err, "hygro: --arrow %s: FROM and TO are states of --point, by number (1, 2, ...) or label\n", typed.c_str());
    return false;
  }
  processes.push_back({a->at, b->at, label});
  return true;
}

// The chart in one format to path, or to out for "-"; a file is replaced whole, so a
// failed write leaves the old one.
int WriteChart(const std::string& svg, const std::string& path, ChartFormat format, int width, std::FILE* out, std::FILE* err) {
  if (path.empty()) return 0;
  const libhygromap::ChartFile file = libhygromap::RenderChart(svg, format, width);
  if (!file.error.empty()) {
    std::fprintf(err, "hygro: %s\n", file.error.c_str());
    return 1;
  }
  if (path == kStandardStream) {
    if (std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size() && std::fflush(out) == 0) return 0;
    std::fputs(kUnwritableOutput, err);
    return 1;
  }
  if (const auto reason = ReplaceFile(path, file.bytes)) {
    std::fprintf(err, "hygro: cannot write %s: %s\n", path.c_str(), reason->c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int DrawReportChart(const Options& options, std::FILE* out, std::FILE* err) {
  libhygromap::ChartRequest request;
  request.units = options.units;
  if (!std::isnan(options.patm)) request.patm = options.patm;
  request.altitude = options.altitude;
  request.dbMin = options.dbMin;
  request.dbMax = options.dbMax;
  request.hrMax = options.hrMax;
  request.zones = options.zones;
  if (!options.process.sequence.empty()) {
    const std::optional<std::string> text = ReadWhole(options.process.sequence);
    if (!text) {
      std::fprintf(err, "hygro: cannot read %s: %s\n", options.process.sequence.c_str(), std::strerror(errno));
      return 2;
    }
    const libhygromap::SequenceOutcome run = libhygromap::RunSequence(*text, libhygromap::Engine::Ashrae);
    if (!run.done) {
      std::fprintf(err, "hygro: %s: %s\n", options.process.sequence.c_str(), run.message.c_str());
      return 1;
    }
    libhygromap::AddSequence(request, run);
  }
  for (std::size_t k = 0; k < options.points.size(); ++k) {
    const auto parsed = libhygromap::ParseChartState(options.points[k], request.units, request.patm,
                                                     static_cast<int>(request.states.size() + 1));
    if (!parsed.state) {
      std::fprintf(err, "hygro: %s\n", parsed.error.c_str());
      return 1;
    }
    request.states.push_back(*parsed.state);
  }
  for (const std::string& arrow : options.arrows)
    if (!ReadArrow(arrow, request.states, request.processes, err)) return 2;
  if (!options.data.empty())
    if (const int status = ReadReadings(options, request.readings, err); status != 0) return status;
  if (const auto refusal = libhygromap::ChartRefusal(request)) {
    std::fprintf(err, "hygro: %s\n", refusal->c_str());
    return 1;
  }
  if (const std::size_t off = libhygromap::ReadingsOffChart(request); off > 0)
    std::fprintf(err, "hygro: %zu readings lie outside the chart and are left out (see --db-range and --hr-max)\n", off);
  const std::string svg = libhygromap::ChartSvg(request);
  for (const auto& [path, format] : {std::pair{&options.svg, ChartFormat::Svg}, std::pair{&options.png, ChartFormat::Png},
                                     std::pair{&options.pdf, ChartFormat::Pdf}})
    if (const int status = WriteChart(svg, *path, format, options.width, out, err); status != 0) return status;
  return 0;
}

}  // namespace hygro::cli
