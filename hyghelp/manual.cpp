#include "hyghelp/manual.hpp"

#include "platform/viewer.hpp"

namespace hyghelp {
namespace {

constexpr std::string_view kSectionMarker = "# ";

}  // namespace

Manual parseManual(std::string_view text) {
  Manual manual{platform::splitLines(text), {}};
  for (std::size_t i = 0; i < manual.lines.size(); ++i) {
    std::string& line = manual.lines[i];
    if (!line.starts_with(kSectionMarker)) continue;
    line.erase(0, kSectionMarker.size());
    manual.sections.push_back(i);
  }
  return manual;
}

const Manual& userManual() {
  static const Manual manual = parseManual(manualText());
  return manual;
}

}  // namespace hyghelp
