// database_check.cpp — datenbankPruefen: asks, copies "GQ" to "GQSAV", then reads every
// record in blocks, repairs it within itself (links, texts, sex) and writes back only the
// records that changed, each one named to the user. Works through the current record, and
// gives the current person back afterwards.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/upkeep/upkeep.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace upkeep {

namespace {

constexpr const char* kCopyName = "GQSAV";
constexpr int kBlock = 256;

bool confirmed(CheckStart how) {
  if (how == CheckStart::menu) {
    ui::zeigeHilfe("    DATENBANK CHECK");
    return ui::auswahl(ui::jaNein, 3, "Soll die Prüfung durchgeführt werden?"_cp,
                       "    DATENBANK CHECK") == 1;
  }
  ui::meldung(platform::strprintf("Falsche Nummer %d bei SEEKREAD!", db::database().badReadNumber));
  ui::zeigeHilfe("SEEKREAD_FEHLER");
  return ui::auswahl(ui::jaNein, 1, "Soll ich eine Korrektur der Datenbank machen?",
                     "SEEKREAD_FEHLER") == 1;
}

// Writes the header in memory and records 1 .. last - 1 to "GQSAV", flushed; a copy that
// could not be written whole is removed again.
bool writeCopy(int last) {
  platform::File copy;
  if (!copy.open(kCopyName, platform::OpenMode::CreateTruncate)) return false;
  const db::DatabaseHeader& header = db::database().header;
  bool ok = copy.write(&header, sizeof header) == static_cast<long>(sizeof header);
  std::vector<db::PersonRecord> block(kBlock);
  for (int n = 1; ok && n < last;) {
    int count = db::readPersons(n, std::min(kBlock, last - n), block.data());
    if (count <= 0) break;
    long bytes = static_cast<long>(count) * db::kRecordSize;
    ok = copy.write(block.data(), static_cast<std::size_t>(bytes)) == bytes;
    n += count;
  }
  ok = ok && copy.size() == db::kHeaderSize + static_cast<std::int64_t>(last - 1) * db::kRecordSize;
  ok = ok && copy.sync();
  copy.close();
  if (!ok) platform::removeFile(kCopyName);
  return ok;
}

// Checks one record in the current record; true when it has to be written back.
bool checkRecord(db::PersonRecord& r, int n, int nextFree, SexCheck& sex) {
  bool changed = terminateTexts(r);
  changed |= sex.update(r);
  changed |= repairLinks(r, n, nextFree);
  return changed;
}

// Writes record n and reads it back; false when it did not reach the file.
bool writeBack(int n, const db::PersonRecord& r) {
  db::writePerson(n, r);
  db::PersonRecord again{};
  db::readPerson(n, again);
  return std::memcmp(&again, &r, sizeof r) == 0;
}

}  // namespace

bool datenbankPruefen(CheckStart how) {
  if (!confirmed(how)) return true;
  if (platform::fileExists(kCopyName) && output::askDeleteExisting(kCopyName) != 1) return true;
  db::DatabaseState& d = db::database();
  const int nextFree = d.nextFree;
  const db::PersonRecord kept = d.current;

  ui::status("Moment bitte, ich erstelle eine Sicherungskopie Ihrer Datenbank!");
  bool copied = writeCopy(nextFree);
  ui::statusSchliessen();
  if (!copied) {
    ui::meldung("Die Sicherungskopie GQSAV konnte nicht geschrieben werden\n"
                "(Platte voll?). Die Prüfung läuft ohne Sicherungskopie weiter."_cp);
  }
  const std::string working =
      copied ? "Sicherungskopie erstellt, jetzt suche ich nach falschen Verweisen!"
             : "Jetzt suche ich nach falschen Verweisen!";
  ui::status(working);

  SexCheck sex;
  int unwritten = 0;
  std::vector<db::PersonRecord> block(kBlock);
  for (int first = 1; first < nextFree;) {
    int count = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (count <= 0) break;
    for (int j = 0; j < count; ++j) {
      const int n = first + j;
      d.current = block[static_cast<std::size_t>(j)];
      if (!checkRecord(d.current, n, nextFree, sex)) continue;
      ui::statusSchliessen();
      ui::meldung(platform::strprintf("Bitte notieren: Änderung durchgeführt in Satz %d!"_cp, n));
      if (!writeBack(n, d.current)) ++unwritten;
      ui::status(working);
    }
    first += count;
  }
  ui::statusSchliessen();

  d.badReadNumber = 0;
  if (unwritten == 0) {
    ui::meldung(platform::strprintf("%d Sätze geprüft, Datenbank jetzt in Ordnung!"_cp, nextFree - 1));
  } else {
    ui::meldung(platform::strprintf(
        "%d Sätze geprüft, aber %d Sätze konnten nicht geschrieben werden!\n"
        "Die Datenbank ist noch nicht in Ordnung."_cp,
        nextFree - 1, unwritten));
  }
  if (d.currentPerson >= 1 && d.currentPerson < d.nextFree) {
    db::readCurrent();
  } else {
    d.current = kept;  // a person being created lives only in memory
  }
  return true;
}

}  // namespace upkeep
