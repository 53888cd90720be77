// ancestor_list.cpp — the ancestor list: every ancestor of a person, numbered by the Kekulé
// scheme (the person 1, the father of n 2n, the mother 2n + 1), drawn as a sideways tree in
// post-order (the father's line, the mother's line, then the child) with a vertical connector
// between each couple and '*' before persons that occur more than once.
// The collection is bounded: at most 1024 entries and 30 generations (the connector columns
// and the 32-bit numbers end there), and a person met again among his own ancestors is not
// followed, so damaged links can neither hang the list nor overflow a number.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "reports/person_blocks.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

AncestorTable gTable;
const bool kRegistered = platform::registerReset([] { gTable = AncestorTable{}; });

constexpr int kConnectorLevels = 30;
constexpr int kNameColumns = 35;

// The generation of a Kekulé number: the position of its highest set bit (0 for the person).
int generationOf(std::int32_t kekule) {
  int g = 0;
  for (auto k = static_cast<std::uint32_t>(kekule); k > 1; k >>= 1) ++g;
  return g;
}

// The depth-first step of the collection; the persons on the path from the listed person
// down to p are marked in onPath.
void collect(PersonBlocks& persons, std::vector<char>& onPath, int p, std::int32_t kekule) {
  AncestorTable& t = gTable;
  if (t.count >= kMaxAncestorEntries) {
    t.full = true;
    return;
  }
  t.entries[t.count++] = AncestorEntry{0, kekule, static_cast<std::int16_t>(p)};
  ++t.depth;
  if (t.depth > t.generations) t.generations = t.depth;
  const db::PersonRecord* r = persons.get(p);
  const int parents[2] = {r != nullptr ? r->VATER : 0, r != nullptr ? r->MUTTER : 0};
  onPath[static_cast<std::size_t>(p)] = 1;
  for (int i = 0; i < 2; ++i) {
    int parent = parents[i];
    if (parent == 0) continue;
    if (!persons.stored(parent)) {
      (void)persons.get(parent);  // remembered as a bad read
      continue;
    }
    if (onPath[static_cast<std::size_t>(parent)] != 0) {
      if (t.cyclePerson == 0) t.cyclePerson = parent;
      continue;
    }
    if (t.depth >= kMaxAncestorGenerations) {
      t.cut = true;
      continue;
    }
    collect(persons, onPath, parent, 2 * kekule + i);
  }
  onPath[static_cast<std::size_t>(p)] = 0;
  --t.depth;
}

// The position of a Kekulé number in the drawing order: the post-order of the full tree of
// G generations (G <= 30, so every key fits in 31 bits).
std::int32_t sortKeyOf(std::int32_t kekule, int generations) {
  int s = generations - generationOf(kekule);
  std::int64_t shifted = static_cast<std::int64_t>(kekule) << s;
  std::int64_t r = shifted - (std::int64_t{1} << generations);
  std::int64_t key = (std::int64_t{1} << (s + 1)) - 2;
  for (; r > 0; r /= 2) key += r;
  return static_cast<std::int32_t>(key);
}

// Sorts the table into the drawing order and marks persons that occur more than once;
// returns the number of distinct persons.
int orderAndMark() {
  AncestorTable& t = gTable;
  for (int i = 0; i < t.count; ++i) t.entries[i].sortKey = sortKeyOf(t.entries[i].kekule, t.generations);
  std::sort(t.entries, t.entries + t.count,
            [](const AncestorEntry& a, const AncestorEntry& b) { return a.sortKey < b.sortKey; });
  std::unordered_map<int, int> seen;  // person → occurrences
  for (int i = 0; i < t.count; ++i) ++seen[t.entries[i].person];
  for (int i = 0; i < t.count; ++i) {
    if (seen[t.entries[i].person] > 1) t.entries[i].sortKey = -1;
  }
  return static_cast<int>(seen.size());
}

// The drawing of the sorted table, line by line.
class Drawing {
 public:
  explicit Drawing(PersonBlocks& persons) : persons_(persons) {
    for (int i = 0; i < gTable.count; ++i) position_[gTable.entries[i].kekule] = i;
  }

  std::string line(int i) {
    const AncestorEntry& e = gTable.entries[i];
    const db::PersonRecord* r = persons_.get(e.person);
    db::PersonRecord empty{};
    if (r == nullptr) r = &empty;
    int level = gTable.generations - 1 - generationOf(e.kekule);
    std::string text(1, e.sortKey == -1 ? '*' : ' ');
    text.append(static_cast<std::size_t>(3 * level), ' ');
    // The name hangs from the line above; in the outermost column there is nothing to hang from.
    if ((r->VATER != 0 || r->MUTTER != 0) && level > 0) text.replace(text.size() - 3, 3, "╚══"_cp);
    std::string name = db::personName(*r);
    text += name;
    char connector = ' ';
    if (r->GESCHLECHT == '1' && after(e.kekule + 1, i)) {
      connector = static_cast<char>(0xBF);  // ┐
      flags_[level] = true;
    } else if (r->GESCHLECHT == 'W' && before(e.kekule - 1, i)) {
      connector = static_cast<char>(0xD9);  // ┘
      flags_[level] = false;
    }
    if (i != gTable.count - 1) {
      char pad = connector == ' ' ? ' ' : static_cast<char>(0xC4);  // ─
      for (int n = static_cast<int>(name.size()); n < kNameColumns; ++n) text.push_back(pad);
      text.push_back(connector);
      for (int d = level + 1; d < kConnectorLevels; ++d) text += flags_[d] ? "  │"_cp : "   ";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

 private:
  bool after(std::int32_t kekule, int i) const {
    auto it = position_.find(kekule);
    return it != position_.end() && it->second > i;
  }
  bool before(std::int32_t kekule, int i) const {
    auto it = position_.find(kekule);
    return it != position_.end() && it->second < i;
  }

  PersonBlocks& persons_;
  std::unordered_map<std::int32_t, int> position_;  // Kekulé number → sorted position
  bool flags_[kConnectorLevels] = {};
};

// Clears the table and collects person; says whether there is a list to write.
AncestorStatus gather(PersonBlocks& persons, int person) {
  clearAncestorTable();
  std::vector<char> onPath(static_cast<std::size_t>(db::database().nextFree) + 1, 0);
  if (persons.stored(person)) collect(persons, onPath, person, 1);
  if (gTable.cyclePerson != 0) return AncestorStatus::cycle;
  return gTable.count > 1 ? AncestorStatus::listed : AncestorStatus::noAncestors;
}

void cycleMessage(PersonBlocks& persons, int person) {
  const db::PersonRecord* listed = persons.get(person);
  const db::PersonRecord* looped = persons.get(gTable.cyclePerson);
  ui::meldung(platform::strprintf(
      "Die Vorfahrenliste von %s\nkann nicht erstellt werden, denn\n"
      "%s (Nr. %d)\nist unter den eigenen Vorfahren eingetragen.\n"
      "Bitte prüfen Sie die Zuordnungen (DATENBANK CHECK)!"_cp,
      listed != nullptr ? db::personName(*listed).c_str() : "",
      looped != nullptr ? db::personName(*looped).c_str() : "", gTable.cyclePerson));
}

}  // namespace

AncestorTable& ancestorTable() { return gTable; }

void clearAncestorTable() { gTable = AncestorTable{}; }

void collectAncestors(int person, std::int32_t kekule) {
  PersonBlocks persons;
  if (!persons.stored(person)) return;
  std::vector<char> onPath(static_cast<std::size_t>(db::database().nextFree) + 1, 0);
  collect(persons, onPath, person, kekule);
}

AncestorStatus writeAncestorList(int person) {
  PersonBlocks persons;
  AncestorStatus status = gather(persons, person);
  if (status != AncestorStatus::listed) return status;
  int distinct = orderAndMark();
  bool implex = distinct < gTable.count;
  const db::PersonRecord* r = persons.get(person);
  output::writeTitle(platform::strprintf("%d Generationen und %d Vorfahren von %s",
                                         gTable.generations, distinct - 1,
                                         db::personName(*r).c_str()));
  if (implex) {
    output::writeLine("Mehrfach auftretende Vorfahren sind mit '*' gekennzeichnet.");
    output::writeLine("");
  }
  if (gTable.cut) {
    output::writeLine(platform::strprintf("Die Liste endet nach %d Generationen, ältere Vorfahren fehlen."_cp,
                                          kMaxAncestorGenerations));
    output::writeLine("");
  }
  if (gTable.full) {
    output::writeLine(platform::strprintf(
        "Die Liste endet nach %d Einträgen, weitere Vorfahren fehlen."_cp, kMaxAncestorEntries));
    output::writeLine("");
  }
  Drawing drawing(persons);
  for (int i = 0; i < gTable.count && !output::outputFailed(); ++i) output::writeLine(drawing.line(i));
  return AncestorStatus::listed;
}

AncestorStatus explainAncestorList(int person) {
  PersonBlocks persons;
  AncestorStatus status = gather(persons, person);
  if (status == AncestorStatus::noAncestors && !output::bookMode()) {
    ui::meldung("Keine Vorfahren vorhanden!");
  } else if (status == AncestorStatus::cycle) {
    cycleMessage(persons, person);
  }
  return status;
}

void listAncestors() {
  const int person = db::database().currentPerson;
  const bool book = output::bookMode();
  if (explainAncestorList(person) != AncestorStatus::listed) return;
  if (!book) {
    if (output::chooseOutputTarget() == output::kCancelled) return;
    if (output::openOutput("Vorfahrenliste") != '0') return;
  }
  writeAncestorList(person);
  output::finishOutput();
}

}  // namespace reports
