#pragma once
// The calculator's menu bar: the main screen's frame, a one-line menu with a
// highlighted item and its help line, and the keys that choose an item.
#include <string>
#include <string_view>
#include <vector>

#include "hygromap/shell/colours.hpp"
#include "platform/keyboard.hpp"

namespace platform {
class Pc;
}

namespace hygromap::shell {

// The items parsed from a menu text such as "1.Unit@2.Run@...": labels, the bar
// line, and the key map of hot letters and item numbers ("Uu01@Rr02@...").
struct MenuLayout {
  std::vector<std::string> itemLabel;
  std::vector<int> hot;  // 1-based position of each label's first capital letter
  std::string barLine;
  std::string keyMap;

  int count() const { return static_cast<int>(itemLabel.size()); }
  // First column of item i's highlighted cell (one left of its label), 1-based.
  int CellStart(int item) const;
};

MenuLayout ParseMenuText(std::string_view menuText, int count);

// The item a key selects through the key map, or 0 (an extended key selects nothing).
int ItemForKey(const MenuLayout& layout, platform::Key key);

// The item highlighted after a key: selection by letter or number, then the
// cursor keys judged by the key's last character (H, K: previous; P, M: next;
// wrapping), a selecting key never also moving.
int MenuChoiceAfterKey(const MenuLayout& layout, int menuChoice, platform::Key key);

// Draws the frame and the bar on row and row + 1 and reads keys until Enter;
// returns the item confirmed. unitBanner goes on the status row.
int MenuBar(platform::Pc& pc, const ScreenColours& colours, std::string_view unitBanner, int row, int count,
            int menuChoice, std::string_view menuText, const std::vector<std::string>& helpLines);

}  // namespace hygromap::shell
