// replacing_file.cpp — write beside, flush, rename over: the old file is replaced in one step.
#include "platform/replacing_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

// The temporary name: hidden, beside the target, telling whose it is.
std::string temporaryName(const std::string& target, int attempt) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string name = folder + "." + base + ".neu";
  if (attempt > 0) name += std::to_string(attempt);
  return name;
}

}  // namespace

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      failed_(other.failed_) {
  other.temporary_.clear();
}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
  if (this != &other) {
    abandon();
    file_ = std::move(other.file_);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    failed_ = other.failed_;
    other.temporary_.clear();
  }
  return *this;
}

bool ReplacingFile::open(std::string_view target) {
  abandon();
  failed_ = false;
  target_ = dosName(target);
  if (target_.empty()) return false;
  struct stat st {};
  if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = temporaryName(target_, attempt);
    if (file_.open(name, OpenMode::CreateNew)) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool ReplacingFile::write(const void* bytes, std::size_t count) {
  if (failed_ || !file_.isOpen()) return false;
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    long n = file_.write(p, count);
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    p += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReplacingFile::commit() {
  if (!file_.isOpen()) return false;
  bool ok = !failed_ && file_.sync();
  file_.close();
  // Through the file layer, so that its faults and its count of changes see the rename.
  if (ok) ok = renameFile(temporary_, target_);
  if (!ok) removeFile(temporary_);
  temporary_.clear();
  failed_ = !ok;
  return ok;
}

void ReplacingFile::abandon() {
  if (file_.isOpen()) file_.close();
  if (!temporary_.empty()) removeFile(temporary_);
  temporary_.clear();
}

}  // namespace platform
