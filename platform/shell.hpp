#pragma once
// The command shell runner: command lines as the DOS shell would run them.
//
//  - "copy SRC1+SRC2 DEST": DOS text copy (each source up to its first character 26,
//    the result ended by one character 26), as DosTextCopy (dos_files.hpp) makes it.
//  - "del FILE"
//  - "" (empty or blank): an interactive shell ($SHELL, else /bin/sh).
//  - "List FILE": the file viewer.
//  - anything else: the program named by the first word, found without regard to
//    case beside the running program, then on PATH, with the other words as arguments.
// File names are matched without regard to case, as on DOS. A program that cannot be
// found or started gives "Bad command or file name". HYG_SHELL_LOG names a file that
// gets every command line, as given, one per line.
#include <string_view>

namespace platform {

class Pc;
class ChildConsole;

// Runs one command line and waits for its end; the exit status of what ran
// (0 for the built-in commands that succeeded, 1 when they failed). console:
// how the children started reach the user.
int RunCommandLine(Pc& pc, ChildConsole& console, std::string_view commandLine);

}  // namespace platform
