#include "platform/internal/cell_view.hpp"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <string_view>

#include "platform/cp437.hpp"

namespace platform {
namespace {

constexpr TerminalSize kScreenNeeds{80, 24};
constexpr std::uint8_t kLitText = 0x0F;  // bright white on black: the lit colour of two-colour text
// Braille dots per cell: two across, four down; the dot of (column, row) in a cell.
constexpr int kDotsAcross = 2, kDotsDown = 4;
constexpr std::array<std::array<int, kDotsDown>, kDotsAcross> kBrailleBit = {
    {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
constexpr char32_t kBrailleBlank = 0x2800;
// The cursor cross at braille scale: arms of two dots on a square of five cleared.
constexpr int kCrossArm = 2;
constexpr std::array<std::string_view, 5> kPointNumerals = {"I", "II", "III", "IV", "V"};

bool IsBlankCell(const Cell& cell) {
  return (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255) && ((cell.attr >> 4) & 7) == 0;
}

bool IsBlankRow(const Display& display, int row) {
  for (int col = 1; col <= display.cols(); ++col)
    if (!IsBlankCell(display.CellAt(row, col))) return false;
  return true;
}

// The columns of a row up to its last character that is not a blank.
int UsedLength(const Display& display, int row) {
  for (int col = display.cols(); col >= 1; --col)
    if (display.CellAt(row, col).ch != ' ') return col;
  return 0;
}

// [first, last) of n equal parts of length units, for part i; never empty.
std::pair<int, int> Part(int i, int n, int length) {
  const int first = i * length / n;
  return {first, std::max(first + 1, (i + 1) * length / n)};
}

// Terminal rows for the lines of text, in order, each its own and each nearest to
// where its display row falls (its middle scaled to the picture), within the
// terminal; there are never more lines than terminal rows.
std::vector<int> TextRowPlaces(const std::vector<int>& textRows, int displayRows, int pictureRows, int terminalRows) {
  std::vector<int> place(textRows.size());
  for (std::size_t i = 0; i < textRows.size(); ++i)
    place[i] = std::min(terminalRows - 1, (2 * (textRows[i] - 1) + 1) * pictureRows / (2 * displayRows));
  for (std::size_t i = 1; i < place.size(); ++i) place[i] = std::max(place[i], place[i - 1] + 1);
  for (std::size_t i = place.size(); i-- > 0;) {
    const int below = i + 1 < place.size() ? place[i + 1] - 1 : terminalRows - 1;
    place[i] = std::min(place[i], below);
  }
  return place;
}

// Text cells of one display row with single blanks between them (columns from 1).
struct TextRun {
  int row;
  int first;
  int last;
};

// The runs that share one terminal row: a display row's, or two neighbours' in a
// terminal with fewer rows than the display has rows of text. row: the upper one.
struct TextLine {
  int row;
  std::vector<TextRun> runs;

  std::vector<int> Starts(int displayCols, int pictureCols) const;
  int Crowding(int displayCols, int pictureCols, int terminalCols) const;
  TextLine Joined(const TextLine& below) const;
};

// The runs of a display row.
std::vector<TextRun> RunsOf(const Display& display, int row) {
  std::vector<TextRun> runs;
  for (int col = 1; col <= display.cols(); ++col) {
    if (!display.HoldsText(row, col)) continue;
    int last = col;
    while (last + 1 <= display.cols() &&
           (display.HoldsText(row, last + 1) || (last + 2 <= display.cols() && display.HoldsText(row, last + 2))))
      last += display.HoldsText(row, last + 1) ? 1 : 2;
    runs.push_back(TextRun{row, col, last});
    col = last;
  }
  return runs;
}

// The terminal column of a display column, scaled to the picture's width.
int ScaledColumn(int col, int displayCols, int pictureCols) { return (col - 1) * pictureCols / displayCols; }

// Where each run of a line starts in the terminal: at its own column scaled to the
// picture, or further right to keep one blank after the run before it.
std::vector<int> TextLine::Starts(int displayCols, int pictureCols) const {
  std::vector<int> starts;
  int nextFree = 0;
  for (const TextRun& run : runs) {
    starts.push_back(std::max(nextFree, ScaledColumn(run.first, displayCols, pictureCols)));
    nextFree = starts.back() + (run.last - run.first + 1) + 1;
  }
  return starts;
}

// The cells that the line's runs are moved right of their own columns, and every
// cell beyond the terminal's width counted many times over: a line cut is the worst.
int TextLine::Crowding(int displayCols, int pictureCols, int terminalCols) const {
  constexpr int kCutCellWeight = 100;
  const std::vector<int> starts = Starts(displayCols, pictureCols);
  int moved = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    moved += starts[k] - ScaledColumn(runs[k].first, displayCols, pictureCols);
    moved += kCutCellWeight * std::max(0, starts[k] + runs[k].last - runs[k].first + 1 - terminalCols);
  }
  return moved;
}

// Two neighbouring lines as one: their runs in the order of their columns.
TextLine TextLine::Joined(const TextLine& below) const {
  TextLine joined{row, runs};
  joined.runs.insert(joined.runs.end(), below.runs.begin(), below.runs.end());
  std::stable_sort(joined.runs.begin(), joined.runs.end(),
                   [](const TextRun& a, const TextRun& b) { return a.first < b.first; });
  return joined;
}

// The display's lines of text, as few joined as make them fit the terminal's rows:
// each time the two neighbours whose joining crowds their runs least.
std::vector<TextLine> FittedTextLines(const Display& display, int pictureCols, int terminalCols, int terminalRows) {
  std::vector<TextLine> lines;
  for (int row = 1; row <= display.rows(); ++row)
    if (std::vector<TextRun> runs = RunsOf(display, row); !runs.empty()) lines.push_back(TextLine{row, std::move(runs)});
  const auto crowding = [&](const TextLine& line) { return line.Crowding(display.cols(), pictureCols, terminalCols); };
  while (lines.size() > static_cast<std::size_t>(terminalRows)) {
    std::size_t best = 0;
    int bestCost = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const int cost = crowding(lines[i].Joined(lines[i + 1])) - crowding(lines[i]) - crowding(lines[i + 1]);
      if (i == 0 || cost < bestCost) {
        best = i;
        bestCost = cost;
      }
    }
    lines[best] = lines[best].Joined(lines[best + 1]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(best) + 1);
  }
  return lines;
}

// The text's words in lines of at most cols characters; a word longer than that
// is split.
std::vector<std::string> WrappedWords(const std::string& text, int cols) {
  const std::size_t width = static_cast<std::size_t>(std::max(cols, 1));
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    while (lines.back().size() > width) {
      std::string rest = lines.back().substr(width);
      lines.back().resize(width);
      lines.push_back(std::move(rest));
    }
  }
  return lines;
}

}  // namespace

TerminalSize NeededSize(const Display& display, bool teletype) {
  if (teletype && !display.graphics()) return TerminalSize{1, 1};
  return kScreenNeeds;
}

std::vector<std::string> NoticeLines(TerminalSize needed, int cols, int rows) {
  const std::string size = std::to_string(needed.cols) + "x" + std::to_string(needed.rows);
  const std::size_t most = static_cast<std::size_t>(std::max(rows, 1));
  std::vector<std::string> lines = WrappedWords("This screen needs a terminal of at least " + size + "; this one is " +
                                                    std::to_string(cols) + "x" + std::to_string(rows) +
                                                    ". Make it larger and the program goes on. Ctrl-C leaves.",
                                                cols);
  if (lines.size() > most) lines = WrappedWords("Needs " + size + ". Ctrl-C leaves.", cols);
  if (lines.size() > most) lines.resize(most);
  return lines;
}

TerminalSize PictureArea(int cols, int rows) {
  // 4:3 of square braille dots: cols * 2 across to rows * 4 down, so 8 columns to 3 rows.
  const int across = std::min(cols, rows * 8 / 3);
  return TerminalSize{across, std::min(rows, (across * 3 + 4) / 8)};
}

int FirstShownRow(const Display& display, int terminalRows) {
  const int hidden = display.rows() - terminalRows;
  if (hidden <= 0) return 1;
  const bool cursorOnLast = display.cursorVisible() && display.cursorRow() == display.rows();
  const bool cursorOnFirst = display.cursorVisible() && display.cursorRow() == 1;
  const bool lastRowsBlank = [&] {
    for (int row = terminalRows + 1; row <= display.rows(); ++row)
      if (!IsBlankRow(display, row)) return false;
    return true;
  }();
  return (lastRowsBlank && !cursorOnLast) || cursorOnFirst ? 1 : 1 + hidden;
}

bool CellView::Fit(const Display& display, bool teletype, int cols, int rows) {
  const TerminalSize needed = NeededSize(display, teletype);
  if (cols < needed.cols || rows < needed.rows) return false;
  Fitting fitting = Fitting::Rows;
  if (display.graphics())
    fitting = Fitting::Scaled;
  else if (teletype && (cols < display.cols() || rows < display.rows()))
    fitting = Fitting::Wrapped;
  if (fitting != fitting_ || cols != cols_ || rows != rows_ || display.mode() != mode_) {
    fitting_ = fitting;
    mode_ = display.mode();
    cols_ = cols;
    rows_ = rows;
    picture_ = PictureArea(cols, rows);
    dots_ = TerminalSize{display.width(), display.height()};
    refit_ = true;
  }
  return true;
}

// A graphics screen whose text, cursor and points stay keeps its sources (a moved
// cursor cross, dots drawn): only the cells that the changes touched are looked at.
const std::vector<int>& CellView::Update(const Display& display) {
  changed_.clear();
  if (!refit_ && shownGeneration_ == display.generation()) return changed_;
  bool all = refit_;
  const bool relaid = refit_ || fitting_ != Fitting::Scaled || LayoutOf(display) != laidOut_;
  std::vector<Source> shown;  // the sources shown before, when laid out anew
  if (relaid) {
    std::vector<Source> sources = Sources(display);
    all = all || sources_.size() != sources.size();
    shown = std::move(sources_);
    sources_ = std::move(sources);
    if (fitting_ == Fitting::Scaled) laidOut_ = LayoutOf(display);
    NoteShownCells(display);
  }
  if (all) {
    looks_.assign(sources_.size(), CellLook{0, 0xFF});  // a look no cell has: all drawn
  } else {
    NoteChangedCells(display);
    if (display.marks() != marksShown_) {
      NoteMarkedCells(marksShown_);
      NoteMarkedCells(display.marks());
    }
  }
  if (relaid) {
    for (std::size_t i = 0; i < sources_.size(); ++i)
      if (all || sources_[i] != shown[i] || touched_[i]) Redraw(display, i);
    spareSources_ = std::move(shown);
  } else {
    std::sort(touchedCells_.begin(), touchedCells_.end());
    for (const int index : touchedCells_) Redraw(display, static_cast<std::size_t>(index));
  }
  marksShown_ = display.marks();
  shownGeneration_ = display.generation();
  refit_ = false;
  return changed_;
}

// The cell drawn again: noted as changed when its look did.
void CellView::Redraw(const Display& display, std::size_t index) {
  const CellLook look = LookOf(display, sources_[index]);
  if (look == looks_[index]) return;
  looks_[index] = look;
  changed_.push_back(static_cast<int>(index));
}

CellView::Layout CellView::LayoutOf(const Display& display) {
  Layout layout{display.TextChanged(), display.cursorRow(), display.cursorCol(), {}};
  for (const Mark& mark : display.marks())
    if (mark.shape == MarkShape::Point) layout.points.push_back(mark);
  return layout;
}

std::optional<std::pair<int, int>> CellView::Cursor(const Display& display) const {
  if (!display.cursorVisible()) return std::nullopt;
  if (fitting_ != Fitting::Rows) return cursor_;
  const int row = display.cursorRow() - firstRow_;
  if (row < 0 || row >= rows_) return std::nullopt;
  return std::pair{row, display.cursorCol() - 1};
}

// The sources of every cell, into the buffer of the frame before last.
std::vector<CellView::Source> CellView::Sources(const Display& display) {
  std::vector<Source> sources = std::move(spareSources_);
  sources.assign(static_cast<std::size_t>(cols_ * rows_), Source{});
  switch (fitting_) {
    case Fitting::Rows: PlaceRows(display, sources); break;
    case Fitting::Wrapped: PlaceWrapped(display, sources); break;
    case Fitting::Scaled: PlaceScaled(display, sources); break;
  }
  return sources;
}

void CellView::PlaceRows(const Display& display, std::vector<Source>& sources) {
  firstRow_ = FirstShownRow(display, rows_);
  for (int row = 0; row < rows_ && firstRow_ + row <= display.rows(); ++row)
    for (int col = 0; col < std::min(cols_, display.cols()); ++col)
      sources[static_cast<std::size_t>(row * cols_ + col)] = Source{Source::Kind::Text, firstRow_ + row, col + 1};
}

// The console's rows down to the cursor's, each cut into pieces of the terminal's
// width; the last pieces, ending with the cursor's row, fill the terminal.
void CellView::PlaceWrapped(const Display& display, std::vector<Source>& sources) {
  struct Piece {
    int row;
    int firstCol;
  };
  std::vector<Piece> pieces;
  int cursorPiece = 0;
  for (int row = 1; row <= display.cursorRow(); ++row) {
    int length = UsedLength(display, row);
    if (row == display.cursorRow()) {
      length = std::max(length, display.cursorCol());
      cursorPiece = static_cast<int>(pieces.size()) + (display.cursorCol() - 1) / cols_;
    }
    for (int first = 1; first == 1 || first <= length; first += cols_) pieces.push_back(Piece{row, first});
  }
  const int top = std::max(0, static_cast<int>(pieces.size()) - rows_);
  for (int row = 0; row < rows_ && top + row < static_cast<int>(pieces.size()); ++row) {
    const Piece& piece = pieces[static_cast<std::size_t>(top + row)];
    for (int col = 0; col < cols_ && piece.firstCol + col <= display.cols(); ++col)
      sources[static_cast<std::size_t>(row * cols_ + col)] = Source{Source::Kind::Text, piece.row, piece.firstCol + col};
  }
  cursor_ = std::pair{cursorPiece - top, (display.cursorCol() - 1) % cols_};
}

// The dots over the picture's cells, each line of text on a terminal row of its
// own, and the cursor on the cell where the next character typed shows.
void CellView::PlaceScaled(const Display& display, std::vector<Source>& sources) {
  for (int row = 0; row < picture_.rows; ++row)
    for (int col = 0; col < picture_.cols; ++col)
      sources[static_cast<std::size_t>(row * cols_ + col)] = Source{Source::Kind::Dots, row, col};
  const std::vector<TextLine> lines = FittedTextLines(display, picture_.cols, cols_, rows_);
  std::vector<int> lineRows;
  for (const TextLine& line : lines) lineRows.push_back(line.row);
  const std::vector<int> places = TextRowPlaces(lineRows, display.rows(), picture_.rows, rows_);
  const int cursorRow = display.cursorRow(), cursorCol = display.cursorCol();
  cursor_ = std::pair{std::min(rows_ - 1, (2 * (cursorRow - 1) + 1) * picture_.rows / (2 * display.rows())),
                      ScaledColumn(cursorCol, display.cols(), picture_.cols)};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<int> starts = lines[i].Starts(display.cols(), picture_.cols);
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const TextRun& run = lines[i].runs[k];
      if (run.row == cursorRow) cursor_->first = places[i];
      for (int col = run.first; col <= run.last && starts[k] + col - run.first < cols_; ++col)
        sources[static_cast<std::size_t>(places[i] * cols_ + starts[k] + col - run.first)] =
            display.HoldsText(run.row, col) ? Source{Source::Kind::Text, run.row, col} : Source{};
      // The cursor in a run or just after it; else where a character typed there would start.
      if (run.row == cursorRow && cursorCol >= run.first && cursorCol <= run.last + 1)
        cursor_ = std::pair{places[i], starts[k] + cursorCol - run.first};
      else if (run.row == cursorRow && run.last + 1 < cursorCol)
        cursor_ = std::pair{places[i], std::max(starts[k] + run.last - run.first + 2,
                                                ScaledColumn(cursorCol, display.cols(), picture_.cols))};
    }
  }
  cursor_->second = std::min(cursor_->second, cols_ - 1);
  for (const Mark& mark : display.marks()) {
    if (mark.shape != MarkShape::Point || mark.number < 1 || mark.number > 5) continue;
    const auto [dotCol, dotRow] = MarkDot(mark);
    const std::string_view numeral = kPointNumerals[static_cast<std::size_t>(mark.number - 1)];
    const int row = dotRow / kDotsDown, col = dotCol / kDotsAcross;
    if (row < 0 || row >= rows_ || col < 0) continue;
    for (std::size_t k = 0; k < numeral.size() && col + static_cast<int>(k) < cols_; ++k)
      sources[static_cast<std::size_t>(row * cols_ + col + static_cast<int>(k))] = Source{Source::Kind::Label, numeral[k], 0};
  }
}

// Which terminal cell shows each display cell's text.
void CellView::NoteShownCells(const Display& display) {
  shownAt_.assign(static_cast<std::size_t>(display.rows() * display.cols()), -1);
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (const Source& source = sources_[i]; source.kind == Source::Kind::Text)
      shownAt_[static_cast<std::size_t>((source.a - 1) * display.cols() + source.b - 1)] = static_cast<int>(i);
}

void CellView::Touch(int row, int col) {
  const auto index = static_cast<std::size_t>(row * cols_ + col);
  if (touched_[index]) return;
  touched_[index] = 1;
  touchedCells_.push_back(static_cast<int>(index));
}

// The terminal cells that the display cells changed since the generation last
// shown touch: the one that shows a cell's text, the picture cells its dots fall into.
void CellView::NoteChangedCells(const Display& display) {
  touched_.assign(static_cast<std::size_t>(cols_ * rows_), 0);
  touchedCells_.clear();
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col) {
      if (display.CellChanged(row, col) <= shownGeneration_) continue;
      if (const int shownAt = shownAt_[static_cast<std::size_t>((row - 1) * display.cols() + col - 1)]; shownAt >= 0)
        Touch(shownAt / cols_, shownAt % cols_);
      if (fitting_ != Fitting::Scaled) continue;
      const int top = (row - 1) * display.cellHeight() * picture_.rows / display.height();
      const int bottom = (row * display.cellHeight() - 1) * picture_.rows / display.height();
      const int left = (col - 1) * 8 * picture_.cols / display.width();
      const int right = (col * 8 - 1) * picture_.cols / display.width();
      for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) Touch(r, c);
    }
}

// The braille dot (column, row from the picture's top left) at a mark's centre.
std::pair<int, int> CellView::MarkDot(const Mark& mark) const {
  return {mark.x * picture_.cols * kDotsAcross / std::max(1, dots_.cols),
          mark.y * picture_.rows * kDotsDown / std::max(1, dots_.rows)};
}

// The picture's cells that a mark's figure at braille scale touches count as changed.
void CellView::NoteMarkedCells(const std::vector<Mark>& marks) {
  if (fitting_ != Fitting::Scaled) return;
  for (const Mark& mark : marks) {
    const auto [dotCol, dotRow] = MarkDot(mark);
    for (int row = (dotRow - kCrossArm) / kDotsDown; row <= (dotRow + kCrossArm) / kDotsDown; ++row)
      for (int col = (dotCol - kCrossArm) / kDotsAcross; col <= (dotCol + kCrossArm) / kDotsAcross; ++col)
        if (row >= 0 && row < rows_ && col >= 0 && col < cols_) Touch(row, col);
  }
}

CellLook CellView::LookOf(const Display& display, const Source& source) const {
  switch (source.kind) {
    case Source::Kind::Blank: return CellLook{};
    case Source::Kind::Label: return CellLook{static_cast<char32_t>(source.a), kLitText};
    case Source::Kind::Dots: return DotsLook(display, source.a, source.b);
    case Source::Kind::Text: break;
  }
  const Cell cell = display.CellAt(source.a, source.b);
  const std::uint8_t attr = display.mode() == VideoMode::Graphics640x200 ? kLitText : cell.attr & 0x7F;
  return CellLook{Cp437ToUnicode(cell.ch), attr};
}

// A picture cell as one braille character: each braille dot lit when any dot of
// its block is (dots under text cells left out, the text shows elsewhere), the
// cursor cross drawn over them; in the colour most of the lit dots have.
CellLook CellView::DotsLook(const Display& display, int cellRow, int cellCol) const {
  std::array<int, 16> colourCount{};
  int bits = 0;
  for (int across = 0; across < kDotsAcross; ++across) {
    const auto [left, right] = Part(cellCol * kDotsAcross + across, picture_.cols * kDotsAcross, display.width());
    for (int down = 0; down < kDotsDown; ++down) {
      const auto [top, bottom] = Part(cellRow * kDotsDown + down, picture_.rows * kDotsDown, display.height());
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          const std::uint8_t colour = display.Pixel(x, y);
          if (!colour || display.HoldsText(y / display.cellHeight() + 1, x / 8 + 1)) continue;
          bits |= kBrailleBit[static_cast<std::size_t>(across)][static_cast<std::size_t>(down)];
          ++colourCount[colour & 15];
        }
    }
  }
  for (const Mark& mark : display.marks()) {
    if (mark.shape != MarkShape::Cross) continue;
    const auto [markCol, markRow] = MarkDot(mark);
    for (int across = 0; across < kDotsAcross; ++across)
      for (int down = 0; down < kDotsDown; ++down) {
        const int dx = cellCol * kDotsAcross + across - markCol, dy = cellRow * kDotsDown + down - markRow;
        if (std::abs(dx) > kCrossArm || std::abs(dy) > kCrossArm) continue;
        const int bit = kBrailleBit[static_cast<std::size_t>(across)][static_cast<std::size_t>(down)];
        bits = dx == 0 || dy == 0 ? bits | bit : bits & ~bit;
        if (dx == 0 || dy == 0) ++colourCount[15];
      }
  }
  if (bits == 0) return CellLook{};
  std::size_t main = 1;
  for (std::size_t c = 1; c < 16; ++c)
    if (colourCount[c] > colourCount[main]) main = c;
  if (display.mode() == VideoMode::Graphics640x200) main = 15;
  return CellLook{kBrailleBlank + static_cast<char32_t>(bits), static_cast<std::uint8_t>(main)};
}

}  // namespace platform
