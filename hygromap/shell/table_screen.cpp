#include "hygromap/shell/table_screen.hpp"

#include <string>

#include "hygromap/basic/display/write_at.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

using namespace charset::cp437_literals;

constexpr char kRule = charset::Cp437Char(U'─');

// Each pair stands once, right of the diagonal, and must line up with the headings that DrawTable
// writes. Row WB begins with N under RH: those two do not give the rest. PV needs no row, since
// the other nine already pair it.
constexpr std::string_view kMatrixRows[] = {
    "   DB │      P   P   P   P   P   P   I   I   P  "_cp437,
    "   WB │ ........ N   P   P   N   I   P   P   P  "_cp437,
    "   RH │              P   P   P   N   P   P   P  "_cp437,
    "   DP │ ................ I   P   P   P   P   I  "_cp437,
    "   HR │                      P   P   P   P   I  "_cp437,
    "   SV │ ........................ N   P   P   P  "_cp437,
    "   EN │                              P   P   P  "_cp437,
    "   PS │ ................................ P   P  "_cp437,
    "   LH │                                      P  "_cp437,
};

// Rows 3..22 inside the frame.
void ClearInsideFrame(platform::Display& display) {
  for (int row = 3; row <= 22; ++row) basic::display::WriteAt(display, row, 2, std::string(78, ' '));
}

void DrawTable(platform::Display& display) {
  const std::string rule(61, kRule);
  basic::display::WriteAt(display, 4, 9, rule);
  basic::display::WriteAt(display, 5, 17, "Welcome to the world of AIR-WATER VAPOR MIXTURE");
  basic::display::WriteAt(display, 6, 9, rule);
  basic::display::WriteAt(display, 7, 21, "    DB  WB  RH  DP  HR  SV  EN  PS  LH  PV ");
  basic::display::WriteAt(display, 8, 9, rule);
  for (int i = 0; i < 9; ++i) basic::display::WriteAt(display, 9 + i, 16, kMatrixRows[i]);
  basic::display::WriteAt(display, 18, 9, rule);
  basic::display::WriteAt(display, 19, 10, "Where ");
  basic::display::WriteAt(display, 19, 17, " <P> : possible to find remaining properties ");
  basic::display::WriteAt(display, 20, 17, " <I> : infeasible, more than one solution");
  basic::display::WriteAt(display, 21, 17, " <N> : not possible to find remaining properties");
}

}  // namespace

void PairTableScreen(platform::Pc& pc) {
  platform::Display& display = pc.display();
  ClearInsideFrame(display);
  DrawTable(display);
  do {
    basic::display::WriteAt(display, 23, 4, " [" + platform::TimeText(platform::Now()) + "] ");
  } while (!pc.keyboard().Poll());
  ClearInsideFrame(display);
}

}  // namespace hygromap::shell
