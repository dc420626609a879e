// Labels keep off other lines and each other: the first free candidate wins, a label may
// lie on its own line, and a label never covers another.
#include "hygro/svgchart/label_space.hpp"

#include <gtest/gtest.h>

namespace hygro::svgchart {
namespace {

// A 100 x 100 drawing in cells of 2, a line across its middle (owner 1) and one down its
// middle (owner 2).
class Labels : public testing::Test {
 protected:
  void SetUp() override {
    space.AddLine(std::vector<SvgPoint>{{0, 50}, {100, 50}}, 1);
    space.AddLine(std::vector<SvgPoint>{{50, 0}, {50, 100}}, 2);
  }
  LabelSpace space{100, 100, 2};
};

const Box kOnTheCrossing{44, 46, 56, 54};
const Box kOnLineOne{10, 46, 22, 54};
const Box kFree{10, 10, 22, 18};

TEST_F(Labels, TakeTheFirstCandidateClearOfOtherLines) {
  const std::vector<Box> candidates{kOnTheCrossing, kOnLineOne, kFree};
  EXPECT_EQ(space.Place(candidates, 1), 1u) << "line 1's label may cover line 1 but not line 2";
  EXPECT_EQ(space.Place(candidates, 3), 2u) << "a label of another line keeps off both lines and the first label";
}

TEST_F(Labels, NeverCoverAnotherLabel) {
  ASSERT_EQ(space.Place(std::vector<Box>{kFree}, 3), 0u);
  EXPECT_EQ(space.Place(std::vector<Box>{{12, 12, 30, 20}}, 4), std::nullopt);
  EXPECT_EQ(space.Place(std::vector<Box>{{-5, 10, 5, 18}}, 4), std::nullopt) << "off the drawing";
  // With no clear candidate, the one over the fewest cells of other lines.
  EXPECT_EQ(space.Place(std::vector<Box>{kOnTheCrossing, {10, 46, 14, 54}}, 5), 1u);
  space.AddObstacle({60, 60, 70, 70});
  EXPECT_EQ(space.Place(std::vector<Box>{{62, 62, 64, 64}}, 6), std::nullopt) << "a state's dot";
}

}  // namespace
}  // namespace hygro::svgchart
