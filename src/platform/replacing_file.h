// replacing_file.h — a file written whole under a temporary name beside its target and renamed
// over the target only when it is complete: until commit() the old file stays as it was, and
// after a failed write or commit nothing half-written is left behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { abandon(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&& other) noexcept;

  // Creates the temporary file beside target (a DOS name, looked up as every name is).
  // False when target names a folder or something else that is no plain file, or when the
  // temporary file cannot be made; the target is never touched here.
  [[nodiscard]] bool open(std::string_view target);
  bool isOpen() const { return file_.isOpen(); }

  // Appends bytes; false once any write has failed (the file then stays failed).
  bool write(const void* bytes, std::size_t count);
  bool failed() const { return failed_; }

  // Flushes the bytes to the disk and renames the file over the target. False when a write
  // failed before or the flush, close or rename fails; the temporary file is then removed
  // and the target left as it was.
  [[nodiscard]] bool commit();
  // Closes and removes the temporary file; the target stays as it was.
  void abandon();

  const std::string& target() const { return target_; }        // the on-disk spelling
  const std::string& temporary() const { return temporary_; }  // while open

 private:
  File file_;
  std::string target_;
  std::string temporary_;
  bool failed_ = false;
};

}  // namespace platform
