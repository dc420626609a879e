#include "platform/viewer.hpp"

#include <algorithm>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace platform {
namespace {

constexpr std::uint8_t kBarAttr = 0x70;   // black on light grey
constexpr std::uint8_t kTextAttr = 0x07;  // light grey on black

void fillRow(Display& display, int row, std::string_view text, std::uint8_t attr) {
  for (int col = 1; col <= display.cols(); ++col) {
    const std::size_t i = static_cast<std::size_t>(col - 1);
    display.putCell(row, col, i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ', attr);
  }
}

}  // namespace

std::vector<std::string> splitLines(std::string_view cp437) {
  cp437 = cp437.substr(0, cp437.find('\x1a'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < cp437.size()) {
    std::size_t end = cp437.find('\n', start);
    if (end == std::string_view::npos) end = cp437.size();
    std::string line(cp437.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void viewLines(Display& display, Keyboard& keyboard, const std::vector<std::string>& lines,
               std::string_view title, std::size_t firstLine) {
  display.setMode(VideoMode::Text80x25);
  display.setCursorVisible(false);
  const int page = display.rows() - 2;
  const std::size_t lastTop = lines.size() > static_cast<std::size_t>(page) ? lines.size() - page : 0;
  std::size_t top = std::min(firstLine, lastTop);
  for (;;) {
    fillRow(display, 1, std::string(" ") + std::string(title), kBarAttr);
    for (int r = 0; r < page; ++r) {
      const std::size_t i = top + static_cast<std::size_t>(r);
      fillRow(display, r + 2, i < lines.size() ? std::string_view(lines[i]) : std::string_view(), kTextAttr);
    }
    const std::string where = " Line " + std::to_string(lines.empty() ? 0 : top + 1) + " of " +
                              std::to_string(lines.size()) +
                              "   \x18\x19 PgUp PgDn Home End: scroll   Esc or Q: leave";
    fillRow(display, display.rows(), where, kBarAttr);
    const Key key = keyboard.read();
    if (key.ch == kEscape || key.ch == 'q' || key.ch == 'Q') break;
    if (!key.extended()) continue;
    switch (key.scan) {
      case scan::kUp: top = top > 0 ? top - 1 : 0; break;
      case scan::kDown: top = std::min(top + 1, lastTop); break;
      case scan::kPgUp: top = top > static_cast<std::size_t>(page) ? top - page : 0; break;
      case scan::kPgDn: top = std::min(top + page, lastTop); break;
      case scan::kHome: top = 0; break;
      case scan::kEnd: top = lastTop; break;
      default: break;
    }
  }
  display.setCursorVisible(true);
  display.clear();
}

}  // namespace platform
