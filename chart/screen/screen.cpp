/*
 * Turns the chart's coordinates, whose rows count from the bottom, into the display's and hands
 * each request on to the display or the keyboard. DRWLIN and DSHLIN share one line walk, WalkLine,
 * which calls back for each dot, and the dots they draw go through WRDOT, where the row is flipped
 * and the colour cut to one bit. Nothing here clips a dot: one outside the screen is still passed
 * on to the display. The text cursor lives in the display, so SETCUR has to come before WRCELL or
 * WRCHR for the text to land in the right place. The dash gap lives in the caller's DashPattern
 * and outlasts each call.
 */
#include "chart/screen/screen.hpp"

#include <cstdlib>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace chart::screen {
namespace {

// Dots left out between two dashes.
constexpr std::int16_t kDashGap = 4;

// The display's 1-based rows counted from the top.
int DisplayRow(std::int16_t ROW) { return kTextLines - ROW; }
// Row 0 becomes 199 and row 199 becomes 0. Nothing is clamped: Y 200 gives -1 and Y -1 gives 200,
// so a row outside the chart stays outside the display's rows and cannot land on a wrong one.
int DisplayDotRow(std::int16_t Y) { return kDotRows - 1 - Y; }

// The mask keeps the low 8 bits, so 321 (0x141) gives 65 and -1 gives 255.
std::uint8_t LowByte(std::int16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The integer line walk from (x1, y1) towards (x2, y2): visits exactly max(|dx|, |dy|)
// dots, the start included and the end left out, taking a straight or a diagonal step
// after each as the error term says.
template <typename Visit>
void WalkLine(int x1, int y1, int x2, int y2, Visit visit) {
  // The ends arrive widened to int, so the difference of two 16-bit coordinates (at most 65535),
  // and twice that in the error term, cannot overflow.
  const int ax = std::abs(x2 - x1);
  const int ay = std::abs(y2 - y1);
  // For equal coordinates the sign is 1, which does no harm: that axis then has a distance of 0
  // and is never stepped, as the error term stays negative, or no step is taken at all.
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  // A tie counts as along X. With ax equal to ay the error term starts at major and every step
  // adds 0, so the walk is purely diagonal.
  const bool alongX = ax >= ay;
  const int major = alongX ? ax : ay;
  const int minor = alongX ? ay : ax;
  // A straight step moves along the longer axis only; the other component is 0.
  const int straightX = alongX ? sx : 0;
  const int straightY = alongX ? 0 : sy;
  // From (0, 0) to (5, 2) major is 5 and minor 2, so e starts at -1 and runs 3, -3, 1, -5 at the
  // next dots. The dots are (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
  int e = 2 * minor - major;
  int x = x1;
  int y = y1;
  // Visiting before stepping includes the start and leaves out the end. With both ends equal major
  // is 0 and nothing is visited.
  for (int step = 0; step < major; ++step) {
    visit(x, y);
    if (e < 0) {
      x += straightX;
      y += straightY;
      e += 2 * minor;
    } else {
      // An e of exactly 0 also comes here, so a tie takes the diagonal step.
      x += sx;
      y += sy;
      e += 2 * minor - 2 * major;
    }
  }
}

}  // namespace

// The three objects are held by reference and must outlive the Screen. The caller can read or set
// the dash gap between two lines through its own DashPattern.
Screen::Screen(platform::Display& display, platform::Keyboard& keyboard, DashPattern& dashes)
    : display_(display), keyboard_(keyboard), dashes_(dashes) {}

// Only MODE 6 is compared, so any other value, not just kTextMode, selects text.
void Screen::SETMOD(std::int16_t MODE) {
  display_.SetMode(MODE == kGraphicsMode ? platform::VideoMode::Graphics640x200
                                         : platform::VideoMode::Text80x25);
}

// The display counts both from 1: COL 0, ROW 0 becomes column 1 of row 25, and COL 79, ROW 24
// becomes column 80 of row 1.
void Screen::SETCUR(std::int16_t COL, std::int16_t ROW) { display_.SetCursor(DisplayRow(ROW), COL + 1); }

void Screen::WRCELL(std::int16_t CH, std::int16_t ATTR, std::int16_t COUNT) {
  const int row = display_.cursorRow();
  // Columns are 1-based, so the last one, cols() itself, is included. From column 79 of 80 a COUNT
  // of 5 writes columns 79 and 80 and stops; a COUNT of 0 or less writes nothing. The end of the
  // run is worked out from the cursor on each pass, which relies on PutCell leaving the cursor
  // where it is.
  for (int col = display_.cursorCol(); col < display_.cursorCol() + COUNT && col <= display_.cols(); ++col)
    display_.PutCell(row, col, LowByte(CH), LowByte(ATTR));
}

void Screen::WRCHR(std::int16_t CH) {
  const char ch = static_cast<char>(LowByte(CH));
  // The view covers the one local character, which has no terminating zero, so its length must be
  // given as 1; it is valid only until this method returns.
  display_.Write(std::string_view(&ch, 1));
}

void Screen::WRDOT(std::int16_t X, std::int16_t Y, std::int16_t COLOUR) {
  // Masking with 1 means that an even COLOUR clears the dot and an odd one sets it: 2 acts as 0
  // and 3 as 1.
  display_.SetPixel(X, DisplayDotRow(Y), static_cast<std::uint8_t>(COLOUR & 1));
}

// Flips the row just as WRDOT does, so a dot is read back at the coordinates it was written with.
std::int16_t Screen::RDDOT(std::int16_t X, std::int16_t Y) const { return display_.Pixel(X, DisplayDotRow(Y)); }

void Screen::DRWLIN(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, std::int16_t COLOUR) {
  // As each line leaves out its end, lines joined end to start draw a shared vertex once, and a
  // closed outline has no missing corner. An open polyline lacks its very last dot.
  WalkLine(X1, Y1, X2, Y2, [&](int x, int y) {
    // The walk stays between the two ends, which are 16-bit values, so narrowing back loses
    // nothing.
    WRDOT(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), COLOUR);
  });
}

void Screen::DSHLIN(std::int16_t N, std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2,
                    std::int16_t COLOUR) {
  // The dash count is local and starts full, so a line begins with a dash of N dots (for N above
  // 0) whatever gap was carried in. The carried gap only shortens the gap after that first dash.
  std::int16_t dash = N;
  WalkLine(X1, Y1, X2, Y2, [&](int x, int y) {
    if (dash <= 0) {
      // The dot is left out while the count has not reached 4. With N 2 and a gap of 0, dots 0 and
      // 1 are drawn, dots 2 to 5 raise the gap to 4, and dot 6 starts the next dash. Carried in as
      // 2, the gap takes only dots 2 and 3, and dot 4 is drawn. The test is for equality, so the
      // counter has to start between 0 and 4.
      if (dashes_.gap != kDashGap) {
        ++dashes_.gap;
        return;
      }
      // The gap is reset only when a new dash begins, not at the end of a line. A line that ends
      // just after a full gap leaves 4 behind, and the next line then joins its first two dashes
      // without a gap.
      dashes_.gap = 0;
      // The current dot belongs to the new dash: control falls through to WRDOT and the dot is
      // counted there.
      dash = N;
    }
    WRDOT(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), COLOUR);
    --dash;
  });
}

void Screen::ToggleMark(std::int16_t X, std::int16_t Y, std::int16_t N) {
  const auto shape = N == 0 ? platform::MarkShape::Cross : platform::MarkShape::Point;
  // The position is flipped to the display's rows as for a dot, and N goes along unchanged so that
  // the display can tell one point marker from another.
  display_.ToggleMark(platform::Mark{shape, X, DisplayDotRow(Y), N});
}

void Screen::BEEP() { display_.Bell(); }

KeyCode Screen::GETKEY() {
  const platform::Key key = keyboard_.Read();
  // The extended case is settled first because such a key is reported by its scan code: End gives
  // IASC 0 with KEY 79, while "C" gives IASC 1 with KEY 67. Callers have to look at IASC, since
  // the same KEY number can mean either kind.
  if (key.Extended()) return KeyCode{0, key.scan};
  return KeyCode{1, key.ch};
}

}  // namespace chart::screen
