#include "tests/accuracy/deviation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charset/cp437.hpp"
#include "chart/engine/driver.hpp"
#include "hygro/ashrae/solve_pair.hpp"
#include "hygromap/engine/solver.hpp"

namespace accuracy {
namespace {

namespace cp = chart::engine::prop;
using namespace charset::cp437_literals;
using hygromap::engine::Property;

Spread SpreadOf(std::vector<double> deviations) {
  Spread spread;
  if (deviations.empty()) return spread;
  double sum = 0.0;
  for (double d : deviations) sum += d;
  spread.mean = sum / static_cast<double>(deviations.size());
  for (double& d : deviations) d = std::fabs(d);
  std::sort(deviations.begin(), deviations.end());
  spread.typical = deviations[deviations.size() / 2];
  spread.max = deviations.back();
  return spread;
}

template <class Visit>
void ForEachState(const Grid& grid, Visit visit) {
  for (double t = grid.firstDryBulb; t <= grid.lastDryBulb + 1e-9; t += grid.dryBulbStep)
    for (double rh = grid.firstRh; rh <= grid.lastRh + 1e-9; rh += grid.rhStep) visit(t, rh);
}

std::string Line(std::string_view what, const Spread& calculator, const Spread& chart, const char* format) {
  char text[100];
  std::snprintf(text, sizeof text, format, std::string(what).c_str(), calculator.typical, calculator.max,
                chart.typical, chart.max);
  return text;
}

}  // namespace

EnglishState ReferenceState(double t, double rh, double p) {
  using hygro::ashrae::Given;
  namespace ashrae = hygro::ashrae;
  const ashrae::PairResult solved = ashrae::SolvePair(Given{ashrae::Property::DB, t}, Given{ashrae::Property::RH, rh}, p,
                                                      ashrae::UnitSystem::IP);
  const ashrae::State& s = solved.state.value();  // every state of the grid is one the engine covers
  return {s.wb, s.dp, s.hr, s.en};
}

bool CalculatorState(double t, double rh, double p, EnglishState& state) {
  hygromap::engine::EngineState engine = hygromap::engine::StartUpState();
  engine.patm = static_cast<float>(p);
  engine.v[Property::DB] = static_cast<float>(t);
  engine.v[Property::RH] = static_cast<float>(rh);
  if (!hygromap::engine::SolvePair(engine, Property::DB, Property::RH).Solved()) return false;
  const auto& v = engine.v;
  state = {v[Property::WB], v[Property::DP], v[Property::HR], v[Property::EN]};
  return true;
}

bool ChartProgramState(double t, double rh, double p, EnglishState& state) {
  chart::engine::PropertyRecord record;
  record.Set(cp::TDB, static_cast<float>(t));
  record.Set(cp::RH, static_cast<float>(rh / 100.0));
  record.Set(cp::P, static_cast<float>(p));
  chart::engine::PSICAL(record, 0, 0);
  for (int i = 1; i <= cp::kCount; ++i)
    if (!record.Known(i)) return false;
  state = {record.V(cp::TWB), record.V(cp::TDP), record.V(cp::W), record.V(cp::H)};
  return true;
}

Deviations Measure(StateFunction program, const Grid& grid) {
  std::vector<double> wb, dp, hr, en;
  Deviations result;
  ForEachState(grid, [&](double t, double rh) {
    EnglishState state;
    if (!program(t, rh, grid.pressure, state)) return;
    const EnglishState reference = ReferenceState(t, rh, grid.pressure);
    wb.push_back(state.wb - reference.wb);
    dp.push_back(state.dp - reference.dp);
    hr.push_back(100.0 * (state.hr - reference.hr) / reference.hr);
    en.push_back(state.en - reference.en);
    ++result.states;
  });
  result.wb = SpreadOf(wb);
  result.dp = SpreadOf(dp);
  result.hr = SpreadOf(hr);
  result.en = SpreadOf(en);
  return result;
}

std::vector<std::string> DeviationTable(const Grid& grid) {
  const Deviations calculator = Measure(CalculatorState, grid);
  const Deviations chart = Measure(ChartProgramState, grid);
  return {"                      calculator           chart program",
          "                      typical   largest    typical   largest",
          Line("WB, °F"_cp437, calculator.wb, chart.wb, "  %-14s %9.2f %9.2f  %9.2f %9.2f"),
          Line("DP, °F"_cp437, calculator.dp, chart.dp, "  %-14s %9.2f %9.2f  %9.2f %9.2f"),
          Line("HR, % of HR", calculator.hr, chart.hr, "  %-14s %9.2f %9.2f  %9.2f %9.2f"),
          Line("EN, BTU/Lb", calculator.en, chart.en, "  %-14s %9.3f %9.3f  %9.3f %9.3f")};
}

// The standard atmosphere: p = 101.325 (1 - 2.25577e-5 z)^5.2559 kPa at z m.
double StandardPressure(double z) { return 101.325 * std::pow(1.0 - 2.25577e-5 * z, 5.2559) / 6.894757; }

std::vector<std::string> AltitudeTable(const Grid& grid) {
  std::vector<std::string> lines;
  for (double z : {0.0, 1000.0, 2000.0}) {
    const double excess = CalculatorWetBulbExcessAtAltitude(z, grid);
    char line[80];
    std::snprintf(line, sizeof line, "      %5.0f m    %.2f K  (%.2f ", z, excess / 1.8, excess);
    lines.push_back(line + std::string("°F)"_cp437));
  }
  return lines;
}

double CalculatorWetBulbExcessAtAltitude(double z, const Grid& grid) {
  Grid atAltitude = grid;
  atAltitude.pressure = StandardPressure(z);
  return Measure(CalculatorState, atAltitude).wb.mean;
}

}  // namespace accuracy
