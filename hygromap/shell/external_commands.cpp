#include "hygromap/shell/external_commands.hpp"

#include <string>

#include "hygromap/shell/message_row.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {

void DosShell(platform::Pc& pc) {
  pc.display().Clear();
  pc.display().Write("Enter EXIT to return");
  pc.display().WriteLine();
  pc.Shell("");
  pc.display().Clear();
}

void ListReport(platform::Pc& pc) {
  if (pc.Shell("List HYGROMAP.RPT") != 0)
    TellFailure(pc, "[ LIST ERROR ] HYGROMAP.RPT cannot be shown, Press any key to continue..");
  pc.display().Clear();
}

void StartHelp(platform::Pc& pc, int& helpSwitch) {
  helpSwitch = -helpSwitch;
  const std::string argument = helpSwitch < 0 ? " /s" : "";
  // A manual that could not be started leaves the shell's "Bad command or file name"
  // on the screen until a key, so that the user sees why no manual came.
  if (pc.Shell("HYGHELP " + argument) < 0) pc.keyboard().Read();
}

}  // namespace hygromap::shell
