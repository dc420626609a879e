#include "hygromap/shell/menu_bar.hpp"

#include <cctype>
#include <string>

#include "hygromap/basic/display/write_at.hpp"
#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

constexpr char kLeftHalfBlock = charset::Cp437Char(U'▌');
constexpr char kRightHalfBlock = charset::Cp437Char(U'▐');
constexpr char kFullBlock = charset::Cp437Char(U'█');
constexpr char kLightShade = charset::Cp437Char(U'░');
constexpr int kFirstFrameRow = 3, kLastFrameRow = 23, kStatusRow = 23, kBlockRow = 24;
constexpr int kHighlightForeground = 15, kHighlightBackground = 12;

// The colours of the bar and frame, foreground on background.
struct BarColours {
  int frameFg, frameBg, statusFg, statusBg, menuFg, menuBg, hotFg, hotBg, helpFg, helpBg;
};

BarColours BarColoursFor(const ScreenColours& colours) {
  const ColourSlots& s = colours.slots;
  BarColours c{s[3], s[0], s[7], s[4], s[0], s[3], s[4], s[3], kHighlightForeground, kHighlightBackground};
  if (s[7] == s[4]) c.statusFg = s[0], c.statusBg = s[3];
  if (s[4] == s[3]) c.hotFg = s[3], c.hotBg = s[0];
  if (colours.adapterKind == AdapterKind::Mono) c.helpFg = s[0], c.helpBg = s[3];
  return c;
}

void DrawFrame(platform::Display& display, const BarColours& c, std::string_view unitBanner) {
  for (int row = kFirstFrameRow; row <= kLastFrameRow; ++row) {
    basic::display::WriteAt(display, row, 1, std::string(1, kLeftHalfBlock), c.frameFg, c.frameBg);
    basic::display::WriteAt(display, row, 80, std::string(1, kRightHalfBlock), c.frameFg, c.frameBg);
  }
  basic::display::WriteAt(display, kBlockRow, 1, std::string(80, kFullBlock), c.frameFg, c.frameBg);
  basic::display::WriteAt(display, kStatusRow, 2, std::string(78, kLightShade), c.statusFg, c.statusBg);
  basic::display::WriteAt(display, kStatusRow, 4, unitBanner, c.statusFg, c.statusBg);
  basic::display::WriteAt(display, kBlockRow, 71, "[Ver. 3.4]", c.statusFg, c.statusBg);
}

std::string HighlightedCell(const MenuLayout& layout, int item) {
  return " " + layout.itemLabel[static_cast<std::size_t>(item - 1)] + " ";
}

void DrawBar(platform::Display& display, const BarColours& c, const MenuLayout& layout, int row, int menuChoice,
             const std::vector<std::string>& helpLines) {
  basic::display::WriteAt(display, row, 1, std::string(80, ' '), c.menuFg, c.menuBg);
  basic::display::WriteAt(display, row, 71, "[HYGROMAP]", c.menuFg, c.menuBg);
  basic::display::WriteAt(display, row, 1, layout.barLine, c.menuFg, c.menuBg);
  for (int i = 1; i <= layout.count(); ++i) {
    const auto& label = layout.itemLabel[static_cast<std::size_t>(i - 1)];
    const int hot = layout.hot[static_cast<std::size_t>(i - 1)];
    if (hot > 0)
      basic::display::WriteAt(display, row, layout.CellStart(i) + hot, label.substr(static_cast<std::size_t>(hot - 1), 1), c.hotFg,
              c.hotBg);
  }
  basic::display::WriteAt(display, row, layout.CellStart(menuChoice), HighlightedCell(layout, menuChoice), kHighlightForeground,
          kHighlightBackground);
  basic::display::WriteAt(display, row + 1, 1, std::string(80, ' '), c.helpFg, c.helpBg);
  basic::display::WriteAt(display, row + 1, 3, helpLines[static_cast<std::size_t>(menuChoice - 1)], c.helpFg, c.helpBg);
  display.SetColour(c.frameFg, c.frameBg);
}

// The key as the menu sees it: one character, or NUL and the scan code.
char LastCharacter(platform::Key key) { return static_cast<char>(key.Extended() ? key.scan : key.ch); }

}  // namespace

int MenuLayout::CellStart(int item) const {
  int start = 2;
  for (int j = 1; j < item; ++j) start += static_cast<int>(itemLabel[static_cast<std::size_t>(j - 1)].size()) + 2;
  return start;
}

MenuLayout ParseMenuText(std::string_view menuText, int count) {
  MenuLayout layout;
  layout.barLine = "  ";
  for (int i = 1; i <= count; ++i) {
    const std::string num = std::to_string(i);
    const auto p = menuText.find(num);
    const auto q = p == std::string_view::npos ? p : menuText.find('@', p);
    std::string label;
    if (q != std::string_view::npos && p + num.size() + 1 <= q)
      label = std::string(menuText.substr(p + num.size() + 1, q - p - num.size() - 1));
    int hot = 0;
    for (std::size_t k = 0; k < label.size(); ++k)
      if (label[k] >= 'A' && label[k] <= 'Z') {
        hot = static_cast<int>(k) + 1;
        break;
      }
    layout.itemLabel.push_back(label);
    layout.hot.push_back(hot);
    layout.barLine += label + "  ";
    const char hotLetter = hot > 0 ? label[static_cast<std::size_t>(hot - 1)] : ' ';
    layout.keyMap += hotLetter;
    layout.keyMap += static_cast<char>(std::tolower(static_cast<unsigned char>(hotLetter)));
    layout.keyMap += (i < 10 ? "0" : "") + num + "@";
  }
  return layout;
}

int ItemForKey(const MenuLayout& layout, platform::Key key) {
  if (key.Extended()) return 0;
  const char ch = static_cast<char>(std::toupper(key.ch));
  const auto p = layout.keyMap.find(ch);
  if (p == std::string::npos) return 0;
  const auto at = layout.keyMap.find('@', p);
  if (at == std::string::npos || at < 2) return 0;
  const std::string digits = layout.keyMap.substr(at - 2, 2);
  if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1])))
    return 0;
  return std::stoi(digits);
}

int MenuChoiceAfterKey(const MenuLayout& layout, int menuChoice, platform::Key key) {
  const int count = layout.count();
  const char last = LastCharacter(key);
  const int n = ItemForKey(layout, key);
  if (n >= 1 && n <= count) {
    menuChoice = n;
    if (last == 'H' || last == 'K' || last == 'P' || last == 'M') return menuChoice;
  }
  if (last == 'H' || last == 'K') return menuChoice == 1 ? count : menuChoice - 1;
  if (last == 'P' || last == 'M') return menuChoice == count ? 1 : menuChoice + 1;
  return menuChoice;
}

int MenuBar(platform::Pc& pc, const ScreenColours& colours, std::string_view unitBanner, int row, int count,
            int menuChoice, std::string_view menuText, const std::vector<std::string>& helpLines) {
  platform::Display& display = pc.display();
  const MenuLayout layout = ParseMenuText(menuText, count);
  const BarColours c = BarColoursFor(colours);
  DrawFrame(display, c, unitBanner);
  DrawBar(display, c, layout, row, menuChoice, helpLines);
  for (;;) {
    const platform::Key key = pc.keyboard().Read();
    if (key.ch == platform::kEnter) break;
    const int next = MenuChoiceAfterKey(layout, menuChoice, key);
    if (next != menuChoice || ItemForKey(layout, key) != 0) {
      menuChoice = next;
      DrawBar(display, c, layout, row, menuChoice, helpLines);
    }
  }
  basic::display::WriteAt(display, row, layout.CellStart(menuChoice), HighlightedCell(layout, menuChoice), c.menuFg, c.menuBg);
  display.SetColour(c.frameFg, c.frameBg);
  return menuChoice;
}

}  // namespace hygromap::shell
