// missing_data_list.cpp — the missing-data list (command 412): for one person or for every
// person a form of all data fields, a filled field with its content, an empty one with a line
// of underscores to be filled in by hand; on paper only. writeMissingDataForm writes one form
// into the open output (the genealogy book calls it too); the command asks the dialogs.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "output/output.h"
#include "platform/clock.h"
#include "platform/state_registry.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

// One line of the form: its label (23 characters), where the field lies in the record, and
// the underscores that stand for it when it is empty.
struct FormField {
  const char* label;
  std::size_t offset;
  std::size_t size;
  int underscores;
};

#define FIELD(member) offsetof(db::PersonRecord, member), sizeof(db::PersonRecord::member)
#define MARRIAGE(slot)                                                               \
  offsetof(db::PersonRecord, GEHEIR) + (slot) * sizeof(db::PersonRecord::GEHEIR[0]), \
      sizeof(db::PersonRecord::GEHEIR[0])

const FormField kFields[] = {
    {"Anrede / Titel.........", FIELD(ANREDE), 12},
    {"Name...................", FIELD(NAME), 36},
    {"aktueller Name.........", FIELD(HEINAME), 21},
    {"geboren am.............", FIELD(GEBDAT), 12},
    {"in Postleitzahl....... ", FIELD(PLZGEB), 7},
    {"Geburtsort.............", FIELD(ORTGEB), 26},
    {"gestorben  am..........", FIELD(STEDAT), 12},
    {"in Postleitzahl........", FIELD(PLZSTE), 7},
    {"Sterbeort..............", FIELD(ORTSTE), 26},
    {"Beruf..................", FIELD(BERUFK), 21},
    {"Datum der 1. Heirat....", MARRIAGE(0), 12},
    {"Ort der 1. Heirat......", FIELD(HEIORT1), 32},
    {"Datum der 2. Heirat....", MARRIAGE(1), 12},
    {"Ort der 2. Heirat......", FIELD(HEIORT2), 32},
    {"Datum der 3. Heirat....", MARRIAGE(2), 12},
    {"Ort der 3. Heirat......", FIELD(HEIORT3), 32},
    {"Strasse................", FIELD(STRASSE), 21},
    {"Wohnung in Postleitzahl", FIELD(PLZWOHN), 7},
    {"Wohnort................", FIELD(WOHNORT), 26},
    {"Telefon................", FIELD(TELEFON), 21},
    {"Religion...............", FIELD(RELIG), 11},
    {"Datenquelle............", FIELD(QUELLE), 21},
};

#undef FIELD
#undef MARRIAGE

std::string textOf(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The form of person, whose record r already holds.
void writeForm(int person, const db::PersonRecord& r) {
  std::int32_t kekule = kekuleNumberOf(person);
  std::string title =
      platform::strprintf("      Fehlliste für %s"_cp, textOf(r.NAME, sizeof r.NAME).c_str());
  if (kekule != 0) title += platform::strprintf(" (Kekulé-Nr. %ld)"_cp, static_cast<long>(kekule));
  output::writeLine(title);
  output::writeLine(std::string(6, ' ') + std::string(title.size() - 6, '='));
  output::writeBlankLines(3);
  const char* bytes = reinterpret_cast<const char*>(&r);
  std::string line;
  for (const FormField& f : kFields) {
    line.assign(f.label);
    line += ": ";
    std::size_t length = strnlen(bytes + f.offset, f.size);
    if (length == 0) {
      line.append(static_cast<std::size_t>(f.underscores), '_');
    } else {
      line.append(bytes + f.offset, length);
    }
    line += '\n';  // every field line is followed by an empty line
    output::writeLine(line);
  }
  output::writeLine("");
  output::writeLine("Bemerkungen:");
  output::writeLine(textOf(r.SPEZIAL, sizeof r.SPEZIAL));
  output::writeLine("\f");
}

// A key or click since the last look; looks at most once per timer tick, so that the list
// of a large database is not slowed down by waiting for input that is not there.
class StopKey {
 public:
  bool pressed() {
    std::uint32_t now = platform::ticks();
    if (looked_ && now == lastLook_) return false;
    looked_ = true;
    lastLook_ = now;
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    return e.kind == tb::kEvtKey || e.kind == tb::kEvtLeftClick || e.kind == tb::kEvtRightClick;
  }

 private:
  bool looked_ = false;
  std::uint32_t lastLook_ = 0;
};

// The watch of the command that is running (the list takes a plain function).
StopKey gStop;
const bool kRegistered = platform::registerReset([] { gStop = StopKey{}; });

bool keyStops() { return gStop.pressed(); }

}  // namespace

bool writeAllMissingDataForms(bool (*stopRequested)()) {
  constexpr int kBlock = 128;
  std::vector<db::PersonRecord> block(kBlock);
  const int nextFree = db::database().nextFree;
  for (int first = 1; first < nextFree;) {
    int got = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) {
      writeForm(first + i, block[static_cast<std::size_t>(i)]);
      if (output::outputFailed()) return true;
      if (stopRequested != nullptr && stopRequested()) return false;
    }
    first += got;
  }
  return true;
}

void writeMissingDataForm(int person) {
  db::PersonRecord r{};
  db::DatabaseState& d = db::database();
  if (person == d.currentPerson && person == d.nextFree) {
    r = d.current;  // being created: only in memory
  } else {
    db::readPerson(person, r);
  }
  writeForm(person, r);
}

void listMissingData() {
  int choice = ui::auswahl(ui::fehlWahl, 1, "Wie wollen Sie die Fehlliste haben?", "FEHLAUSWAHL");
  if (choice != 1 && choice != 2) return;
  if (output::chooseOutputTarget(ui::druckerAusgabe) == output::kCancelled) return;
  if (output::openOutput("") != '0') return;
  ui::status("Moment bitte!\n");
  if (choice == 1) {
    writeMissingDataForm(db::database().currentPerson);
  } else if (gStop = StopKey{}; !writeAllMissingDataForms(&keyStops)) {
    ui::meldung("Ausgabe abgebrochen!");
  }
  db::DatabaseState& d = db::database();
  if (d.currentPerson >= 1 && d.currentPerson < d.nextFree) db::readCurrent();
  ui::statusSchliessen();
  (void)output::closeOutputFile();
}

}  // namespace reports
