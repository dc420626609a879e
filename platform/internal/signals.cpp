/*
 * Ends the program cleanly on outside signals, or postpones that while a child runs. The handler
 * and the normal code share three variables, which ForegroundChild changes around fork and wait.
 * Its calls run in order: construct, fork, Started, wait, EndIfSignalled.
 */
#include "platform/internal/signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>

#include "platform/internal/temporary_file.hpp"

namespace platform {
namespace {

constexpr std::array kEndingSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr std::array kWriteFailureSignals = {SIGPIPE, SIGXFSZ};

// Shared with the handler; written only with the ending signals blocked.
void (*volatile restorer)() = nullptr;
volatile sig_atomic_t foregroundChild = 0;  // the running child's process id, 0 when none
volatile sig_atomic_t deferredSignal = 0;   // an ending signal that came while it ran

[[noreturn]] void EndWithSignal(int signal) {
  if (auto restore = restorer) restore();
  RemoveTemporaryFiles();
  _exit(128 + signal);
}

void OnEndingSignal(int signal) {
  if (foregroundChild == 0) EndWithSignal(signal);
  if (signal == SIGINT || signal == SIGQUIT) return;  // the terminal sent it to the child too
  kill(static_cast<pid_t>(foregroundChild), signal);
  // Only the latest signal is kept; EndIfSignalled acts on it after the child has been reaped.
  deferredSignal = signal;
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

void SetBlocked(bool blocked) {
  const sigset_t set = EndingSignalSet();
  sigprocmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void MeetSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  // Blocking the whole set while the handler runs keeps one ending signal from interrupting the
  // handling of another.
  action.sa_mask = EndingSignalSet();
  for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
  action.sa_handler = SIG_IGN;
  for (int signal : kWriteFailureSignals) sigaction(signal, &action, nullptr);
}

void SetSignalRestorer(void (*restore)()) {
  SetBlocked(true);
  restorer = restore;
  SetBlocked(false);
}

ForegroundChild::ForegroundChild() {
  SetBlocked(true);
  deferredSignal = 0;
}

ForegroundChild::~ForegroundChild() {
  foregroundChild = 0;
  SetBlocked(false);
}

void ForegroundChild::PrepareChild() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  // Ignored signals stay ignored across exec, whereas caught ones revert to default, so only these
  // two need resetting.
  for (int signal : kWriteFailureSignals) sigaction(signal, &action, nullptr);
  SetBlocked(false);
}

void ForegroundChild::Started(pid_t child) {
  // A failed fork's -1 must not be stored: kill(-1) would signal every process it may reach.
  foregroundChild = child > 0 ? child : 0;
  SetBlocked(false);
}

void ForegroundChild::EndIfSignalled() {
  SetBlocked(true);
  // The reaped id may be reused, so it is cleared before signals are unblocked.
  foregroundChild = 0;
  if (deferredSignal) EndWithSignal(deferredSignal);
  SetBlocked(false);
}

}  // namespace platform
