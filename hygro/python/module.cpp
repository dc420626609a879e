// _hygromap: the library's solve and the two charts for the Python package hygromap, one
// state or whole NumPy arrays, the arrays solved on every core with the GIL released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hygro/image/chart_images.hpp"
#include "hygromap/hygromap.hpp"

namespace py = pybind11;
using hygromap::api::Engine;
using hygromap::api::Units;

namespace {

// Elements one thread solves at the least: below this a thread costs more than it saves.
constexpr std::size_t kElementsPerThread = 4096;

Engine EngineNamed(const std::string& name) { return name == "chart" ? Engine::Chart : Engine::Calculator; }
Units UnitsNamed(const std::string& name) { return name == "si" ? Units::SI : Units::English; }

// The pressure the engine takes from one typed in the call's units; NaN for 1 atm.
float EnginePressure(Engine engine, Units units, float typed) {
  if (std::isnan(typed)) return hygromap::api::kStandardAtmosphere;
  return engine == Engine::Chart ? typed : hygromap::api::TypedPressure(units, typed);
}

// The engine's message of a refused request, after the note of which value is out of
// which range when the range check refused it.
std::string RefusalText(const hygromap::api::Request& request, hygromap::api::Solution&& solution) {
  const std::string note = hygromap::api::RangeNote(request, solution);
  return note.empty() ? std::move(solution.message) : note + ":\n" + solution.message;
}

py::tuple SolveOne(const std::string& engine, const std::string& units, int first, float firstValue, int second,
                   float secondValue, float patm) {
  const Engine e = EngineNamed(engine);
  const Units u = UnitsNamed(units);
  const hygromap::api::Request request{e, u, {first, firstValue}, {second, secondValue}, EnginePressure(e, u, patm)};
  hygromap::api::Solution s = hygromap::api::Solve(request);
  return py::make_tuple(s.solved, std::vector<float>(s.values.begin(), s.values.end()), s.patm,
                        RefusalText(request, std::move(s)));
}

// A one-dimensional array of float32 or float64 numbers, of any stride (0 for one value
// given to every element), read element by element as the engine's 32-bit floats: the
// caller's arrays are neither copied nor converted first.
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

  float operator[](std::size_t i) const {
    const char* at = data_ + static_cast<py::ssize_t>(i) * stride_;
    if (!wide_) return Load<float>(at);
    return Narrowed(Load<double>(at));
  }

 private:
  // A double as NumPy makes it a float32: the nearest float, infinity from half a unit
  // above the largest float on (where a plain conversion is undefined).
  static float Narrowed(double x) {
    constexpr double kOverflow = 0x1.ffffffp127;  // FLT_MAX + half its last unit
    if (std::fabs(x) >= kOverflow) return x > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(x);
  }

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

// The messages of one thread's failed elements, each different text once under a code
// from 1 up.
class MessageCodes {
 public:
  std::int32_t CodeOf(std::string&& message) {
    const auto [at, added] = codes_.try_emplace(std::move(message), static_cast<std::int32_t>(codes_.size() + 1));
    if (added) texts_.push_back(&at->first);
    return at->second;
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(texts_.size()); }
  const std::string& TextOf(std::int32_t code) const { return *texts_[static_cast<std::size_t>(code - 1)]; }

 private:
  std::unordered_map<std::string, std::int32_t> codes_;
  std::vector<const std::string*> texts_;  // in the order of their codes
};

// Solves element i of the three equal-length columns into column i of values (10 x n)
// on several threads; codes say which message each element got (0 solved, k for
// messages[k]).
py::tuple SolveArrays(const std::string& engine, const std::string& units, int first, const py::array& a, int second,
                      const py::array& b, const py::array& patm, unsigned threads) {
  const std::size_t n = static_cast<std::size_t>(a.size());
  const Column givenA(a, n), givenB(b, n), pressure(patm, n);
  const Engine e = EngineNamed(engine);
  const Units u = UnitsNamed(units);
  py::array_t<float> values({static_cast<py::ssize_t>(hygromap::api::kPropertyCount), static_cast<py::ssize_t>(n)});
  py::array_t<std::int32_t> codes(static_cast<py::ssize_t>(n));
  float* out = values.mutable_data();
  std::int32_t* code = codes.mutable_data();
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::clamp<std::size_t>(n / kElementsPerThread, 1, threads));
  const auto range = [&](unsigned t) { return std::pair{n * t / threads, n * (t + 1) / threads}; };
  std::vector<MessageCodes> failures(threads);
  {
    py::gil_scoped_release released;
    const auto solveRange = [&](unsigned t) {
      const auto [begin, end] = range(t);
      for (std::size_t i = begin; i < end; ++i) {
        const hygromap::api::Request request{
            e, u, {first, givenA[i]}, {second, givenB[i]}, EnginePressure(e, u, pressure[i])};
        hygromap::api::Solution s = hygromap::api::Solve(request);
        for (int k = 0; k < hygromap::api::kPropertyCount; ++k)
          out[static_cast<std::size_t>(k) * n + i] = s.solved ? s.values[static_cast<std::size_t>(k)] : NAN;
        code[i] = s.solved ? 0 : failures[t].CodeOf(RefusalText(request, std::move(s)));
      }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(solveRange, t);
    solveRange(0);
    for (std::thread& thread : pool) thread.join();
  }
  // One list of messages for all threads, each text once; every code made to point there.
  std::vector<std::string> messages{""};
  std::unordered_map<std::string_view, std::int32_t> known;
  for (unsigned t = 0; t < threads; ++t) {
    std::vector<std::int32_t> shared{0};
    for (std::int32_t local = 1; local <= failures[t].Count(); ++local) {
      const std::string& text = failures[t].TextOf(local);
      const auto [at, added] = known.try_emplace(text, static_cast<std::int32_t>(messages.size()));
      if (added) messages.push_back(text);
      shared.push_back(at->second);
    }
    const auto [begin, end] = range(t);
    if (shared.size() > 1)
      for (std::size_t i = begin; i < end; ++i) code[i] = shared[static_cast<std::size_t>(code[i])];
  }
  return py::make_tuple(values, codes, messages);
}

py::array_t<std::uint8_t> ImageArray(const platform::RgbImage& image) {
  py::array_t<std::uint8_t> array({image.height, image.width, 3});
  std::copy(image.rgb.begin(), image.rgb.end(), array.mutable_data());
  return array;
}

py::array_t<std::uint8_t> SiChart(const std::vector<float>& siValues, int scale) {
  std::array<float, 10> v{};
  std::copy_n(siValues.begin(), std::min<std::size_t>(v.size(), siValues.size()), v.begin());
  return ImageArray(hygro::image::SiChart(v, scale));
}

py::array_t<std::uint8_t> EnglishChart(const std::vector<std::pair<float, float>>& points, int scale) {
  std::vector<hygro::image::ChartPoint> marked;
  for (const auto& [dryBulb, humidityRatio] : points) marked.push_back({dryBulb, humidityRatio});
  const auto image = hygro::image::EnglishChart(marked, scale);
  if (!image) throw std::invalid_argument("the English chart marks up to five states, each on the chart");
  return ImageArray(*image);
}

py::bytes Png(py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast> rgb) {
  if (rgb.ndim() != 3 || rgb.shape(2) != 3) throw std::invalid_argument("the picture must be height x width x 3");
  platform::RgbImage image{static_cast<int>(rgb.shape(1)), static_cast<int>(rgb.shape(0)),
                           std::vector<std::uint8_t>(rgb.data(), rgb.data() + rgb.size())};
  return py::bytes(platform::EncodePng(image));
}

py::list PropertyTable(const std::string& engine) {
  py::list table;
  for (const auto& p : hygromap::api::Properties(EngineNamed(engine)))
    table.append(py::make_tuple(std::string(p.name), std::string(p.description), std::string(p.englishUnit),
                                std::string(p.siUnit)));
  return table;
}

}  // namespace

PYBIND11_MODULE(_hygromap, m) {
  m.doc() = "The compiled core of hygromap: use the package's functions instead.";
  m.def("properties", &PropertyTable, "(name, description, English unit, SI unit) of each property of an engine");
  m.def("find", [](const std::string& engine, const std::string& name) {
    return hygromap::api::FindProperty(EngineNamed(engine), name);
  });
  m.def("solve", &SolveOne, "one pair: (solved, values, patm as shown, message)");
  m.def("solve_arrays", &SolveArrays, "equal-length arrays: (values 10 x n, codes n, messages)");
  m.def("pressure_at_altitude", [](const std::string& units, double metres) {
    return hygromap::api::PressureAtAltitude(UnitsNamed(units), metres);
  });
  m.def(
      "pressure_refusal",
      [](const std::string& engine, const std::string& units, float typed) {
        const Units u = UnitsNamed(units);
        return hygromap::api::PressureRefusal(u, EnginePressure(EngineNamed(engine), u, typed));
      },
      "why the engine refuses a pressure typed in the units, None for a plausible one");
  m.def("si_chart", &SiChart);
  m.def("english_chart", &EnglishChart);
  m.def("png", &Png);
  m.attr("version") = std::string(hygromap::api::Version());
  m.attr("wet_bulb_pressure_note") = std::string(hygromap::api::kWetBulbPressureNote);
}
