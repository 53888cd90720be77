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
// Renames from over to (an existing to is replaced in one step); true when it was renamed.
bool renameFile(std::string_view from, std::string_view to);
// The same, but to exactly the spelling `to`, not to an entry of it in another case.
bool renameFileAs(std::string_view from, std::string_view to);
// Makes the entries of the current folder (new and renamed names) durable.
bool syncFolder();
// True when folder (a path, "" meaning ".") is the current directory itself.
bool isCurrentFolder(std::string_view folder);
// The names of the regular files in a folder ("." is the current one); empty when unreadable.
std::vector<std::string> fileNames(std::string_view folder = ".");
// True when both names lead to the same existing file (hard links and symbolic links too).
bool sameFile(std::string_view a, std::string_view b);

// What a path names (symbolic links followed): nothing, a plain file, a folder, or something
// else (a device such as /dev/null, a pipe).
enum class PathKind { missing, regular, folder, other };
PathKind pathKind(std::string_view path);
// The current folder as an absolute path ("" when it cannot be told).
std::string currentFolder();
// Makes folder the current folder; false when it cannot be entered.
bool changeFolder(std::string_view folder);
// Opens something that is no plain file (a device, a pipe) for writing, never creating it;
// the descriptor, or -1. The caller closes it with closeDescriptor.
int openForWriting(std::string_view path);
void closeDescriptor(int fd);

// Create opens a file for reading and writing, making it when it is missing (never cut).
enum class OpenMode { Read, ReadWrite, Create, CreateNew, CreateTruncate };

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
  // Takes a copy of an already open descriptor (standard output, say); closing the File
  // closes only the copy.
  [[nodiscard]] bool openDescriptor(int fd);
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
  [[nodiscard]] bool sync();  // the written bytes are on the disk (fsync)
  // Lets the disk start on bytes written so far, so that a later sync has less to wait for;
  // only a hint, it reports nothing.
  void startWriteback(std::int64_t offset, std::int64_t length);

  // An advisory lock on the whole file, held until the file is closed; it keeps a second
  // program from using the same file. Busy: another open file holds it; unsupported: the
  // file system has no such locks.
  enum class Lock { held, busy, unsupported };
  Lock tryLock();
  // True when the open file is the one the name stands for now (not removed or replaced).
  bool isNamed(std::string_view name) const;

 private:
  int fd_ = -1;
};

// Whole-file helpers for small files (tests, tools, side files).
bool readWholeFile(std::string_view name, std::string& out);
bool writeWholeFile(std::string_view name, std::string_view bytes);

// Fault injection for tests: the Nth read, write, sync or rename (each counted from 1)
// fails; or crash is called before the Nth change to any file. A hook that unwinds is a
// kill at that moment; one that returns only looks around, and the change goes on.
struct IoFaults {
  long failReadAt = 0;   // 0 = never
  long failWriteAt = 0;  // 0 = never
  long failSyncAt = 0;
  long failRenameAt = 0;
  bool diskFull = false; // a failing write stores half of its bytes, then reports no space;
                         // from then on no write can make a file longer
  long reads = 0;
  long writes = 0;
  long syncs = 0;
  long renames = 0;
  long changes = 0;      // writes, syncs, truncations, renames and removals
  long crashAt = 0;      // 0 = never
  void (*crash)() = nullptr;
  bool diskIsFull = false;  // the disk-full write has happened
};
IoFaults& ioFaults();
void resetIoFaults();

}  // namespace platform
