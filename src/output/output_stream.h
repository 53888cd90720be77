// output_stream.h — the open stream of a printer or file output. Text goes out as DOS text
// mode does it: every line feed (byte 10) as CR LF. A file is written under a temporary name
// and renamed over the target when the stream is closed; a print job is handed to the printer
// then. Writes are collected in a buffer; after the first failure further writes are dropped
// and the close reports the failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/printer.h"
#include "platform/replacing_file.h"

namespace output {

class OutputStream {
 public:
  enum class Kind { none, file, descriptor, printer };
  struct Format {
    bool utf8 = false;  // convert the code page to UTF-8 (files and descriptors only)
    bool crlf = true;   // a line feed goes out as CR LF
  };

  OutputStream() = default;
  OutputStream(OutputStream&&) noexcept = default;
  OutputStream& operator=(OutputStream&&) noexcept = default;
  ~OutputStream() { abandon(); }

  [[nodiscard]] bool openFile(std::string_view name, Format format);
  [[nodiscard]] bool openDescriptor(int fd, Format format);
  [[nodiscard]] bool openPrinter();

  bool isOpen() const { return kind_ != Kind::none; }
  Kind kind() const { return kind_; }
  bool failed() const { return failed_; }
  const std::string& fileName() const { return file_.target(); }

  void write(std::string_view text);          // text, line feeds translated
  void writeControl(std::string_view bytes);  // printer control bytes, counted
  bool controlsSent() const { return controlBytes_ > 0; }

  // Closes the stream; false when anything failed (nothing half-written is kept then).
  [[nodiscard]] bool close();
  void abandon();  // closes without keeping anything

 private:
  void put(std::string_view bytes);
  bool flush();

  Kind kind_ = Kind::none;
  Format format_;
  platform::ReplacingFile file_;
  platform::File descriptor_;
  platform::Printer printer_;
  std::string buffer_;
  std::size_t controlBytes_ = 0;
  bool failed_ = false;
};

}  // namespace output
