#include "hyghelp/help.hpp"

#include "platform/command_line.hpp"
#include "platform/pc.hpp"
#include "platform/viewer.hpp"

namespace hyghelp {
namespace {

// The calculator passes "/s" on its first Help command (and every second one
// after), when the user has just come to the menu bar and asks what it offers.
// The section on the menu bar answers that: the keys that choose a command and
// one line on each of the twelve, pointing to the section with the details.
// Without the switch the manual opens at its title page and contents.
constexpr std::size_t kMenuSection = 2;  // "2  The menu bar and its commands"

}  // namespace

bool HasMenuSwitch(const std::vector<std::string>& args) {
  for (const auto& arg : args)
    if (platform::IsDosSwitch(arg, kMenuSwitch)) return true;
  return false;
}

std::size_t OpeningLine(const Manual& manual, const std::vector<std::string>& args) {
  if (!HasMenuSwitch(args) || manual.sections.size() <= kMenuSection) return 0;
  return manual.sections[kMenuSection];
}

void ShowManual(platform::Pc& pc, const std::vector<std::string>& args) {
  const Manual& manual = UserManual();
  platform::ViewLines(pc.display(), pc.keyboard(), manual.lines, kTitle,
                      OpeningLine(manual, args), manual.sections);
}

}  // namespace hyghelp
