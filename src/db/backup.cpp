// backup.cpp — the end of a run for the database: the header brought up to date (date,
// backup counter, N) and flushed to the disk, and after enough runs that changed the file
// the offer of a backup, which leaves the copy commands in "SAVEBAT.BAT" for the launcher.
// A run that ends only to be started again at once (through "EDITGQ.BAT") keeps its count
// and leaves the offer to the next real end. Copies nothing itself.
#include <algorithm>
#include <cstring>
#include <string>

#include "db/db.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/replacing_file.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace db {

namespace {

constexpr const char* kBatchFile = "SAVEBAT.BAT";
constexpr int kOfferAbove = 10;
// The field "%02d,%02d" has room for two digits; a larger counter would push the version
// out of the header and make the file unreadable.
constexpr int kCounterLimit = 99;
constexpr int kTargetWidth = 30;

// The header as it is written at the end: today's date, the counter and the version, N.
DatabaseHeader endHeader(const DatabaseState& d) {
  DatabaseHeader h = d.header;
  const ui::Zeit& t = ui::zeit();
  std::string date = platform::strprintf("%02d%02d%02d", t.day, t.month, t.year);
  std::memcpy(h.date, date.data(), std::min(date.size(), sizeof h.date));
  std::string field = platform::strprintf("%02d,%02d", std::min(d.backupCounter, kCounterLimit),
                                          kFormatVersion);
  std::memcpy(h.version, field.data(), std::min(field.size(), sizeof h.version));
  h.nextFree = static_cast<std::uint16_t>(d.nextFree);
  return h;
}

// Writes the header and flushes "GQ", then closes it; a failure is reported.
void finishDatabase() {
  DatabaseState& d = database();
  if (!databaseOpen()) return;
  bool written = writeHeader(endHeader(d));
  bool flushed = flushDatabase();
  closeDatabase();
  if (!written) {
    ui::meldung("Der Kopf der Datenbank 'GQ' konnte nicht geschrieben werden!\n"
                "Die Personen sind gespeichert; Datum und Zähler der\n"
                "Datensicherung sind nicht auf dem neuesten Stand."_cp);
  } else if (!flushed) {
    ui::meldung("Die Datenbank 'GQ' konnte nicht vollständig auf die Platte\n"
                "geschrieben werden! Prüfen Sie bitte die Platte."_cp);
  }
}

// Asks for the drive and path of the backup; false after Esc.
bool askTarget(std::string& target) {
  char* buffer = ui::eingabePuffer();
  ui::eingabePufferLeeren();
  std::memcpy(buffer, "A:", 2);
  for (;;) {
    if (ui::eingabe("Laufwerk und Pfad der Sicherung:", kTargetWidth, "DATENSICHERUNG") ==
        tb::kKeyEsc) {
      return false;
    }
    target = ui::eingabeText();
    if (target.size() >= 2 && target[1] == ':') return true;
    ui::meldung("Sie müssen schon ein Laufwerk angeben (z.B. 'A:')!"_cp);
  }
}

// Writes "SAVEBAT.BAT" whole beside its name and renames it there, so that no half batch
// file ever carries the name; one of an earlier run is removed first.
bool writeBatchFile(const std::string& bytes) {
  platform::removeFile(kBatchFile);
  platform::ReplacingFile f;
  return f.open(kBatchFile) && f.write(bytes.data(), bytes.size()) && f.commit();
}

// A run counts for the backup when it changed any record: by a click on the person view,
// by field entry, new relatives, link changes, an import or the database check.
bool runWroteRecords() {
  const DatabaseState& d = database();
  return d.editsMade || d.writes > 0;
}

[[noreturn]] void endForBackup() {
  if (openHooks().closeScreen != nullptr) openHooks().closeScreen();
  tb::CurWieder();
  tb::ScrFuellen(' ', 0x07);
  tb::CurWieder();
  platform::endProgram(platform::kExitBackup);
}

// Today's date for the header, and this run in the counter when it changed the file.
void countRun() {
  DatabaseState& d = database();
  ui::zeitHolen();
  if (runWroteRecords()) d.backupCounter = std::min(d.backupCounter + 1, kCounterLimit);
}

}  // namespace

std::string saveBatText(std::string_view target) {
  std::string t(target);
  std::string text = "@echo Legen Sie bitte eine leere formatierte Diskette ein!";
  text += "\n@Pause\n";
  text += "@echo Jetzt wird die Datenbank kopiert\n";
  text += platform::strprintf("@copy gq %s\n", t.c_str());
  char drive = t.empty() ? 0 : t[0];
  if (drive == 'A' || drive == 'a' || drive == 'B' || drive == 'b') {
    text += "@echo Für die persönlichen Daten wechseln Sie bitte \n@echo eventuell die Diskette!\n@pause\n"_cp;
  }
  text += "@echo Jetzt werden die persönlichen Daten kopiert\n"_cp;
  text += platform::strprintf("@copy prs*.dat %s\n", t.c_str());
  return platform::toCrLf(text);
}

void sicherungAnbieten() {
  DatabaseState& d = database();
  countRun();
  bool backup = false;
  if (d.backupCounter > kOfferAbove &&
      ui::auswahl(ui::jaNein, 1, "Wollen Sie eine Datensicherung durchführen?"_cp,
                  "DATENSICHERUNG") == 1) {
    backup = true;
    d.backupCounter = 0;
  }
  finishDatabase();
  if (!backup) return;
  std::string target;
  if (!askTarget(target)) return;
  if (!writeBatchFile(saveBatText(target))) {
    ui::meldung("Platte / Diskette voll!");
    return;
  }
  endForBackup();
}

void endRunForRestart() {
  countRun();
  finishDatabase();
}

}  // namespace db
