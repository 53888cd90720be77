// statistics.cpp — the statistics of the whole database (command 402): life spans, persons
// without parent or child links, women and men, the most children, the average age at death
// and number of children, ten-year age groups and the months of birth, marriage and death.
// writeStatistics reads every person once in blocks and writes through output:: only; the
// command around it asks where the report goes and how a person without a sex is to count.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/date_numbers.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

constexpr int kBlock = 512;
constexpr int kChildSlots = 16;
constexpr int kAgeGroups = 12;
constexpr std::int64_t kNoShortest = 1000000;
constexpr std::int64_t kDaysPerYear = 372;  // twelve months of 31 days
constexpr int kMaxYears = 100;              // longer lives are taken for typing errors
constexpr const char* kRule = "===========================================";  // 43

// Every figure of the report, gathered in one pass over the persons.
struct Figures {
  int persons = 0;
  int men = 0, women = 0;
  int withoutParents = 0;
  int parents = 0;         // persons with at least one KINDER slot filled
  long childrenTotal = 0;  // filled KINDER slots of all persons
  int mostChildren = 0, mostChildrenPerson = 1;
  int spans = 0;  // life spans counted
  double spanSum = 0;
  std::int64_t longest = 0, shortest = kNoShortest;
  int longestPerson = 0, shortestPerson = 0;
  int ageGroups[kAgeGroups] = {};
  int births[12] = {}, marriages[12] = {}, deaths[12] = {};
};

std::string textOf(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The day value of a date read as three numbers: (year × 12 + month) × 31 + day.
std::int64_t dayValue(const DateNumbers& d) {
  return (static_cast<std::int64_t>(d.value[2]) * 12 + d.value[1]) * 31 + d.value[0];
}

bool validMonth(long month) { return month >= 1 && month <= 12; }

bool hasUnknownDigit(const char* field, std::size_t size) {
  for (std::size_t i = 0; i < size && field[i] != 0; ++i) {
    if (field[i] == '?') return true;
  }
  return false;
}

// Reads a birth or death date; false when it has an unknown digit ('?').
bool readDate(const char* field, std::size_t size, DateNumbers& d) {
  if (field[0] == 0 || detail::readPlainDate(field, size, d)) return true;
  if (hasUnknownDigit(field, size)) return false;
  d = scanDateNumbers(field, size);
  return true;
}

// The birth, the death and the life span of one person, as far as its dates allow.
void countDates(Figures& f, int person, const db::PersonRecord& r) {
  DateNumbers birth, death;
  if (!readDate(r.GEBDAT, sizeof r.GEBDAT, birth) || !readDate(r.STEDAT, sizeof r.STEDAT, death)) {
    return;
  }
  if (birth.count == 3 && validMonth(birth.value[1])) ++f.births[birth.value[1] - 1];
  if (birth.count != 3 || death.count < 3) return;
  if (validMonth(death.value[1])) ++f.deaths[death.value[1] - 1];
  std::int64_t span = dayValue(death) - dayValue(birth);
  if (span / kDaysPerYear > kMaxYears) return;
  f.spanSum += static_cast<double>(span);
  ++f.spans;
  // A death before the birth gives a life span below zero; it counts in the lowest group.
  std::int64_t group = span / (10 * kDaysPerYear);
  ++f.ageGroups[std::clamp<std::int64_t>(group, 0, kAgeGroups - 1)];
  if (span > f.longest) {
    f.longest = span;
    f.longestPerson = person;
  }
  if (span > 0 && span < f.shortest) {
    f.shortest = span;
    f.shortestPerson = person;
  }
}

// The counts below are added without branches where the outcome varies from person to
// person, which keeps the pass over a large database close to the speed of reading it.
void countPerson(Figures& f, int person, db::PersonRecord& r, const SexResolver& resolveSex) {
  if (r.GESCHLECHT != '1' && r.GESCHLECHT != 'W' && resolveSex) {
    r.GESCHLECHT = resolveSex(person, r);
  }
  f.men += r.GESCHLECHT == '1' ? 1 : 0;
  f.women += r.GESCHLECHT == 'W' ? 1 : 0;
  // All filled slots, and the children up to the first empty slot.
  int filled = 0;
  for (int slot = 0; slot < kChildSlots; ++slot) filled += r.KINDER[slot] != 0 ? 1 : 0;
  int children = 0;
  while (children < filled && r.KINDER[children] != 0) ++children;
  if (children > f.mostChildren) {
    f.mostChildren = children;
    f.mostChildrenPerson = person;
  }
  f.withoutParents += (r.VATER | r.MUTTER) == 0 ? 1 : 0;
  f.parents += filled > 0 ? 1 : 0;
  f.childrenTotal += filled;
  // Only the first two marriages count, as the report has always done.
  for (int slot = 0; slot < 2; ++slot) {
    if (r.GEHEIR[slot][0] == 0) continue;
    DateNumbers d = scanDateNumbers(r.GEHEIR[slot], sizeof r.GEHEIR[slot]);
    if (d.count == 3 && validMonth(d.value[1])) ++f.marriages[d.value[1] - 1];
  }
  countDates(f, person, r);
}

Figures gatherFigures(const SexResolver& resolveSex) {
  Figures f;
  const int nextFree = db::database().nextFree;
  std::vector<db::PersonRecord> block(kBlock);
  for (int first = 1; first < nextFree;) {
    int got = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (got <= 0) break;
    for (int i = 0; i < got; ++i)
      countPerson(f, first + i, block[static_cast<std::size_t>(i)], resolveSex);
    f.persons += got;
    first += got;
  }
  return f;
}

std::string nameOf(int person) {
  if (person < 1 || person >= db::database().nextFree) return {};
  db::PersonRecord r;
  db::readPerson(person, r);
  return textOf(r.NAME, sizeof r.NAME);
}

std::string birthOf(int person) {
  if (person < 1 || person >= db::database().nextFree) return {};
  db::PersonRecord r;
  db::readPerson(person, r);
  return textOf(r.GEBDAT, sizeof r.GEBDAT);
}

// "wurde … alt" in years, months and days of the 372-day calendar.
std::string ageLine(std::int64_t span) {
  return platform::strprintf("wurde %ld Jahre, %ld Monate und %ld Tage alt",
                             static_cast<long>(span / kDaysPerYear),
                             static_cast<long>((span / 31) % 12), static_cast<long>(span % 31));
}

void writeLifeSpans(const Figures& f) {
  if (f.longest == 0) {
    output::writeLine("");
    output::writeLine("Keine älteste Person gefunden!"_cp);
  } else {
    output::writeLine(platform::strprintf("Die älteste Person (%s, geb. %s)"_cp,
                                          nameOf(f.longestPerson).c_str(),
                                          birthOf(f.longestPerson).c_str()));
    output::writeLine(ageLine(f.longest));
  }
  output::writeLine("");
  if (f.shortest == kNoShortest) {
    output::writeLine("");
    output::writeLine("Keine jüngste Person gefunden!"_cp);
  } else {
    output::writeLine(platform::strprintf("Die am wenigsten alte Person (%s, geb. %s)",
                                          nameOf(f.shortestPerson).c_str(),
                                          birthOf(f.shortestPerson).c_str()));
    output::writeLine(ageLine(f.shortest));
  }
  output::writeBlankLines(2);
}

void writeLinksAndSexes(const Figures& f) {
  std::string parents =
      f.withoutParents == 1
          ? std::string("In der Datenbank ist    1 Person")
          : platform::strprintf("In der Datenbank sind %4d Personen", f.withoutParents);
  output::writeLine(parents + " ohne Elternhinweise und");
  int childless = f.persons - f.parents;
  std::string children = childless == 1
                             ? std::string("                          1 Person")
                             : platform::strprintf("                       %d Personen", childless);
  output::writeLine(children + " ohne Kinderhinweise enthalten");
  output::writeLine("");
  output::writeLine(platform::strprintf(
      "Es sind %d weibliche und %d männliche Personen enthalten."_cp, f.women, f.men));
  output::writeLine(f.women + f.men != f.persons
                        ? "Es war nicht bei jeder Person ein Geschlecht eingetragen!"
                        : "");
  output::writeLine(platform::strprintf(
      "Die erste Person mit den meisten Kindern (%d) ist: %s (Nr. %d)", f.mostChildren,
      nameOf(f.mostChildrenPerson).c_str(), f.mostChildrenPerson));
}

// The average age, the average number of children and the age groups; only when at least
// one life span was counted.
void writeAverages(const Figures& f) {
  if (f.spans == 0) return;
  output::writeLine(platform::strprintf(
      "Das Durchschnittsalter von %d Personen (Geburts- und Sterbedatum", f.spans));
  output::writeLine(platform::strprintf("bzw. aktuelles Datum) beträgt %3.2f Jahre"_cp,
                                        f.spanSum / (f.spans * static_cast<double>(kDaysPerYear))));
  if (f.parents > 0) {
    output::writeLine(platform::strprintf("Durchschnittlich haben Eltern %2.2f Kinder",
                                          static_cast<double>(f.childrenTotal) / f.parents));
  } else {
    // Without any KINDER entry there is no average to give.
    output::writeLine("Es sind keine Eltern mit Kinderhinweisen eingetragen.");
  }
  output::writeLine("");
  output::writeLine("Es ergaben sich folgende Altersgruppen:");
  output::writeLine(kRule);
  for (int g = 0; g < kAgeGroups; ++g) {
    output::writeLine(
        platform::strprintf("Alter %3d - %3d Jahre: %5d", 10 * g, 10 * g + 10, f.ageGroups[g]));
  }
}

// Each marriage stands in both partners' records, so the marriage counts are halved.
void writeMonths(const Figures& f) {
  output::writeBlankLines(3);
  output::writeLine("Von den gültigen Datumsangaben wurden die Monate ermittelt, in denen"_cp);
  output::writeLine("Geburt, Heirat und Tod stattfanden:");
  output::writeLine("  Monat      Geburt        Heirat       Tod");
  output::writeLine(kRule);
  int births = 0, marriages = 0, deaths = 0;
  for (int m = 0; m < 12; ++m) {
    output::writeLine(platform::strprintf("   %2d       %5d        %5d       %5d", m + 1,
                                          f.births[m], f.marriages[m] / 2, f.deaths[m]));
    births += f.births[m];
    marriages += f.marriages[m];
    deaths += f.deaths[m];
  }
  output::writeLine(std::string(kRule) + "\n");
  output::writeLine(
      platform::strprintf("Summe       %5d        %5d       %5d", births, marriages / 2, deaths));
}

// The sex of a person who has none: the first-name dictionary, and for a name of both sexes
// the question of the person view; stored in the record at once.
char askSex(char (*sexFromName)(char* name), int person, db::PersonRecord& r) {
  if (r.NAME[0] == 0) return r.GESCHLECHT;  // an empty record: no name to go by
  char sex = sexFromName != nullptr ? sexFromName(r.NAME) : r.GESCHLECHT;
  if (sex == 'N') {
    int answer = ui::auswahl(ui::vornameNeutral, 1,
                             "Wie ist der Vorname in diesem Fall zu interpretieren?", "NEUTRAL");
    sex = answer == 1 ? 'W' : '1';
  }
  if (sex != '1' && sex != 'W') return r.GESCHLECHT;
  r.GESCHLECHT = sex;
  db::writePerson(person, r);
  return sex;
}

}  // namespace

void writeStatistics(const SexResolver& resolveSex) {
  if (output::outputTarget() == output::kPrinter) {
    output::writeText("\f");
  } else if (output::outputTarget() == output::kScreen) {
    output::writeText("\t\t\t\tMoment bitte!");
  }
  Figures f = gatherFigures(resolveSex);
  writeLifeSpans(f);
  writeLinksAndSexes(f);
  if (output::outputTarget() == output::kScreen) output::writeBlankLines(8);
  writeAverages(f);
  writeMonths(f);
}

void showStatistics(char (*sexFromName)(char* name)) {
  if (output::chooseOutputTarget() == output::kCancelled) return;
  if (output::openOutput("Statistische Daten") != '0') return;
  bool toFile = output::outputTarget() == output::kFile;
  if (toFile) ui::status("Moment bitte!");
  std::uint32_t writesBefore = db::database().writes;
  writeStatistics(
      [sexFromName](int person, db::PersonRecord& r) { return askSex(sexFromName, person, r); });
  if (toFile) ui::statusSchliessen();
  // A sex stored just now may belong to the current person.
  db::DatabaseState& d = db::database();
  if (d.writes != writesBefore && d.currentPerson >= 1 && d.currentPerson < d.nextFree)
    db::readCurrent();
  output::finishOutput();
}

}  // namespace reports
