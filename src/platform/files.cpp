// files.cpp — POSIX files in the current directory behind DOS names.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {

namespace {
IoFaults gFaults;

bool shouldFail(long& counter, long failAt) {
  ++counter;
  return failAt != 0 && counter == failAt;
}

// Every change to a file passes here first, so that a test can stop the program before it.
void beforeChange() {
  ++gFaults.changes;
  if (gFaults.crashAt != 0 && gFaults.changes == gFaults.crashAt && gFaults.crash != nullptr) {
    gFaults.crashAt = 0;
    gFaults.crash();
  }
}
}  // namespace

IoFaults& ioFaults() { return gFaults; }
void resetIoFaults() { gFaults = IoFaults{}; }

namespace {
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (b >= 0x80) {
      if (b >= 0xC2 && b <= 0xDF) {
        n = 1;
      } else if (b >= 0xE0 && b <= 0xEF) {
        n = 2;
      } else if (b >= 0xF0 && b <= 0xF4) {
        n = 3;
      } else {
        return false;
      }
    }
    if (s.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n + 1;
  }
  return true;
}
}  // namespace

std::string dosName(std::string_view name) {
  std::string wanted(name);
  while (!wanted.empty() && wanted.back() == '.') wanted.pop_back();
  // A name typed in the program is code page 437; names on this system are UTF-8, so a new
  // file gets the UTF-8 spelling ("Müller.txt", not "M\x81ller.txt"). An existing file under
  // the old code page 437 spelling is still found.
  std::string typed = wanted;
  if (!validUtf8(wanted)) wanted = cp437ToUtf8(wanted);
  if (wanted.find('/') != std::string::npos) return wanted;
  DIR* dir = opendir(".");
  if (dir == nullptr) return wanted;
  std::string found;
  while (dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, wanted.c_str()) == 0 || strcasecmp(e->d_name, typed.c_str()) == 0) {
      found = e->d_name;
      if (found == wanted) break;  // an exact spelling wins over another case
    }
  }
  closedir(dir);
  return found.empty() ? wanted : found;
}

bool fileExists(std::string_view name) {
  struct stat st {};
  return ::stat(dosName(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(std::string_view name) {
  beforeChange();
  return ::unlink(dosName(name).c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
  beforeChange();
  std::string target = dosName(to);
  if (shouldFail(gFaults.renames, gFaults.failRenameAt)) {
    errno = EIO;
    return false;
  }
  return ::rename(dosName(from).c_str(), target.c_str()) == 0;
}

bool renameFileAs(std::string_view from, std::string_view to) {
  beforeChange();
  if (shouldFail(gFaults.renames, gFaults.failRenameAt)) {
    errno = EIO;
    return false;
  }
  return ::rename(dosName(from).c_str(), std::string(to).c_str()) == 0;
}

bool syncFolder() {
  int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool isCurrentFolder(std::string_view folder) {
  std::string path(folder.empty() ? std::string_view(".") : folder);
  struct stat here {}, there {};
  if (::stat(".", &here) != 0 || ::stat(path.c_str(), &there) != 0) return false;
  return here.st_dev == there.st_dev && here.st_ino == there.st_ino;
}

std::vector<std::string> fileNames(std::string_view folder) {
  std::vector<std::string> names;
  std::string path(folder.empty() ? std::string_view(".") : folder);
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir)) {
    if (e->d_type == DT_REG || e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) names.emplace_back(e->d_name);
  }
  closedir(dir);
  return names;
}

bool sameFile(std::string_view a, std::string_view b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(dosName(a).c_str(), &sa) != 0 || ::stat(dosName(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

PathKind pathKind(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return PathKind::missing;
  if (S_ISREG(st.st_mode)) return PathKind::regular;
  if (S_ISDIR(st.st_mode)) return PathKind::folder;
  return PathKind::other;
}

std::string currentFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool changeFolder(std::string_view folder) { return ::chdir(std::string(folder).c_str()) == 0; }

int openForWriting(std::string_view path) {
  return ::open(std::string(path).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

void closeDescriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

File::~File() { close(); }

File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool File::open(std::string_view name, OpenMode mode) {
  close();
  std::string path = dosName(name);
  int flags = O_RDONLY;
  switch (mode) {
    case OpenMode::Read: flags = O_RDONLY; break;
    case OpenMode::ReadWrite: flags = O_RDWR; break;
    case OpenMode::Create: flags = O_RDWR | O_CREAT; break;
    case OpenMode::CreateNew: flags = O_RDWR | O_CREAT | O_EXCL; break;
    case OpenMode::CreateTruncate: flags = O_RDWR | O_CREAT | O_TRUNC; break;
  }
  fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd_ >= 0) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      errno = EISDIR;
    }
  }
  return fd_ >= 0;
}

bool File::openDescriptor(int fd) {
  close();
  fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return fd_ >= 0;
}

void File::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long File::read(void* buffer, std::size_t count) {
  if (shouldFail(gFaults.reads, gFaults.failReadAt)) {
    errno = EIO;
    return -1;
  }
  return static_cast<long>(::read(fd_, buffer, count));
}

static long faultyWrite(int fd, const void* buffer, std::size_t count, std::int64_t offset) {
  std::size_t part = gFaults.diskFull ? count / 2 : 0;
  if (part > 0) {
    if (offset >= 0) {
      (void)::pwrite(fd, buffer, part, offset);
    } else {
      (void)::write(fd, buffer, part);
    }
  }
  errno = gFaults.diskFull ? ENOSPC : EIO;
  if (gFaults.diskFull) gFaults.diskIsFull = true;
  return part > 0 ? static_cast<long>(part) : -1;
}

// After the disk ran full, a write that would make a file longer finds no room either;
// one within the file's old length still goes in place.
static bool noRoom(int fd, std::size_t count, std::int64_t offset) {
  if (!gFaults.diskIsFull) return false;
  struct stat st {};
  if (offset < 0) offset = static_cast<std::int64_t>(::lseek(fd, 0, SEEK_CUR));
  if (::fstat(fd, &st) != 0 || offset + static_cast<std::int64_t>(count) <= st.st_size) {
    return false;
  }
  errno = ENOSPC;
  return true;
}

long File::write(const void* buffer, std::size_t count) {
  beforeChange();
  if (shouldFail(gFaults.writes, gFaults.failWriteAt)) return faultyWrite(fd_, buffer, count, -1);
  if (noRoom(fd_, count, -1)) return -1;
  return static_cast<long>(::write(fd_, buffer, count));
}

long File::readAt(std::int64_t offset, void* buffer, std::size_t count) {
  if (shouldFail(gFaults.reads, gFaults.failReadAt)) {
    errno = EIO;
    return -1;
  }
  return static_cast<long>(::pread(fd_, buffer, count, offset));
}

long File::writeAt(std::int64_t offset, const void* buffer, std::size_t count) {
  beforeChange();
  if (shouldFail(gFaults.writes, gFaults.failWriteAt)) {
    return faultyWrite(fd_, buffer, count, offset);
  }
  if (noRoom(fd_, count, offset)) return -1;
  return static_cast<long>(::pwrite(fd_, buffer, count, offset));
}

std::int64_t File::seek(std::int64_t offset) {
  return static_cast<std::int64_t>(::lseek(fd_, offset, SEEK_SET));
}

std::int64_t File::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool File::truncate(std::int64_t length) {
  beforeChange();
  return ::ftruncate(fd_, length) == 0;
}

bool File::sync() {
  beforeChange();
  if (shouldFail(gFaults.syncs, gFaults.failSyncAt)) {
    errno = EIO;
    return false;
  }
  if (fd_ >= 0 && ::fsync(fd_) == 0) return true;
  // A pipe or terminal has nothing to flush to a disk.
  return fd_ >= 0 && (errno == EINVAL || errno == EROFS);
}

void File::startWriteback(std::int64_t offset, std::int64_t length) {
#ifdef __linux__
  if (fd_ >= 0) (void)::sync_file_range(fd_, offset, length, SYNC_FILE_RANGE_WRITE);
#else
  (void)offset;
  (void)length;
#endif
}

File::Lock File::tryLock() {
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Lock::held;
  return errno == EWOULDBLOCK ? Lock::busy : Lock::unsupported;
}

bool File::isNamed(std::string_view name) const {
  struct stat mine {}, named {};
  if (::fstat(fd_, &mine) != 0 || ::stat(dosName(name).c_str(), &named) != 0) return false;
  return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

bool readWholeFile(std::string_view name, std::string& out) {
  File f;
  if (!f.open(name, OpenMode::Read)) return false;
  out.clear();
  char buf[65536];
  for (;;) {
    long n = f.read(buf, sizeof buf);
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

bool writeWholeFile(std::string_view name, std::string_view bytes) {
  File f;
  if (!f.open(name, OpenMode::CreateTruncate)) return false;
  return f.write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
}

}  // namespace platform
