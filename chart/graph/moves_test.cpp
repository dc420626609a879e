#include "chart/graph/moves.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "chart/graph/chart_test_support.hpp"

namespace chart::graph {
namespace {

namespace prop = engine::prop;
using platform::scan::kDown;
using platform::scan::kLeft;
using platform::scan::kPgDn;
using platform::scan::kPgUp;
using platform::scan::kRight;
using platform::scan::kUp;

class MovesTest : public ChartTest {
 protected:
  Position At() const { return {session.CURS.CX, session.CURS.CY}; }
  // One key through the key loop; the beeps it sounded.
  int Step(std::uint8_t scan) {
    const int before = beeps();
    Press(scan);
    Run();
    return beeps() - before;
  }
};

struct ArrowCase {
  const char* name;
  Position from;
  std::int16_t speed;
  std::uint8_t scan;
  Position to;
  int beeps;
};

// Expected positions worked by hand: x stands for x / 2.056 degrees F, y for (y - 16) / 1220;
// the saturation table is interpolated linearly.
TEST_F(MovesTest, ArrowKeysAndTheirClamps) {
  const std::vector<ArrowCase> cases = {
      {"Up from the start", {300, 50}, 8, kUp, {300, 58}, 0},
      {"Down by 16", {300, 50}, 16, kDown, {300, 34}, 0},
      {"Down onto the bottom edge", {300, 20}, 8, kDown, {300, 16}, 1},
      {"Right by one dot", {300, 50}, 1, kRight, {301, 50}, 0},
      {"Right from 505", {505, 50}, 8, kRight, {510, 50}, 1},
      {"Right from 502 onto 510, which is refused", {502, 50}, 8, kRight, {510, 50}, 1},
      {"Left by 8", {300, 50}, 8, kLeft, {292, 50}, 0},
      {"Up past the top row", {480, 190}, 16, kUp, {480, 197}, 1},
      // 50.10 F: saturated at W 0.007633, row 16 + 9.31 rounded down to 25
      {"Up stops on the saturation curve", {103, 20}, 8, kUp, {103, 25}, 1},
      // W 0.027869 is saturated at 86.52 F, column 177.88 rounded to 178
      {"Left stops on the saturation curve", {180, 50}, 8, kLeft, {178, 50}, 1},
      {"Left at the bottom edge stops at x = 0", {4, 16}, 8, kLeft, {0, 16}, 1},
  };
  for (const ArrowCase& c : cases) {
    PlaceCursor(c.from.x, c.from.y);
    session.CURS.ISTEP = c.speed;
    EXPECT_EQ(Step(c.scan), c.beeps) << c.name;
    EXPECT_EQ(At(), c.to) << c.name;
  }
}

TEST_F(MovesTest, CrossFollowsTheCursor) {
  Run();
  const std::vector<std::uint8_t> start = pc.display().pixels();
  Step(kUp);
  Step(kDown);
  EXPECT_EQ(pc.display().pixels(), start);
  Step(kRight);
  int changed = 0;
  for (std::size_t i = 0; i < start.size(); ++i) changed += start[i] != pc.display().pixels()[i];
  EXPECT_GT(changed, 0);
  EXPECT_LE(changed, 18);  // the old cross gone, the new one drawn
}

TEST_F(MovesTest, SpeedMenu) {
  Type("V1");
  Press(kRight);
  Type("V3");
  Press(kRight);
  Type("V2");
  Press(kRight);
  Run();
  EXPECT_EQ(At(), (Position{300 + 16 + 1 + 8, 50}));
  EXPECT_EQ(Cells(65, 7, 15), " C: CALCULATE  ");  // the command menu again after each choice
  EXPECT_EQ(beeps(), 0);

  Type("V9");
  Run();
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(session.CURS.ISTEP, 8);

  Type("v");
  RunUntilKeysRunOut();  // the speed menu waits for its key
  EXPECT_EQ(Box(7, 1), (std::vector<std::string>{"SELECT CURSOR  ", " SPEED :       ", std::string(15, ' '),
                                                  "1)FAST: 16 PIX.", "2)MED :  8 PIX.", "3)SLOW:  1 PIX.",
                                                  std::string(15, ' ')}));
}

// From the start (145.9 F, W 0.0279, wet bulb near 97.6 F) PgUp climbs the wet-bulb line,
// 8 dots left a step, and lands on the saturation point when the dry bulb would pass the
// wet bulb.
TEST_F(MovesTest, PageUpClimbsToTheSaturationPoint) {
  Position last = At();
  int steps = 0;
  while (Step(kPgUp) == 0) {
    ++steps;
    EXPECT_EQ(At().x, last.x - 8);
    EXPECT_GT(At().y, last.y);
    last = At();
    ASSERT_LT(steps, 20);
  }
  EXPECT_GT(session.TWBLIN, 96.0f);
  EXPECT_LT(session.TWBLIN, 99.0f);
  EXPECT_EQ(At().x, static_cast<int>(2.056 * session.TWBLIN + 0.5));
  EXPECT_LE(At().x, last.x);
  EXPECT_GT(At().x, last.x - 8);
  EXPECT_FLOAT_EQ(record.V(prop::RH), 0.999f);
  // saturated at about 97.6 F: W near 0.040, row 16 + 48.8
  EXPECT_NEAR(At().y, 65, 2);
  const Position saturation = At();
  EXPECT_EQ(Step(kPgUp), 1);
  EXPECT_EQ(At(), saturation);
}

TEST_F(MovesTest, ArrowKeyMakesTheNextPageMoveFindItsLine) {
  Step(kPgUp);
  const float first = session.TWBLIN;
  EXPECT_GT(first, 0.0f);
  Step(kDown);
  EXPECT_EQ(session.TWBLIN, 0.0f);
  Step(kPgUp);
  EXPECT_LT(session.TWBLIN, first - 0.5f);  // drier air at the same dry bulb: a lower wet bulb
}

TEST_F(MovesTest, PageDownFollowsTheLineDown) {
  EXPECT_EQ(Step(kPgDn), 0);
  EXPECT_EQ(At().x, 308);
  EXPECT_LT(At().y, 50);
  const float line = session.TWBLIN;
  Step(kPgDn);
  EXPECT_EQ(session.TWBLIN, line);

  PlaceCursor(300, 16);
  session.TWBLIN = 0.0f;
  EXPECT_EQ(Step(kPgDn), 1);
  EXPECT_EQ(At(), (Position{300, 16}));
  EXPECT_EQ(session.TWBLIN, 0.0f);  // refused before the line is looked for

  PlaceCursor(505, 40);
  EXPECT_GE(Step(kPgDn), 1);
  EXPECT_EQ(At().x, 510);
}

TEST_F(MovesTest, PageUpStopsAtTheTopEdge) {
  // On the top row near the right edge a step's humidity ratio lies above the chart: the
  // step has reached the top, and the cursor keeps its place.
  PlaceCursor(508, 197);
  session.CURS.ISTEP = 16;
  EXPECT_GE(Step(kPgUp), 1);
  EXPECT_EQ(At(), (Position{508, 197}));

  // From just below the top the cursor stops where the line meets row 197.
  PlaceCursor(400, 195);
  session.TWBLIN = 0.0f;
  EXPECT_GE(Step(kPgUp), 1);
  EXPECT_EQ(At().y, 197);
  EXPECT_LE(At().x, 400);
  EXPECT_GE(At().x, 384);
}

}  // namespace
}  // namespace chart::graph
