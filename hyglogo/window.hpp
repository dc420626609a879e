#pragma once
// BWINDOW: a framed window on the text screen, with a border in one of five
// styles, an interior of blanks, an optional title in the top border, an optional
// shadow and an optional opening that grows from the centre.
#include <string>
#include <vector>

#include "platform/pc.hpp"

namespace hyglogo {

// The interior of a window: first and last row and column, 1-based. Its border
// lies around it, on rows top - 1 and bottom + 1 and columns left - 1 and right + 1.
struct WindowRect {
  int top, left, bottom, right;
  bool operator==(const WindowRect&) const = default;
};

// The arguments of one BWINDOW call. style, explode, shadow and title are
// written back: style 0 comes back as 5, the three one-shot requests cleared.
struct WindowRequest {
  WindowRect rect{2, 2, 24, 79};
  int style = 1;         // border 1 single, 2 double, 3 double sides, 4 double top and bottom, 5 blank; 0 means 5
  int fg = 7, bg = 0;    // colours of border, interior and title
  int explode = 0;       // -1: open by growing from the centre
  int shadow = 0;        // 0 none; -1 a shadow in attribute 0; else the shadow's attribute
  int titleColour = -1;  // -1: the title in the border's colours; else its foreground on bg
  std::string title;     // set into the top border when it fits; empty for none
  int page = 0;          // display page for PrintAt
  int fast = 0;          // for PrintAt; 0 also paces the opening so that it is seen growing
};

// Draws the window and clears the one-shot requests. The caller keeps the frame
// on the screen (and its shadow: left >= 4, bottom <= 23). Styles other than 0
// to 5, and interiors of negative width or height, draw nothing.
void BWINDOW(platform::Pc& pc, WindowRequest& request);

// The rectangles an exploding opening draws, in order: from the centre outwards
// by three columns and one row on each side per drawing, the last one the full
// window. The centre itself is not drawn.
std::vector<WindowRect> ExplodeSteps(const WindowRect& full);

}  // namespace hyglogo
