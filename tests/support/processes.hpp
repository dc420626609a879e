#pragma once
// The processes a test has started, looked up in /proc.
#include <sys/types.h>

#include <string>
#include <vector>

namespace test_support {

// A process as found at one moment: its start time tells it from a later process
// given the same id.
struct Process {
  int pid = 0;
  unsigned long long started = 0;  // clock ticks after boot
};

// The process pid and every process below it (children, grandchildren, ...).
std::vector<Process> ProcessTree(int pid);

// Kills (SIGKILL) those of the processes that still run.
void KillSurvivors(const std::vector<Process>& processes);

// The first process below pid (child, grandchild, ...) whose command is name; 0 when none.
int DescendantNamed(int pid, const std::string& name);

// The exit status of a child process that leads a process group and must end by
// itself within seconds; -1 (after killing its whole group) when it does not.
int StatusWithin(pid_t child, double seconds);

// How often the process has slept and woken so far (its voluntary context
// switches, all threads together): what an idle program must not do many times a second.
long WakeUps(int pid);

// Whether the process sleeps by the clock right now (in nanosleep or
// clock_nanosleep), rather than waiting for input or running.
bool SleepingByTheClock(int pid);

// Whether the process waits for input right now (blocked in a read, as a program
// waiting for a key at a terminal is), rather than running, sleeping or polling.
bool WaitingForInput(int pid);

// The most memory the process has held in RAM so far (its peak resident set,
// VmHWM), in kilobytes; -1 when it cannot be looked at.
long PeakResidentKilobytes(int pid);

// Whether the process still exists and has not ended (a zombie has ended).
bool Alive(int pid);

}  // namespace test_support
