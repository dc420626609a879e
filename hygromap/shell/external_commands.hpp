#pragma once
// The commands that hand the screen to other programs through the command shell.

namespace platform {
class Pc;
}

namespace hygromap::shell {

// Dos: an interactive shell; the user leaves it with EXIT.
void DosShell(platform::Pc& pc);
// Ls: the report file in the file viewer; a message on row 20 when it cannot be
// shown (there is none yet, or it is not a regular file that may be read).
void ListReport(platform::Pc& pc);
// Help: the help program, with " /s" on every other call; helpSwitch is +1 or -1
// and is negated on each call.
void StartHelp(platform::Pc& pc, int& helpSwitch);

}  // namespace hygromap::shell
