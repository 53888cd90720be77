// relationship.cpp — the relationship between two persons: the remembered start person, the
// report (the two names, then one line per step: "dessen" or "deren ", the term, the person)
// and command 405, which remembers the start at its first call and writes the way to the
// current person at its second. The report shows no dialog; the command asks where the output
// goes and tells the user when there is nothing to write.
#include <cstring>
#include <string>

#include "kin/kin.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace kin {

namespace {

struct KinState {
  int startPerson = 0;  // remembered by the first call of command 405; 0 = none
};
KinState gState;
const bool kRegistered = platform::registerReset([] { gState = KinState{}; });

constexpr std::size_t kLongName = 25;  // a longer name puts the birth date on a line of its own

std::string birthOf(const Person& r) {
  return std::string(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT));
}

RelationshipStatus find(Persons& persons, int from, int to, KinshipPath& path) {
  path = KinshipPath{};
  if (from == to) return RelationshipStatus::samePerson;
  switch (findPath(persons, from, to, path)) {
    case SearchResult::none:
      return RelationshipStatus::noConnection;
    case SearchResult::tooLong:
      return RelationshipStatus::tooLong;
    case SearchResult::found:
      break;
  }
  shortenPath(persons, path);
  applyRules(persons, path);
  return RelationshipStatus::found;
}

// "dessen" or "deren " by the sex of the person before the step, the term, the person.
void writeStep(Persons& persons, const KinshipPath& path, int i) {
  const Person& before = persons.record(path.person[i - 1]);
  const Person& r = persons.record(path.person[i]);
  std::string name = nameOf(r);
  std::string line = before.GESCHLECHT == 'W' ? "deren " : "dessen";
  line += ' ';
  line += paddedTerm(path.code[i]);
  line += " : ";
  line += platform::strprintf("%s (%d), ", name.c_str(), path.person[i]);
  if (name.size() > kLongName) {
    output::writeLine(line);
    line.assign(7, '\t');
  }
  line += "geb. ";
  line += birthOf(r);
  output::writeLine(line);
}

void write(Persons& persons, const KinshipPath& path) {
  const Person& start = persons.record(path.person[0]);
  const Person& target = persons.record(path.person[path.n]);
  output::writeTitle("Verwandtschafts-Beziehungen");
  output::writeLine(
      platform::strprintf("\t%s und %s", nameOf(start).c_str(), nameOf(target).c_str()));
  output::writeLine("\tsind folgendermaßen miteinander verwandt:"_cp);
  output::writeLine(platform::strprintf("Ausgangsperson       : %s (%d), geb. %s",
                                        nameOf(start).c_str(), path.person[0],
                                        birthOf(start).c_str()));
  bool maternal = false, paternal = false;
  for (int i = 1; i <= path.n && !output::outputFailed(); ++i) {
    writeStep(persons, path, i);
    maternal = maternal || path.code[i] == kGrossvaterM || path.code[i] == kGrossmutterM;
    paternal = paternal || path.code[i] == kGrossvaterV || path.code[i] == kGrossmutterV;
  }
  output::writeBlankLines(2);
  if (maternal) output::writeLine("(m) = mütterlicherseits"_cp);
  if (paternal) output::writeLine("(v) = väterlicherseits"_cp);
}

void rememberStart() {
  db::DatabaseState& d = db::database();
  gState.startPerson = d.currentPerson;
  ui::meldung(platform::strprintf(
      "Zu %s können Sie jetzt die Verbindung\nzu einer beliebigen anderen Person ermitteln.\n"
      "Wählen Sie jetzt die Zielperson aus, und starten\nSie nochmals die Funktion 'Verbindung'!"_cp,
      std::string(d.current.NAME, strnlen(d.current.NAME, sizeof d.current.NAME)).c_str()));
}

}  // namespace

int startPerson() { return gState.startPerson; }

void setStartPerson(int person) { gState.startPerson = person; }

RelationshipStatus findRelationship(int from, int to, KinshipPath& path) {
  Persons persons;
  return find(persons, from, to, path);
}

void writeRelationshipLines(const KinshipPath& path) {
  Persons persons;
  write(persons, path);
}

RelationshipStatus writeRelationship(int from, int to) {
  Persons persons;
  KinshipPath path;
  RelationshipStatus status = find(persons, from, to, path);
  if (status == RelationshipStatus::found) write(persons, path);
  return status;
}

std::string relationshipRefusal(RelationshipStatus status) {
  switch (status) {
    case RelationshipStatus::samePerson:
      return "Na klar, daß eine Person mit sich selbst verwandt ist!"_cp;
    case RelationshipStatus::noConnection:
      return "Da gibt es keine Verbindung!!!!";
    case RelationshipStatus::tooLong:
      return platform::strprintf(
          "Die Verbindung zwischen den beiden Personen hat mehr\nals %d Schritte und kann nicht "
          "ausgegeben werden.\nDie Suche wurde abgebrochen."_cp,
          kMaxPathEntries - 1);
    case RelationshipStatus::found:
      break;
  }
  return {};
}

void relationshipCommand() {
  if (gState.startPerson == 0) {
    rememberStart();
    return;
  }
  const int from = gState.startPerson;
  const int to = db::database().currentPerson;
  gState.startPerson = 0;  // whatever comes of it, the next call begins anew
  Persons persons;
  KinshipPath path;
  RelationshipStatus status = find(persons, from, to, path);
  if (status != RelationshipStatus::found) {
    ui::meldung(relationshipRefusal(status));
    return;
  }
  const bool book = output::bookMode();
  if (!book) {
    if (output::chooseOutputTarget() == output::kCancelled) return;
    if (output::openOutput("Verwandtschafts-Beziehungen") != '0') return;
  }
  write(persons, path);
  if (!book) output::finishOutput();
}

}  // namespace kin
