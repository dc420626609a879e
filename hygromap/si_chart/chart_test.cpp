#include "hygromap/si_chart/chart.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "charset/cp437.hpp"
#include "tests/support/screen_text.hpp"

namespace hygromap::si_chart {
namespace {

using namespace charset::cp437_literals;

using engine::Property;

// Dots of the chart's viewport: x = 50 + (t + 5) x 550/60 for t in C, y = 400 - (w + 2)
// x 360/34 for w in g/kg.
constexpr int kLeft = 50, kTop = 40, kRight = 600, kBottom = 400;
double HumidityAtDotRow(int y) { return (kBottom - y) * 34.0 / 360.0 - 2; }

// A state in SI units with the given dry and wet bulb; the other eight (RH, DP, HR, SV,
// EN, PS, LH, PV) as the calculator shows them for 25 C over 20 C.
engine::PropertyVector State(float db, float wb) {
  return engine::PropertyVector{{db, wb, 63.2f, 17.51f, 0.012545f, 0.8606f, 57.05f, 3169.2f, 2453.6f, 2003.1f}};
}

using test_support::CellText;

class Chart : public ::testing::Test {
 protected:
  void Draw(float db, float wb) { DrawChart(display, State(db, wb)); }
  // The dot rows of column x that the marker of the state drawn last has changed:
  // those that differ from a chart without a marker, outside the value list.
  std::vector<int> MarkerRows(int x) const {
    platform::Display withoutMarker;
    DrawChart(withoutMarker, State(-5, -8));
    std::vector<int> rows;
    for (int y = kTop; y <= kBottom; ++y)
      if (display.Pixel(x, y) != withoutMarker.Pixel(x, y)) rows.push_back(y);
    return rows;
  }
  platform::Display display;
};

TEST(TraceSaturationCurve, TopEdgeAndCrossingsOfTheHumidityLines) {
  const SaturationCurve curve = TraceSaturationCurve();
  EXPECT_NEAR(curve.topHumidity, 30.8, 0.1);
  EXPECT_EQ(curve.crossingTemperature[5], 31.5f);  // the 30 g/kg line starts just left of the top corner
  ASSERT_EQ(curve.points.size(), 129u);            // 0 to 32 C by 0.25
  EXPECT_EQ(curve.points.back().x, 32);
  EXPECT_EQ(curve.points.back().y, curve.topHumidity);
  for (std::size_t k = 1; k < 6; ++k) EXPECT_LT(curve.crossingTemperature[k - 1], curve.crossingTemperature[k]);
}

TEST(MarkerHumidity, FromTheFitOrNothingAtOrBelowFreezing) {
  EXPECT_NEAR(*MarkerHumidity(25, 20), 12.6, 0.1);
  EXPECT_FALSE(MarkerHumidity(0, -1).has_value());
  EXPECT_FALSE(MarkerHumidity(-5, -8).has_value());
  EXPECT_TRUE(MarkerHumidity(0, 0).has_value());  // saturated after New: on the curve at 0 C
}

TEST_F(Chart, MarkerOfTwentyFiveOverTwentyAtAboutTwelvePointSix) {
  Draw(25, 20);
  const std::vector<int> rows = MarkerRows(520);
  ASSERT_EQ(rows.size(), 1u);  // the line to the right edge
  EXPECT_NEAR(HumidityAtDotRow(rows[0]), 12.6, 0.15);
  // The line down to the bottom edge at 25 C, dot column 325, and the circle of radius
  // 0.2 C (two dots) around the state.
  for (int y = rows[0] + 2; y <= 379; ++y) EXPECT_EQ(display.Pixel(325, y), 15) << y;
  EXPECT_EQ(display.Pixel(323, rows[0]), 15);
  EXPECT_EQ(display.Pixel(325, rows[0] - 2), 15);
  EXPECT_EQ(MarkerRows(330), (std::vector<int>{rows[0]}));
}

TEST_F(Chart, EachLineInItsColourAndOrder) {
  Draw(25, 20);
  struct Case { int x, y; std::uint8_t colour; const char* what; };
  for (const Case c : {Case{123, 379, 14, "bottom axis at 3 C"},
                       Case{142, 379, 2, "dry-bulb line at 5 C over the axis"},
                       Case{417, 300, 2, "dry-bulb line at 35 C"},
                       Case{554, 300, 2, "dry-bulb line at 50 C over the right edge"},
                       Case{552, 347, 14, "humidity tick of 3 g/kg on the right edge"},
                       Case{500, 273, 3, "humidity line of 10 g/kg"},
                       Case{500, 53, 14, "top edge at TopHumidity, 30.77 g/kg"},
                       Case{560, 300, 0, "nothing right of the edge"}})
    EXPECT_EQ(display.Pixel(c.x, c.y), c.colour) << c.what;
}

TEST_F(Chart, MarkerBeyondTheWindowIsClippedAtTheViewport) {
  Draw(60, 30);  // 60 C lies right of the window's 55 C
  const std::vector<int> rows = MarkerRows(590);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(display.Pixel(kRight, rows[0]), 15);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inViewport = x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
      if (!inViewport && !display.HoldsText(y / 16 + 1, x / 8 + 1)) {
        ASSERT_EQ(display.Pixel(x, y), 0) << x << "," << y;
      }
    }
}

TEST_F(Chart, NoMarkerWhereTheFitIsUndefinedButTheValuesAreListed) {
  Draw(-5, -8);
  const platform::Display withoutMarker = display;
  Draw(70, 70);  // saturated at 70 C: a marker far above the window, wholly clipped
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int row = y / 16 + 1, col = x / 8 + 1;
      if (row >= 3 && row <= 12 && col >= 5 && col <= 37) continue;  // the value list
      ASSERT_EQ(withoutMarker.Pixel(x, y), display.Pixel(x, y)) << x << "," << y;
    }
  EXPECT_EQ(CellText(withoutMarker, 3, 5, 13), "DB     -5.000");
}

TEST_F(Chart, TextsAtTheirRowsColumnsAndColours) {
  Draw(25, 20);
  struct Case { int row, col; std::string_view text; std::uint8_t attr; };
  for (const Case c : {Case{1, 31, "Psychrometric  Chart", 0x0E},
                       Case{27, 26, "Dry Bulb Temperature, degree C", 0x0E},
                       Case{29, 26, "Press <Esc> to exit at any time", 0x0C},
                       Case{2, 67, "g HO/kg dry", 0x0F}, Case{3, 70, "²    air"_cp437, 0x0F},
                       Case{24, 71, " 0 ", 0x0F}, Case{21, 71, " 5 ", 0x0F}, Case{18, 70, " 10 ", 0x0F},
                       Case{14, 70, " 15 ", 0x0F}, Case{4, 70, " 30 ", 0x0F},
                       Case{25, 12, " 0 ", 0x0F}, Case{25, 40, " 25 ", 0x0F}, Case{25, 68, " 50 ", 0x0F},
                       Case{20, 17, " 5 ", 0x0F}, Case{6, 45, " 30 ", 0x0F},
                       Case{21, 63, "10%", 0x0E}, Case{12, 63, "30%", 0x0E}, Case{5, 63, "50%", 0x0E},
                       Case{5, 56, "70%", 0x0E}, Case{5, 51, "90%", 0x0E}}) {
    const std::string text(c.text);
    EXPECT_EQ(CellText(display, c.row, c.col, static_cast<int>(text.size())), text) << c.row << "," << c.col;
    EXPECT_EQ(display.CellAt(c.row, c.col + 1).attr, c.attr) << c.row << "," << c.col;
  }
  const std::string axisTitle = "Humidity Ratio";
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(display.CellAt(8 + i, 75).ch, static_cast<std::uint8_t>(axisTitle[static_cast<std::size_t>(i)]));
  EXPECT_EQ(display.CellAt(7, 75).ch, ' ');
  EXPECT_EQ(display.CellAt(22, 75).ch, ' ');
  EXPECT_FALSE(display.HoldsText(26, 12));  // no second 0 on the curve, no 35 to 50 either
  EXPECT_EQ(CellText(display, 2, 1, 1), " ");
}

TEST_F(Chart, ValueListLaysOutCodeValueAndUnit) {
  Draw(25, 20);
  const std::string unitPad(17, ' ');
  struct Case { int row; std::string text; };
  for (const Case& c : {Case{3, std::string("DB     25.000 °C"_cp437) + unitPad}, Case{4, std::string("WB     20.000 °C"_cp437) + unitPad},
                        Case{5, "RH     63.200 %" + unitPad + " "}, Case{7, "HR     12.545 g water/kg dry air "},
                        Case{8, "SV      0.861 m^3/kg dry air     "}, Case{10, "PS   3169.200 Pascal" + std::string(13, ' ')},
                        Case{12, "PV   2003.100 Pascal" + std::string(13, ' ')}}) {
    EXPECT_EQ(CellText(display, c.row, 5, static_cast<int>(c.text.size())), c.text) << c.row;
    EXPECT_EQ(display.CellAt(c.row, 5).attr, 0x0F) << c.row;
  }
  EXPECT_EQ(display.cursorRow(), 13);
  EXPECT_EQ(display.cursorCol(), 1);
}

TEST(ShowChart, AnyKeyReturnsToTheClearedTextScreen) {
  for (const platform::Key key : {platform::CharKey('x'), platform::CharKey(platform::kEscape),
                                  platform::ExtendedKey(platform::scan::kF1)}) {
    platform::ScriptedKeys keys;
    keys.Push(key);
    platform::Pc pc("hygromap", keys);
    ShowChart(pc, State(25, 20));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(pc.display().mode(), platform::VideoMode::Text80x25);
    EXPECT_EQ(pc.display().CellAt(3, 5).ch, ' ');
  }
}

}  // namespace
}  // namespace hygromap::si_chart
