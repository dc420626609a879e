// The chart read back from its own SVG, as a page or a script would read it: every line of
// every family lies on the engine's values at the chart's pressure, states and processes
// stand where their DB and HR put them, readings and zones stay inside the plot.
#include "hygro/svgchart/chart_svg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "hygro/ashrae/relations.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/svg_reading.hpp"

namespace hygro::svgchart {
namespace {

namespace ae = hygro::ashrae;
using test_support::ChartAxes;
using test_support::PathRuns;
using test_support::SvgElements;
using test_support::SvgRoot;

// The HR the engine gives a family's line of `value` at dry bulb db and pressure p.
using LineHumidityRatio = std::function<double(double value, double db, double p, UnitSystem units)>;

struct FamilyCase {
  std::string name;
  std::string family;  // the <g> class
  LineHumidityRatio hr;
};

const FamilyCase kFamilies[] = {
    {"Saturation", "saturation",
     [](double, double db, double p, UnitSystem u) { return ae::SaturationHumidityRatio(db, p, u); }},
    {"RelativeHumidity", "rh",
     [](double rh, double db, double p, UnitSystem u) {
       return ae::HumidityRatioFromVapourPressure(ae::VapourPressureFromRelativeHumidity(db, rh, u), p, u);
     }},
    {"WetBulb", "wb", [](double wb, double db, double p, UnitSystem u) { return ae::HumidityRatioFromWetBulb(db, wb, p, u); }},
    {"Enthalpy", "enthalpy", [](double h, double db, double, UnitSystem u) { return ae::HumidityRatioFromEnthalpy(db, h, u); }},
    {"Volume", "volume", [](double v, double db, double p, UnitSystem u) { return ae::HumidityRatioFromVolume(db, v, p, u); }},
};

struct PressureCase {
  std::string name;
  UnitSystem units;
  double patm;
};

// Sea level and 80 kPa (about 2000 m) in SI, sea level in IP.
const PressureCase kPressures[] = {
    {"SeaLevelSi", UnitSystem::SI, 101325.0},
    {"EightyKilopascals", UnitSystem::SI, 80000.0},
    {"SeaLevelIp", UnitSystem::IP, 14.695948775513449},
};

// A vertex lies on its curve to within the SVG's two decimals (a slope of up to 3 makes
// 0.005 of x into 0.015 of y); the straight piece between two vertices within a quarter
// of a user unit, 0.07 mm on A4.
constexpr double kVertexTolerance = 0.02;
constexpr double kChordTolerance = 0.25;

class FamilyLines : public testing::TestWithParam<std::tuple<FamilyCase, PressureCase>> {};

TEST_P(FamilyLines, LieOnTheEnginesValuesAtThePressure) {
  const auto& [family, pressure] = GetParam();
  ChartConfig config = ChartPreset(pressure.units);
  config.patm = pressure.patm;
  const std::string svg = DrawChart(config, {});
  const ChartAxes axes(SvgRoot(svg));

  const auto paths = SvgElements(svg, "path", family.family);
  ASSERT_FALSE(paths.empty());
  std::size_t vertices = 0;
  for (const auto& path : paths) {
    const double value = path.Number("data-value");
    ASSERT_FALSE(std::isnan(value));
    const auto expectedY = [&](double x) { return axes.Y(family.hr(value, axes.DryBulb(x), pressure.patm, pressure.units)); };
    for (const auto& run : PathRuns(*path.Attribute("d"))) {
      for (std::size_t i = 0; i < run.size(); ++i) {
        ++vertices;
        EXPECT_NEAR(run[i].y, expectedY(run[i].x), kVertexTolerance) << family.family << ' ' << value << " at x " << run[i].x;
        if (i == 0) continue;
        const double midX = (run[i].x + run[i - 1].x) / 2, midY = (run[i].y + run[i - 1].y) / 2;
        EXPECT_NEAR(midY, expectedY(midX), kChordTolerance) << family.family << ' ' << value << " between vertices at x " << midX;
        // Inside the plot box.
        EXPECT_GE(run[i].x, axes.x - 0.01);
        EXPECT_LE(run[i].x, axes.x + axes.width + 0.01);
        EXPECT_GE(run[i].y, axes.y - 0.01);
        EXPECT_LE(run[i].y, axes.y + axes.height + 0.01);
      }
    }
  }
  EXPECT_GT(vertices, 20u);
}

INSTANTIATE_TEST_SUITE_P(AtEachPressure, FamilyLines, testing::Combine(testing::ValuesIn(kFamilies), testing::ValuesIn(kPressures)),
                         [](const auto& test) { return std::get<0>(test.param).name + "_" + std::get<1>(test.param).name; });

TEST(ChartSvg, DrawsEveryRelativeHumidityLineAndTheWholeSaturationCurve) {
  const std::string svg = DrawChart(ChartPreset(UnitSystem::SI), {});
  std::set<double> rh;
  for (const auto& path : SvgElements(svg, "path", "rh")) rh.insert(path.Number("data-value"));
  EXPECT_EQ(rh, (std::set<double>{10, 20, 30, 40, 50, 60, 70, 80, 90}));

  // Saturation from the left edge until it leaves through the top.
  const ChartAxes axes(SvgRoot(svg));
  const auto runs = PathRuns(*SvgElements(svg, "path", "saturation").at(0).Attribute("d"));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_DOUBLE_EQ(runs[0].front().x, axes.x);
  EXPECT_NEAR(runs[0].back().y, axes.y, 0.01);
  EXPECT_NEAR(axes.HumidityRatio(runs[0].back().y), 0.030, 1e-5);
}

TEST(ChartSvg, RootCarriesTheRangesAndThePlotBox) {
  ChartConfig config = ChartPreset(UnitSystem::IP);
  config.dbMin = 30.0;
  config.dbMax = 110.0;
  config.hrMax = 0.024;
  const auto root = SvgRoot(DrawChart(config, {}));
  EXPECT_EQ(root.Attribute("data-db-range"), "30 110");
  EXPECT_EQ(root.Attribute("data-hr-range"), "0 0.024");
  EXPECT_EQ(root.Attribute("data-units"), "IP");
  const ChartAxes axes(root);
  EXPECT_GT(axes.width, 800.0);  // most of A4's width
  EXPECT_LE(axes.x + axes.width, config.width);
  EXPECT_LE(axes.y + axes.height, config.height);
}

// The humidity ratio of air at db with relative humidity rh at p.
double HumidityRatioAt(double db, double rh, double p, UnitSystem units) {
  return ae::HumidityRatioFromVapourPressure(ae::VapourPressureFromRelativeHumidity(db, rh, units), p, units);
}

TEST(ChartSvg, MarksAStateWhereItLiesAtThePressureAsked) {
  // DB 30 C with RH 50 % holds 0.0134 kg/kg at sea level and 0.0171 at 80 kPa: the dot
  // moves up with the RH line.
  for (double p : {101325.0, 80000.0}) {
    ChartConfig config = ChartPreset(UnitSystem::SI);
    config.patm = p;
    const double hr = HumidityRatioAt(30.0, 50.0, p, UnitSystem::SI);
    Overlays overlays;
    overlays.states = {{{30.0, hr}, "S1"}, {{70.0, 0.01}, "off the chart"}};
    const std::string svg = DrawChart(config, overlays);
    const ChartAxes axes(SvgRoot(svg));
    const auto states = SvgElements(svg, "circle");
    ASSERT_EQ(states.size(), 1u) << "only the state on the chart";
    EXPECT_EQ(states[0].Attribute("class"), "state");
    EXPECT_EQ(states[0].Attribute("data-label"), "S1");
    EXPECT_NEAR(axes.DryBulb(states[0].Number("cx")), 30.0, 0.005);
    EXPECT_NEAR(axes.HumidityRatio(states[0].Number("cy")), hr, 2e-6);
    const double rhThere = ae::RelativeHumidityFromVapourPressure(
        30.0, ae::VapourPressureFromHumidityRatio(axes.HumidityRatio(states[0].Number("cy")), p, UnitSystem::SI), UnitSystem::SI);
    EXPECT_NEAR(rhThere, 50.0, 0.02) << "at " << p << " Pa";
    EXPECT_NE(svg.find(">S1</text>"), std::string::npos);
  }
}

TEST(ChartSvg, DrawsAProcessAsAnArrowFromStateToState) {
  const ChartPoint from{35.0, 0.014}, to{13.0, 0.009};
  Overlays overlays;
  overlays.processes = {{from, to, "Coil & fan"}};
  const std::string svg = DrawChart(ChartPreset(UnitSystem::SI), overlays);
  const ChartAxes axes(SvgRoot(svg));
  ASSERT_EQ(SvgElements(svg, "path", "process").size(), 2u) << "the shaft and the head";
  const auto shaft = PathRuns(*SvgElements(svg, "path", "process").at(0).Attribute("d")).at(0);
  const auto head = PathRuns(*SvgElements(svg, "path", "process").at(1).Attribute("d")).at(0);
  // The shaft leaves `from` towards `to`; the head's tip lies just short of `to`.
  const double dx = axes.DryBulb(shaft.back().x) - axes.DryBulb(shaft.front().x);
  EXPECT_LT(dx, 0.0);
  EXPECT_NEAR(axes.DryBulb(shaft.front().x), from.db, 0.5);
  EXPECT_NEAR(axes.DryBulb(head.front().x), to.db, 0.5);
  EXPECT_NEAR(axes.HumidityRatio(head.front().y), to.hr, 0.0003);
  EXPECT_NE(svg.find("data-label=\"Coil &amp; fan\""), std::string::npos);
  EXPECT_NE(svg.find(">Coil &amp; fan</text>"), std::string::npos);
}

TEST(ChartSvg, DrawsFewReadingsAsDotsAndManyAsDensityCells) {
  const ChartConfig config = ChartPreset(UnitSystem::SI);
  std::vector<ChartPoint> readings;
  for (int i = 0; i < 3000; ++i) readings.push_back({15.0 + (i % 100) * 0.1, 0.006 + (i % 7) * 0.0005});
  readings.push_back({80.0, 0.01});  // off the chart: not drawn, not counted

  Overlays overlays;
  overlays.readings = {readings.begin(), readings.begin() + 10};
  const std::string few = DrawChart(config, overlays);
  EXPECT_EQ(SvgElements(few, "circle", "readings").size(), 10u);

  overlays.readings = readings;
  const std::string many = DrawChart(config, overlays);
  EXPECT_TRUE(SvgElements(many, "circle", "readings").empty());
  const auto cells = SvgElements(many, "rect", "density");
  ASSERT_FALSE(cells.empty());
  double counted = 0.0;
  for (const auto& cell : cells) counted += cell.Number("data-count");
  EXPECT_EQ(counted, 3000.0);
}

TEST(ChartSvg, ShadesAZoneBetweenItsBoundsInsideThePlot) {
  ChartConfig config = ChartPreset(UnitSystem::SI);
  config.hrMax = 0.012;  // cuts the zone's top at 26 C and 60 % (0.0126 kg/kg)
  Overlays overlays;
  overlays.zones = {{20.0, 26.0, 30.0, 60.0, "Comfort"}};
  const std::string svg = DrawChart(config, overlays);
  const ChartAxes axes(SvgRoot(svg));
  const auto outline = SvgElements(svg, "path", "zone");
  ASSERT_EQ(outline.size(), 1u);
  const auto runs = PathRuns(*outline[0].Attribute("d"));
  ASSERT_EQ(runs.size(), 1u);
  for (const auto& p : runs[0]) {
    const double db = axes.DryBulb(p.x), hr = axes.HumidityRatio(p.y);
    EXPECT_GE(db, 20.0 - 0.005);
    EXPECT_LE(db, 26.0 + 0.005);
    EXPECT_LE(hr, 0.012 + 1e-6);
    EXPECT_GE(hr, HumidityRatioAt(db, 30.0, config.patm, UnitSystem::SI) - 2e-6);
    EXPECT_LE(hr, HumidityRatioAt(db, 60.0, config.patm, UnitSystem::SI) + 2e-6);
  }
}

}  // namespace
}  // namespace hygro::svgchart
