#pragma once
// The command shell runner: command lines as the DOS shell would run them.
//
//  - "copy SRC1+SRC2 DEST": DOS text copy (each source up to its first character 26,
//    the result ended by one character 26); DEST may be a source; DEST is replaced
//    whole or not at all, and copies by two programs at once do not interleave.
//  - "del FILE"
//  - "" (empty or blank): an interactive shell ($SHELL, else /bin/sh).
//  - "List FILE": the file viewer.
//  - anything else: the program named by the first word, found without regard to
//    case beside the running program, then on PATH, with the other words as arguments.
// File names are matched without regard to case, as on DOS. A program that cannot be
// found or started gives "Bad command or file name". HYG_SHELL_LOG names a file that
// gets every command line, as given, one per line.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Pc;
class ChildConsole;

// Runs one command line and waits for its end; the exit status of what ran
// (0 for the built-in commands that succeeded, 1 when they failed). console:
// how the children started reach the user.
int RunCommandLine(Pc& pc, ChildConsole& console, std::string_view commandLine);

// The DOS name of a file in the current directory: the existing file whose name
// matches without regard to case, or the name as given.
std::string DosFileName(const std::string& name);

// Holds the current directory's lock for as long as it lives, so that programs
// replacing files there (a report and its temporary entry) take turns. Nested
// locks in one process are free.
class DirectoryLock {
 public:
  DirectoryLock();
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

// DOS text copy of the sources into dest; false (dest unchanged) when no source
// exists or the result cannot be written.
[[nodiscard]] bool DosTextCopy(const std::vector<std::string>& sources, const std::string& dest);

}  // namespace platform
