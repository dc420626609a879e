#pragma once
// The virtual PC display: one screen with a text mode and two graphics modes.
//
// Text cells hold a code page 437 character and an attribute byte (foreground
// in the low nibble, background in bits 4-6, blink in bit 7). In the graphics
// modes a grid of character cells lies over a frame buffer of dots; a character
// written into a cell paints its glyph into the dots and marks the cell as text.
// Rows and columns of cells are 1-based; dots count x from the left and y from
// the top, both from 0. The display knows nothing of how it is shown.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

enum class VideoMode {
  Text80x25,       // 80x25 colour text (the PC's mode 2/3)
  Graphics640x200, // 640x200 dots, two colours, 80x25 cells of 8x8 (mode 6)
  Graphics640x480, // 640x480 dots, sixteen colours, 80x30 cells of 8x16 (mode 12h)
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A figure that a program draws into the dots (the chart's cursor cross, its
// point markers) and that a presenter showing the dots coarser than they are
// (braille) draws again at its own scale, so that it stays visible. A mark
// changes no dot and is in no snapshot.
enum class MarkShape : std::uint8_t { Cross, Point };
struct Mark {
  MarkShape shape = MarkShape::Cross;
  int x = 0;       // its centre, in dots from the left
  int y = 0;       // and from the top
  int number = 0;  // a point's number, 1 to 5
  bool operator==(const Mark&) const = default;
};

// attribute = background * 16 + foreground (+128 for a blinking foreground 16..31).
std::uint8_t MakeAttribute(int foreground, int background);

class Display {
 public:
  Display();

  // Selects a mode and clears the whole screen to black; the cursor goes home.
  void SetMode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  bool graphics() const { return mode_ != VideoMode::Text80x25; }
  int rows() const { return rows_; }
  int cols() const { return kCols; }
  int width() const { return width_; }     // dots; 0 in text mode
  int height() const { return height_; }   // dots; 0 in text mode
  int cellHeight() const { return cellHeight_; }

  // The attribute that Write(), WriteLine() and Clear() use.
  void SetColour(int foreground, int background);
  void SetAttribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attribute() const { return attr_; }

  // Blanks every cell with the current attribute (graphics: every dot to 0); cursor home.
  void Clear();

  void SetCursor(int row, int col);  // clamped to the screen
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  void SetCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }

  // Console output at the cursor in the current attribute: the cursor advances,
  // wraps after column 80 and scrolls the screen up below the last row.
  // CR returns to column 1, LF goes one row down, BEL sounds the bell, BS steps back.
  void Write(std::string_view cp437);
  // Write(), then a line end (CR LF).
  void WriteLine(std::string_view cp437 = {});

  // Direct cell write; the cursor does not move. Outside the screen: ignored.
  void PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr);
  Cell CellAt(int row, int col) const;
  // Graphics modes: whether a character other than a blank has been written into
  // the cell since the last clear. Text mode: always true.
  bool HoldsText(int row, int col) const;

  // Dots (graphics modes); outside the screen a write is ignored and a read gives 0.
  void SetPixel(int x, int y, std::uint8_t colour);
  std::uint8_t Pixel(int x, int y) const;
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Adds the mark, or takes it away when the same one is there, as a figure drawn
  // by inverting dots goes when drawn again. A mode change or a clear removes all.
  void ToggleMark(const Mark& mark);
  const std::vector<Mark>& marks() const { return marks_; }

  void Bell();
  int beeps() const { return beeps_; }

  // Rises with every visible change, so a presenter can tell whether to redraw.
  std::uint64_t generation() const { return generation_; }
  // The generation at which the cell's look (character, attribute or dots) last
  // changed: a presenter that has shown generation g redraws the cells above g.
  std::uint64_t CellChanged(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > kCols) return allChanged_;
    return std::max(allChanged_, cellChanged_[Index(row, col)]);
  }
  // The generation at which a cell last began or ceased to hold text (HoldsText),
  // or every cell changed: where a presenter lays out a graphics screen's text anew.
  std::uint64_t TextChanged() const { return std::max(allChanged_, textChanged_); }

  static constexpr int kCols = 80;

 private:
  void PutChar(std::uint8_t ch);
  void LineFeed();
  void ScrollUp();
  void PaintGlyph(int row, int col, std::uint8_t ch, std::uint8_t attr);
  std::size_t Index(int row, int col) const { return static_cast<std::size_t>((row - 1) * kCols + (col - 1)); }
  void Touch() { ++generation_; }
  // A visible change of one cell, or of every cell.
  void TouchCell(std::size_t index) { cellChanged_[index] = ++generation_; }
  void TouchAllCells() { allChanged_ = ++generation_; }

  VideoMode mode_ = VideoMode::Text80x25;
  int rows_ = 25;
  int width_ = 0;
  int height_ = 0;
  int cellHeight_ = 16;
  std::uint8_t attr_ = 0x07;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = true;
  std::vector<Cell> cells_;
  std::vector<bool> text_;
  std::vector<Mark> marks_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint64_t> cellChanged_;  // per cell, see CellChanged()
  std::uint64_t allChanged_ = 0;            // when every cell last changed at once
  std::uint64_t textChanged_ = 0;           // see TextChanged()
  int beeps_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
