// oldest_youngest.cpp — commands 403 and 404: the person with the earliest and the latest
// date of birth becomes the current person; from the earliest-born, 403 climbs to the topmost
// known ancestor. Unknown digits count as late as possible for the earliest and as early as
// possible for the latest birth. Writes nothing; reads the persons in blocks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/date_numbers.h"
#include "reports/person_blocks.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

// The first value that is too late to count as a birth at all.
constexpr std::int64_t kTooLate = 1000000;
// A year is worth twelve months of 31 days, so that every later date has a larger value.
constexpr std::int64_t kYearValue = 12 * 31;

// The first person with the smallest (earliest) or the largest (latest) birth value; person 1
// when nobody has one.
int searchBirths(bool earliest) {
  constexpr int kBlock = 256;
  std::vector<db::PersonRecord> block(kBlock);
  const int nextFree = db::database().nextFree;
  const char unknown = earliest ? '9' : '0';
  int found = 1;
  std::int64_t best = earliest ? kTooLate : 0;
  for (int first = 1; first < nextFree;) {
    int got = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) {
      std::int64_t value = birthValue(block[static_cast<std::size_t>(i)].GEBDAT, unknown);
      if (value != 0 && (earliest ? value < best : value > best)) {
        best = value;
        found = first + i;
      }
    }
    first += got;
  }
  return found;
}

void makeCurrent(int person) {
  db::DatabaseState& d = db::database();
  d.currentPerson = person;
  db::readCurrent();
}

// From person up the father's line (the mother's where there is no father) to the topmost
// known ancestor. A person met twice means the parent links run in a circle: the climb stops
// there and says so. A link outside the file ends the climb as well (and is remembered as a
// bad read, so that the database check offers itself).
int climb(int person) {
  PersonBlocks persons;
  std::vector<char> seen(static_cast<std::size_t>(db::database().nextFree) + 1, 0);
  for (;;) {
    const db::PersonRecord* r = persons.get(person);
    if (r == nullptr) return person;
    seen[static_cast<std::size_t>(person)] = 1;
    int parent = r->VATER != 0 ? r->VATER : r->MUTTER;
    if (parent == 0) return person;
    if (!persons.stored(parent)) {
      (void)persons.get(parent);
      return person;
    }
    if (seen[static_cast<std::size_t>(parent)] != 0) {
      const db::PersonRecord* looped = persons.get(parent);
      ui::meldung(platform::strprintf(
          "%s (Nr. %d)\nist unter den eigenen Vorfahren eingetragen, die Suche\n"
          "nach dem ältesten Vorfahren endet bei dieser Person.\n"
          "Bitte prüfen Sie die Zuordnungen (DATENBANK CHECK)!"_cp,
          looped != nullptr ? db::personName(*looped).c_str() : "", parent));
      return parent;
    }
    person = parent;
  }
}

}  // namespace

std::int64_t birthValue(const char* gebdat, char unknownDigit) {
  // A missing or zero day or month counts as the first, a larger one than there can be (as
  // unknown digits read as 9 give) as the last: so no date of one year reaches into another.
  auto value = [](std::int64_t year, std::int64_t month, std::int64_t day) {
    return year * kYearValue + std::clamp<std::int64_t>(month, 1, 12) * 31 +
           std::clamp<std::int64_t>(day, 1, 31);
  };
  DateNumbers d = scanDateNumbers(gebdat, sizeof db::PersonRecord::GEBDAT);
  if (!d.plain) {
    char text[sizeof db::PersonRecord::GEBDAT + 1] = {};
    std::memcpy(text, gebdat, strnlen(gebdat, sizeof db::PersonRecord::GEBDAT));
    std::replace(text, text + sizeof text - 1, '?', unknownDigit);
    d = scanDateNumbers(text, sizeof text);
  }
  if (d.count == 1 && d.value[0] > 100) return value(d.value[0], 1, 1);
  if (d.count == 2 && d.value[0] <= 12 && d.value[1] > 100) return value(d.value[1], d.value[0], 1);
  if (d.count == 3 && d.value[2] > 999) return value(d.value[2], d.value[1], d.value[0]);
  return 0;
}

int earliestBornPerson() { return searchBirths(true); }

int latestBornPerson() { return searchBirths(false); }

void gotoOldestPerson() {
  ui::status("Moment bitte!");
  int person = climb(earliestBornPerson());
  makeCurrent(person);
  ui::statusSchliessen();
}

void gotoYoungestPerson() {
  ui::status("Moment bitte!");
  makeCurrent(latestBornPerson());
  ui::statusSchliessen();
}

}  // namespace reports
