// The report chart through the library's door: the request's pressure and ranges, the
// states and zones typed as hygro and the page take them, and what is refused.
#include "libhygromap/report_chart.hpp"

#include <gtest/gtest.h>

#include "tests/support/case_name.hpp"
#include "tests/support/svg_reading.hpp"

namespace libhygromap {
namespace {

using test_support::SvgRoot;

TEST(ReportChart, DrawsAtThePressureAskedInTheRequestsUnits) {
  ChartRequest request;
  request.units = Units::SI;
  EXPECT_EQ(SvgRoot(ChartSvg(request)).Attribute("data-patm"), "101.325") << "the standard atmosphere";
  request.patm = 80.0;  // kPa
  request.altitude = 1950.0;
  const std::string svg = ChartSvg(request);
  EXPECT_EQ(SvgRoot(svg).Attribute("data-patm"), "80");
  EXPECT_NE(svg.find("Psychrometric chart at 80.000 kPa (altitude 1950 m)"), std::string::npos);

  ChartRequest english;
  english.patm = 12.0;
  EXPECT_NE(ChartSvg(english).find("at 12.000 psia"), std::string::npos);
}

TEST(ReportChart, RangesLeftOpenWidenToHoldTheStatesAndProcesses) {
  ChartRequest request;  // English: 20 to 120 F, HR to 0.030
  request.states = {{{131.0, 0.012}, "Dryer"}};
  request.processes = {{{15.0, 0.002}, {60.0, 0.033}, "p"}};
  EXPECT_EQ(ChartRefusal(request), std::nullopt);
  const auto root = SvgRoot(ChartSvg(request));
  EXPECT_EQ(root.Attribute("data-db-range"), "15 135");
  EXPECT_EQ(root.Attribute("data-hr-range"), "0 0.035");

  request.dbMax = 120.0;  // given: held, and the state outside it refused
  EXPECT_EQ(ChartRefusal(request),
            "the state Dryer (DB 131 °F, HR 0.012) lies outside the chart's DB range 15 to 120 °F and HR range 0 to 0.035");
  EXPECT_EQ(test_support::SvgElements(ChartSvg(request), "circle").size(), 0u) << "drawn without it";
}

struct RefusalCase {
  std::string name;
  Units units;
  std::optional<double> patm, dbMin, dbMax, hrMax;
  std::string refusal;  // the words of the refusal
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhatCannotBeDrawn) {
  const RefusalCase& c = GetParam();
  ChartRequest request;
  request.units = c.units;
  request.patm = c.patm;
  request.dbMin = c.dbMin;
  request.dbMax = c.dbMax;
  request.hrMax = c.hrMax;
  EXPECT_EQ(ChartRefusal(request), c.refusal);
}

// The engine's range: 5 kPa to 2 MPa (0.725189 to 290.075 psia), -100 to 200 C.
INSTANTIATE_TEST_SUITE_P(
    Requests, Refusals,
    testing::Values(RefusalCase{"PressureBelowTheEngines", Units::SI, 4.0, {}, {}, {}, "the pressure 4 kPa is outside 5 to 2000 kPa"},
                    RefusalCase{"PressureInPsia", Units::English, 300.0, {}, {}, {}, "the pressure 300 psia is outside 0.725189 to 290.075 psia"},
                    RefusalCase{"EmptyRange", Units::SI, {}, 30.0, 30.0, {}, "the DB range 30 to 30 °C is empty"},
                    RefusalCase{"BeyondTheEngine", Units::SI, {}, -120.0, 20.0, {}, "the DB range -120 to 20 °C reaches beyond -100 to 200 °C"},
                    RefusalCase{"NoHumidity", Units::English, {}, {}, {}, 0.0, "the highest HR 0 is not above 0 and up to 1"}),
    test_support::CaseName());

struct ZoneCase {
  std::string name;
  std::string typed;
  std::optional<ChartZone> zone;
  std::string error;
};

class Zones : public testing::TestWithParam<ZoneCase> {};

TEST_P(Zones, AreReadAsTyped) {
  const ZoneCase& c = GetParam();
  const ParsedChartZone parsed = ParseChartZone(c.typed);
  EXPECT_EQ(parsed.error, c.error);
  ASSERT_EQ(parsed.zone.has_value(), c.zone.has_value());
  if (!c.zone) return;
  EXPECT_EQ(parsed.zone->dbMin, c.zone->dbMin);
  EXPECT_EQ(parsed.zone->dbMax, c.zone->dbMax);
  EXPECT_EQ(parsed.zone->rhMin, c.zone->rhMin);
  EXPECT_EQ(parsed.zone->rhMax, c.zone->rhMax);
  EXPECT_EQ(parsed.zone->label, c.zone->label);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Typed, Zones,
    testing::Values(
        ZoneCase{"Comfort", "DB=20..26,RH=30..60,label=Comfort, winter", ChartZone{20, 26, 30, 60, "Comfort, winter"}, ""},
        ZoneCase{"NegativeAndOpen", "db=-5..4,rh=85..", ChartZone{-5, 4, 85, 100, ""}, ""},
        ZoneCase{"RhOnly", "RH=..60", ChartZone{-kInfinity, kInfinity, 0, 60, ""}, ""},
        ZoneCase{"NoBounds", "label=x", std::nullopt, "the zone 'label=x' needs bounds (DB=MIN..MAX,RH=MIN..MAX[,label=TEXT])"},
        ZoneCase{"OtherProperty", "WB=1..2", std::nullopt, "the zone 'WB=1..2': bounds are of DB and RH, not WB"},
        ZoneCase{"NoDots", "DB=20", std::nullopt, "the zone 'DB=20': DB needs MIN..MAX (DB=MIN..MAX,RH=MIN..MAX[,label=TEXT])"},
        ZoneCase{"NotANumber", "RH=a..60", std::nullopt, "the zone 'RH=a..60': RH needs numbers, not 'a'"}),
    test_support::CaseName());

TEST(ReportChart, ParsesStatesTypedAsPairsWithALabel) {
  for (const auto& [typed, error] : {std::pair{"DB=30", "the state 'DB=30' needs two properties as NAME=VALUE,NAME=VALUE[,label=TEXT], e.g. DB=30,RH=50"},
                                     std::pair{"DB=30,XY=2", "the state 'DB=30,XY=2': XY is not a property"},
                                     std::pair{"DB=30,RH=lots", "the state 'DB=30,RH=lots': RH needs a number, not 'lots'"},
                                     std::pair{"DB=30,RH=50,WB=20", "the state 'DB=30,RH=50,WB=20' needs two properties as NAME=VALUE,NAME=VALUE[,label=TEXT], e.g. DB=30,RH=50"}}) {
    const ParsedChartState parsed = ParseChartState(typed, Units::SI, std::nullopt, 1);
    EXPECT_FALSE(parsed.state) << typed;
    EXPECT_EQ(parsed.error, error);
  }
}

TEST(ReportChart, RendersAndSavesByTheNamesEnding) {
  const std::string svg = ChartSvg({});
  EXPECT_EQ(ChartFormatOfName("a.Png"), ChartFormat::Png);
  EXPECT_EQ(ChartFormatOfName("a.svg"), ChartFormat::Svg);
  EXPECT_EQ(ChartFormatOfName("a.pdf"), ChartFormat::Pdf);
  EXPECT_EQ(ChartFormatOfName("a.eps"), std::nullopt);
  EXPECT_EQ(RenderChart(svg, ChartFormat::Svg).bytes, svg);
  EXPECT_EQ(RenderChart(svg, ChartFormat::Png, 400).bytes.substr(1, 3), "PNG");
  EXPECT_EQ(RenderChart(svg, ChartFormat::Pdf).bytes.substr(0, 4), "%PDF");
}

}  // namespace
}  // namespace libhygromap
