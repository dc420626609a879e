#pragma once
// The page's JSON API: each request turned into the hygro command line that asks the same,
// run by hygro's own code, so that an answer is byte for byte what hygro prints.
//
//   GET  /api/state?engine=&units=&patm=&altitude=&DB=75&WB=65   hygro --format json ...
//   POST /api/batch?engine=&units=&patm=&altitude=&given=A,B     hygro --batch (the CSV as body)
//   GET  /api/process?kind=mix&in=DB=95,RH=40&flow=1&in=...      hygro process KIND --format json ...
//   GET  /api/engines                                            every engine's properties
//
// engine is an engine's name, units si or english; an empty parameter is as if not given.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hygro::serve {

// The most bytes of CSV one batch request may send: some tens of thousands of readings,
// solved in milliseconds on one core, answered in a few megabytes.
inline constexpr std::size_t kBatchBodyLimit = 1024 * 1024;

// A query's parameters in the order they were written.
using Query = std::vector<std::pair<std::string, std::string>>;

// What the server sends back.
struct Answer {
  int status = 200;
  std::string contentType;
  std::string body;
};

// The parameters of a query string (after '?', or a form's body): '&'-separated NAME=VALUE,
// '+' a blank, %XX a byte. A name without '=' has an empty value.
Query ParseQuery(std::string_view text);

// {"error": "message"}, with a line end, as every refusal is answered.
std::string JsonError(std::string_view message);
// A refusal: status (4xx) with JsonError(message).
Answer Refusal(int status, std::string_view message);

// One state, as hygro --format json gives it for the same engine, units, pressure and pair;
// a refused pair 422, a request hygro would call a usage error 400.
Answer StateAnswer(const Query& query);

// A process as hygro process --format json gives it: kind=mix, then hygro process's options
// by name in their order (in=DB=95,RH=40&flow=1&in=...&flow=3; steam or adiabatic with an
// optional temperature), with engine, units, patm and altitude as for a state.
Answer ProcessAnswer(const Query& query);

// The readings of csv solved as hygro --batch solves them, on one core; 400 when the CSV
// cannot be used (no header, no two given columns), with hygro's message.
Answer BatchAnswer(const Query& query, std::string_view csv);

// {"engines": [{"name", "title", "chart": {"dryBulb", "humidityRatio"}, "units": [...],
// "properties": [{"name", "description", "english", "si"}, ...]}, ...]}: what the page's
// form offers, and which properties the chart's axes are.
Answer EnginesAnswer();

}  // namespace hygro::serve
