#include "platform/internal/picture.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/palette.hpp"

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

std::uint8_t NearestPcColour(int red, int green, int blue) {
  std::uint8_t nearest = 0;
  int least = std::numeric_limits<int>::max();
  for (std::size_t c = 0; c < kPcColours.size(); ++c) {
    const int dr = red - kPcColours[c].r, dg = green - kPcColours[c].g, db = blue - kPcColours[c].b;
    if (const int distance = dr * dr + dg * dg + db * db; distance < least) {
      least = distance;
      nearest = static_cast<std::uint8_t>(c);
    }
  }
  return nearest;
}

// Averaged, pixel i spans dots i * dots / shown to (i + 1) * dots / shown: in units
// of 1 / shown of a dot, [i dots, (i + 1) dots), and dot j spans [j shown, (j + 1) shown);
// each dot's weight is the overlap.
Picture::Taps Picture::TapsFor(int shown, int dots) {
  Taps taps;
  taps.averaged = shown < dots;
  if (!taps.averaged) {
    taps.first = NearestDots(shown, dots);
    return taps;
  }
  taps.total = dots;
  for (int i = 0; i < shown; ++i) {
    const long long start = static_cast<long long>(i) * dots, end = start + dots;
    const int first = static_cast<int>(start / shown);
    taps.first.push_back(first);
    taps.offset.push_back(static_cast<int>(taps.weights.size()));
    for (long long dot = first; dot * shown < end; ++dot)
      taps.weights.push_back(static_cast<int>(std::min(end, (dot + 1) * shown) - std::max(start, dot * shown)));
  }
  taps.offset.push_back(static_cast<int>(taps.weights.size()));
  return taps;
}

Picture::Picture(const Display& display, PictureSize size)
    : display_(display),
      size_(size),
      columns_(TapsFor(size.width, display.width())),
      rows_(TapsFor(size.height, display.height())) {}

std::uint8_t Picture::MixedColourAt(int x, int y) const {
  // One tap of weight 1 along an axis that is not averaged.
  const auto span = [](const Taps& taps, int i) {
    const auto at = static_cast<std::size_t>(i);
    return taps.averaged ? std::pair{taps.offset[at], taps.offset[at + 1]} : std::pair{0, 1};
  };
  const auto weight = [](const Taps& taps, int k) { return taps.averaged ? taps.weights[static_cast<std::size_t>(k)] : 1; };
  const auto [rowFrom, rowTo] = span(rows_, y);
  const auto [columnFrom, columnTo] = span(columns_, x);
  long long red = 0, green = 0, blue = 0;
  for (int r = rowFrom; r < rowTo; ++r) {
    const int row = rows_.first[static_cast<std::size_t>(y)] + (r - rowFrom);
    for (int c = columnFrom; c < columnTo; ++c) {
      const long long w = static_cast<long long>(weight(rows_, r)) * weight(columns_, c);
      const Rgb colour = kPcColours[DotColour(columns_.first[static_cast<std::size_t>(x)] + (c - columnFrom), row)];
      red += w * colour.r;
      green += w * colour.g;
      blue += w * colour.b;
    }
  }
  const long long total = static_cast<long long>(rows_.total) * columns_.total;
  return NearestPcColour(static_cast<int>(red / total), static_cast<int>(green / total), static_cast<int>(blue / total));
}

PixelRect Picture::CellsArea(int top, int left, int bottom, int right) const {
  const int cellHeight = display_.cellHeight();
  return PixelRect{FirstShowing((left - 1) * 8, display_.width(), size_.width),
                   FirstShowing((top - 1) * cellHeight, display_.height(), size_.height),
                   FirstShowing(right * 8, display_.width(), size_.width),
                   FirstShowing(bottom * cellHeight, display_.height(), size_.height)};
}

}  // namespace platform
