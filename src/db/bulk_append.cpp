// bulk_append.cpp — appending a whole batch of persons in one pass, undone completely when any
// write or the flush fails.
#include "db/bulk_append.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "db/db.h"
#include "platform/files.h"

namespace db {

namespace {

constexpr std::size_t kChunk = 1 << 20;  // bytes per write call

std::int64_t recordOffset(int n) {
  return static_cast<std::int64_t>(n - 1) * kRecordSize + kHeaderSize;
}

// Writes bytes at offset in chunks; false on a short or failed write.
bool writeAll(platform::File& file, std::int64_t offset, const char* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    std::size_t part = std::min(kChunk, size - done);
    long wrote = file.writeAt(offset + static_cast<std::int64_t>(done), bytes + done, part);
    if (wrote != static_cast<long>(part)) return false;
    done += part;
  }
  return true;
}

}  // namespace

int firstNewPerson() {
  DatabaseState& s = database();
  if (s.nextFree != 2) return s.nextFree;
  PersonRecord one{};
  readPerson(1, one);
  return one.NAME[0] == 0 ? 1 : 2;
}

bool appendPersons(int first, const PersonRecord* records, int count) {
  DatabaseState& s = database();
  if (count <= 0) return true;
  if (first < 1 || first > s.nextFree || first + count - 1 > kMaxPersons) return false;
  platform::File file;
  if (!file.open("GQ", platform::OpenMode::ReadWrite)) return false;
  const std::int64_t oldSize = file.size();
  const std::int64_t start = recordOffset(first);
  if (oldSize < start) return false;
  // What the batch overwrites: an empty person 1, or a partial record left at the end.
  std::string old(static_cast<std::size_t>(oldSize - start), '\0');
  if (!old.empty() && file.readAt(start, old.data(), old.size()) != static_cast<long>(old.size())) {
    return false;
  }
  const auto* bytes = reinterpret_cast<const char*>(records);
  const std::size_t size = static_cast<std::size_t>(count) * kRecordSize;
  if (writeAll(file, start, bytes, size) && file.sync()) {
    s.nextFree = first + count;
    s.writes += static_cast<std::uint32_t>(count);
    return true;
  }
  // Undo: the old length and the old bytes behind the start, then flush that.
  (void)file.truncate(oldSize);
  if (!old.empty()) (void)writeAll(file, start, old.data(), old.size());
  (void)file.sync();
  return false;
}

}  // namespace db
