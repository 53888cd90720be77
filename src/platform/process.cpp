// process.cpp — process-level services.
#include "platform/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {
void (*gCleanup)() = nullptr;
void (*gEndHook)(int) = nullptr;

// The end actions: wiring made once when the program's parts are set up, never reset.
std::vector<void (*)()>& endActions() {
  static std::vector<void (*)()> actions;
  return actions;
}
}  // namespace

std::string getEnv(const char* name, bool* set) {
  const char* v = std::getenv(name);
  if (set != nullptr) *set = v != nullptr;
  return v != nullptr ? std::string(v) : std::string();
}

void setCleanupHook(void (*hook)()) { gCleanup = hook; }

bool addEndAction(void (*action)()) {
  endActions().push_back(action);
  return true;
}

void setEndHook(void (*hook)(int)) { gEndHook = hook; }

void (*endHook())(int) { return gEndHook; }

void endProgram(int code) {
  for (void (*action)() : endActions()) action();
  if (gCleanup != nullptr) gCleanup();
  if (gEndHook != nullptr) gEndHook(code);
  std::fflush(stdout);
  std::exit(code);
}

void runUserShell(std::string_view notice) {
  std::string shell = getEnv("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  std::fwrite(notice.data(), 1, notice.size(), stdout);
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    // A $SHELL that names no program here gives way to the system's shell.
    execl("/bin/sh", "/bin/sh", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return;
  // While the shell runs, Ctrl+C and Ctrl+\ belong to it alone.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  // Only an interrupted wait is tried again: with SIGCHLD ignored, the system reaps the
  // shell itself and the wait ends with ECHILD once it has ended.
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
}

void consoleWrite(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void errorWrite(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
