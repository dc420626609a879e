#include "hygro/cli/commands.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "hygro/cli/batch.hpp"
#include "hygro/cli/file_output.hpp"
#include "hygro/cli/number_text.hpp"
#include "hygro/cli/process_command.hpp"
#include "hygro/cli/report_listing.hpp"
#include "hygro/cli/state_output.hpp"
#include "libhygromap/charts.hpp"

namespace hygro::cli {
namespace {

using libhygromap::Engine;

// A state's request from two typed NAME=VALUE arguments, and the names the engine gives them.
struct StateRequest {
  libhygromap::Request request;
  GivenNames names;
};

std::string NameList(Engine engine) {
  std::string list;
  for (const auto& p : libhygromap::Properties(engine)) list += " " + std::string(p.name);
  return list;
}

// Reads the pair given[k], given[k + 1]; on failure says why on err and gives the status.
std::optional<StateRequest> ReadPair(const Options& options, std::size_t k, std::FILE* err, int& status) {
  StateRequest state;
  state.request.engine = options.engine;
  state.request.units = options.units;
  state.request.patm = options.patm;
  libhygromap::Given* slots[2] = {&state.request.first, &state.request.second};
  std::string* names[2] = {&state.names.first, &state.names.second};
  for (int i = 0; i < 2; ++i) {
    const TypedGiven& typed = options.givens[k + static_cast<std::size_t>(i)];
    const auto property = libhygromap::FindProperty(options.engine, typed.name);
    if (!property) {
      std::fprintf(err, "hygro: no property %s in the %s engine (it has%s)\n", typed.name.c_str(),
                   std::string(libhygromap::InfoOf(options.engine).name).c_str(), NameList(options.engine).c_str());
      status = 1;
      return std::nullopt;
    }
    const auto value = ParseNumber(typed.value);
    if (!value) {
      std::fprintf(err, "hygro: %s=%s: not a number\n", typed.name.c_str(), typed.value.c_str());
      status = 2;
      return std::nullopt;
    }
    *slots[i] = {*property, *value};
    *names[i] = std::string(libhygromap::Properties(options.engine)[static_cast<std::size_t>(*property)].name);
  }
  if (options.engine == Engine::Calculator && state.request.first.property == state.request.second.property) {
    std::fprintf(err, "hygro: give two different properties, not %s twice\n", state.names.first.c_str());
    status = 2;
    return std::nullopt;
  }
  return state;
}

// Solves the pair; the engine's message on err when it refuses (the modern engine's
// sentence after hygro's name, the legacy engines' texts as their programs show them,
// after hygro's note of which value is out of which range when that is why), and a
// warning for a state out of order.
std::optional<libhygromap::Solution> SolvePairOrSay(const StateRequest& state, std::FILE* err) {
  libhygromap::Solution solution = libhygromap::Solve(state.request);
  if (solution.solved) {
    if (!solution.warning.empty()) std::fprintf(err, "hygro: warning: %s\n", solution.warning.c_str());
    return solution;
  }
  if (const std::string note = libhygromap::RangeNote(solution); !note.empty())
    std::fprintf(err, "hygro: %s:\n", note.c_str());
  const bool modern = state.request.engine == Engine::Ashrae;
  std::fprintf(err, "%s%s\n", modern ? "hygro: " : "", solution.message.c_str());
  return std::nullopt;
}


std::optional<libhygromap::Picture> EnglishPicture(const Options& options, std::FILE* err, int& status) {
  std::vector<libhygromap::ChartPoint> points;
  for (std::size_t k = 0; k < options.givens.size(); k += 2) {
    const auto state = ReadPair(options, k, err, status);
    if (!state) return std::nullopt;
    const auto solution = SolvePairOrSay(*state, err);
    if (!solution) return std::nullopt;
    const auto& values = solution->values;
    points.push_back({values[static_cast<std::size_t>(*libhygromap::FindProperty(Engine::Chart, "TDB"))],
                      values[static_cast<std::size_t>(*libhygromap::FindProperty(Engine::Chart, "W"))]});
    if (!libhygromap::OnEnglishChart(points.back())) {
      std::fprintf(err, "hygro: state %zu lies off the chart (0 to 250 F, humidity ratio 0 to 0.15)\n", k / 2 + 1);
      return std::nullopt;
    }
  }
  return libhygromap::EnglishChart(points, options.scale);
}

}  // namespace

int WriteOutput(std::FILE* out, std::string_view text, std::FILE* err) {
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return 0;
  std::fputs(kUnwritableOutput, err);
  return 1;
}

int SolveOneState(const Options& options, std::FILE* out, std::FILE* err) {
  int status = 1;
  const auto state = ReadPair(options, 0, err, status);
  if (!state) return status;
  const auto solution = SolvePairOrSay(*state, err);
  if (!solution) return 1;
  std::string text;
  switch (options.format) {
    case Format::Table: text = StateTable(*solution); break;
    case Format::Csv: text = StateCsv(*solution, state->names); break;
    case Format::Json: text = StateJson(*solution, state->names); break;
  }
  return WriteOutput(out, text, err);
}

int DrawScreenPicture(const Options& options, std::FILE* out, std::FILE* err) {
  int status = 1;
  std::optional<libhygromap::Picture> picture;
  if (options.engine == Engine::Chart) {
    picture = EnglishPicture(options, err, status);
  } else if (const auto state = ReadPair(options, 0, err, status)) {
    if (const auto solution = SolvePairOrSay(*state, err)) picture = libhygromap::SiChart(solution->Values(), options.scale);
  }
  if (!picture) return status;
  const std::string png = libhygromap::PngBytes(*picture);
  if (options.png == kStandardStream) return WriteOutput(out, png, err);
  if (const auto reason = png.empty() ? "the picture could not be encoded" : ReplaceFile(options.png, png)) {
    std::fprintf(err, "hygro: cannot write %s: %s\n", options.png.c_str(), reason->c_str());
    return 1;
  }
  return 0;
}

int RunHygro(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
  // A write past the file-size limit fails with EFBIG and is said as any failed write,
  // instead of ending hygro without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  return WithinMemory(err, [&] { return RunCommandLine(args, out, err); });
}

int WithinMemory(std::FILE* err, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    std::fputs("hygro: not enough memory (ulimit -v, or the machine's): a chart at a smaller --scale needs less\n",
               err);
    return 1;
  }
}

int RunCommandLine(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
  const auto parsed = ParseOptions(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::fprintf(err, "hygro: %s (try hygro --help)\n", error->message.c_str());
    return 2;
  }
  const Options& options = std::get<Options>(parsed);
  switch (options.action) {
    case Action::Help: return WriteOutput(out, HelpText(), err);
    case Action::Version: return WriteOutput(out, VersionText(), err);
    case Action::State: return SolveOneState(options, out, err);
    case Action::Screen: return DrawScreenPicture(options, out, err);
    case Action::Chart: return DrawReportChart(options, out, err);
    case Action::Process: return RunProcess(options, out, err);
    case Action::Report: return ShowReport(options, out, err);
    case Action::Batch: break;
  }
  if (options.batchInput == kStandardStream) return RunBatch(options, stdin, out, err);
  std::FILE* in = std::fopen(options.batchInput.c_str(), "rb");
  if (!in) {
    std::fprintf(err, "hygro: cannot read %s: %s\n", options.batchInput.c_str(), std::strerror(errno));
    return 2;
  }
  const int status = RunBatch(options, in, out, err);
  std::fclose(in);
  return status;
}

}  // namespace hygro::cli
