#include "tests/support/screen_text.hpp"

namespace test_support {

std::string CellText(const platform::Display& display, int row, int col, int count) {
  std::string text;
  for (int c = col; c < col + count; ++c) text += static_cast<char>(display.CellAt(row, c).ch);
  return text;
}

std::string RowText(const platform::Display& display, int row) {
  std::string text = CellText(display, row, 1, display.cols());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Flowing(std::string_view text) {
  std::string flowing;
  for (const char c : text) {
    const char ch = c == '\n' ? ' ' : c;
    if (ch == ' ' && !flowing.empty() && flowing.back() == ' ') continue;
    flowing += ch;
  }
  return flowing;
}

}  // namespace test_support
