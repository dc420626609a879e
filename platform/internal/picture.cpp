/*
 * Scales a graphics mode's dots to a picture by nearest-dot sampling. NearestDots maps pixels to
 * dots, and FirstShowing inverts it with the same rounding, so CellsArea covers exactly the pixels
 * that ColourAt draws from those cells. The constructor works out both axis tables once, which
 * ties a picture to the display's dimensions at that moment.
 */
#include "platform/internal/picture.hpp"

#include <algorithm>

namespace platform {
namespace {

// Every mode fills a 4:3 monitor; 640x480 is the size at which its dots are square.
constexpr int kNaturalWidth = 640;
constexpr int kNaturalHeight = 480;

}  // namespace

std::vector<int> NearestDots(int shown, int dots) {
  std::vector<int> source(static_cast<std::size_t>(shown));
  for (int i = 0; i < shown; ++i)
    source[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * dots / (2LL * shown));
  return source;
}

// The least i with (2i + 1) dots >= 2 shown dot.
int FirstShowing(int dot, int dots, int shown) {
  // With 200 dots on 480 pixels, dot 1 gives 960 - 200 = 760, and (760 + 399) / 400 yields pixel
  // 2.
  const long long excess = 2LL * shown * dot - dots;
  return excess <= 0 ? 0 : static_cast<int>((excess + 2LL * dots - 1) / (2LL * dots));
}

PictureSize FitPicture(int spaceWidth, int spaceHeight) {
  const int wholeScale = std::min(spaceWidth / kNaturalWidth, spaceHeight / kNaturalHeight);
  if (wholeScale >= 1) return {kNaturalWidth * wholeScale, kNaturalHeight * wholeScale};
  // A 500x300 space holds no whole 640x480, so the width is min(500, 400) = 400 and the height
  // 300.
  const int width = std::max(0, std::min(spaceWidth, spaceHeight * 4 / 3));
  return {width, width * 3 / 4};
}

std::uint8_t DotPcColour(VideoMode mode, std::uint8_t dot) {
  if (mode == VideoMode::Graphics640x200) return dot ? 15 : 0;
  return dot & 0x0F;
}

Picture::Picture(const Display& display, PictureSize size)
    : display_(display),
      size_(size),
      sourceColumn_(NearestDots(size.width, display.width())),
      sourceRow_(NearestDots(size.height, display.height())) {}

PixelRect Picture::CellsArea(int top, int left, int bottom, int right) const {
  const int cellHeight = display_.cellHeight();
  return PixelRect{FirstShowing((left - 1) * 8, display_.width(), size_.width),
                   FirstShowing((top - 1) * cellHeight, display_.height(), size_.height),
                   FirstShowing(right * 8, display_.width(), size_.width),
                   FirstShowing(bottom * cellHeight, display_.height(), size_.height)};
}

}  // namespace platform
