#pragma once
// A graphics mode's dots as a picture on the user's screen: at the 4:3 aspect a
// PC monitor gave every mode (the 640x200 mode's rows repeated evenly), in the PC
// colours. Along an axis with at least as many pixels as dots each pixel shows the
// nearest dot (whole pixels, no blur); along one with fewer, a pixel shows the
// dots it covers averaged, as the PC colour nearest to their mixture (grey levels
// for white on black), so that a thin stroke of a digit fades rather than goes and
// each digit still reads as itself.
#include <cstdint>
#include <vector>

#include "platform/display.hpp"

namespace platform {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Picture pixels from (left, top) up to, not including, (right, bottom).
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 picture that fits into a space of pixels: a whole multiple of
// 640x480 when one fits (every dot the same size), else the largest 4:3 size.
PictureSize FitPicture(int spaceWidth, int spaceHeight);

// The one way a picture shows dots along an axis: of `shown` picture pixels, each
// shows the dot under its centre, (2i + 1) * dots / (2 shown) rounded down, so that
// each dot spans whole pixels around its own centre and the dots' spans differ by
// one pixel at most. FirstShowing is the first pixel that shows dot `dot` or a later
// one (shown for dot = dots).
std::vector<int> NearestDots(int shown, int dots);
int FirstShowing(int dot, int dots, int shown);

// The PC colour (0-15) that a dot's value stands for in a graphics mode: the
// two-colour mode shows 1 as white.
std::uint8_t DotPcColour(VideoMode mode, std::uint8_t dot);

class Picture {
 public:
  // display must be in a graphics mode, and stay in it, while the picture is used.
  Picture(const Display& display, PictureSize size);

  PictureSize size() const { return size_; }
  // The PC colour of the picture pixel (x, y), 0 <= x < width, 0 <= y < height.
  std::uint8_t ColourAt(int x, int y) const {
    if (!columns_.averaged && !rows_.averaged) return DotColour(columns_.first[static_cast<std::size_t>(x)],
                                                                rows_.first[static_cast<std::size_t>(y)]);
    return MixedColourAt(x, y);
  }
  // The picture pixels that show the dots of the cells from (top, left) to
  // (bottom, right), 1-based and inclusive.
  PixelRect CellsArea(int top, int left, int bottom, int right) const;

 private:
  // Along one axis, the dots each picture pixel shows: from first[i], with the
  // weights weights[offset[i]] ... (offset[i + 1] - 1), which sum to total; one dot
  // of weight 1 where the axis is not averaged.
  struct Taps {
    bool averaged = false;
    int total = 1;
    std::vector<int> first;
    std::vector<int> offset;
    std::vector<int> weights;
  };
  static Taps TapsFor(int shown, int dots);

  std::uint8_t DotColour(int column, int row) const {
    return DotPcColour(display_.mode(),
                       display_.pixels()[static_cast<std::size_t>(row * display_.width() + column)]);
  }
  std::uint8_t MixedColourAt(int x, int y) const;

  const Display& display_;
  PictureSize size_;
  Taps columns_;
  Taps rows_;
};

// The PC colour nearest to a colour, in red, green and blue (the lower number of two as near).
std::uint8_t NearestPcColour(int red, int green, int blue);

}  // namespace platform
