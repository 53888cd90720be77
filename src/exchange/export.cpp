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
  int persons = 0;             // persons asked about so far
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

ExportList sortForExport(const std::vector<db::PersonRecord>& persons, void (*progress)()) {
  // Each key stands zero-padded in a fixed field: key bytes are never 0, so comparing whole
  // fields compares the keys, a shorter key first. Its first eight bytes, as a number that
  // compares the same way, settle most comparisons without looking at the field.
  struct Item {
    std::uint64_t prefix;
    int person;
  };
  ExportList list;
  list.keys.assign(persons.size() * kKeySize, 0);
  list.nameLength.assign(persons.size(), 0);
  std::vector<Item> items(persons.size());
  for (std::size_t i = 0; i < persons.size(); ++i) {
    const db::PersonRecord& r = persons[i];
    std::string key = db::splitName(std::string_view(r.NAME, strnlen(r.NAME, sizeof r.NAME)),
                                    db::NameForm::surnameFirst);
    list.nameLength[i] = static_cast<std::uint8_t>(std::min(key.size(), kKeySize));
    key.append(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT));
    char* field = &list.keys[i * kKeySize];
    std::memcpy(field, key.data(), std::min(key.size(), kKeySize));
    std::uint64_t prefix = 0;
    for (std::size_t b = 0; b < 8; ++b) prefix = prefix << 8 | static_cast<std::uint8_t>(field[b]);
    items[i] = {prefix, static_cast<int>(i) + 1};
  }
  auto keyOf = [&](const Item& item) {
    return &list.keys[static_cast<std::size_t>(item.person - 1) * kKeySize];
  };
  long comparisons = 0;
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (++comparisons % kComparisonsPerDot == 0 && progress != nullptr) progress();
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    int c = std::memcmp(keyOf(a), keyOf(b), kKeySize);
    return c != 0 ? c < 0 : a.person < b.person;  // equal keys keep their number order
  });
  list.order.reserve(items.size());
  for (const Item& item : items) list.order.push_back(item.person);
  return list;
}

int writeExchangeFile(const std::vector<db::PersonRecord>& persons, const ExportList& list,
                      const ExportRange& range, bool (*stopRequested)()) {
  char line[kLineLength + 1];
  line[kLineLength] = '\n';  // CR LF in the file
  int written = 0;
  for (int n : list.order) {
    if (n < 1 || n > static_cast<int>(persons.size())) continue;
    const db::PersonRecord& r = persons[static_cast<std::size_t>(n - 1)];
    if (r.NAME[0] == 0) continue;  // an empty record is no person
    std::string_view name = list.surnameFirst(n);
    if (!inExportRange(name, range)) continue;
    bool last = stopRequested != nullptr && stopRequested();
    if (name.empty()) {
      formatImportLine(r, line);  // a name of one word
    } else {
      formatImportLine(r, name, line);
    }
    output::writeText(std::string_view(line, sizeof line));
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
  ExportList list = sortForExport(persons, &addDot);
  ui::statusSchliessen();
  ui::status("Die Ausgabe können Sie mit einer beliebigen Taste abbrechen!\n"_cp);
  gState = ExportState{};
  gState.lastTick = platform::ticks() - 1;  // the first person looks at once
  writeExchangeFile(persons, list, range, &keyPressed);
  if (gState.stopped) tb::WinSchreiben("\nAusgabe abgebrochen!");
  (void)output::closeOutputFile();
  ui::statusSchliessen();
}

}  // namespace exchange
