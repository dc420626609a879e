#include "tests/accuracy/deviation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "charset/cp437.hpp"
#include "hyghelp/manual.hpp"
#include "hygromap/engine/solver.hpp"
#include "tests/support/screen_text.hpp"

namespace accuracy {
namespace {

using namespace charset::cp437_literals;

bool InManual(const std::string& line) {
  const std::vector<std::string>& lines = hyghelp::UserManual().lines;
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Deviation, EveryStateOfTheGridIsMeasured) {
  const Grid grid;
  EXPECT_EQ(Measure(CalculatorState, grid).states, 46 * 19);
  EXPECT_EQ(Measure(ChartProgramState, grid).states, 46 * 19);
}

// The manual prints the table that the measurement gives today.
TEST(Deviation, TheManualPrintsTheMeasuredTable) {
  for (const std::string& line : DeviationTable(Grid{})) EXPECT_TRUE(InManual(line)) << line;
}

std::string Format(const char* format, double value) {
  char text[40];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The calculator's wet bulb comes from a correlation fitted at 1 atm: above sea level it
// reads high, DB with it does not give back the RH, and with DP given PV follows it.
TEST(Altitude, TheManualSaysHowTheCorrelatedWetBulbMissesThePressure) {
  for (const std::string& line : AltitudeTable(Grid{})) EXPECT_TRUE(InManual(line)) << line;
  const double excess1000 = CalculatorWetBulbExcessAtAltitude(1000.0, Grid{}) / 1.8;
  const double excess2000 = CalculatorWetBulbExcessAtAltitude(2000.0, Grid{}) / 1.8;
  EXPECT_NEAR(excess1000 - CalculatorWetBulbExcessAtAltitude(0.0, Grid{}) / 1.8, 0.3, 0.05);  // K
  EXPECT_NEAR(excess2000 - CalculatorWetBulbExcessAtAltitude(0.0, Grid{}) / 1.8, 0.6, 0.07);

  const float p = 11.529f;  // psi: the AtmP box's pressure at 2000 m, as the user takes it
  using hygromap::engine::Property;
  hygromap::engine::EngineState state = hygromap::engine::StartUpState();
  state.patm = p;
  state.v[Property::DB] = 77;
  state.v[Property::RH] = 50;
  ASSERT_TRUE(hygromap::engine::SolvePair(state, Property::DB, Property::RH).Solved());
  // The wet bulb as the panel shows it, to 3 decimals, and as a user types it back.
  const float wb = std::round(state.v[Property::WB] * 1000.0f) / 1000.0f;
  hygromap::engine::EngineState back = hygromap::engine::StartUpState();
  back.patm = p;
  back.v[Property::DB] = 77;
  back.v[Property::WB] = wb;
  ASSERT_TRUE(hygromap::engine::SolvePair(back, Property::DB, Property::WB).Solved());
  EXPECT_GT(back.v[Property::RH], 53.0);
  hygromap::engine::EngineState dew = hygromap::engine::StartUpState();
  dew.patm = p;
  dew.v[Property::DB] = 77;
  dew.v[Property::DP] = 50;
  ASSERT_TRUE(hygromap::engine::SolvePair(dew, Property::DB, Property::DP).Solved());

  const std::string manual = test_support::Flowing(hyghelp::ManualText());
  const std::string degreesF(" °F"_cp437);
  for (const std::string& phrase :
       {"DB 77" + degreesF + " with RH 50 % shows WB " + Format("%.3f", wb) + degreesF,
        "DB 77" + degreesF + " with WB " + Format("%.3f", wb) + degreesF + " gives RH " +
            Format("%.3f", back.v[Property::RH]) + " %",
        "DB 77" + degreesF + " with DP 50" + degreesF + " shows PV " + Format("%.3f", dew.v[Property::PV]) + " psi",
        std::string("the wet bulb that the calculator takes from its correlation")})
    EXPECT_NE(manual.find(phrase), std::string::npos) << phrase;
}

}  // namespace
}  // namespace accuracy
