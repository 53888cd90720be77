// database.cpp — the database file "GQ": opening or creating it under a lock, the format
// check, the reads and writes of whole person records at their fixed offsets, and changes
// of several records that reach the file whole or not at all.
//
// Invariants kept here:
// - Every transfer uses pread/pwrite at the record's own offset, so a failed positioning can
//   never move data to the wrong place.
// - Records 1 .. N - 1 exist; nothing is ever written above N, and N itself only as the new
//   person of a change, which lets N grow once that record is in the file.
// - While GQ runs it holds an advisory lock on "GQ": a second GQ in the same folder is
//   refused before it touches anything.
// - A new "GQ" is written whole under "GQ.NEU", flushed and renamed, so no half-made file
//   ever carries the database's name.
// - A change is written with an undo journal "GQ.JRN" beside the file: the old contents of
//   every record it replaces and the old size, flushed before the first record is written
//   and removed once every record is on the disk. A journal found at the next start means
//   the program died in between; the old contents are put back, so every link stays as a
//   whole command left it. A batch of new persons (bulk_append.cpp) also names the files it
//   adds to beside the database (the persons' extra-information files): they get back their
//   old length, or are removed when the batch made them.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/db.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace db {

namespace {

// Records written during an open change: kept in memory until the change is committed.
struct Change {
  bool open = false;
  std::map<int, PersonRecord> records;
  int unreadable = 0;  // a record of the change whose read had failed (0 = none)
};

// Everything the database module keeps for the run: the shared state and the open file.
struct Module {
  DatabaseState state;
  platform::File file;
  Change change;
  // Records whose last read failed: the empty record that read gave is never written over
  // the person, whatever a command made of it.
  std::set<int> unreadable;
  bool broken = false;  // a failed change could not be undone: no more writes this run
};
Module gModule;
const bool kRegistered = platform::registerReset([] { gModule = Module{}; });
// However the program ends (a signal, a failed start), what was written reaches the disk.
const bool kFlushedAtEnd = platform::addEndAction([] {
  if (gModule.file.isOpen()) (void)gModule.file.sync();
});

// The hooks are wiring set up by the shell, not run state: a reset keeps them.
OpenHooks gHooks;

constexpr const char* kFileName = "GQ";
constexpr const char* kNewFileName = "GQ.NEU";
constexpr const char* kJournalName = "GQ.JRN";

constexpr char kJournalMagic[8] = {'G', 'Q', 'J', 'R', 'N', 'L', '0', '1'};
// The same with the side files after the records: count, then name length (16 bits), name,
// old length (-1: the batch made the file).
constexpr char kJournalMagicWithFiles[8] = {'G', 'Q', 'J', 'R', 'N', 'L', '0', '2'};
constexpr std::size_t kJournalHead = 8 + 8 + 4;         // magic, old size, count
constexpr std::size_t kJournalEntry = 4 + kRecordSize;  // number, old record

const char* busyMessage() {
  return "GQ läuft in diesem Ordner schon!\nDie Datenbank 'GQ' ist von einem anderen GQ geöffnet;\nbeenden Sie bitte zuerst das andere GQ."_cp;
}

// Ends the start-up because the file cannot be used; the text is shown first.
[[noreturn]] void refuse(std::string_view message) {
  gModule.file.close();
  ui::meldung(message);
  platform::endProgram(platform::kExitCannotStart);
}

std::int64_t recordOffset(int n) {
  return (static_cast<std::int64_t>(n) - 1) * kRecordSize + kHeaderSize;
}

// ---- the undo journal ------------------------------------------------------------------------

std::uint32_t checksum(const std::string& bytes) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

template <typename T>
void put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T get(const std::string& in, std::size_t at) {
  T value{};
  std::memcpy(&value, in.data() + at, sizeof value);
  return value;
}

struct JournalEntry {
  int number;
  PersonRecord old;
};

std::string journalBytes(std::int64_t oldSize, const std::vector<JournalEntry>& entries) {
  std::string out(kJournalMagic, sizeof kJournalMagic);
  put(out, oldSize);
  put(out, static_cast<std::int32_t>(entries.size()));
  for (const JournalEntry& e : entries) {
    put(out, static_cast<std::int32_t>(e.number));
    out.append(reinterpret_cast<const char*>(&e.old), kRecordSize);
  }
  put(out, checksum(out));
  return out;
}

// A file beside the database that a batch of new persons added to.
struct SideEntry {
  std::string name;
  std::int64_t oldSize;  // -1: the batch made it
};

// Reads a journal; false when it is incomplete or damaged (it was never finished, so the
// database was not touched yet).
bool parseJournal(const std::string& bytes, std::int64_t& oldSize,
                  std::vector<JournalEntry>& entries, std::vector<SideEntry>& sides) {
  if (bytes.size() < kJournalHead + 4) return false;
  const bool withFiles = std::memcmp(bytes.data(), kJournalMagicWithFiles, 8) == 0;
  if (!withFiles && std::memcmp(bytes.data(), kJournalMagic, 8) != 0) return false;
  std::string body = bytes.substr(0, bytes.size() - 4);
  if (checksum(body) != get<std::uint32_t>(bytes, bytes.size() - 4)) return false;
  auto count = get<std::int32_t>(bytes, 16);
  const std::size_t records = kJournalHead + static_cast<std::size_t>(count) * kJournalEntry;
  if (count < 0 || (!withFiles && bytes.size() != records + 4) ||
      (withFiles && bytes.size() < records + 8)) {
    return false;
  }
  oldSize = get<std::int64_t>(bytes, 8);
  entries.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    std::size_t at = kJournalHead + static_cast<std::size_t>(i) * kJournalEntry;
    JournalEntry e{get<std::int32_t>(bytes, at), {}};
    std::memcpy(&e.old, bytes.data() + at + 4, kRecordSize);
    entries.push_back(e);
  }
  sides.clear();
  if (withFiles) {
    std::size_t at = records;
    auto files = get<std::int32_t>(bytes, at);
    at += 4;
    for (std::int32_t i = 0; i < files; ++i) {
      if (at + 2 > body.size()) return false;
      std::size_t length = get<std::uint16_t>(bytes, at);
      at += 2;
      if (length == 0 || at + length + 8 > body.size()) return false;
      SideEntry side{bytes.substr(at, length), get<std::int64_t>(bytes, at + length)};
      // Only a plain name in the database's folder.
      if (side.name.find('/') != std::string::npos || side.name == "." || side.name == "..")
        return false;
      sides.push_back(side);
      at += length + 8;
    }
    if (files < 0 || at != body.size()) return false;
  }
  return oldSize >= kHeaderSize;
}

// Puts the old records back and cuts the file to its old size; true when all of it worked.
bool undo(std::int64_t oldSize, const std::vector<JournalEntry>& entries) {
  platform::File& f = gModule.file;
  bool ok = true;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    ok = f.writeAt(recordOffset(it->number), &it->old, kRecordSize) == kRecordSize && ok;
  }
  ok = f.truncate(oldSize) && ok;
  return f.sync() && ok;
}

// Gives the side files of a batch their old length back, or removes those it made.
bool undoSideFiles(const std::vector<SideEntry>& sides) {
  bool ok = true;
  for (const SideEntry& side : sides) {
    if (side.oldSize < 0) {
      ok = (platform::removeFile(side.name) || !platform::fileExists(side.name)) && ok;
      continue;
    }
    platform::File f;
    if (!f.open(side.name, platform::OpenMode::ReadWrite)) {
      ok = !platform::fileExists(side.name) && ok;
      continue;
    }
    if (f.size() > side.oldSize) ok = f.truncate(side.oldSize) && f.sync() && ok;
  }
  return ok;
}

// The journal is gone, or can no longer be taken for an unfinished change.
bool dropJournal() {
  if (platform::removeFile(kJournalName) || !platform::fileExists(kJournalName)) return true;
  platform::File j;
  return j.open(kJournalName, platform::OpenMode::ReadWrite) && j.truncate(0) && j.sync();
}

// At the start, with the lock held: undoes a change that a dying program left half-written.
void recoverJournal() {
  if (!platform::fileExists(kJournalName)) return;
  std::string bytes;
  std::int64_t oldSize = 0;
  std::vector<JournalEntry> entries;
  std::vector<SideEntry> sides;
  if (!platform::readWholeFile(kJournalName, bytes) ||
      !parseJournal(bytes, oldSize, entries, sides)) {
    (void)dropJournal();  // never finished: the database was not touched
    return;
  }
  const bool undone = undo(oldSize, entries);
  if (!undoSideFiles(sides) || !undone || !dropJournal()) {
    refuse(
        "Die letzte Änderung an der Datenbank wurde nicht zu Ende geschrieben\nund kann nicht zurückgenommen werden! Die Datei 'GQ.JRN' enthält\nden alten Stand; GQ wird beendet, ohne etwas zu ändern."_cp);
  }
  ui::meldung(
      "Die letzte Änderung an der Datenbank wurde nicht zu Ende geschrieben\n(GQ wurde mittendrin beendet) und ist zurückgenommen worden."_cp);
}

// ---- opening and creating ------------------------------------------------------------------

// The header of a new file: creation date, 0, "0008" + 0, word 2.
DatabaseHeader newHeader() {
  DatabaseHeader h{};
  platform::DateTime t = platform::now();
  std::string date = platform::strprintf("%02d%02d%02d", t.day, t.month, t.year - 1900);
  std::memcpy(h.date, date.data(), std::min<std::size_t>(date.size(), sizeof h.date));
  std::memcpy(h.version, "0008", 4);
  h.nextFree = 2;
  return h;
}

// Opens name for reading and writing and takes its lock; ends the start when another GQ
// holds it. False when no such file exists, or the name now stands for another file.
enum class Opened { locked, missing, replaced };
Opened openLocked(platform::File& f, const char* name, platform::OpenMode mode) {
  if (!f.open(name, mode)) return Opened::missing;
  if (f.tryLock() == platform::File::Lock::busy) refuse(busyMessage());
  if (!f.isNamed(name)) {
    f.close();
    return Opened::replaced;
  }
  return Opened::locked;
}

// The program file of the DOS version beside the database is put out of the way.
void renameProgramFile() {
  if (platform::fileExists("GQ.EXE") && !platform::fileExists("GQEXE.ALT")) {
    platform::renameFile("GQ.EXE", "GQEXE.ALT");
  }
}

// Makes a new "GQ" (header and one empty record) under a work name and renames it over
// whatever "GQ" holds now (nothing, or a file without a whole record). On success the
// module's file is the new database, still locked, and the shell's welcome has run. False
// when another GQ made the database meanwhile: the caller opens that one.
bool createFile(bool replacing) {
  platform::File made;
  for (int attempt = 0;; ++attempt) {
    Opened o = openLocked(made, kNewFileName, platform::OpenMode::Create);
    if (o == Opened::locked) break;
    if (o == Opened::missing || attempt == 3) {
      refuse("Die Datenbank 'GQ' kann nicht angelegt werden!"_cp);
    }
  }
  if (!replacing && platform::fileExists(kFileName)) return false;
  // A journal is undone before a file without a whole record is replaced; one still here
  // was left by a database that is no longer there.
  (void)dropJournal();
  DatabaseHeader h = newHeader();
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(kRecordSize, '\0');
  bool ok = made.truncate(0) &&
            made.writeAt(0, bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) &&
            made.sync() && platform::renameFile(kNewFileName, kFileName);
  if (!ok) {
    made.close();
    platform::removeFile(kNewFileName);  // our own half-made file, nothing of the user's
    refuse("Die Datenbank 'GQ' kann nicht angelegt werden!"_cp);
  }
  (void)platform::syncFolder();
  gModule.file = std::move(made);
  DatabaseState& s = gModule.state;
  s.nextFree = 2;
  s.currentPerson = 1;
  if (gHooks.created != nullptr) gHooks.created();
  writePerson(1, PersonRecord{});
  return true;
}

// Reads the header and computes N from the file size (the header word is not trusted).
void loadHeaderAndSize() {
  DatabaseState& s = gModule.state;
  s.header = DatabaseHeader{};
  (void)gModule.file.readAt(0, &s.header, sizeof s.header);
  std::int64_t size = gModule.file.size();
  std::int64_t records = size >= kHeaderSize ? (size - kHeaderSize) / kRecordSize : 0;
  s.nextFree = static_cast<int>(records + 1);
  s.header.nextFree = static_cast<std::uint16_t>(s.nextFree);
}

// Opens and locks "GQ", making it when it is missing or empty (left by a crash while it was
// being made: it holds no data).
void openOrCreate() {
  for (int attempt = 0;; ++attempt) {
    if (attempt == 4) refuse("Die Datenbank 'GQ' kann nicht geöffnet werden!"_cp);
    Opened o = openLocked(gModule.file, kFileName, platform::OpenMode::ReadWrite);
    if (o == Opened::replaced) continue;
    if (o == Opened::missing) {
      // Something named "GQ" is there but unusable: never replace it.
      if (errno != ENOENT) refuse("Die Datenbank 'GQ' kann nicht geöffnet werden!"_cp);
      if (createFile(false)) return;
      continue;
    }
    break;
  }
  if (gModule.file.size() == 0) (void)createFile(true);
}

// A file in the current format that holds no whole record has no person in it: it becomes
// a new database. Only a file in this format can be measured in its records; an older one
// is measured once it has been converted.
void replaceIfNoWholeRecord() {
  std::int64_t size = gModule.file.size();
  if (size >= 0 && size < kHeaderSize + kRecordSize) (void)createFile(true);
}

// Ends the program the way a declined upgrade does.
[[noreturn]] void endForOldFormat(int code) {
  gModule.file.close();
  if (gHooks.closeScreen != nullptr) gHooks.closeScreen();
  tb::ScrFuellen(' ', 7);
  tb::CurWieder();
  platform::endProgram(code);
}

// Asks about an old format; returns only when "GQ" is open and locked in the current format.
// The old file stays open, and so locked, while it is converted: the converted file is
// locked before the old one is let go.
void offerUpgrade(int version) {
  tb::MausZeigen();
  ui::meldung("Ihre Datenbank hat einen alten Stand!"_cp);
  int answer = ui::auswahl(ui::jaNein, 1, "Soll sie aktualisiert werden?"_cp, "NEUE VERSION"_cp);
  if (answer != 1) endForOldFormat(platform::kExitNormal);
  if (!formatAnpassen(version)) endForOldFormat(platform::kExitCannotStart);
  platform::File upgraded;
  if (openLocked(upgraded, kFileName, platform::OpenMode::ReadWrite) != Opened::locked) {
    refuse("Die Datenbank 'GQ' kann nicht geöffnet werden!"_cp);
  }
  gModule.file = std::move(upgraded);
  // This program writes journals only beside files of the current format, and a change
  // never touches the header: a journal beside an older file belongs to a file that is no
  // longer there, and its records do not fit the converted one.
  (void)dropJournal();
}

// ---- writing a change --------------------------------------------------------------------

void reportFailedChange(std::string_view cause) {
  ui::meldung(std::string(cause) +
              "\nNichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."_cp);
}

// The old contents of every record a change replaces. The new person's place may hold the
// piece of a record that never was whole: it is kept too, so that an undo gives back every
// byte. False when one cannot be read.
bool collectOldRecords(const std::map<int, PersonRecord>& records, std::int64_t oldSize,
                       std::vector<JournalEntry>& olds) {
  for (const auto& [n, r] : records) {
    std::int64_t size = n < gModule.state.nextFree
                            ? kRecordSize
                            : std::max<std::int64_t>(oldSize - recordOffset(n), 0);
    if (size == 0) continue;
    JournalEntry e{n, {}};
    if (gModule.file.readAt(recordOffset(n), &e.old, static_cast<std::size_t>(size)) != size) {
      return false;
    }
    olds.push_back(e);
  }
  return true;
}

// Writes the journal whole and flushes it; false (and no journal) when that fails.
bool saveJournal(std::int64_t oldSize, const std::vector<JournalEntry>& olds) {
  std::string journal = journalBytes(oldSize, olds);
  platform::File j;
  bool saved = j.open(kJournalName, platform::OpenMode::CreateTruncate) &&
               j.write(journal.data(), journal.size()) == static_cast<long>(journal.size()) &&
               j.sync();
  j.close();
  (void)platform::syncFolder();  // the journal's name, for a power loss; a kill needs none
  if (!saved) (void)platform::removeFile(kJournalName);
  return saved;
}

// Writes the change's records with the journal; false (after a message) when it failed.
bool writeChange(const std::map<int, PersonRecord>& records) {
  platform::File& f = gModule.file;
  std::int64_t oldSize = f.size();
  if (oldSize < kHeaderSize) {
    reportFailedChange("Falsche Positionierung!"_cp);
    return false;
  }
  std::vector<JournalEntry> olds;
  if (!collectOldRecords(records, oldSize, olds)) {
    reportFailedChange("Falsche Länge gelesen!"_cp);
    return false;
  }
  if (!saveJournal(oldSize, olds)) {
    reportFailedChange("Die Sicherung der Änderung kann nicht geschrieben werden!"_cp);
    return false;
  }
  bool written = true;
  for (const auto& [n, r] : records) {
    written = written && f.writeAt(recordOffset(n), &r, kRecordSize) == kRecordSize;
  }
  bool synced = written && f.sync();
  if (synced && dropJournal()) return true;
  if (undo(oldSize, olds) && dropJournal()) {
    reportFailedChange(synced    ? "Die Sicherung der Änderung kann nicht gelöscht werden!"_cp
                       : written ? "Die Datenbank kann nicht auf die Platte geschrieben werden!"_cp
                                 : "Falsche Länge geschrieben!"_cp);
    return false;
  }
  // Nothing more is written this run; the next start puts the old state back.
  gModule.broken = true;
  ui::meldung(
      "Falsche Länge geschrieben!\nDie Änderung kann nicht zurückgenommen werden. Beenden Sie bitte GQ:\nbeim nächsten Start wird der alte Stand aus 'GQ.JRN' wiederhergestellt."_cp);
  return false;
}

// The text for a record that is not written because it could not be read (%d: its number).
const char* unreadableMessage() {
  return "Die Person Nummer %d konnte nicht gelesen werden;\nihr Satz wird deshalb nicht geschrieben!"_cp;
}

// Writes a record over its old place. A write that fails or falls short puts the old bytes
// back, so that the record is never left half old and half new; false then.
bool writeInPlace(std::int64_t offset, const PersonRecord& buffer) {
  PersonRecord old{};
  platform::File& f = gModule.file;
  bool haveOld = f.readAt(offset, &old, sizeof old) == static_cast<long>(sizeof old);
  if (f.writeAt(offset, &buffer, sizeof buffer) == static_cast<long>(sizeof buffer)) return true;
  if (haveOld) (void)f.writeAt(offset, &old, sizeof old);
  return false;
}

}  // namespace

DatabaseState& database() { return gModule.state; }
OpenHooks& openHooks() { return gHooks; }

VersionField parseVersionField(const DatabaseHeader& header) {
  char text[sizeof header.version + 1] = {};
  std::memcpy(text, header.version, sizeof header.version);
  int first = 0;
  int second = 0;
  int n = std::sscanf(text, "%d,%d", &first, &second);
  if (n < 1) return VersionField{};
  return VersionField{true, first, n == 2 ? second : first};
}

bool openDatabase() {
  closeDatabase();
  openOrCreate();
  renameProgramFile();
  loadHeaderAndSize();
  VersionField v = parseVersionField(gModule.state.header);
  if (!v.valid) {
    refuse("Die Datei 'GQ' ist keine GQ-Datenbank (Versionsangabe unlesbar)!"_cp);
  }
  if (v.version > kFormatVersion || v.version < 1) {
    // A newer program's file, or no format at all: nothing here could convert it safely.
    refuse(platform::strprintf("Die Datenbank 'GQ' hat das unbekannte Format %d!\n"
                               "GQ kennt die Formate 1 bis %d; die Datei bleibt unverändert."_cp,
                               v.version, kFormatVersion));
  }
  if (v.version == kFormatVersion) {
    recoverJournal();
  } else {
    offerUpgrade(v.version);
  }
  replaceIfNoWholeRecord();
  loadHeaderAndSize();
  v = parseVersionField(gModule.state.header);
  gModule.state.backupCounter = v.backupCounter;
  gModule.state.storedVersion = v.version;
  return true;
}

void closeDatabase() {
  gModule.change = Change{};
  gModule.file.close();
}

bool databaseOpen() { return gModule.file.isOpen(); }

std::int64_t seekPerson(int n) {
  auto offset = static_cast<std::int32_t>(recordOffset(n));
  if (offset < 0) {
    ui::meldung("Negativer Offset gefunden!"_cp);
    return -1;
  }
  if (!gModule.file.isOpen()) {
    ui::meldung("Falsche Positionierung!"_cp);
    return -1;
  }
  return offset;
}

void readPerson(int n, PersonRecord& buffer) {
  DatabaseState& s = gModule.state;
  if (gModule.change.open) {
    auto it = gModule.change.records.find(n);
    if (it != gModule.change.records.end()) {
      buffer = it->second;
      return;
    }
    if (n == s.nextFree) return;  // the person being created lives only in memory
  }
  if (n >= s.nextFree || n < 1) {
    s.badReadNumber = n;
    buffer = PersonRecord{};
    return;
  }
  std::int64_t offset = seekPerson(n);
  if (offset < 0) {
    buffer = PersonRecord{};
    return;
  }
  if (gModule.file.readAt(offset, &buffer, sizeof buffer) != static_cast<long>(sizeof buffer)) {
    buffer = PersonRecord{};
    gModule.unreadable.insert(n);
    ++s.readFailures;
    ui::meldung("Falsche Länge gelesen!"_cp);
    return;
  }
  gModule.unreadable.erase(n);
}

int readPersons(int first, int count, PersonRecord* out) {
  DatabaseState& s = gModule.state;
  if (first < 1 || count <= 0) return 0;
  if (first + count > s.nextFree) count = s.nextFree - first;
  if (count <= 0) return 0;
  std::int64_t offset = seekPerson(first);
  if (offset < 0) return 0;
  long wanted = static_cast<long>(count) * kRecordSize;
  if (gModule.file.readAt(offset, out, static_cast<std::size_t>(wanted)) != wanted) {
    for (int i = 0; i < count; ++i) readPerson(first + i, out[i]);
    return count;
  }
  auto& unreadable = gModule.unreadable;
  unreadable.erase(unreadable.lower_bound(first), unreadable.lower_bound(first + count));
  // Records of an open change are what every reader must see.
  for (auto it = gModule.change.records.lower_bound(first);
       it != gModule.change.records.end() && it->first < first + count; ++it) {
    out[it->first - first] = it->second;
  }
  return count;
}

void writePerson(int n, const PersonRecord& buffer) {
  DatabaseState& s = gModule.state;
  ++s.writes;
  std::int64_t offset = seekPerson(n);
  if (offset < 0) return;
  // A record beyond the persons would make up persons that were never entered; record N is
  // only the new person of a change.
  if (n > s.nextFree || (n == s.nextFree && !gModule.change.open)) {
    ui::meldung(platform::strprintf(
        "Falsche Nummer %d beim Schreiben: diese Person gibt es nicht!\nDer Satz wird nicht geschrieben."_cp,
        n));
    return;
  }
  if (gModule.unreadable.count(n) != 0) {
    if (gModule.change.open) {
      gModule.change.unreadable = n;  // the whole change is given up at its commit
    } else {
      ui::meldung(platform::strprintf(unreadableMessage(), n));
    }
    return;
  }
  if (gModule.change.open) {
    gModule.change.records[n] = buffer;
    return;
  }
  if (gModule.broken) {
    ui::meldung("Die Datenbank kann nicht mehr geschrieben werden! Beenden Sie bitte GQ."_cp);
    return;
  }
  if (!writeInPlace(offset, buffer)) ui::meldung("Falsche Länge geschrieben!"_cp);
}

void beginChange() {
  gModule.change = Change{};
  gModule.change.open = true;
}

bool changeOpen() { return gModule.change.open; }

bool commitChange() {
  DatabaseState& s = gModule.state;
  std::map<int, PersonRecord> records = std::move(gModule.change.records);
  const int unreadable = gModule.change.unreadable;
  gModule.change = Change{};
  if (unreadable != 0) {
    reportFailedChange(platform::strprintf(unreadableMessage(), unreadable));
    return false;
  }
  if (records.empty()) return true;  // nothing was written: the run does not count for it
  ++s.writes;
  if (gModule.broken) {
    ui::meldung("Die Datenbank kann nicht mehr geschrieben werden! Beenden Sie bitte GQ."_cp);
    return false;
  }
  if (!writeChange(records)) return false;
  if (records.count(s.nextFree) != 0) ++s.nextFree;
  return true;
}

void abandonChange() {
  gModule.change = Change{};
  ++gModule.state.writes;
}

void readCurrent() { readPerson(gModule.state.currentPerson, gModule.state.current); }

void writeCurrent() { writePerson(gModule.state.currentPerson, gModule.state.current); }

bool flushDatabase() { return gModule.file.isOpen() && gModule.file.sync(); }

bool writeHeader(const DatabaseHeader& header) {
  platform::File& f = gModule.file;
  if (!f.isOpen()) return false;
  DatabaseHeader old{};
  bool haveOld = f.readAt(0, &old, sizeof old) == static_cast<long>(sizeof old);
  if (f.writeAt(0, &header, sizeof header) != static_cast<long>(sizeof header)) {
    if (haveOld) (void)f.writeAt(0, &old, sizeof old);  // never half a header
    return false;
  }
  gModule.state.header = header;
  return true;
}

}  // namespace db
