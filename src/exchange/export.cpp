// export.cpp — command 115: the persons of the database, all or a range of names, sorted by
// surname and birth date, written into an exchange file through the output layer.
// The database is read once, in blocks; the sort works on keys in memory, so no comparison
// reads the file. The writer itself needs no screen: the command asks the dialogs around it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "exchange/exchange.h"
#include "output/output.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace exchange {

namespace {

constexpr int kBlock = 256;                // records read at a time
constexpr int kComparisonsPerDot = 150;    // progress in the status box while sorting
constexpr int kPersonsPerKeyCheck = 256;   // how often the writer looks for a key

// The sort key of a person: "surname, first names" immediately followed by the birth date
// as stored; compared byte by byte as unsigned values.
std::string exportKey(const db::PersonRecord& r) {
  std::string key = db::splitName(std::string_view(r.NAME, strnlen(r.NAME, sizeof r.NAME)),
                                  db::NameForm::surnameFirst);
  key.append(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT));
  return key;
}

// "Wollen Sie nur einen Bereich der Liste haben?" and the two bounds. Without a range every
// person is exported; Esc at a bound means no range as well.
ExportRange askRange() {
  int answer = ui::auswahl(ui::jaNein, 2, "Wollen Sie nur einen Bereich der Liste haben?",
                           "EINSCHRAENKUNG");
  if (answer != 1) return {};
  for (;;) {
    ui::eingabePufferLeeren();
    if (ui::eingabe("Ab wo soll ausgegeben werden?", 35, "EINSCHRAENKUNG") == tb::kKeyEsc) return {};
    std::string lower = ui::eingabeText();
    if (ui::eingabe("Bis wohin soll ausgegeben werden?", 35, "EINSCHRAENKUNG") == tb::kKeyEsc) {
      return {};
    }
    std::string upper = ui::eingabeText();
    if (lower <= upper) return ExportRange{true, lower, upper};
    ui::meldung("Ihre erste Einschränkung ist größer als die zweite!"_cp);
  }
}

// The export's watch for a key that stops it.
struct ExportState {
  int persons = 0;             // persons written since the last look
  std::uint32_t lastTick = 0;  // when the terminal was last asked
  bool stopped = false;        // a key was pressed
};
ExportState gState;
const bool kRegistered = platform::registerReset([] { gState = ExportState{}; });

// A key pressed since the export began, read and discarded. The terminal is asked at most
// once a timer tick, and only every few hundred persons, so asking costs no time.
bool keyPressed() {
  if (gState.persons++ % kPersonsPerKeyCheck != 0) return false;
  std::uint32_t now = platform::ticks();
  if (now == gState.lastTick) return false;
  gState.lastTick = now;
  tb::ToolboxEvent e;
  tb::EvtHolen(e);
  if (e.kind != tb::kEvtKey) return false;
  gState.stopped = true;
  return true;
}

void addDot() { tb::WinSchreiben("."); }

}  // namespace

bool inExportRange(std::string_view surnameFirst, const ExportRange& range) {
  if (!range.limited) return true;
  std::string_view low = surnameFirst.substr(0, std::min(surnameFirst.size(), range.lower.size()));
  std::string_view high = surnameFirst.substr(0, std::min(surnameFirst.size(), range.upper.size()));
  return !(low < std::string_view(range.lower)) && !(high > std::string_view(range.upper));
}

std::vector<db::PersonRecord> readAllPersons() {
  const int last = db::database().nextFree - 1;
  std::vector<db::PersonRecord> persons(static_cast<std::size_t>(std::max(last, 0)));
  for (int n = 1; n <= last;) {
    int got = db::readPersons(n, std::min(kBlock, last - n + 1), &persons[static_cast<std::size_t>(n - 1)]);
    if (got <= 0) break;
    n += got;
  }
  return persons;
}

std::vector<int> exportOrder(const std::vector<db::PersonRecord>& persons, void (*progress)()) {
  std::vector<std::string> keys;
  keys.reserve(persons.size());
  for (const db::PersonRecord& r : persons) keys.push_back(exportKey(r));
  std::vector<int> order(persons.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + 1;
  long comparisons = 0;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (++comparisons % kComparisonsPerDot == 0 && progress != nullptr) progress();
    return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
  });
  return order;
}

int writeExchangeFile(const std::vector<db::PersonRecord>& persons, const std::vector<int>& order,
                      const ExportRange& range, bool (*stopRequested)()) {
  int written = 0;
  for (int n : order) {
    if (n < 1 || n > static_cast<int>(persons.size())) continue;
    const db::PersonRecord& r = persons[static_cast<std::size_t>(n - 1)];
    if (r.NAME[0] == 0) continue;  // an empty record is no person
    std::string_view name(r.NAME, strnlen(r.NAME, sizeof r.NAME));
    if (!inExportRange(db::splitName(name, db::NameForm::surnameFirst), range)) continue;
    bool last = stopRequested != nullptr && stopRequested();
    std::string line = formatImportLine(r);
    line += '\n';  // CR LF in the file
    output::writeText(line);
    ++written;
    if (last || output::outputFailed()) break;
  }
  return written;
}

void exportPersons() {
  output::setOutputTarget(output::kFile);
  if (output::openOutput("", output::OutputPurpose::exportFile) != '0') return;
  ui::meldung("Ihre Export-Datei wird jetzt nach Nachnamen sortiert ausgegeben!");
  ExportRange range = askRange();
  ui::status("Jetzt wird die Datenbank nach Nachnamen und Geburtstag sortiert!\n");
  std::vector<db::PersonRecord> persons = readAllPersons();
  std::vector<int> order = exportOrder(persons, &addDot);
  ui::statusSchliessen();
  ui::status("Die Ausgabe können Sie mit einer beliebigen Taste abbrechen!\n"_cp);
  gState = ExportState{};
  gState.lastTick = platform::ticks() - 1;  // the first person looks at once
  writeExchangeFile(persons, order, range, &keyPressed);
  if (gState.stopped) tb::WinSchreiben("\nAusgabe abgebrochen!");
  (void)output::closeOutputFile();
  ui::statusSchliessen();
}

}  // namespace exchange
