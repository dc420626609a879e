#include "hygromap/shell/table_screen.hpp"

#include <string>

#include "hygromap/shell/screen_text.hpp"
#include "platform/clock.hpp"
#include "platform/pc.hpp"

namespace hygromap {
namespace {

constexpr char kRule = '\xC4';  // horizontal line

const char* const kMatrixRows[] = {
    "   DB \xB3      P   P   P   P   P   P   I   I   P  ",
    "   WB \xB3 ........ N   P   P   N   I   P   P   P  ",
    "   RH \xB3              P   P   P   N   P   P   P  ",
    "   DP \xB3 ................ I   P   P   P   P   I  ",
    "   HR \xB3                      P   P   P   P   I  ",
    "   SV \xB3 ........................ N   P   P   P  ",
    "   EN \xB3                              P   P   P  ",
    "   PS \xB3 ................................ P   P  ",
    "   LH \xB3                                      P  ",
};

// Rows 3..22 inside the frame.
void clearInsideFrame(platform::Display& display) {
  for (int row = 3; row <= 22; ++row) writeAt(display, row, 2, std::string(78, ' '));
}

void drawTable(platform::Display& display) {
  const std::string rule(61, kRule);
  writeAt(display, 4, 9, rule);
  writeAt(display, 5, 17, "Welcome to the world of AIR-WATER VAPOR MIXTURE");
  writeAt(display, 6, 9, rule);
  writeAt(display, 7, 21, "    DB  WB  RH  DP  HR  SV  EN  PS  LH  PV ");
  writeAt(display, 8, 9, rule);
  for (int i = 0; i < 9; ++i) writeAt(display, 9 + i, 16, kMatrixRows[i]);
  writeAt(display, 18, 9, rule);
  writeAt(display, 19, 10, "Where ");
  writeAt(display, 19, 17, " <P> : possible to find remaining properties ");
  writeAt(display, 20, 17, " <I> : infeasible, more than one solution");
  writeAt(display, 21, 17, " <N> : not possible to find remaining properties");
}

}  // namespace

void PairTableScreen(platform::Pc& pc) {
  platform::Display& display = pc.display();
  clearInsideFrame(display);
  drawTable(display);
  do {
    writeAt(display, 23, 4, " [" + platform::timeText(platform::now()) + "] ");
  } while (!pc.keyboard().poll());
  clearInsideFrame(display);
}

}  // namespace hygromap
