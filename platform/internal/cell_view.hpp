#pragma once
// The display fitted into a terminal of any size, as a grid of character cells
// that each show one character in one colour: text as text, dots as braille.
// Computation only; the terminal presenter draws what it gives.
//
// - Text screens keep their 80 columns and need 24 rows. In a terminal of 24 rows
//   the 25th row is left out when it is blank and the cursor is not on it, else
//   the first row is (unless the cursor is there), so that a key or status row at
//   the bottom and the row being typed on stay in view.
// - The teletype console (the chart program's scrolling dialogue) fits any size:
//   its lines wrap at the terminal's width and the last of them, down to the
//   cursor's, are shown.
// - Graphics screens fill the terminal at the 4:3 of a monitor, a braille dot
//   taken as square (half a cell across, a quarter of one down), so that a larger
//   terminal gives more dots. Their text stays whole and legible: each run of text
//   starts where its first cell falls, runs keep one blank between them, and each
//   row of text gets a terminal row of its own, nearest to where it falls. Where
//   the terminal has fewer rows than the display has rows of text (the 640x200
//   chart's 25 at 24), the fewest pairs of neighbouring rows share one, the lower
//   row's runs put among the upper's in the order of their columns, one blank
//   apart: the pairs that this moves least, never cutting one off at the edge.
// - Marks (the chart's cursor cross and point markers) are drawn again at braille
//   scale: the cross as a plus of lit dots on a cleared square, a point as its
//   Roman numeral in text.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.hpp"

namespace platform {

// What one terminal cell shows.
struct CellLook {
  char32_t glyph = U' ';
  std::uint8_t attr = 0x07;  // PC attribute: colour in the low nibble, background above
  bool operator==(const CellLook&) const = default;
};

struct TerminalSize {
  int cols = 0;
  int rows = 0;
};

// The smallest terminal that shows the display: 80x24, or any size for the teletype.
TerminalSize NeededSize(const Display& display, bool teletype);

// The part of a cols x rows terminal that a graphics screen's picture takes: 4:3
// with square braille dots, as large as fits, from the top left.
TerminalSize PictureArea(int cols, int rows);

// The first display row shown in a terminal of the given number of rows (1 when all fit).
int FirstShownRow(const Display& display, int terminalRows);

// The notice shown instead of a screen that does not fit: what is needed and what
// the terminal has, how to go on and how to leave, wrapped to its width; in a
// terminal too small for that, what is needed and how to leave.
std::vector<std::string> NoticeLines(TerminalSize needed, int cols, int rows);

class CellView {
 public:
  // Fits the display into a terminal of cols x rows: false when the terminal is
  // smaller than NeededSize (nothing is shown then). teletype: the program writes
  // through the scrolling console.
  bool Fit(const Display& display, bool teletype, int cols, int rows);
  // Brings the looks up to date with the display: the cells whose look changed
  // since the last call (every cell after a new fit), as row * cols + col from 0.
  const std::vector<int>& Update(const Display& display);
  const CellLook& Look(int index) const { return looks_[static_cast<std::size_t>(index)]; }
  // The terminal cell (row, col from 0) of the display's text cursor, when it shows
  // (graphics: where the next character typed shows, though no cursor is drawn there).
  std::optional<std::pair<int, int>> Cursor(const Display& display) const;
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // The next update looks at every cell again (the terminal was cleared).
  void Refit() { refit_ = true; }

 private:
  enum class Fitting { Rows, Wrapped, Scaled };
  // Where a terminal cell's look comes from.
  struct Source {
    enum class Kind : std::uint8_t { Blank, Text, Dots, Label } kind = Kind::Blank;
    int a = 0;  // Text: display row (1-based); Dots: picture cell row (from 0); Label: the character
    int b = 0;  // Text: display column (1-based); Dots: picture cell column (from 0)
    bool operator==(const Source&) const = default;
  };

  // What a graphics screen's sources are laid out from: where its text is, the
  // cursor and the point marks (the cursor cross and the dots are drawn into them).
  struct Layout {
    std::uint64_t text = 0;  // the display's TextChanged()
    int cursorRow = 0;
    int cursorCol = 0;
    std::vector<Mark> points;
    bool operator==(const Layout&) const = default;
  };

  static Layout LayoutOf(const Display& display);
  std::vector<Source> Sources(const Display& display);
  void PlaceRows(const Display& display, std::vector<Source>& sources);
  void PlaceWrapped(const Display& display, std::vector<Source>& sources);
  void PlaceScaled(const Display& display, std::vector<Source>& sources);
  void NoteShownCells(const Display& display);
  void NoteChangedCells(const Display& display);
  void NoteMarkedCells(const std::vector<Mark>& marks);
  void Touch(int row, int col);
  void Redraw(const Display& display, std::size_t index);
  CellLook LookOf(const Display& display, const Source& source) const;
  CellLook DotsLook(const Display& display, int cellRow, int cellCol) const;
  std::pair<int, int> MarkDot(const Mark& mark) const;

  Fitting fitting_ = Fitting::Rows;
  VideoMode mode_ = VideoMode::Text80x25;
  int cols_ = 0;
  int rows_ = 0;
  TerminalSize picture_;  // Scaled: the picture's cells
  TerminalSize dots_;     // Scaled: the display's dots across and down
  int firstRow_ = 1;      // Rows: the display row on the terminal's first row
  std::optional<std::pair<int, int>> cursor_;  // Wrapped, Scaled: the cursor's terminal cell
  bool refit_ = true;     // the next update looks at every cell
  std::uint64_t shownGeneration_ = 0;
  std::vector<Source> sources_;
  std::vector<Source> spareSources_;  // the buffer the next frame's sources go into
  Layout laidOut_;                    // Scaled: what sources_ were laid out from
  std::vector<Mark> marksShown_;
  std::vector<int> shownAt_;  // per display cell: the terminal cell that shows its text, or -1
  // Since the generation shown, per terminal cell: the text it shows changed, or dots
  // of a changed display cell or a mark's figure fall in it; and those cells, in the
  // order found.
  std::vector<std::uint8_t> touched_;
  std::vector<int> touchedCells_;
  std::vector<CellLook> looks_;
  std::vector<int> changed_;
};

}  // namespace platform
