// signals.cpp — notes the signals that end or pause the program; the handler does nothing
// else, so it is safe whatever the program was doing.
#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

#include "platform/state_registry.h"

namespace platform {

namespace {

struct SignalState {
  volatile std::sig_atomic_t endSignal = 0;
  volatile std::sig_atomic_t stopRequest = 0;
  volatile std::sig_atomic_t continued = 0;
  bool stopIgnored = false;  // SIGTSTP was ignored when GQ started
};

SignalState gSignals;
const bool kRegistered = registerReset([] {
  gSignals.endSignal = 0;
  gSignals.stopRequest = 0;
  gSignals.continued = 0;
  gSignals.stopIgnored = false;
});

void note(int sig) {
  switch (sig) {
    case SIGTSTP:
      gSignals.stopRequest = 1;
      break;
    case SIGCONT:
      gSignals.continued = 1;
      break;
    default:
      if (gSignals.endSignal == 0) gSignals.endSignal = sig;
      break;
  }
}

// Installs the handler unless the signal was ignored; true when it was ignored.
bool catchUnlessIgnored(int sig) {
  struct sigaction old {};
  if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return true;
  struct sigaction sa {};
  sa.sa_handler = &note;
  sigemptyset(&sa.sa_mask);
  // Interrupted system calls go on as before, so no other code sees EINTR; the terminal
  // backend waits for input in short slices and looks at the notes between them.
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
  return false;
}

}  // namespace

void catchSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGCONT}) catchUnlessIgnored(sig);
  gSignals.stopIgnored = catchUnlessIgnored(SIGTSTP);
}

int pendingEndSignal() { return gSignals.endSignal; }

bool takeStopRequest() {
  if (gSignals.stopRequest == 0) return false;
  gSignals.stopRequest = 0;
  return true;
}

bool takeContinued() {
  if (gSignals.continued == 0) return false;
  gSignals.continued = 0;
  return true;
}

bool canStopJob() { return !gSignals.stopIgnored; }

void stopWholeJob() {
  if (gSignals.stopIgnored) return;
  struct sigaction dfl {}, old {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &old);
  // The whole process group stops, so the shell sees the job stopped and shows its prompt.
  // A job no shell could continue (an orphaned group) is not stopped by the system.
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &old, nullptr);
  gSignals.stopRequest = 0;
}

}  // namespace platform
