#pragma once
// The signals that would end a program: the terminal is restored first, and a
// child program that runs is never left behind on the terminal.
#include <sys/types.h>

namespace platform {

// Meets the signals from outside for the rest of the process. SIGPIPE and
// SIGXFSZ are ignored: a write to a closed pipe or past the file-size limit then
// fails, and the program reports it as it reports any failed write. Every other
// signal that would end the program (hang-up, interrupt, quit, termination, the
// user signals, the alarms) restores the terminal, removes the temporary files
// handed to children and ends it with status 128 + signal.
void MeetSignals();

// The terminal's restoring for a signal handler (async-signal-safe), set by the
// presenter that holds the terminal; null while none does.
void SetSignalRestorer(void (*restore)());

// While it lives a child program runs in the foreground, as system(3) runs one:
// interrupt and quit (which the terminal sends to the child too) are left to the
// child, any other ending signal is passed on to it, and the program ends with
// that signal only once the child has ended. Started before the child is forked,
// with the signals held until Started() names it.
class ForegroundChild {
 public:
  ForegroundChild();
  ~ForegroundChild();
  ForegroundChild(const ForegroundChild&) = delete;
  ForegroundChild& operator=(const ForegroundChild&) = delete;

  // In the child after fork: the signals as the child program should find them.
  static void PrepareChild();
  // In the parent after fork: the child's process id (or -1 when fork failed).
  void Started(pid_t child);
  // After the child was reaped: ends the program if an ending signal came meanwhile.
  void EndIfSignalled();
};

}  // namespace platform
