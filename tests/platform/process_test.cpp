// process_test.cpp — the DOS shell's wait and the signals that end or pause the program.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/process.h"
#include "platform/signals.h"

namespace {

// Runs body in a child process that the alarm ends after five seconds; its exit status, or
// -signal when a signal ended it.
template <typename Body>
int inChild(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Started with SIGCHLD ignored, the system reaps the shell itself and the wait ends with
// ECHILD: the DOS shell must come back instead of waiting for ever.
TEST(UserShell, ReturnsWhenSigchldIsIgnored) {
  int result = inChild([] {
    signal(SIGCHLD, SIG_IGN);
    setenv("SHELL", "/bin/true", 1);
    platform::runUserShell("");
    return 0;
  });
  EXPECT_EQ(result, 0) << "the shell's wait did not return";
}

TEST(UserShell, ReturnsAfterTheShellAndIgnoresCtrlCMeanwhile) {
  int result = inChild([] {
    if (setpgid(0, 0) != 0) return 9;  // a group of its own: the Ctrl+C stays inside it
    platform::catchSignals();
    // The shell sends Ctrl+C to its whole group, GQ included: GQ must not take it as an end.
    setenv("SHELL", "/bin/sh", 1);
    setenv("ENV", "", 1);
    int fds[2];
    if (pipe(fds) != 0) return 10;
    dup2(fds[0], STDIN_FILENO);
    const char script[] = "kill -INT 0; exit 0\n";
    if (write(fds[1], script, sizeof script - 1) < 0) return 11;
    close(fds[1]);
    platform::runUserShell("");
    return platform::pendingEndSignal() == 0 ? 0 : 12;
  });
  EXPECT_EQ(result, 0);
}

// SIGTERM, SIGINT and SIGHUP are noted (the first one counts) and end nothing by themselves;
// a signal ignored at the start stays ignored.
TEST(Signals, AreNotedAndEndTheProgramOnlyWhereItLooks) {
  int result = inChild([] {
    signal(SIGHUP, SIG_IGN);
    platform::catchSignals();
    if (platform::pendingEndSignal() != 0) return 1;
    raise(SIGHUP);  // ignored, as under nohup
    if (platform::pendingEndSignal() != 0) return 2;
    raise(SIGTERM);
    raise(SIGINT);
    if (platform::pendingEndSignal() != SIGTERM) return 3;
    raise(SIGTSTP);
    if (!platform::takeStopRequest() || platform::takeStopRequest()) return 4;
    raise(SIGCONT);
    if (!platform::takeContinued() || platform::takeContinued()) return 5;
    return platform::exitCodeForSignal(SIGTERM) == 143 ? 0 : 6;
  });
  EXPECT_EQ(result, 0);
}

// A job that no shell could continue (an orphaned process group) is not stopped.
TEST(Signals, StoppingAnOrphanedJobGoesOnAtOnce) {
  int result = inChild([] {
    if (setsid() < 0) return 1;  // a new session: no shell above this group
    platform::catchSignals();
    platform::stopWholeJob();
    return 0;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
