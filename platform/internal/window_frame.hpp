#pragma once
// The picture of the display that a window shows, dot by dot: the text mode as
// 640x400 dots (80x25 cells of the PC's 8x16 glyphs, as a VGA drew them, with its
// cursor), the graphics modes as their own dots in the PC colours. Kept up to
// date cell by cell, so that a cursor move repaints a few cells only.
#include <cstdint>
#include <vector>

namespace platform {

class Display;

class WindowFrame {
 public:
  // Repaints the cells that changed since the last update, and the cells the
  // text cursor left and reached; false when nothing changed.
  bool Update(const Display& display);
  // The next update repaints every cell.
  void Invalidate() { paintAll_ = true; }

  int width() const { return width_; }
  int height() const { return height_; }
  // Row after row, each dot 0xFFRRGGBB.
  const std::vector<std::uint32_t>& dots() const { return dots_; }
  std::uint32_t Dot(int x, int y) const { return dots_[static_cast<std::size_t>(y * width_ + x)]; }
  // The dot rows that the last update repainted: from top up to, not including, bottom.
  int paintedTop() const { return paintedTop_; }
  int paintedBottom() const { return paintedBottom_; }

 private:
  void Resize(const Display& display);
  void PaintTextCell(const Display& display, int row, int col);
  void PaintDotsCell(const Display& display, int row, int col);
  int CellHeight(const Display& display) const;

  int width_ = 0;
  int height_ = 0;
  int mode_ = -1;
  std::vector<std::uint32_t> dots_;
  std::uint64_t shownGeneration_ = 0;
  bool paintAll_ = true;
  // The text cursor as painted; row 0 when none is.
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  int paintedTop_ = 0;
  int paintedBottom_ = 0;
};

}  // namespace platform
