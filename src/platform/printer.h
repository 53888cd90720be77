// printer.h — the printer "lpt1" on Linux. By default a print job goes to the print spooler
// `lp` (CUPS). The environment variable GQ_LPT1 overrides it: a path writes (appends) each job
// to that file or device, "|command" pipes each job into the command. A job is collected while
// the report runs and handed over when it is closed, so that it is known by then whether
// printer control sequences were sent: then the bytes go out as they are (raw), otherwise they
// are converted from the code page to UTF-8 so that any printer prints umlauts and lines.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class Printer {
 public:
  Printer() = default;
  ~Printer() { abandon(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  Printer(Printer&& other) noexcept;
  Printer& operator=(Printer&& other) noexcept;

  // Makes sure the printer can be reached: opens the GQ_LPT1 file, or finds the spooler or the
  // shell for the command. False when it cannot; nothing is left open then.
  [[nodiscard]] bool open();
  bool isOpen() const { return open_; }

  void write(const void* bytes, std::size_t count);  // collects the job

  // Hands the job over: raw as collected, otherwise converted to UTF-8. False when the file
  // cannot be written or the spooler or command fails.
  [[nodiscard]] bool close(bool raw);
  void abandon();  // drops the job

 private:
  enum class Kind { spooler, file, command };
  Kind kind_ = Kind::spooler;
  std::string command_;  // the command after '|', or the spooler's path
  int fd_ = -1;          // the GQ_LPT1 file
  std::string job_;
  bool open_ = false;
};

}  // namespace platform
