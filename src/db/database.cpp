// database.cpp — the database file "GQ": opening or creating it, the format check, and the
// reads and writes of whole person records at their fixed offsets.
// Every transfer uses pread/pwrite at the record's own offset, so a failed positioning can
// never move data to the wrong place; a short append is cut back so no partial record stays.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Everything the database module keeps for the run: the shared state and the open file.
struct Module {
  DatabaseState state;
  platform::File file;
};
Module gModule;
const bool kRegistered = platform::registerReset([] { gModule = Module{}; });

// The hooks are wiring set up by the shell, not run state: a reset keeps them.
OpenHooks gHooks;

constexpr const char* kFileName = "GQ";

// Ends the start-up because the file cannot be used; the text is shown first.
[[noreturn]] void refuse(std::string_view message) {
  gModule.file.close();
  ui::meldung(message);
  platform::endProgram(platform::kExitCannotStart);
}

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

// Makes a new "GQ": header and one empty record, then the shell's welcome.
void createFile() {
  DatabaseHeader h = newHeader();
  PersonRecord zero{};
  bool ok = gModule.file.writeAt(0, &h, sizeof h) == static_cast<long>(sizeof h) &&
            gModule.file.writeAt(kHeaderSize, &zero, sizeof zero) == static_cast<long>(sizeof zero);
  if (!ok) {
    gModule.file.close();
    platform::removeFile(kFileName);  // our own half-made file, nothing of the user's
    refuse("Die Datenbank 'GQ' kann nicht angelegt werden!"_cp);
  }
  if (gHooks.created != nullptr) gHooks.created();
  DatabaseState& s = gModule.state;
  writePerson(1, zero);
  s.currentPerson = 1;
  s.nextFree = 2;
}

// Opens an existing "GQ", or creates it when no entry of that name exists at all.
void openOrCreate() {
  if (gModule.file.open(kFileName, platform::OpenMode::ReadWrite)) return;
  if (gModule.file.open(kFileName, platform::OpenMode::CreateNew)) {
    createFile();
    return;
  }
  // Something named "GQ" is there but unusable: never replace it.
  if (errno == EEXIST) refuse("Die Datenbank 'GQ' kann nicht geöffnet werden!"_cp);
  refuse("Die Datenbank 'GQ' kann nicht angelegt werden!"_cp);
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

// Ends the program the way a declined upgrade does.
[[noreturn]] void endForOldFormat(int code) {
  gModule.file.close();
  if (gHooks.closeScreen != nullptr) gHooks.closeScreen();
  tb::ScrFuellen(' ', 7);
  tb::CurWieder();
  platform::endProgram(code);
}

// Asks about an old format; returns only when "GQ" is open in the current format again.
void offerUpgrade(int version) {
  tb::MausZeigen();
  ui::meldung("Ihre Datenbank hat einen alten Stand!"_cp);
  int answer = ui::auswahl(ui::jaNein, 1, "Soll sie aktualisiert werden?"_cp, "NEUE VERSION"_cp);
  if (answer != 1) endForOldFormat(platform::kExitNormal);
  gModule.file.close();
  if (!formatAnpassen(version)) endForOldFormat(platform::kExitCannotStart);
  if (!gModule.file.open(kFileName, platform::OpenMode::ReadWrite)) {
    refuse("Die Datenbank 'GQ' kann nicht geöffnet werden!"_cp);
  }
  loadHeaderAndSize();
  VersionField v = parseVersionField(gModule.state.header);
  gModule.state.backupCounter = v.backupCounter;
  gModule.state.storedVersion = v.version;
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
  gModule.file.close();
  if (platform::fileExists("GQ.EXE") && !platform::fileExists("GQEXE.ALT")) {
    platform::renameFile("GQ.EXE", "GQEXE.ALT");
  }
  openOrCreate();
  loadHeaderAndSize();
  VersionField v = parseVersionField(gModule.state.header);
  if (!v.valid) {
    refuse("Die Datei 'GQ' ist keine GQ-Datenbank (Versionsangabe unlesbar)!"_cp);
  }
  gModule.state.backupCounter = v.backupCounter;
  gModule.state.storedVersion = v.version;
  if (v.version > kFormatVersion || v.version < 1) {
    // A newer program's file, or no format at all: nothing here could convert it safely.
    refuse(platform::strprintf("Die Datenbank 'GQ' hat das unbekannte Format %d!\n"
                               "GQ kennt die Formate 1 bis %d; die Datei bleibt unverändert."_cp,
                               v.version, kFormatVersion));
  }
  if (v.version != kFormatVersion) offerUpgrade(v.version);
  return true;
}

void closeDatabase() { gModule.file.close(); }

bool databaseOpen() { return gModule.file.isOpen(); }

std::int64_t seekPerson(int n) {
  auto offset =
      static_cast<std::int32_t>((static_cast<std::int64_t>(n) - 1) * kRecordSize + kHeaderSize);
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
  if (n == s.nextFree) return;  // the person being created lives only in memory
  if (n > s.nextFree || n < 1) {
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
    ui::meldung("Falsche Länge gelesen!"_cp);
  }
}

int readPersons(int first, int count, PersonRecord* out) {
  DatabaseState& s = gModule.state;
  if (first < 1 || count <= 0) return 0;
  if (first + count > s.nextFree) count = s.nextFree - first;
  if (count <= 0) return 0;
  std::int64_t offset = seekPerson(first);
  if (offset < 0) return 0;
  long wanted = static_cast<long>(count) * kRecordSize;
  if (gModule.file.readAt(offset, out, static_cast<std::size_t>(wanted)) == wanted) return count;
  for (int i = 0; i < count; ++i) readPerson(first + i, out[i]);
  return count;
}

void writePerson(int n, const PersonRecord& buffer) {
  ++gModule.state.writes;
  std::int64_t offset = seekPerson(n);
  if (offset < 0) return;
  std::int64_t oldSize = gModule.file.size();
  if (gModule.file.writeAt(offset, &buffer, sizeof buffer) == static_cast<long>(sizeof buffer)) {
    return;
  }
  // A record that was to extend the file must not stay behind half-written.
  if (oldSize >= 0 && oldSize < offset + kRecordSize) (void)gModule.file.truncate(oldSize);
  ui::meldung("Falsche Länge geschrieben!"_cp);
}

void readCurrent() { readPerson(gModule.state.currentPerson, gModule.state.current); }

void writeCurrent() { writePerson(gModule.state.currentPerson, gModule.state.current); }

bool flushDatabase() { return gModule.file.isOpen() && gModule.file.sync(); }

bool writeHeader(const DatabaseHeader& header) {
  if (!gModule.file.isOpen()) return false;
  if (gModule.file.writeAt(0, &header, sizeof header) != static_cast<long>(sizeof header)) {
    return false;
  }
  gModule.state.header = header;
  return true;
}

}  // namespace db
