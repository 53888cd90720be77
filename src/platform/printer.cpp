// printer.cpp — print jobs to a file, a command or the CUPS spooler `lp`. The spooler's and
// the command's own output goes to /dev/null so that it never lands on the program's screen.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/process.h"

namespace platform {

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The executable named name in $PATH (or name itself when it holds a '/'); "" when none.
std::string findProgram(const std::string& name) {
  auto runnable = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
  };
  if (name.find('/') != std::string::npos) return runnable(name) ? name : "";
  std::string path = getEnv("PATH");
  if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string folder = path.substr(start, end - start);
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (runnable(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

// Runs argv with the job on its standard input; true when it ran and ended with status 0.
bool runWithInput(const std::vector<std::string>& argv, std::string_view job) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (pid == 0) {
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(pipeFds[0], 0);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  // A command that ends before reading everything must not end this program.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  bool written = writeAll(pipeFds[1], job);
  ::close(pipeFds[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Printer::Printer(Printer&& other) noexcept
    : kind_(other.kind_),
      command_(std::move(other.command_)),
      fd_(other.fd_),
      job_(std::move(other.job_)),
      open_(other.open_) {
  other.fd_ = -1;
  other.open_ = false;
}

Printer& Printer::operator=(Printer&& other) noexcept {
  if (this != &other) {
    abandon();
    kind_ = other.kind_;
    command_ = std::move(other.command_);
    fd_ = other.fd_;
    job_ = std::move(other.job_);
    open_ = other.open_;
    other.fd_ = -1;
    other.open_ = false;
  }
  return *this;
}

bool Printer::open() {
  abandon();
  std::string where = getEnv("GQ_LPT1");
  if (where.empty()) {
    kind_ = Kind::spooler;
    command_ = findProgram("lp");
    open_ = !command_.empty();
  } else if (where[0] == '|') {
    kind_ = Kind::command;
    command_ = where.substr(1);
    open_ = command_.find_first_not_of(" \t") != std::string::npos && !findProgram("sh").empty();
  } else {
    kind_ = Kind::file;
    fd_ = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    open_ = fd_ >= 0;
  }
  return open_;
}

void Printer::write(const void* bytes, std::size_t count) {
  if (open_) job_.append(static_cast<const char*>(bytes), count);
}

bool Printer::close(bool raw) {
  if (!open_) return false;
  std::string job = raw ? std::move(job_) : cp437ToUtf8(job_);
  bool ok = false;
  switch (kind_) {
    case Kind::file:
      ok = writeAll(fd_, job);
      ok = ::close(fd_) == 0 && ok;
      fd_ = -1;
      break;
    case Kind::command:
      ok = runWithInput({findProgram("sh"), "-c", command_}, job);
      break;
    case Kind::spooler:
      ok = raw ? runWithInput({command_, "-s", "-o", "raw"}, job) : runWithInput({command_, "-s"}, job);
      break;
  }
  job_.clear();
  open_ = false;
  return ok;
}

void Printer::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  job_.clear();
  open_ = false;
}

}  // namespace platform
