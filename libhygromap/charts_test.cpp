#include "libhygromap/charts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace libhygromap {
namespace {

std::uint8_t Red(const Picture& image, int x, int y) {
  return image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3];
}

int WhitePixels(const Picture& image) {
  int n = 0;
  for (std::size_t i = 0; i < image.rgb.size(); i += 3) n += image.rgb[i] == 255;
  return n;
}

constexpr std::array<double, 10> kSiState{25, 20, 63, 17, 0.0126f, 0.86f, 57, 3169, 2442, 2000};

// Scale 2 makes every dot a 2x2 block of the picture at scale 1.
TEST(SiChart, ScaledDotsAreWholeBlocks) {
  const Picture one = SiChart(kSiState, 1);
  const Picture two = SiChart(kSiState, 2);
  ASSERT_EQ(one.width, 640);
  ASSERT_EQ(one.height, 480);
  ASSERT_EQ(two.width, 1280);
  ASSERT_EQ(two.height, 960);
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5)
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        ASSERT_EQ(Red(two, 2 * x + dx, 2 * y + dy), Red(one, x, y)) << x << "," << y;
  EXPECT_GT(WhitePixels(one), 1000) << "the wet-bulb lines, the marker and the value list";
}

// Markers invert dots: each point changes the picture. 200 dot rows fill 480 pixel rows.
TEST(EnglishChart, MarksEachPointAndRefusesWhatTheChartCannotShow) {
  const auto empty = EnglishChart({}, 1);
  const std::vector<ChartPoint> one = {{75.0f, 0.01f}};
  const std::vector<ChartPoint> two = {{75.0f, 0.01f}, {150.0f, 0.05f}};
  ASSERT_TRUE(empty && EnglishChart(one, 1) && EnglishChart(two, 1));
  EXPECT_EQ(empty->width, 640);
  EXPECT_EQ(empty->height, 480);
  EXPECT_NE(WhitePixels(*EnglishChart(one, 1)), WhitePixels(*empty));
  EXPECT_NE(*EnglishChart(two, 1), *EnglishChart(one, 1));
  EXPECT_EQ(EnglishChart(one, 3)->width, 1920);
  EXPECT_FALSE(EnglishChart(std::vector<ChartPoint>(6, ChartPoint{75.0f, 0.01f}), 1));
  const std::vector<ChartPoint> offChart = {{300.0f, 0.01f}};
  EXPECT_FALSE(EnglishChart(offChart, 1));
  EXPECT_FALSE(OnEnglishChart({100.0f, 0.2f}));
}

TEST(Png, EncodesASignedFile) {
  const std::string bytes = PngBytes(Picture{2, 1, {1, 2, 3, 4, 5, 6}});
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace libhygromap
