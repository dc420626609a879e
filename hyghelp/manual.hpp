#pragma once
// The user manual of the calculator: its text and its sections.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hyghelp {

// The manual as written: code page 437 lines; a line that begins with "# " is
// the title of a section.
std::string_view ManualText();

struct Manual {
  std::vector<std::string> lines;     // as shown, code page 437, at most 80 columns
  std::vector<std::size_t> sections;  // the lines that hold section titles, ascending
};

// The manual split into lines, the section markers taken off the titles.
Manual ParseManual(std::string_view text);

// The user manual, parsed once.
const Manual& UserManual();

}  // namespace hyghelp
