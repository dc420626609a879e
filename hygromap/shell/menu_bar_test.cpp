#include "hygromap/shell/menu_bar.hpp"

#include <gtest/gtest.h>

#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

// The calculator's menu, parsed into the bar its main screen shows on row 1.
TEST(MenuText, ParsesLabelsBarLineAndKeyMap) {
  const MenuLayout layout = ParseMenuText(kMenuText, kMenuItemCount);
  EXPECT_EQ(layout.barLine, "  Unit  Run  New  Table  AtmP  Dos  Sv  Ls  Prt  Help  Chart  Quit  ");
  EXPECT_EQ(layout.barLine.size(), 68u);
  EXPECT_EQ(layout.keyMap, "Uu01@Rr02@Nn03@Tt04@Aa05@Dd06@Ss07@Ll08@Pp09@Hh10@Cc11@Qq12@");
  // Highlighted cells: one column wider than the label on each side.
  const int starts[] = {2, 8, 13, 18, 25, 31, 36, 40, 44, 49, 55, 62};
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(layout.CellStart(i), starts[i - 1]) << i;
}

platform::Key Up() { return platform::ExtendedKey(platform::scan::kUp); }
platform::Key Down() { return platform::ExtendedKey(platform::scan::kDown); }
platform::Key Left() { return platform::ExtendedKey(platform::scan::kLeft); }
platform::Key Right() { return platform::ExtendedKey(platform::scan::kRight); }
platform::Key Ch(char c) { return platform::CharKey(static_cast<std::uint8_t>(c)); }

TEST(MenuKeys, EveryRuleOfTheBar) {
  struct Case {
    const char* what;
    int from;
    platform::Key key;
    int to;
  };
  const Case cases[] = {
      {"hot letter, capital", 1, Ch('T'), 4},
      {"hot letter, small", 1, Ch('q'), 12},
      {"digit", 1, Ch('5'), 5},
      {"digit 9", 3, Ch('9'), 9},
      {"zero selects item 1", 7, Ch('0'), 1},
      {"at sign selects item 1", 7, Ch('@'), 1},
      {"capital H selects Help and does not move", 3, Ch('H'), 10},
      {"small h selects Help too", 3, Ch('h'), 10},
      {"capital P selects Prt and does not move", 3, Ch('P'), 9},
      {"capital K moves left like the arrow", 3, Ch('K'), 2},
      {"capital M moves right like the arrow", 3, Ch('M'), 4},
      {"small k is no key", 3, Ch('k'), 3},
      {"Up moves to the previous item", 5, Up(), 4},
      {"Left on item 1 wraps to 12", 1, Left(), 12},
      {"Right on item 12 wraps to 1", 12, Right(), 1},
      {"Down moves to the next item", 5, Down(), 6},
      {"Escape does nothing", 5, Ch(27), 5},
      {"other extended keys do nothing", 5, platform::ExtendedKey(platform::scan::kIns), 5},
  };
  const MenuLayout layout = ParseMenuText(kMenuText, kMenuItemCount);
  for (const Case& c : cases) EXPECT_EQ(MenuChoiceAfterKey(layout, c.from, c.key), c.to) << c.what;
}

TEST(MenuBar, EnterConfirmsAndRemovesTheHighlight) {
  platform::ScriptedKeys keys;
  keys.Type("5");
  keys.Push(Ch(13));
  platform::Pc pc("test", keys);
  const std::vector<std::string> help(12, " help");
  const ScreenColours colours{AdapterKind::Ega, ColourSlotsFor(AdapterKind::Ega)};
  EXPECT_EQ(MenuBar(pc, colours, "[ENGLISH]", 1, 12, 1, kMenuText, help), 5);
  const auto& d = pc.display();
  EXPECT_EQ(d.CellAt(1, 25).attr, 0xB0);  // AtmP's cell back in the menu colour, black on light cyan,
  EXPECT_EQ(d.CellAt(1, 26).attr, 0xB0);  // its hot letter too
  EXPECT_EQ(d.CellAt(1, 3).attr, 0xBC);   // other hot letters light red on light cyan
  EXPECT_EQ(d.CellAt(2, 1).attr, 0xCF);   // help line white on light red
  EXPECT_EQ(d.CellAt(23, 2).ch, 176);
  EXPECT_EQ(d.CellAt(23, 2).attr, 0xCF);  // status row white on light red
  EXPECT_EQ(d.CellAt(24, 71).ch, '[');
  EXPECT_EQ(d.CellAt(3, 1).ch, 221);
  EXPECT_EQ(d.CellAt(23, 80).ch, 222);
}

TEST(MenuBar, MonochromeColours) {
  platform::ScriptedKeys keys;
  keys.Push(Ch(13));
  platform::Pc pc("test", keys);
  const std::vector<std::string> help(12, " help");
  const ScreenColours colours{AdapterKind::Mono, ColourSlotsFor(AdapterKind::Mono)};
  EXPECT_EQ(MenuBar(pc, colours, "[ENGLISH]", 1, 12, 1, kMenuText, help), 1);
  const auto& d = pc.display();
  EXPECT_EQ(d.CellAt(1, 1).attr, 0xF0);   // menu line black on white
  EXPECT_EQ(d.CellAt(1, 9).attr, 0x0F);   // hot letters white on black
  EXPECT_EQ(d.CellAt(2, 1).attr, 0xF0);   // help line black on white
  EXPECT_EQ(d.CellAt(23, 2).attr, 0xF0);  // status row black on white
  EXPECT_EQ(d.CellAt(3, 1).attr, 0x0F);   // frame white on black
}

}  // namespace
}  // namespace hygromap::shell
