// bulk_append.cpp — appending a whole batch of persons in one pass, with the files that belong
// to them, undone completely when any write or flush fails. Before the first byte is written,
// the undo journal "GQ.JRN" (the format database.cpp reads at the start: magic, old size, the
// replaced records, the side files with their old lengths, an FNV-1a checksum) holds the old
// size, an empty person 1 the batch replaces and what each side file was, so that a program
// killed in the middle leaves the old database and the old files for the next start.
#include "db/bulk_append.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "db/db.h"
#include "platform/files.h"

namespace db {

namespace {

constexpr std::size_t kChunk = 1 << 20;  // bytes per write call
constexpr const char* kJournalName = "GQ.JRN";
constexpr char kJournalMagic[8] = {'G', 'Q', 'J', 'R', 'N', 'L', '0', '2'};  // with files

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

template <typename T>
void put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a side file was before the batch: its old length, -1 when it was not there.
struct SideState {
  const SideFile* file;
  std::int64_t oldSize;
  bool touched = false;  // opened (or made) by the batch
};

// The journal of the batch: the old size, record 1 when the batch replaces it, the side files.
std::string journalBytes(std::int64_t oldSize, const PersonRecord* replaced,
                         const std::vector<SideState>& sides) {
  std::string out(kJournalMagic, sizeof kJournalMagic);
  put(out, oldSize);
  put(out, static_cast<std::int32_t>(replaced != nullptr ? 1 : 0));
  if (replaced != nullptr) {
    put(out, static_cast<std::int32_t>(1));
    out.append(reinterpret_cast<const char*>(replaced), kRecordSize);
  }
  put(out, static_cast<std::int32_t>(sides.size()));
  for (const SideState& side : sides) {
    put(out, static_cast<std::uint16_t>(side.file->name.size()));
    out += side.file->name;
    put(out, side.oldSize);
  }
  std::uint32_t h = 2166136261u;
  for (unsigned char c : out) {
    h ^= c;
    h *= 16777619u;
  }
  put(out, h);
  return out;
}

bool saveJournal(const std::string& bytes) {
  platform::File j;
  bool ok = j.open(kJournalName, platform::OpenMode::CreateTruncate) &&
            j.write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) && j.sync();
  j.close();
  return ok && platform::syncFolder();
}

void dropJournal() { (void)platform::removeFile(kJournalName); }

// Adds a side file's bytes at its old end (or makes it) and flushes it.
bool writeSide(SideState& side) {
  platform::File f;
  const platform::OpenMode mode =
      side.oldSize < 0 ? platform::OpenMode::CreateNew : platform::OpenMode::ReadWrite;
  if (!f.open(side.file->name, mode)) return false;
  side.touched = true;
  const std::string& bytes = side.file->bytes;
  return writeAll(f, std::max<std::int64_t>(side.oldSize, 0), bytes.data(), bytes.size()) &&
         f.sync();
}

// Gives each side file the batch touched its old length back, or removes it when the batch
// made it; true when all of it worked.
bool undoSides(const std::vector<SideState>& sides) {
  bool ok = true;
  for (const SideState& side : sides) {
    if (!side.touched) continue;
    if (side.oldSize < 0) {
      ok = (platform::removeFile(side.file->name) || !platform::fileExists(side.file->name)) && ok;
      continue;
    }
    platform::File f;
    ok = f.open(side.file->name, platform::OpenMode::ReadWrite) && f.truncate(side.oldSize) &&
         f.sync() && ok;
  }
  return ok;
}

}  // namespace

int firstNewPerson() {
  DatabaseState& s = database();
  if (s.nextFree != 2) return s.nextFree;
  PersonRecord one{};
  readPerson(1, one);
  return one.NAME[0] == 0 ? 1 : 2;
}

bool appendPersons(int first, const PersonRecord* records, int count,
                   const std::vector<SideFile>& sideFiles) {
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
  if (!old.empty() &&
      file.readAt(start, old.data(), old.size()) != static_cast<long>(old.size())) {
    return false;
  }
  PersonRecord one{};
  bool replacesOne = first == 1 && old.size() >= static_cast<std::size_t>(kRecordSize);
  if (replacesOne) std::memcpy(&one, old.data(), kRecordSize);
  std::vector<SideState> sides;
  for (const SideFile& f : sideFiles) {
    std::int64_t size = -1;
    if (platform::fileExists(f.name)) {
      platform::File existing;
      if (!existing.open(f.name, platform::OpenMode::Read) || (size = existing.size()) < 0)
        return false;
    }
    sides.push_back({&f, size, false});
  }
  if (!saveJournal(journalBytes(oldSize, replacesOne ? &one : nullptr, sides))) {
    dropJournal();
    return false;
  }
  std::size_t written = 0;
  while (written < sides.size() && writeSide(sides[written])) ++written;
  const auto* bytes = reinterpret_cast<const char*>(records);
  const std::size_t size = static_cast<std::size_t>(count) * kRecordSize;
  if (written == sides.size() && writeAll(file, start, bytes, size) && file.sync()) {
    dropJournal();
    s.nextFree = first + count;
    s.writes += static_cast<std::uint32_t>(count);
    return true;
  }
  // Undo: the old length and the old bytes behind the start, the side files as they were
  // (the one that failed too), then flush that. Should even that fail, the journal stays and
  // the next start puts the old state back.
  bool undone = file.truncate(oldSize);
  if (!old.empty()) undone = writeAll(file, start, old.data(), old.size()) && undone;
  undone = undoSides(sides) && undone;
  if (file.sync() && undone) dropJournal();
  return false;
}

}  // namespace db
