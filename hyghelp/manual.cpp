/*
 * Splits the manual's text into lines and notes which of them are section titles, so that the
 * viewer can show the text and jump between sections. UserManual does this once for the built-in
 * text and shares the result with its callers.
 */
#include "hyghelp/manual.hpp"

#include "platform/viewer.hpp"

namespace hyghelp {
namespace {

// The blank is part of the marker, so a line such as "#not a title" stays ordinary text and keeps
// its "#".
constexpr std::string_view kSectionMarker = "# ";

}  // namespace

Manual ParseManual(std::string_view text) {
  // Starts with all lines as written and no sections; the loop then fills in the sections and
  // trims the titles in place.
  Manual manual{platform::SplitLines(text), {}};
  for (std::size_t i = 0; i < manual.lines.size(); ++i) {
    // A reference, since the marker has to be removed from the stored line and not from a copy.
    std::string& line = manual.lines[i];
    if (!line.starts_with(kSectionMarker)) continue;
    line.erase(0, kSectionMarker.size());
    // Titles stay in lines, so the indexes remain valid, and going through the lines in order
    // makes them ascending. For "intro", "# One", "text" the list gets 1.
    manual.sections.push_back(i);
  }
  return manual;
}

const Manual& UserManual() {
  // A function-local static is built on the first call, even if several threads make it at once,
  // and lives until the program ends. Callers may therefore keep the reference, and the tests may
  // call this while they build their cases.
  static const Manual manual = ParseManual(ManualText());
  return manual;
}

}  // namespace hyghelp
