#include "platform/internal/terminal_images.hpp"

#include <algorithm>

#include "platform/internal/kitty.hpp"
#include "platform/internal/sixel.hpp"

namespace platform {
namespace {

// A tile is 4 lines by 8 columns of terminal cells: a moved chart cursor
// touches one to four of them.
constexpr int kTileLines = 4;
constexpr int kTileColumns = 8;

void AppendCursorTo(int line, int column, std::string& out) {
  out += "\x1b[" + std::to_string(line) + ';' + std::to_string(column) + 'H';
}

// A cell of at least one pixel and at most a screen: the tiles' sizes stay ints
// and never zero.
CellPixels HeldToAScreen(CellPixels cell) {
  return {std::clamp(cell.width, 1, kLargestScreenPixels), std::clamp(cell.height, 1, kLargestScreenPixels)};
}

}  // namespace

TerminalImages::TerminalImages(GraphicsProtocol protocol, CellPixels cell)
    : protocol_(protocol), cell_(HeldToAScreen(cell)) {}

void TerminalImages::Forget(CellPixels cell) {
  cell_ = HeldToAScreen(cell);
  whole_ = true;
}

void TerminalImages::Clear(std::string& out) {
  if (protocol_ == GraphicsProtocol::Kitty) AppendKittyClear(out);
  whole_ = true;
}

// A sixel image that reached the last line would scroll the screen, so sixel
// pictures keep off it; kitty images leave the cursor where it is.
// Sizes are reckoned in 64 bits and held to the largest screen, whatever the cell.
PictureSize TerminalImages::SizeFor(int columns, int lines) const {
  const int usableLines = protocol_ == GraphicsProtocol::Sixel ? lines - 1 : lines;
  const auto span = [](int cells, int cellPixels) {
    return static_cast<int>(std::clamp(static_cast<long long>(cells) * cellPixels, 0LL,
                                       static_cast<long long>(kLargestScreenPixels)));
  };
  return FitPicture(span(columns, cell_.width), span(usableLines, cell_.height));
}

void TerminalImages::MarkChangedCells(const Display& display, const Picture& picture) {
  const int tileWidth = kTileColumns * cell_.width;
  const int tileHeight = kTileLines * cell_.height;
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col) {
      if (display.CellChanged(row, col) <= shownGeneration_) continue;
      const PixelRect area = picture.CellsArea(row, col, row, col);
      if (area.Empty()) continue;
      for (int ty = area.top / tileHeight; ty <= (area.bottom - 1) / tileHeight; ++ty)
        for (int tx = area.left / tileWidth; tx <= (area.right - 1) / tileWidth; ++tx)
          tiles_.stale[static_cast<std::size_t>(ty * tiles_.across + tx)] = true;
    }
}

// Tiles firstTile to lastTile of one tile row: one sixel image for the run, or
// one kitty image each (each tile its own image id, so resending replaces it).
void TerminalImages::AppendTile(const Picture& picture, int tileRow, int firstTile, int lastTile,
                                std::string& out) const {
  const int tileWidth = kTileColumns * cell_.width;
  const int tileHeight = kTileLines * cell_.height;
  const PictureSize size = picture.size();
  const auto rectOf = [&](int first, int last) {
    return PixelRect{first * tileWidth, tileRow * tileHeight, std::min(size.width, (last + 1) * tileWidth),
                     std::min(size.height, (tileRow + 1) * tileHeight)};
  };
  if (protocol_ == GraphicsProtocol::Sixel) {
    AppendCursorTo(tileRow * kTileLines + 1, firstTile * kTileColumns + 1, out);
    AppendSixel(picture, rectOf(firstTile, lastTile), out);
    return;
  }
  for (int tile = firstTile; tile <= lastTile; ++tile) {
    AppendCursorTo(tileRow * kTileLines + 1, tile * kTileColumns + 1, out);
    AppendKittyImage(picture, rectOf(tile, tile), static_cast<std::uint32_t>(1 + tileRow * tiles_.across + tile),
                     out);
  }
}

void TerminalImages::Frame(const Display& display, int columns, int lines, std::string& out) {
  const PictureSize size = SizeFor(columns, lines);
  if (size.width <= 0 || size.height <= 0) return;
  const Picture picture(display, size);
  if (whole_ || size != shownSize_ || display.mode() != shownMode_) {
    if (protocol_ == GraphicsProtocol::Kitty && !whole_) AppendKittyClear(out);
    tiles_.across = (size.width + kTileColumns * cell_.width - 1) / (kTileColumns * cell_.width);
    tiles_.down = (size.height + kTileLines * cell_.height - 1) / (kTileLines * cell_.height);
    tiles_.stale.assign(static_cast<std::size_t>(tiles_.across * tiles_.down), true);
    shownSize_ = size;
    shownMode_ = display.mode();
    whole_ = false;
  } else {
    MarkChangedCells(display, picture);
  }
  for (int ty = 0; ty < tiles_.down; ++ty)
    for (int tx = 0; tx < tiles_.across; ++tx) {
      if (!tiles_.stale[static_cast<std::size_t>(ty * tiles_.across + tx)]) continue;
      int last = tx;
      while (last + 1 < tiles_.across && tiles_.stale[static_cast<std::size_t>(ty * tiles_.across + last + 1)]) ++last;
      AppendTile(picture, ty, tx, last, out);
      for (int t = tx; t <= last; ++t) tiles_.stale[static_cast<std::size_t>(ty * tiles_.across + t)] = false;
      tx = last;
    }
  shownGeneration_ = display.generation();
}

}  // namespace platform
