/*
 * Reads the chart's keys and hands each to the move or command it stands for until End is pressed.
 * A key's handler returns a Next value, which tells the loop whether to draw the command menu
 * again, just read on, or stop. The handlers share the session, so what one key leaves there, such
 * as the cursor, its speed or the adiabatic line, is what the next one starts from.
 */
#include "chart/graph/key_loop.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "chart/graph/commands.hpp"
#include "chart/graph/moves.hpp"
#include "platform/keyboard.hpp"

namespace chart::graph {
namespace {

namespace keys = platform::scan;

const std::array<std::string_view, 7> kCommandMenu = {" C: CALCULATE  ", " D: DIFFERENCE ", " E: ERASE PT.  ",
                                                      " G: GO TO :    ", " P: DEFINE PT. ", " V: ADJ. SPEED ",
                                                      " W: WRITE      "};

// Where the key loop goes after a key: draw the command menu first, or read the next key.
enum class Next { Menu, Read, End };

Next ExtendedKey(ChartSession& session, std::int16_t scan) {
  switch (scan) {
    case keys::kEnd: return Next::End;
    case keys::kUp:
    case keys::kDown:
    case keys::kRight:
    case keys::kLeft:
      // An arrow key takes the cursor off the adiabatic line, so the wet bulb is reset and the
      // next page move finds a new one. PgUp and PgDn keep it, so repeated steps follow one line
      // instead of drifting with the rounding to dots.
      session.TWBLIN = 0.0f;
      MoveCursor(session.screen, session.CURS, ArrowMove(session.screen, session.GEOM, session.CURS, scan));
      return Next::Read;
    case keys::kPgDn:
      // On the bottom edge PageDown returns nothing, and the cross stays as drawn.
      if (const std::optional<Position> to = PageDown(session)) MoveCursor(session.screen, session.CURS, *to);
      return Next::Read;
    case keys::kPgUp:
      MoveCursor(session.screen, session.CURS, PageUp(session));
      return Next::Read;
    default: session.screen.BEEP(); return Next::Read;
  }
}

Next OrdinaryKey(ChartSession& session, std::int16_t ch) {
  // Lower case is folded to upper, so 'v' (118) becomes 'V' (86); other codes pass unchanged.
  switch (ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch) {
    // The speed menu overwrites the command box, hence Menu to bring the commands back.
    case 'V': SelectSpeed(session.screen, session.CURS); return Next::Menu;
    case 'C': CalculateCommand(session); return Next::Read;
    case 'W': WriteCommand(session); return Next::Read;
    case 'D': DifferenceCommand(session); return Next::Menu;
    case 'E': ErasePointCommand(session); return Next::Menu;
    case 'G': GoToCommand(session); return Next::Menu;
    case 'P': DefinePointCommand(session); return Next::Menu;
    default: session.screen.BEEP(); return Next::Read;
  }
}

}  // namespace

void RunKeyLoop(ChartSession& session) {
  Next next = Next::Menu;
  for (;;) {
    if (next == Next::Menu)
      WRTEXT(session.screen, kCommandMenu, kBoxColumn, kBoxTopLine, static_cast<std::int16_t>(kRecordLength));
    const screen::KeyCode key = session.screen.GETKEY();
    // IASC of 0 marks a key without a character; KEY then holds its scan code, otherwise the
    // character itself. The two kinds need separate switches, as their numbers can coincide.
    next = key.IASC == 0 ? ExtendedKey(session, key.KEY) : OrdinaryKey(session, key.KEY);
    if (next == Next::End) return;
  }
}

}  // namespace chart::graph
