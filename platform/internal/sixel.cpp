#include "platform/internal/sixel.hpp"

#include <array>
#include <vector>

#include "platform/palette.hpp"

namespace platform {
namespace {

constexpr int kBandHeight = 6;   // pixel rows in one sixel character
constexpr char kSixelBase = 63;  // '?': a sixel character with no pixel set
constexpr int kShortestRepeat = 4;  // "!n" pays off from this run length on

// A colour register in percent of full intensity, as sixel colours are given.
void AppendRegister(int index, Rgb colour, std::string& out) {
  const auto percent = [](std::uint8_t v) { return std::to_string((v * 100 + 127) / 255); };
  out += '#' + std::to_string(index) + ";2;" + percent(colour.r) + ';' + percent(colour.g) + ';' +
         percent(colour.b);
}

void AppendRun(char sixel, int count, std::string& out) {
  if (count >= kShortestRepeat) {
    out += '!' + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's sixels along a band, run-length coded, trailing blanks left out.
void AppendColourRow(const std::vector<std::uint8_t>& bits, std::string& out) {
  std::size_t end = bits.size();
  while (end > 0 && bits[end - 1] == 0) --end;
  std::size_t i = 0;
  while (i < end) {
    std::size_t j = i;
    while (j < end && bits[j] == bits[i]) ++j;
    AppendRun(static_cast<char>(kSixelBase + bits[i]), static_cast<int>(j - i), out);
    i = j;
  }
}

}  // namespace

void AppendSixel(const Picture& picture, PixelRect rect, std::string& out) {
  if (rect.Empty()) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Bands of six rows, each with the sixels of every colour along it.
  const int bands = (height + kBandHeight - 1) / kBandHeight;
  std::vector<std::array<std::vector<std::uint8_t>, 16>> sixels(static_cast<std::size_t>(bands));
  std::array<bool, 16> used{};
  for (int y = rect.top; y < rect.bottom; ++y) {
    auto& band = sixels[static_cast<std::size_t>((y - rect.top) / kBandHeight)];
    const auto bit = static_cast<std::uint8_t>(1 << ((y - rect.top) % kBandHeight));
    for (int x = rect.left; x < rect.right; ++x) {
      const std::uint8_t colour = picture.ColourAt(x, y);
      auto& row = band[colour];
      if (row.empty()) row.resize(static_cast<std::size_t>(width));
      row[static_cast<std::size_t>(x - rect.left)] |= bit;
      used[colour] = true;
    }
  }
  // DCS P1=0 P2=1 (pixels not painted stay as they are) q, then 1:1 pixels of width x height.
  out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
  for (int c = 0; c < 16; ++c)
    if (used[static_cast<std::size_t>(c)]) AppendRegister(c, kPcColours[static_cast<std::size_t>(c)], out);
  for (int b = 0; b < bands; ++b) {
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      const auto& row = sixels[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
      if (row.empty()) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += '#' + std::to_string(c);
      AppendColourRow(row, out);
    }
    if (b + 1 < bands) out += '-';
  }
  out += "\x1b\\";
}

}  // namespace platform
