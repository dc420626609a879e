#include "hygro/serve/api.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "hygro/cli/batch.hpp"
#include "hygro/cli/commands.hpp"
#include "hygro/serve/captured_run.hpp"
#include "libhygromap/hygromap.hpp"

namespace hygro::serve {
namespace {

using libhygromap::Engine;

constexpr std::string_view kJsonType = "application/json";
constexpr std::string_view kCsvType = "text/csv; charset=utf-8";

// hygro's exit status for a usage error; 1 is a refused pair or a failed row.
constexpr int kUsageStatus = 2;
constexpr int kBadRequest = 400;
constexpr int kUnprocessable = 422;

// What the page says of each engine, and which of its properties are the chart's axes:
// the pointer gives a dry bulb and a humidity ratio. Engines the library adds are offered
// under their name, on the calculator's axes' names, until they have a line here.
struct EnginePage {
  Engine engine;
  std::string_view title;
  std::string_view dryBulb;
  std::string_view humidityRatio;
};
constexpr EnginePage kEnginePages[] = {
    {Engine::Ashrae, "the ASHRAE Handbook's relations", "DB", "HR"},
    {Engine::Calculator, "the calculator's engine", "DB", "HR"},
    {Engine::Chart, "the chart program's engine (English units)", "TDB", "W"},
};

EnginePage PageOf(Engine engine) {
  for (const EnginePage& page : kEnginePages)
    if (page.engine == engine) return page;
  return {engine, "", "DB", "HR"};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Decoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// A property's or a process's name: letters, digits and '_' only, so that no parameter can
// be taken for an option or another argument of hygro's.
bool IsPlainName(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// hygro's message without its name in front and its pointer to --help behind: the page
// shows it as it is.
std::string MessageOf(std::string err) {
  constexpr std::string_view kName = "hygro: ", kHint = " (try hygro --help)";
  while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
  if (err.compare(0, kName.size(), kName) == 0) err.erase(0, kName.size());
  if (err.size() >= kHint.size() && err.compare(err.size() - kHint.size(), kHint.size(), kHint) == 0)
    err.resize(err.size() - kHint.size());
  return err;
}

// The options engine, units, patm and altitude as hygro takes them; false with the
// message when a parameter has no such meaning. Other names go to rest.
bool CommonOptions(const Query& query, std::vector<std::string>& args, Query& rest, std::string& message) {
  for (const auto& [name, value] : query) {
    if (name == "engine" || name == "patm" || name == "altitude") {
      if (!value.empty()) args.push_back("--" + name + "=" + value);
    } else if (name == "units") {
      if (value == "si" || value == "english") {
        args.push_back("--" + value);
      } else if (!value.empty()) {
        message = "units is si or english, not '" + value + "'";
        return false;
      }
    } else {
      rest.emplace_back(name, value);
    }
  }
  return true;
}

Answer FromCaptured(const CapturedRun& run, std::string_view contentType, bool rowsFailedIsAnswer) {
  if (run.status == 0 || (rowsFailedIsAnswer && run.status == 1 && cli::OnlyFailedRowsSaid(run.err)))
    return {200, std::string(contentType), run.out};
  return Refusal(run.status == kUsageStatus ? kBadRequest : kUnprocessable, MessageOf(run.err));
}

std::vector<std::string_view> Views(const std::vector<std::string>& args) {
  return {args.begin(), args.end()};
}

// What hygro answers to the command line args, as JSON.
Answer HygroJson(const std::vector<std::string>& args) {
  const auto views = Views(args);
  return FromCaptured(RunCaptured([&](std::FILE* out, std::FILE* err) { return cli::RunHygro(views, out, err); }),
                      kJsonType, false);
}

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[(c >> 4) & 0xf];
      json += kHex[c & 0xf];
    } else {
      json += c;
    }
  }
  json += '"';
}

}  // namespace

Query ParseQuery(std::string_view text) {
  Query query;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('&'), text.size());
    const std::string_view pair = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    query.emplace_back(Decoded(pair.substr(0, equals)),
                       equals == std::string_view::npos ? std::string() : Decoded(pair.substr(equals + 1)));
  }
  return query;
}

std::string JsonError(std::string_view message) {
  std::string json = "{\"error\": ";
  AppendJsonString(json, message);
  return json + "}\n";
}

Answer Refusal(int status, std::string_view message) { return {status, std::string(kJsonType), JsonError(message)}; }

Answer StateAnswer(const Query& query) {
  std::vector<std::string> args{"--format=json"};
  Query pair;
  std::string message;
  if (!CommonOptions(query, args, pair, message)) return Refusal(kBadRequest, message);
  for (const auto& [name, value] : pair) {
    if (!IsPlainName(name)) return Refusal(kBadRequest, "'" + name + "' is no property's name");
    args.push_back(name + "=" + value);
  }
  return HygroJson(args);
}

Answer ProcessAnswer(const Query& query) {
  // hygro process's options by name; none that names a file (--sequence reads one).
  static constexpr std::string_view kProcessOptions[] = {
      "in",     "flow",   "mass-flow", "to",        "rate",          "adp",   "bypass",    "leaving-db",
      "water",  "sensible", "latent",  "supply-db", "effectiveness", "steam", "adiabatic", "enthalpy"};
  std::vector<std::string> args{"process"};
  Query rest;
  std::string message;
  if (!CommonOptions(query, args, rest, message)) return Refusal(kBadRequest, message);
  for (const auto& [name, value] : rest) {
    if (name == "kind") {
      if (!IsPlainName(value)) return Refusal(kBadRequest, "'" + value + "' is no process's name");
      args.insert(args.begin() + 1, value);
    } else if (std::find(std::begin(kProcessOptions), std::end(kProcessOptions), name) != std::end(kProcessOptions)) {
      args.push_back(value.empty() ? "--" + name : "--" + name + "=" + value);
    } else {
      return Refusal(kBadRequest, "a process takes kind, its states and options, not '" + name + "'");
    }
  }
  args.push_back("--format=json");
  return HygroJson(args);
}

Answer BatchAnswer(const Query& query, std::string_view csv) {
  // One core per request: the server's threads already answer requests side by side.
  std::vector<std::string> args{"--batch", "--jobs=1"};
  Query rest;
  std::string message;
  if (!CommonOptions(query, args, rest, message)) return Refusal(kBadRequest, message);
  for (const auto& [name, value] : rest) {
    if (name != "given") return Refusal(kBadRequest, "a batch takes engine, units, patm, altitude and given, not '" + name + "'");
    args.push_back("--given=" + value);
  }
  const auto parsed = cli::ParseOptions(Views(args));
  if (const auto* error = std::get_if<cli::UsageError>(&parsed)) return Refusal(kBadRequest, error->message);
  const auto& options = std::get<cli::Options>(parsed);
  const auto run = RunCaptured([&](std::FILE* out, std::FILE* err) {
    return WithInputStream(csv, [&](std::FILE* in) { return cli::RunBatch(options, in, out, err); });
  });
  return FromCaptured(run, kCsvType, true);
}

Answer EnginesAnswer() {
  std::string json = "{\"engines\": [";
  for (const auto& info : libhygromap::Engines()) {
    const EnginePage page = PageOf(info.engine);
    if (&info != libhygromap::Engines().data()) json += ", ";
    json += "{\"name\": ";
    AppendJsonString(json, info.name);
    json += ", \"title\": ";
    AppendJsonString(json, page.title.empty() ? info.name : page.title);
    json += ", \"chart\": {\"dryBulb\": ";
    AppendJsonString(json, page.dryBulb);
    json += ", \"humidityRatio\": ";
    AppendJsonString(json, page.humidityRatio);
    json += "}";
    json += info.siUnits ? ", \"units\": [\"english\", \"si\"]" : ", \"units\": [\"english\"]";
    json += ", \"properties\": [";
    const auto properties = libhygromap::Properties(info.engine);
    for (const auto& property : properties) {
      if (&property != properties.data()) json += ", ";
      json += "{\"name\": ";
      AppendJsonString(json, property.name);
      json += ", \"description\": ";
      AppendJsonString(json, property.description);
      json += ", \"english\": ";
      AppendJsonString(json, property.englishUnit);
      json += ", \"si\": ";
      AppendJsonString(json, property.siUnit);
      json += "}";
    }
    json += "]}";
  }
  return {200, std::string(kJsonType), json + "]}\n"};
}

}  // namespace hygro::serve
