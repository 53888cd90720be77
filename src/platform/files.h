// files.h — files in the current directory, with DOS names and one small I/O interface.
// DOS names are case-insensitive and a trailing dot means "no extension": every name the
// program opens, creates, renames or deletes goes through dosName(). All reads and writes
// go through File, whose calls a test can make fail on the Nth read or write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The on-disk spelling for a DOS name: an existing entry of the current directory that
// matches case-insensitively, else the name as given without a trailing dot.
std::string dosName(std::string_view name);

bool fileExists(std::string_view name);           // exists as a regular file (any case)
bool removeFile(std::string_view name);           // true when it was removed
bool renameFile(std::string_view from, std::string_view to);
// The names of the regular files in a folder ("." is the current one); empty when unreadable.
std::vector<std::string> fileNames(std::string_view folder = ".");
// True when both names lead to the same existing file (hard links and symbolic links too).
bool sameFile(std::string_view a, std::string_view b);

enum class OpenMode { Read, ReadWrite, CreateNew, CreateTruncate };

// One open file. Not copyable; the owner closes it.
class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  [[nodiscard]] bool open(std::string_view name, OpenMode mode);
  bool isOpen() const { return fd_ >= 0; }
  void close();

  // Each returns the bytes transferred, or -1 on an error.
  long read(void* buffer, std::size_t count);
  long write(const void* buffer, std::size_t count);
  long readAt(std::int64_t offset, void* buffer, std::size_t count);
  long writeAt(std::int64_t offset, const void* buffer, std::size_t count);
  std::int64_t seek(std::int64_t offset);  // new position, or -1
  std::int64_t size() const;               // -1 on an error
  bool truncate(std::int64_t length);
  bool sync();  // flushes the file's data to the disk; false when that failed

 private:
  int fd_ = -1;
};

// Whole-file helpers for small files (tests, tools, side files).
bool readWholeFile(std::string_view name, std::string& out);
bool writeWholeFile(std::string_view name, std::string_view bytes);

// Fault injection for tests: the Nth read or write (counted from 1 after arming) fails.
struct IoFaults {
  long failReadAt = 0;   // 0 = never
  long failWriteAt = 0;  // 0 = never
  bool diskFull = false; // a failing write stores half of its bytes, then reports no space
  long reads = 0;
  long writes = 0;
};
IoFaults& ioFaults();
void resetIoFaults();

}  // namespace platform
