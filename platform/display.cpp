#include "platform/display.hpp"

#include <algorithm>

#include "platform/font.hpp"

namespace platform {
namespace {

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

}  // namespace

// A foreground of 16 to 31 means blinking: 20 on 1 gives 16 + 4 + 128 = 148.
std::uint8_t MakeAttribute(int foreground, int background) {
  int attr = (background % 16) * 16 + (foreground % 16);
  if (foreground & 16) attr += 128;
  return static_cast<std::uint8_t>(attr & 0xFF);
}

Display::Display() { SetMode(VideoMode::Text80x25); }

void Display::SetMode(VideoMode mode) {
  // Must come first: graphics(), used below to fill text_, reads it. The row count must likewise
  // be set before the cells are sized.
  mode_ = mode;
  switch (mode) {
    case VideoMode::Text80x25: rows_ = 25; width_ = 0; height_ = 0; cellHeight_ = 16; break;
    case VideoMode::Graphics640x200: rows_ = 25; width_ = 640; height_ = 200; cellHeight_ = 8; break;
    case VideoMode::Graphics640x480: rows_ = 30; width_ = 640; height_ = 480; cellHeight_ = 16; break;
  }
  attr_ = 0x07;
  cells_.assign(static_cast<std::size_t>(rows_ * kCols), Cell{' ', 0x07});
  text_.assign(cells_.size(), !graphics());
  pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
  // Zeros are enough here, because TouchAllCells below marks the whole screen as changed. The
  // generation itself is not reset, so it keeps rising across modes.
  cellChanged_.assign(cells_.size(), 0);
  marks_.clear();
  cursorRow_ = cursorCol_ = 1;
  TouchAllCells();
}

void Display::SetColour(int foreground, int background) { attr_ = MakeAttribute(foreground, background); }

void Display::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attr_});
  std::fill(text_.begin(), text_.end(), !graphics());
  std::fill(pixels_.begin(), pixels_.end(), 0);
  marks_.clear();
  cursorRow_ = cursorCol_ = 1;
  TouchAllCells();
}

void Display::ToggleMark(const Mark& mark) {
  if (auto at = std::find(marks_.begin(), marks_.end(), mark); at != marks_.end())
    marks_.erase(at);
  else
    marks_.push_back(mark);
  // Raises the generation without marking a cell, since a mark alters no character or dot.
  Touch();
}

void Display::SetCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorCol_ = std::clamp(col, 1, kCols);
  Touch();
}

void Display::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  Touch();
}

void Display::Write(std::string_view cp437) {
  for (const char ch : cp437) PutChar(static_cast<std::uint8_t>(ch));
  Touch();
}

void Display::WriteLine(std::string_view cp437) {
  Write(cp437);
  cursorCol_ = 1;
  LineFeed();
  Touch();
}

void Display::PutChar(std::uint8_t ch) {
  switch (ch) {
    case 7: Bell(); return;
    // Steps back without erasing, and stays put in column 1.
    case 8: if (cursorCol_ > 1) --cursorCol_; return;
    case 10: LineFeed(); return;
    case 13: cursorCol_ = 1; return;
    default: break;
  }
  PutCell(cursorRow_, cursorCol_, ch, attr_);
  // The wrap comes at once, not with the next character: filling column 80 of the last row scrolls
  // the screen.
  if (++cursorCol_ > kCols) {
    cursorCol_ = 1;
    LineFeed();
  }
}

void Display::LineFeed() {
  if (cursorRow_ < rows_) {
    ++cursorRow_;
  } else {
    ScrollUp();
  }
}

void Display::ScrollUp() {
  // Moving forward over the overlap works because the destination lies before the source.
  std::move(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{' ', attr_});
  for (std::size_t i = kCols; i < text_.size(); ++i) text_[i - kCols] = text_[i];
  std::fill(text_.end() - kCols, text_.end(), !graphics());
  if (graphics()) {
    // One text row of dots: 640 * 8 = 5120 in the 640x200 mode. The dots must move with the cells,
    // or the glyphs would part from their characters.
    const auto band = static_cast<std::ptrdiff_t>(width_ * cellHeight_);
    std::move(pixels_.begin() + band, pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - band, pixels_.end(), 0);
  }
  TouchAllCells();
}

void Display::PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 1 || row > rows_ || col < 1 || col > kCols) return;
  const std::size_t i = Index(row, col);
  cells_[i] = Cell{ch, attr};
  bool textChanged = false;
  if (graphics()) {
    // A blank clears the cell's dots and leaves it to the drawing again.
    textChanged = text_[i] == IsBlank(ch);
    text_[i] = !IsBlank(ch);
    PaintGlyph(row, col, ch, attr);
  }
  TouchCell(i);
  if (textChanged) textChanged_ = generation_;
}

// A glyph in a graphics mode: set bits in the foreground colour, the rest of the
// cell black. In the two-colour mode any non-zero foreground is colour 1.
void Display::PaintGlyph(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  const std::uint8_t* glyph = cellHeight_ == 8 ? Glyph8x8(ch) : Glyph8x16(ch);
  std::uint8_t foreground = attr & 0x0F;
  // The mask takes in the background bits too: 0x10 gives colour 1, while 0x80, blink alone, gives
  // 0.
  if (mode_ == VideoMode::Graphics640x200) foreground = (attr & 0x7F) != 0 ? 1 : 0;
  const int top = (row - 1) * cellHeight_;
  const int left = (col - 1) * 8;
  for (int r = 0; r < cellHeight_; ++r)
    for (int b = 0; b < 8; ++b)
      pixels_[static_cast<std::size_t>((top + r) * width_ + left + b)] =
          (glyph[r] & (0x80 >> b)) ? foreground : 0;
}

Cell Display::CellAt(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > kCols) return Cell{};
  return cells_[Index(row, col)];
}

bool Display::HoldsText(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > kCols) return false;
  return text_[Index(row, col)];
}

void Display::SetPixel(int x, int y, std::uint8_t colour) {
  // In text mode the width and height are 0, so every dot is turned away here, before the buffer
  // is indexed.
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  std::uint8_t& dot = pixels_[static_cast<std::size_t>(y * width_ + x)];
  if (dot == colour) return;
  dot = colour;
  // In the 640x480 mode the dot (15, 479) belongs to row 479 / 16 + 1 = 30 and column 15 / 8 + 1 =
  // 2.
  TouchCell(Index(y / cellHeight_ + 1, x / 8 + 1));
}

std::uint8_t Display::Pixel(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Display::Bell() {
  ++beeps_;
  Touch();
}

}  // namespace platform
