// database_check.cpp — datenbankPruefen: asks, copies "GQ" to "GQSAV", then reads every
// record in blocks, repairs it within itself (links, texts, sex) and writes back only the
// records that changed, each one named to the user. Works through the current record, and
// gives the current person back afterwards.
// The copy is written whole beside its name and renamed (never a half copy under "GQSAV");
// the repaired records reach "GQ" together as one change with its journal, flushed to the
// disk, so that a check stopped at any moment leaves the file as it was or fully repaired.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/upkeep/upkeep.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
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

// Writes the header in memory and records 1 .. last - 1 (as the file holds them) to
// "GQSAV", flushed; false, with nothing left under that name, when any of it cannot be read
// or written.
bool writeCopy(int last) {
  const std::size_t size = static_cast<std::size_t>(last - 1) * db::kRecordSize;
  std::string file;
  if (!platform::readWholeFile("GQ", file) || file.size() < db::kHeaderSize + size) return false;
  platform::ReplacingFile copy;
  if (!copy.open(kCopyName)) return false;
  const db::DatabaseHeader& header = db::database().header;
  bool ok = copy.write(&header, sizeof header);
  constexpr std::size_t kBlockBytes = static_cast<std::size_t>(kBlock) * db::kRecordSize;
  for (std::size_t at = 0; ok && at < size; at += kBlockBytes) {
    ok = copy.write(file.data() + db::kHeaderSize + at, std::min(kBlockBytes, size - at));
  }
  return ok && copy.commit();
}

// Checks one record in the current record; true when it has to be written back.
bool checkRecord(db::PersonRecord& r, int n, int nextFree, SexCheck& sex) {
  bool changed = terminateTexts(r);
  changed |= sex.update(r);
  changed |= repairLinks(r, n, nextFree);
  return changed;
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
  int repaired = 0;
  std::vector<db::PersonRecord> block(kBlock);
  db::beginChange();
  for (int first = 1; first < nextFree;) {
    int count = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (count <= 0) break;
    for (int j = 0; j < count; ++j) {
      const int n = first + j;
      d.current = block[static_cast<std::size_t>(j)];
      if (!checkRecord(d.current, n, nextFree, sex)) continue;
      ui::statusSchliessen();
      ui::meldung(platform::strprintf("Bitte notieren: Änderung durchgeführt in Satz %d!"_cp, n));
      db::writePerson(n, d.current);
      ++repaired;
      ui::status(working);
    }
    first += count;
  }
  ui::statusSchliessen();
  // All repairs at once: a failure has said so and left every record as it was.
  const int unwritten = db::commitChange() ? 0 : repaired;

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
