// _hygromap: the library's solve and the two charts for the Python package hygromap, one
// state or whole NumPy arrays, the arrays solved by the library's SolveMany with the GIL
// released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libhygromap/charts.hpp"
#include "libhygromap/hygromap.hpp"
#include "libhygromap/report_chart.hpp"
#include "process_module.hpp"

namespace py = pybind11;
using libhygromap::Engine;
using libhygromap::Units;

namespace {

Engine EngineNamed(const std::string& name) { return libhygromap::FindEngine(name).value_or(Engine::Ashrae); }
Units UnitsNamed(const std::string& name) { return name == "si" ? Units::SI : Units::English; }

// The pressure the engine takes from one typed in the call's units; NaN for 1 atm.
double EnginePressure(Engine engine, Units units, double typed) {
  if (std::isnan(typed)) return libhygromap::kEngineAtmosphere;
  return libhygromap::TypedPressure(engine, units, typed);
}

// The engine's message of a refused state, after the note of which value is out of which
// range when the range check refused it.
std::string RefusalText(const libhygromap::Solution& solution) {
  const std::string note = libhygromap::RangeNote(solution);
  return note.empty() ? solution.message : note + ":\n" + solution.message;
}

py::tuple SolveOne(const std::string& engine, const std::string& units, int first, double firstValue, int second,
                   double secondValue, double patm) {
  const Engine e = EngineNamed(engine);
  const Units u = UnitsNamed(units);
  const libhygromap::Solution s =
      libhygromap::Solve({e, u, {first, firstValue}, {second, secondValue}, EnginePressure(e, u, patm)});
  const auto values = s.Values();
  return py::make_tuple(s.solved, std::vector<double>(values.begin(), values.end()), s.patm,
                        s.solved ? s.warning : RefusalText(s));
}

// A one-dimensional array of float32 or float64 numbers, of any stride (0 for one value
// given to every element), read element by element as doubles: the caller's arrays are
// neither copied nor converted first.
class Column {
 public:
  Column(const py::array& array, std::size_t n)
      : data_(static_cast<const char*>(array.data())),
        stride_(array.ndim() == 1 ? array.strides(0) : 0),
        wide_(array.dtype().is(py::dtype::of<double>())) {
    if (array.ndim() != 1 || static_cast<std::size_t>(array.size()) != n)
      throw std::invalid_argument("the arrays must be one-dimensional and of the same length");
    if (!wide_ && !array.dtype().is(py::dtype::of<float>()))
      throw std::invalid_argument("the arrays must hold float32 or float64 numbers");
  }

  double operator[](std::size_t i) const {
    const char* at = data_ + static_cast<py::ssize_t>(i) * stride_;
    if (!wide_) return Load<float>(at);
    return Load<double>(at);
  }

 private:
  template <typename T>
  static T Load(const char* at) {  // an array's elements need not be aligned
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  const char* data_;
  py::ssize_t stride_;
  bool wide_;
};

// Each different message of the failed elements once, under a code from 1 up.
class MessageCodes {
 public:
  std::int32_t CodeOf(const std::string& message) {
    const auto [at, added] = codes_.try_emplace(message, static_cast<std::int32_t>(texts_.size() + 1));
    if (added) texts_.push_back(message);
    return at->second;
  }
  // The texts in the order of their codes, "" for code 0.
  std::vector<std::string> Texts() && {
    texts_.insert(texts_.begin(), "");
    return std::move(texts_);
  }

 private:
  std::unordered_map<std::string, std::int32_t> codes_;
  std::vector<std::string> texts_;
};

// Elements solved between two looks for a signal: some milliseconds of work on a core,
// many blocks of the library's pool for every core.
constexpr std::size_t kElementsBetweenSignalChecks = 1 << 16;

// Solves element i of the three equal-length columns into column i of values (count x n)
// on several threads; codes say which message each element got (0 solved, k for
// messages[k] when refused, -k when solved with the warning messages[k]). Values are float32 for an engine that stores 32-bit floats.
template <class Value>
py::tuple SolveArraysAs(Engine e, Units u, int first, const Column& givenA, int second, const Column& givenB,
                        const Column& pressure, std::size_t n, unsigned threads) {
  const std::size_t count = libhygromap::Properties(e).size();
  py::array_t<Value> values({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(n)});
  py::array_t<std::int32_t> codes(static_cast<py::ssize_t>(n));
  Value* out = values.mutable_data();
  std::int32_t* code = codes.mutable_data();
  MessageCodes failures;
  // In slices, so that a Ctrl-C (or any signal with a Python handler) is taken between
  // two of them, a fraction of a second after it came, not when the whole array is done.
  for (std::size_t begin = 0; begin < n; begin += kElementsBetweenSignalChecks) {
    const std::size_t slice = std::min(kElementsBetweenSignalChecks, n - begin);
    {
      py::gil_scoped_release released;
      libhygromap::SolveMany(
          slice, threads,
          [&](std::size_t k) {
            const std::size_t i = begin + k;
            return libhygromap::Request{e, u, {first, givenA[i]}, {second, givenB[i]}, EnginePressure(e, u, pressure[i])};
          },
          [&](std::size_t k, const libhygromap::Solution& s) {
            const std::size_t i = begin + k;
            for (std::size_t p = 0; p < count; ++p)
              out[p * n + i] = s.solved ? static_cast<Value>(s.values[p]) : Value(NAN);
            code[i] = !s.solved ? failures.CodeOf(RefusalText(s)) : s.warning.empty() ? 0 : -failures.CodeOf(s.warning);
          });
    }
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
  return py::make_tuple(values, codes, std::move(failures).Texts());
}

py::tuple SolveArrays(const std::string& engine, const std::string& units, int first, const py::array& a, int second,
                      const py::array& b, const py::array& patm, unsigned threads) {
  const std::size_t n = static_cast<std::size_t>(a.size());
  const Column givenA(a, n), givenB(b, n), pressure(patm, n);
  const Engine e = EngineNamed(engine);
  const Units u = UnitsNamed(units);
  if (libhygromap::InfoOf(e).float32) return SolveArraysAs<float>(e, u, first, givenA, second, givenB, pressure, n, threads);
  return SolveArraysAs<double>(e, u, first, givenA, second, givenB, pressure, n, threads);
}

py::array_t<std::uint8_t> ImageArray(const libhygromap::Picture& image) {
  py::array_t<std::uint8_t> array({image.height, image.width, 3});
  std::copy(image.rgb.begin(), image.rgb.end(), array.mutable_data());
  return array;
}

py::array_t<std::uint8_t> SiChart(const std::vector<double>& siValues, int scale) {
  return ImageArray(libhygromap::SiChart(siValues, scale));
}

py::array_t<std::uint8_t> EnglishChart(const std::vector<std::pair<double, double>>& points, int scale) {
  std::vector<libhygromap::ChartPoint> marked;
  for (const auto& [dryBulb, humidityRatio] : points) marked.push_back({dryBulb, humidityRatio});
  const auto image = libhygromap::EnglishChart(marked, scale);
  if (!image) throw std::invalid_argument("the English chart marks up to five states, each on the chart");
  return ImageArray(*image);
}

py::bytes Png(py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast> rgb) {
  if (rgb.ndim() != 3 || rgb.shape(2) != 3) throw std::invalid_argument("the picture must be height x width x 3");
  const libhygromap::Picture image{static_cast<int>(rgb.shape(1)), static_cast<int>(rgb.shape(0)),
                                   std::vector<std::uint8_t>(rgb.data(), rgb.data() + rgb.size())};
  return py::bytes(libhygromap::PngBytes(image));
}

py::list PropertyTable(const std::string& engine) {
  py::list table;
  for (const auto& p : libhygromap::Properties(EngineNamed(engine)))
    table.append(py::make_tuple(std::string(p.name), std::string(p.description), std::string(p.englishUnit),
                                std::string(p.siUnit)));
  return table;
}

// The report chart's SVG from what the package read: states typed as hygro chart --point
// takes them, arrows between states by index, readings as DB and HR arrays, zones as
// --zone takes them, a sequence file's text (empty for none), whose units and pressure the
// chart takes. A ValueError with the library's words when it cannot be drawn.
std::string ReportChart(const std::string& units, std::optional<double> patm, std::optional<double> altitude,
                        std::optional<double> dbMin, std::optional<double> dbMax, std::optional<double> hrMax,
                        const std::vector<std::string>& states, const std::vector<std::tuple<std::size_t, std::size_t, std::string>>& arrows,
                        const std::vector<double>& readingsDb, const std::vector<double>& readingsHr, const std::vector<std::string>& zones,
                        const std::string& sequence) {
  libhygromap::ChartRequest request;
  request.units = UnitsNamed(units);
  request.patm = patm;
  if (!sequence.empty()) {
    const libhygromap::SequenceOutcome run = libhygromap::RunSequence(sequence, Engine::Ashrae);
    if (!run.done) throw std::invalid_argument("the sequence: " + run.message);
    libhygromap::AddSequence(request, run);
  }
  request.altitude = altitude;
  request.dbMin = dbMin;
  request.dbMax = dbMax;
  request.hrMax = hrMax;
  for (std::size_t k = 0; k < states.size(); ++k) {
    const auto parsed = libhygromap::ParseChartState(states[k], request.units, request.patm, static_cast<int>(request.states.size() + 1));
    if (!parsed.state) throw std::invalid_argument(parsed.error);
    request.states.push_back(*parsed.state);
  }
  for (const auto& [from, to, label] : arrows) {
    if (from >= request.states.size() || to >= request.states.size())
      throw std::invalid_argument("an arrow joins two of the states, by their index from 0");
    request.processes.push_back({request.states[from].at, request.states[to].at, label});
  }
  for (std::size_t i = 0; i < readingsDb.size() && i < readingsHr.size(); ++i) request.readings.push_back({readingsDb[i], readingsHr[i]});
  for (const std::string& typed : zones) {
    const auto zone = libhygromap::ParseChartZone(typed);
    if (!zone.zone) throw std::invalid_argument(zone.error);
    request.zones.push_back(*zone.zone);
  }
  if (const auto refusal = libhygromap::ChartRefusal(request)) throw std::invalid_argument(*refusal);
  return libhygromap::ChartSvg(request);
}

py::bytes RenderedChart(const std::string& svg, const std::string& format, int width) {
  const auto chosen = libhygromap::ChartFormatOfName("." + format);
  if (!chosen) throw std::invalid_argument("a chart is saved as svg, png or pdf, not " + format);
  const libhygromap::ChartFile file = libhygromap::RenderChart(svg, *chosen, width);
  if (!file.error.empty()) throw std::invalid_argument(file.error);
  return py::bytes(file.bytes);
}

}  // namespace

PYBIND11_MODULE(_hygromap, m) {
  m.doc() = "The compiled core of hygromap: use the package's functions instead.";
  m.def("properties", &PropertyTable, "(name, description, English unit, SI unit) of each property of an engine");
  m.def("find", [](const std::string& engine, const std::string& name) {
    return libhygromap::FindProperty(EngineNamed(engine), name);
  });
  m.def("solve", &SolveOne, "one pair: (solved, values, patm as shown, message)");
  m.def("solve_arrays", &SolveArrays, "equal-length arrays: (values count x n, codes n, messages)");
  m.def("pressure_at_altitude", [](const std::string& engine, const std::string& units, double metres) {
    return libhygromap::PressureAtAltitude(EngineNamed(engine), UnitsNamed(units), metres);
  });
  m.def(
      "pressure_refusal",
      [](const std::string& engine, const std::string& units, double typed) {
        const Engine e = EngineNamed(engine);
        const Units u = UnitsNamed(units);
        return libhygromap::PressureRefusal(e, u, EnginePressure(e, u, typed));
      },
      "why the engine refuses a pressure typed in the units, None for a plausible one");
  m.def("si_chart", &SiChart);
  m.def("english_chart", &EnglishChart);
  m.def("png", &Png);
  m.def("report_chart", &ReportChart, "the report chart's SVG text");
  m.def("rendered_chart", &RenderedChart, "the chart's SVG as the bytes of an svg, png or pdf file");
  m.attr("chart_png_width") = libhygromap::kChartPngWidth;
  AddProcesses(m);
  m.attr("version") = std::string(libhygromap::Version());
  m.attr("wet_bulb_pressure_note") = std::string(libhygromap::kWetBulbPressureNote);
}
