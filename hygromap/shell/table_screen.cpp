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
void ClearInsideFrame(platform::Display& display) {
  for (int row = 3; row <= 22; ++row) WriteAt(display, row, 2, std::string(78, ' '));
}

void DrawTable(platform::Display& display) {
  const std::string rule(61, kRule);
  WriteAt(display, 4, 9, rule);
  WriteAt(display, 5, 17, "Welcome to the world of AIR-WATER VAPOR MIXTURE");
  WriteAt(display, 6, 9, rule);
  WriteAt(display, 7, 21, "    DB  WB  RH  DP  HR  SV  EN  PS  LH  PV ");
  WriteAt(display, 8, 9, rule);
  for (int i = 0; i < 9; ++i) WriteAt(display, 9 + i, 16, kMatrixRows[i]);
  WriteAt(display, 18, 9, rule);
  WriteAt(display, 19, 10, "Where ");
  WriteAt(display, 19, 17, " <P> : possible to find remaining properties ");
  WriteAt(display, 20, 17, " <I> : infeasible, more than one solution");
  WriteAt(display, 21, 17, " <N> : not possible to find remaining properties");
}

}  // namespace

void PairTableScreen(platform::Pc& pc) {
  platform::Display& display = pc.display();
  ClearInsideFrame(display);
  DrawTable(display);
  do {
    WriteAt(display, 23, 4, " [" + platform::TimeText(platform::Now()) + "] ");
  } while (!pc.keyboard().Poll());
  ClearInsideFrame(display);
}

}  // namespace hygromap
