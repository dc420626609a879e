#include "hygromap/shell/external_commands.hpp"

#include <string>

#include "platform/pc.hpp"

namespace hygromap {

void DosShell(platform::Pc& pc) {
  pc.display().clear();
  pc.display().write("Enter EXIT to return");
  pc.display().writeLine();
  pc.shell("");
  pc.display().clear();
}

void ListReport(platform::Pc& pc) {
  pc.shell("List HYGROMAP.RPT");
  pc.display().clear();
}

void StartHelp(platform::Pc& pc, int& helpSwitch) {
  helpSwitch = -helpSwitch;
  const std::string argument = helpSwitch < 0 ? " /s" : "";
  pc.shell("HYGHELP " + argument);
}

}  // namespace hygromap
