#include "tests/support/screen_text.hpp"

namespace test_support {

std::string CellText(const platform::Display& display, int row, int col, int count) {
  std::string text;
  for (int c = col; c < col + count; ++c) text += static_cast<char>(display.CellAt(row, c).ch);
  return text;
}

std::string RowText(const platform::Display& display, int row) {
  std::string text = CellText(display, row, 1, display.cols());
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased.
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

std::u32string Characters(const std::string& utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    auto ch = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t k = 1; k < static_cast<std::size_t>(length) && i + k < utf8.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    text += ch;
    i += static_cast<std::size_t>(length);
  }
  return text;
}

int BrailleCells(const std::vector<std::string>& screen) {
  int cells = 0;
  for (const std::string& line : screen)
    for (char32_t ch : Characters(line)) cells += ch > 0x2800 && ch <= 0x28FF;
  return cells;
}

}  // namespace test_support
