#pragma once
// The ten screen and keyboard primitives through which the graphical chart reaches the PC:
// display mode, text cursor, character cells, console characters, dots, solid and dashed
// lines, bell and key reading.
//
// The chart counts from the BOTTOM of its 640x200 screen: dot row Y is screen row 199 - Y
// and text line ROW is screen line 24 - ROW; dot columns X (0 to 639) and text columns COL
// (0 to 79) count from the left. A text cell of mode 6 covers 8 by 8 dots: line ROW covers
// dot rows 8*ROW to 8*ROW + 7. Colour 0 is the background, 1 the foreground.
#include <cstdint>

namespace platform {
class Display;
class Keyboard;
}  // namespace platform

namespace chart::screen {

// Display modes the chart selects.
inline constexpr std::int16_t kGraphicsMode = 6;  // 640x200 dots, two colours, 80x25 cells
inline constexpr std::int16_t kTextMode = 2;      // 80x25 text

// Dot rows and text lines of the chart's screen.
inline constexpr std::int16_t kDotRows = 200;
inline constexpr std::int16_t kTextLines = 25;

// One keystroke as GETKEY reports it: IASC 1 and KEY the character code for an ordinary
// key; IASC 0 and KEY the scan code for an extended key (cursor and function keys,
// platform::scan).
struct KeyCode {
  std::int16_t IASC = 0;
  std::int16_t KEY = 0;
  bool operator==(const KeyCode&) const = default;
};

// The gap counter of the dash pattern: dots left out since the last dash, carried from
// one dashed line to the next so that a polyline keeps its rhythm across its vertices.
struct DashPattern {
  std::int16_t gap = 0;
};

// The primitives over one display and keyboard. Dots and cells outside the screen are
// neither written nor read (a read gives 0), so lines are clipped dot by dot.
class Screen {
 public:
  Screen(platform::Display& display, platform::Keyboard& keyboard, DashPattern& dashes);

  // Selects mode 6 (graphics) or, for any other mode, 80x25 text, and clears the screen.
  void SETMOD(std::int16_t MODE);
  // Places the text cursor at column COL of text line ROW.
  void SETCUR(std::int16_t COL, std::int16_t ROW);
  // Writes character CH with attribute ATTR into COUNT cells from the text cursor on (not
  // past the end of its line); the cursor stays. A blank clears the dots of its cell.
  void WRCELL(std::int16_t CH, std::int16_t ATTR, std::int16_t COUNT);
  // Writes character CH through the console at the text cursor, which advances.
  void WRCHR(std::int16_t CH);
  // Sets the dot (X, Y) to COLOUR (only its low bit counts in two colours).
  void WRDOT(std::int16_t X, std::int16_t Y, std::int16_t COLOUR);
  // The colour of the dot (X, Y).
  std::int16_t RDDOT(std::int16_t X, std::int16_t Y) const;
  // Solid line from (X1, Y1) towards (X2, Y2): the end point itself is not drawn.
  void DRWLIN(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, std::int16_t COLOUR);
  // Dashed line along the same dots: N dots on, 4 dots off, the gap carried between calls.
  void DSHLIN(std::int16_t N, std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2,
              std::int16_t COLOUR);
  // Marks the cursor cross (N 0) or point marker N centred on (X, Y) for a
  // presenter that shows the dots coarser than they are, so that it draws the
  // figure again at its own scale; the same call again takes the mark away, as
  // inverting the figure's dots twice does. No dot changes.
  void ToggleMark(std::int16_t X, std::int16_t Y, std::int16_t N);
  // Sounds the bell once.
  void BEEP();
  // Waits for one keystroke, without echo.
  KeyCode GETKEY();

 private:
  platform::Display& display_;
  platform::Keyboard& keyboard_;
  DashPattern& dashes_;
};

}  // namespace chart::screen
