// user_shell_fallback_test.cpp — the DOS shell (F4) when $SHELL names no program here: the
// system's /bin/sh comes instead, as the editor falls back to vi, rather than nothing at all.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/process.h"

namespace {

TEST(UserShellFallback, AShellThatIsNotThereGivesWayToBinSh) {
  std::string mark = std::filesystem::temp_directory_path() /
                     ("gq-shell-fallback-" + std::to_string(getpid()));
  std::filesystem::remove(mark);
  pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    setenv("SHELL", "/nicht/da/sh", 1);
    setenv("ENV", "", 1);
    int fds[2];
    if (pipe(fds) != 0) _exit(10);
    dup2(fds[0], STDIN_FILENO);
    std::string script = "echo lief > '" + mark + "'; exit 0\n";
    if (write(fds[1], script.data(), script.size()) < 0) _exit(11);
    close(fds[1]);
    platform::runUserShell("");
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(mark)) << "no shell ran";
  std::filesystem::remove(mark);
}

}  // namespace
