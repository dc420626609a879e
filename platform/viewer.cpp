/*
 * A full-screen pager for text already split into lines. ViewLines runs the loop: it draws a page,
 * waits for one key and turns that key into a new top, the zero-based index of the line shown
 * under the title row. That index is the only thing carried from one key to the next; lines and
 * sections stay as the caller passed them. SplitLines makes such a list from the bytes of a DOS
 * text file. Sections are looked up by bisection, so they must be line indices in ascending order.
 */
#include "platform/viewer.hpp"

#include <algorithm>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace platform {
namespace {

using namespace charset::cp437_literals;

constexpr std::uint8_t kBarAttr = 0x70;      // black on light grey
constexpr std::uint8_t kTextAttr = 0x07;     // light grey on black
constexpr std::uint8_t kSectionAttr = 0x0e;  // yellow on black: a section title

void FillRow(Display& display, int row, std::string_view text, std::uint8_t attr) {
  for (int col = 1; col <= display.cols(); ++col) {
    const std::size_t i = static_cast<std::size_t>(col - 1);
    // Short text is padded with blanks, so the whole row is overwritten; long text is cut at the
    // right edge. The cast keeps bytes above 127 from going negative where char is signed.
    display.PutCell(row, col, i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ', attr);
  }
}

// The title row, the page of lines from top and the key help row.
void DrawPage(Display& display, const std::vector<std::string>& lines, std::string_view title,
              std::size_t top, const std::vector<std::size_t>& sections) {
  FillRow(display, 1, std::string(" ") + std::string(title), kBarAttr);
  for (int row = 2; row < display.rows(); ++row) {
    const std::size_t i = top + static_cast<std::size_t>(row - 2);
    const bool section = std::binary_search(sections.begin(), sections.end(), i);
    FillRow(display, row, i < lines.size() ? std::string_view(lines[i]) : std::string_view(),
            section ? kSectionAttr : kTextAttr);
  }
  const std::string where = " Line " + std::to_string(lines.empty() ? 0 : top + 1) + " of " +
                            std::to_string(lines.size()) +
                            std::string("   ↑↓ PgUp PgDn Home End: scroll"_cp437) +
                            std::string(sections.empty() ? "" : "   ←→: section"_cp437) +
                            "   Esc or Q: leave";
  FillRow(display, display.rows(), where, kBarAttr);
}

// The start of the last section that begins above top; 0 when there is none.
std::size_t PreviousSection(const std::vector<std::size_t>& sections, std::size_t top) {
  // A section starting exactly at top is passed over: with sections 0, 10 and 20, top 10 gives 0
  // and top 15 gives 10.
  const auto after = std::lower_bound(sections.begin(), sections.end(), top);
  return after == sections.begin() ? 0 : *std::prev(after);
}

// The start of the first section that begins below top; top when there is none.
std::size_t NextSection(const std::vector<std::size_t>& sections, std::size_t top) {
  const auto next = std::upper_bound(sections.begin(), sections.end(), top);
  return next == sections.end() ? top : *next;
}

// The top line after an extended key, between 0 and lastTop; top for a key that
// does not scroll.
std::size_t Scrolled(std::uint8_t scanCode, std::size_t top, std::size_t page, std::size_t lastTop,
                     const std::vector<std::size_t>& sections) {
  switch (scanCode) {
    case scan::kUp: return top > 0 ? top - 1 : 0;
    case scan::kDown: return std::min(top + 1, lastTop);
    // Compared before subtracting, because an unsigned top would wrap round instead of going below
    // zero.
    case scan::kPgUp: return top > page ? top - page : 0;
    case scan::kPgDn: return std::min(top + page, lastTop);
    case scan::kHome: return 0;
    case scan::kEnd: return lastTop;
    case scan::kLeft: return PreviousSection(sections, top);
    // A section starting within the last page cannot reach the top row: with 100 lines, a page of
    // 23 and a section at 90, top stops at 77.
    case scan::kRight: return std::min(NextSection(sections, top), lastTop);
    default: return top;
  }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view cp437) {
  cp437 = cp437.substr(0, cp437.find(kEndOfFile));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < cp437.size()) {
    std::size_t end = cp437.find('\n', start);
    if (end == std::string_view::npos) end = cp437.size();
    std::string line(cp437.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // After a last line without a newline, start lies one past the size and the loop ends; a
    // newline at the very end adds no empty line.
    start = end + 1;
  }
  return lines;
}

void ViewLines(Display& display, Keyboard& keyboard, const std::vector<std::string>& lines,
               std::string_view title, std::size_t firstLine,
               const std::vector<std::size_t>& sections) {
  display.SetMode(VideoMode::Text80x25);
  display.SetCursorVisible(false);
  const std::size_t page = static_cast<std::size_t>(display.rows() - 2);
  // Text that fits on one page gives 0, so it never scrolls.
  const std::size_t lastTop = lines.size() > page ? lines.size() - page : 0;
  std::size_t top = std::min(firstLine, lastTop);
  for (;;) {
    DrawPage(display, lines, title, top, sections);
    const Key key = keyboard.Read();
    if (key.ch == kEscape || key.ch == 'q' || key.ch == 'Q') break;
    if (key.Extended()) top = Scrolled(key.scan, top, page, lastTop, sections);
  }
  display.SetCursorVisible(true);
  display.Clear();
}

}  // namespace platform
