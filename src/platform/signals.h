// signals.h — the signals that end or pause GQ from outside. A handler only notes the
// signal; the terminal backend acts on it while it waits for input, where every command
// has run to its end: it restores the terminal and ends, or suspends and comes back.
#pragma once

namespace platform {

// Catches SIGTERM, SIGINT, SIGHUP, SIGTSTP and SIGCONT (a signal ignored at the start stays
// ignored; interrupted system calls are restarted). Leaves SIGWINCH to curses.
void catchSignals();

// The number of the first signal that asked GQ to end (SIGTERM, SIGINT, SIGHUP), or 0.
// The program then ends with 128 + that number, never with a code the launcher acts on.
int pendingEndSignal();

// True once after a SIGTSTP from outside (kill -TSTP): the backend suspends the job.
bool takeStopRequest();
// True once after a SIGCONT: the terminal may have been changed while GQ was stopped.
bool takeContinued();

// Whether the job may be suspended (SIGTSTP was not ignored when GQ started).
bool canStopJob();
// Stops the whole job (the process group, the launcher included) as Ctrl+Z in a shell
// does, and returns once it is continued (at once for a job no shell could continue).
void stopWholeJob();

// The exit code for an end by signal number sig.
constexpr int exitCodeForSignal(int sig) { return 128 + sig; }

}  // namespace platform
