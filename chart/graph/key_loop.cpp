#include "chart/graph/key_loop.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "chart/graph/commands.hpp"
#include "chart/graph/moves.hpp"

namespace chart::graph {
namespace {

namespace keys = screen::keys;

const std::array<std::string_view, 7> kCommandMenu = {" C: CALCULATE  ", " D: DIFFERENCE ", " E: ERASE PT.  ",
                                                      " G: GO TO :    ", " P: DEFINE PT. ", " V: ADJ. SPEED ",
                                                      " W: WRITE      "};

// Where the key loop goes after a key: draw the command menu first, or read the next key.
enum class Next { Menu, Read, End };

Next extendedKey(ChartSession& session, std::int16_t scan) {
  switch (scan) {
    case keys::kEnd: return Next::End;
    case keys::kUp:
    case keys::kDown:
    case keys::kRight:
    case keys::kLeft:
      session.TWBLIN = 0.0f;
      moveCursor(session.screen, session.CURS, arrowMove(session.screen, session.GEOM, session.CURS, scan));
      return Next::Read;
    case keys::kPgDn:
      if (const std::optional<Position> to = pageDown(session)) moveCursor(session.screen, session.CURS, *to);
      return Next::Read;
    case keys::kPgUp:
      moveCursor(session.screen, session.CURS, pageUp(session));
      return Next::Read;
    default: session.screen.BEEP(); return Next::Read;
  }
}

Next ordinaryKey(ChartSession& session, std::int16_t ch) {
  switch (ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch) {
    case 'V': selectSpeed(session.screen, session.CURS); return Next::Menu;
    case 'C': calculateCommand(session); return Next::Read;
    case 'W': writeCommand(session); return Next::Read;
    case 'D': differenceCommand(session); return Next::Menu;
    case 'E': erasePointCommand(session); return Next::Menu;
    case 'G': goToCommand(session); return Next::Menu;
    case 'P': definePointCommand(session); return Next::Menu;
    default: session.screen.BEEP(); return Next::Read;
  }
}

}  // namespace

void runKeyLoop(ChartSession& session) {
  Next next = Next::Menu;
  for (;;) {
    if (next == Next::Menu)
      WRTEXT(session.screen, kCommandMenu, kBoxColumn, kBoxTopLine, static_cast<std::int16_t>(kRecordLength));
    const screen::KeyCode key = session.screen.GETKEY();
    next = key.IASC == 0 ? extendedKey(session, key.KEY) : ordinaryKey(session, key.KEY);
    if (next == Next::End) return;
  }
}

}  // namespace chart::graph
