#pragma once
// A full-screen viewer of code page 437 text: Up, Down, PgUp, PgDn, Home, End
// scroll; Left and Right go to the previous and the next section; Esc or q leaves.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Display;
class Keyboard;

// The text split at its line ends (CR LF or LF), up to an end-of-file mark 26.
std::vector<std::string> SplitLines(std::string_view cp437);

// Shows the lines under a title row and a key help row, from line firstLine.
// sections: the indices, ascending, of the lines that begin the sections of the
// text (their titles); they are highlighted, and Left and Right scroll to them.
void ViewLines(Display& display, Keyboard& keyboard, const std::vector<std::string>& lines,
               std::string_view title, std::size_t firstLine = 0,
               const std::vector<std::size_t>& sections = {});

}  // namespace platform
