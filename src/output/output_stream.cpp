// output_stream.cpp — the stream of a printer or file output.
#include "output/output_stream.h"

#include <cstring>

#include "platform/cp437.h"

namespace output {

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}  // namespace

bool OutputStream::openFile(std::string_view name, Format format) {
  abandon();
  if (!file_.open(name)) return false;
  kind_ = Kind::file;
  format_ = format;
  buffer_.reserve(kFlushSize + 1024);
  return true;
}

bool OutputStream::openDescriptor(int fd, Format format) {
  abandon();
  if (!descriptor_.openDescriptor(fd)) return false;
  kind_ = Kind::descriptor;
  format_ = format;
  return true;
}

bool OutputStream::openPrinter() {
  abandon();
  if (!printer_.open()) return false;
  kind_ = Kind::printer;
  format_ = Format{};  // the printer's job is converted, if at all, when it is handed over
  return true;
}

void OutputStream::write(std::string_view text) {
  if (kind_ == Kind::none || failed_) return;
  if (format_.utf8) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
      if (c == '\n' && format_.crlf) {
        out += "\r\n";
      } else if (static_cast<unsigned char>(c) >= 0x80) {
        out += platform::cp437ToUtf8(std::string_view(&c, 1));
      } else {
        out.push_back(c);
      }
    }
    put(out);
    return;
  }
  if (!format_.crlf) {
    put(text);
    return;
  }
  // Text mode: the pieces between line feeds as they are, each line feed as CR LF.
  for (;;) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    if (lf == nullptr) break;
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    buffer_.append(text.data(), at);
    buffer_.append("\r\n", 2);
    text.remove_prefix(at + 1);
  }
  put(text);
}

void OutputStream::writeControl(std::string_view bytes) {
  if (kind_ == Kind::none || bytes.empty()) return;
  // Zero bytes alone (a user code that was never set) control no printer: the job stays
  // text, which the spooler then gets in UTF-8. A file keeps every byte.
  if (kind_ == Kind::printer && bytes.find_first_not_of('\0') == std::string_view::npos) return;
  controlBytes_ += bytes.size();
  write(bytes);
}

void OutputStream::put(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) flush();
}

bool OutputStream::flush() {
  if (failed_) {
    buffer_.clear();
    return false;
  }
  bool ok = true;
  switch (kind_) {
    case Kind::none: break;
    case Kind::file: ok = file_.write(buffer_.data(), buffer_.size()); break;
    case Kind::descriptor: {
      std::string_view rest(buffer_);
      while (ok && !rest.empty()) {
        long n = descriptor_.write(rest.data(), rest.size());
        if (n <= 0) ok = false;
        else rest.remove_prefix(static_cast<std::size_t>(n));
      }
      break;
    }
    case Kind::printer: printer_.write(buffer_.data(), buffer_.size()); break;
  }
  buffer_.clear();
  if (!ok) failed_ = true;
  return ok;
}

bool OutputStream::close() {
  if (kind_ == Kind::none) return true;
  flush();
  bool ok = !failed_;
  switch (kind_) {
    case Kind::none: break;
    case Kind::file:
      ok = ok ? file_.commit() : (file_.abandon(), false);
      break;
    case Kind::descriptor:
      descriptor_.close();
      break;
    case Kind::printer:
      ok = ok && printer_.close(controlsSent());
      printer_.abandon();
      break;
  }
  kind_ = Kind::none;
  buffer_.clear();
  controlBytes_ = 0;
  failed_ = false;
  return ok;
}

void OutputStream::abandon() {
  file_.abandon();
  descriptor_.close();
  printer_.abandon();
  buffer_.clear();
  kind_ = Kind::none;
  controlBytes_ = 0;
  failed_ = false;
}

}  // namespace output
