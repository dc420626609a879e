#include "platform/internal/window_frame.hpp"

#include <algorithm>

#include "platform/display.hpp"
#include "platform/font.hpp"
#include "platform/palette.hpp"
#include "platform/internal/picture.hpp"

namespace platform {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kTextGlyphHeight = 16;
// The scan lines of a text cell that the VGA's cursor covers in 80x25 text.
constexpr int kCursorTop = 13, kCursorBottom = 14;

std::uint32_t Argb(std::uint8_t pcColour) {
  const Rgb c = kPcColours[pcColour & 15];
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace

int WindowFrame::CellHeight(const Display& display) const {
  return display.graphics() ? display.cellHeight() : kTextGlyphHeight;
}

void WindowFrame::Resize(const Display& display) {
  mode_ = static_cast<int>(display.mode());
  width_ = Display::kCols * kGlyphWidth;
  height_ = display.graphics() ? display.height() : display.rows() * kTextGlyphHeight;
  dots_.assign(static_cast<std::size_t>(width_ * height_), Argb(0));
  paintAll_ = true;
}

bool WindowFrame::Update(const Display& display) {
  if (mode_ != static_cast<int>(display.mode())) Resize(display);
  const bool cursorShown = display.cursorVisible() && !display.graphics();
  const int cursorRow = cursorShown ? display.cursorRow() : 0;
  const int cursorCol = cursorShown ? display.cursorCol() : 0;
  const bool cursorMoved = cursorRow != cursorRow_ || cursorCol != cursorCol_;
  if (!paintAll_ && !cursorMoved && shownGeneration_ == display.generation()) return false;
  const std::uint64_t shown = paintAll_ ? 0 : shownGeneration_;
  const int oldCursorRow = cursorRow_, oldCursorCol = cursorCol_;
  cursorRow_ = cursorRow;
  cursorCol_ = cursorCol;
  int firstRow = display.rows() + 1, lastRow = 0;
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col) {
      const bool cursorCell = (row == cursorRow && col == cursorCol) || (row == oldCursorRow && col == oldCursorCol);
      if (display.CellChanged(row, col) <= shown && !cursorCell) continue;
      firstRow = std::min(firstRow, row);
      lastRow = row;
      if (display.graphics()) {
        PaintDotsCell(display, row, col);
      } else {
        PaintTextCell(display, row, col);
      }
    }
  shownGeneration_ = display.generation();
  paintAll_ = false;
  paintedTop_ = lastRow == 0 ? 0 : (firstRow - 1) * CellHeight(display);
  paintedBottom_ = lastRow * CellHeight(display);
  return lastRow > 0;
}

// A text cell as the VGA drew it: the glyph's set dots in the foreground colour,
// the others in the background (blink bit ignored); the cursor, when it stands
// here, covers two scan lines near the foot in the foreground colour.
void WindowFrame::PaintTextCell(const Display& display, int row, int col) {
  const Cell cell = display.CellAt(row, col);
  const std::uint8_t* glyph = Glyph8x16(cell.ch);
  const std::uint32_t foreground = Argb(cell.attr & 15);
  const std::uint32_t background = Argb((cell.attr >> 4) & 7);
  const bool cursor = row == cursorRow_ && col == cursorCol_;
  for (int y = 0; y < kTextGlyphHeight; ++y) {
    const std::uint8_t bits = cursor && y >= kCursorTop && y <= kCursorBottom ? 0xFF : glyph[y];
    std::uint32_t* line =
        &dots_[static_cast<std::size_t>(((row - 1) * kTextGlyphHeight + y) * width_ + (col - 1) * kGlyphWidth)];
    for (int x = 0; x < kGlyphWidth; ++x) line[x] = (bits & (0x80 >> x)) ? foreground : background;
  }
}

void WindowFrame::PaintDotsCell(const Display& display, int row, int col) {
  const int cellHeight = display.cellHeight();
  const auto& pixels = display.pixels();
  for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y)
    for (int x = (col - 1) * kGlyphWidth; x < col * kGlyphWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * width_ + x);
      dots_[i] = Argb(DotPcColour(display.mode(), pixels[i]));
    }
}

}  // namespace platform
