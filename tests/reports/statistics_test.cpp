// statistics_test.cpp — the statistics report on family files whose every figure is worked
// out by hand below (life spans in the 372-day calendar, a span over 100 years, a death before
// the birth, unknown digits, a gap in the KINDER slots, a third marriage that does not count),
// the report as a whole in a file, on the printer and on the screen; the command with the sex
// of a first name for both sexes; and the earliest- and latest-born person (403, 404).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_support.h"
#include "reports/reports.h"

namespace {

using gqtest::runProgram;
using reporttest::FixturePerson;
using reporttest::person;

FixturePerson dated(FixturePerson p, std::string born, std::string died = "") {
  p.gebdat = std::move(born);
  p.stedat = std::move(died);
  return p;
}

FixturePerson withChildren(FixturePerson p, std::vector<int> children) {
  p.children = std::move(children);
  return p;
}

FixturePerson married(FixturePerson p, std::vector<int> partners, std::vector<std::string> dates) {
  p.partners = std::move(partners);
  p.marriageDates = std::move(dates);
  return p;
}

// The figures, by hand (day value = (year × 12 + month) × 31 + day):
//  1 Karl   01.01.1900 – 15.03.1980: span 29836 = 80 y 2 m 14 d, group 8; the longest
//  2 Anna   10.06.1905 – 20.02.1970: span 24066 = 64 y 8 m 10 d, group 6
//  3 Hans   death "??.??.1990": no birth, death or age figure; his marriage counts
//  4 Erna   31.12.1932 – 01.01.1933: span 1, group 0; the shortest
//  5 Maria  02.05.1931, no death: a May birth only
//  6 Otto   01.01.1700 – 01.01.1850: 150 years, left out of the ages; Jan birth and death
//  7 Kim    "??.07.1960", no sex: the resolver makes her a woman
//  8 Negativ 10.10.1950 – 05.05.1940: span -3880, counted in the sum and (clamped) group 0
//  9 Lena   no dates, no sex and none given
// 10 Paul   three marriage dates (Feb, Mar, Apr): only the first two count
// Spans counted 4, sum 50023, average 50023 / 1488 = 33.62 years. Parents (any KINDER slot):
// 1, 2, 3, 5, 8 (slot 2 only) = 5 with 2 + 2 + 1 + 1 + 1 = 7 children: 1.40. Most children:
// 2, first Karl. Without parents: 1, 2, 5, 6, 8, 9, 10 = 7. Childless: 10 - 5 = 5.
// Women 2, 4, 5, 7 = 4; men 1, 3, 6, 8, 10 = 5; Lena has none. Births Jan 2 (1, 6), May 1,
// Jun 1, Oct 1, Dec 1 = 6; deaths Jan 2 (4, 6), Feb 1, Mar 1, May 1 = 5. Marriage entries:
// Mar 3 (1, 2, 10) → 1, May 2 (3, 5) → 1, Feb 1 (10) → 0; 6 in all → 3.
std::vector<FixturePerson> family() {
  return {
      married(withChildren(dated(person("Karl Alt", '1'), "01.01.1900", "15.03.1980"), {3, 4}), {2},
              {"12.03.1925"}),
      married(withChildren(dated(person("Anna Alt", 'W'), "10.06.1905", "20.02.1970"), {3, 4}), {1},
              {"12.03.1925"}),
      married(withChildren(dated(person("Hans Alt", '1', 1, 2), "05.03.1930", "??.??.1990"), {7}),
              {5}, {"01.05.1955"}),
      dated(person("Erna Alt", 'W', 1, 2), "31.12.1932", "01.01.1933"),
      married(withChildren(dated(person("Maria Neu", 'W'), "02.05.1931"), {7}), {3},
              {"01.05.1955"}),
      dated(person("Otto Uralt", '1'), "01.01.1700", "01.01.1850"),
      dated(person("Kim Enkel", 0, 3, 5), "??.07.1960"),
      withChildren(dated(person("Negativ Fehler", '1'), "10.10.1950", "05.05.1940"), {0, 9}),
      person("Lena Ohne", 0),
      married(person("Paul Dritt", '1'), {}, {"01.02.1800", "02.03.1801", "03.04.1802"}),
  };
}

std::string rule() { return std::string(43, '='); }

std::vector<std::string> ageGroups(const std::vector<int>& counts) {
  std::vector<std::string> out;
  for (int g = 0; g < 12; ++g) {
    char line[64];
    std::snprintf(line, sizeof line, "Alter %3d - %3d Jahre: %5d", 10 * g, 10 * g + 10,
                  counts[static_cast<std::size_t>(g)]);
    out.emplace_back(line);
  }
  return out;
}

std::vector<std::string> months(const std::vector<int>& births, const std::vector<int>& marriages,
                                const std::vector<int>& deaths) {
  std::vector<std::string> out = {
      "Von den gültigen Datumsangaben wurden die Monate ermittelt, in denen",
      "Geburt, Heirat und Tod stattfanden:", "  Monat      Geburt        Heirat       Tod", rule()};
  for (std::size_t m = 0; m < 12; ++m) {
    char line[64];
    std::snprintf(line, sizeof line, "   %2d       %5d        %5d       %5d",
                  static_cast<int>(m + 1), births[m], marriages[m], deaths[m]);
    out.emplace_back(line);
  }
  return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

class Statistics : public reporttest::ReportTest {
 protected:
  // The report in "bericht.txt", with Kim made a woman and nobody else given a sex.
  std::vector<std::string> reportLines() {
    openReportFile();
    reports::writeStatistics([](int, db::PersonRecord& r) -> char {
      return std::string(r.NAME).rfind("Kim", 0) == 0 ? 'W' : 0;
    });
    output::finishOutput();
    bytes = readFile("bericht.txt");
    return lines(bytes);
  }
  std::string bytes;
};

TEST_F(Statistics, WholeReportOfTheFamily) {
  openFamily(family());
  std::vector<std::string> expected = {
      "Die älteste Person (Karl Alt, geb. 01.01.1900)",
      "wurde 80 Jahre, 2 Monate und 14 Tage alt",
      "",
      "Die am wenigsten alte Person (Erna Alt, geb. 31.12.1932)",
      "wurde 0 Jahre, 0 Monate und 1 Tage alt",
      "",
      "",
      "In der Datenbank sind    7 Personen ohne Elternhinweise und",
      "                       5 Personen ohne Kinderhinweise enthalten",
      "",
      "Es sind 4 weibliche und 5 männliche Personen enthalten.",
      "Es war nicht bei jeder Person ein Geschlecht eingetragen!",
      "Die erste Person mit den meisten Kindern (2) ist: Karl Alt (Nr. 1)",
      "Das Durchschnittsalter von 4 Personen (Geburts- und Sterbedatum",
      "bzw. aktuelles Datum) beträgt 33.62 Jahre",
      "Durchschnittlich haben Eltern 1.40 Kinder",
      "",
      "Es ergaben sich folgende Altersgruppen:",
      rule(),
  };
  append(expected, ageGroups({2, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}));
  append(expected, {"", "", ""});
  append(expected,
         months({2, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1}, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
                {2, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  append(expected, {rule(), "", "Summe           6            3           5", "\f"});
  EXPECT_EQ(reportLines(), expected);
  // Nothing ahead of the report in a file; the written sex stays with the resolver's caller.
  EXPECT_EQ(bytes.substr(0, 4), "Die ");
  EXPECT_EQ(gqtest::numberAt(readFile("GQ"), 7, gqtest::off::GESCHLECHT) & 0xFF, 0);
}

TEST_F(Statistics, NobodyWithBothDatesLeavesTheAgesOut) {
  // One person without parents, one without children: both lines in the singular.
  openFamily({withChildren(dated(person("Eva Leer", 'W'), "??.??.1900", "01.01.1950"), {2}),
              dated(person("Tom Leer", '1', 0, 1), "03.04.1920")});
  std::vector<std::string> expected = {
      "",
      "Keine älteste Person gefunden!",
      "",
      "",
      "Keine jüngste Person gefunden!",
      "",
      "",
      "In der Datenbank ist    1 Person ohne Elternhinweise und",
      "                          1 Person ohne Kinderhinweise enthalten",
      "",
      "Es sind 1 weibliche und 1 männliche Personen enthalten.",
      "",
      "Die erste Person mit den meisten Kindern (1) ist: Eva Leer (Nr. 1)",
      "",
      "",
      "",
  };
  append(expected, months({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(12, 0),
                          std::vector<int>(12, 0)));
  append(expected, {rule(), "", "Summe           1            0           0", "\f"});
  EXPECT_EQ(reportLines(), expected);
}

TEST_F(Statistics, LifeSpansWithoutParentsDoNotDivideByZero) {
  // The example life span: 01.01.1900 to 15.03.1980 is 29836 days, 80 years, 2 months and
  // 14 days, group 8. Nobody has children, so there is no average number of children.
  openFamily({dated(person("Max Solo", '1'), "01.01.1900", "15.03.1980"),
              dated(person("Ida Solo", 'W'), "01.01.1900", "15.03.1980")});
  std::vector<std::string> l = reportLines();
  ASSERT_GT(l.size(), 30u);
  EXPECT_EQ(l[0], "Die älteste Person (Max Solo, geb. 01.01.1900)");
  EXPECT_EQ(l[1], "wurde 80 Jahre, 2 Monate und 14 Tage alt");
  EXPECT_EQ(l[3], "Die am wenigsten alte Person (Max Solo, geb. 01.01.1900)");  // the first wins
  EXPECT_EQ(l[8], "                       2 Personen ohne Kinderhinweise enthalten");
  EXPECT_EQ(l[12], "Die erste Person mit den meisten Kindern (0) ist: Max Solo (Nr. 1)");
  EXPECT_EQ(l[14], "bzw. aktuelles Datum) beträgt 80.20 Jahre");
  EXPECT_EQ(l[15], "Es sind keine Eltern mit Kinderhinweisen eingetragen.");
  EXPECT_EQ(l[19 + 8], "Alter  80 -  90 Jahre:     2");
}

TEST_F(Statistics, ChildrenTotalBeyondSixteenBits) {
  // 2100 parents with 16 children each: 33600 KINDER entries, more than a 16-bit counter holds.
  std::vector<FixturePerson> persons(
      2100, withChildren(dated(person("Viel Kinder", '1'), "01.01.1900", "01.01.1950"),
                         std::vector<int>(16, 1)));
  openFamily(persons);
  std::vector<std::string> l = reportLines();
  ASSERT_GT(l.size(), 16u);
  EXPECT_EQ(l[7], "In der Datenbank sind 2100 Personen ohne Elternhinweise und");
  EXPECT_EQ(l[15], "Durchschnittlich haben Eltern 16.00 Kinder");
}

TEST_F(Statistics, PrinterGetsAFormFeedFirst) {
  setenv("GQ_LPT1", (dir + "/lpt1.out").c_str(), 1);
  openFamily(family());
  output::OutputRequest request;
  request.target = output::kPrinter;
  request.sendControls = true;
  ASSERT_EQ(output::openOutputTo(request), '0');
  reports::writeStatistics();
  output::finishOutput();
  std::string printed = readFile("lpt1.out");
  EXPECT_EQ(printed.substr(0, 2), "\x12\f");  // 10 characters per inch, then the new page
  std::vector<std::string> l = lines(printed.substr(2));
  EXPECT_EQ(l[0], "Die älteste Person (Karl Alt, geb. 01.01.1900)");
  // Without a resolver Kim and Lena stay without a sex.
  EXPECT_EQ(l[10], "Es sind 3 weibliche und 5 männliche Personen enthalten.");
}

TEST_F(Statistics, ScreenPagesWithEightBlankLinesBeforeTheAverages) {
  openFamily(family());
  term.keys({13, 13});  // "Auf Bildschirm"; RETURN after the first page
  EXPECT_EQ(runProgram([] { reports::showStatistics(nullptr); }), -1);  // waits after page 2
  EXPECT_TRUE(screenContains("─ Statistische Daten ─")) << screenText();
  EXPECT_FALSE(screenContains("Moment bitte!"));
  // 13 lines and 8 blank ones: the last blank line opens page 2, the averages follow it.
  EXPECT_EQ(screenAt(1, 2, 62), std::string(62, ' ')) << screenText();
  EXPECT_EQ(screenAt(1, 3, 63), "Das Durchschnittsalter von 4 Personen (Geburts- und Sterbedatum")
      << screenText();
  EXPECT_EQ(screenAt(1, 5, 41), "Durchschnittlich haben Eltern 1.40 Kinder");
}

TEST_F(Statistics, CommandStoresTheSexOfANameForBothSexes) {
  std::vector<FixturePerson> persons = family();
  persons.push_back(FixturePerson{});  // an empty record: no name to go by
  openFamily(persons, 2);
  // "In eine Datei", no control characters, "Ausgabe.txt"; Kim: " ■ als weiblicher Vorname";
  // the dictionary answers '1' for Lena.
  term.keys({tb::kKeyDown, tb::kKeyDown, 13, 13, 13, tb::kKeyDown, 13});
  auto sexFromName = [](char* name) -> char {
    return std::string(name).rfind("Kim", 0) == 0 ? 'N' : '1';
  };
  EXPECT_EQ(runProgram([&] { reports::showStatistics(sexFromName); }), -2);
  EXPECT_TRUE(term.scriptDone());
  std::string file = readFile("GQ");
  EXPECT_EQ(static_cast<char>(gqtest::numberAt(file, 7, gqtest::off::GESCHLECHT) & 0xFF), 'W');
  EXPECT_EQ(static_cast<char>(gqtest::numberAt(file, 9, gqtest::off::GESCHLECHT) & 0xFF), '1');
  EXPECT_EQ(gqtest::numberAt(file, 11, gqtest::off::GESCHLECHT) & 0xFF, 0);
  std::vector<std::string> l = lines(readFile("Ausgabe.txt"));
  ASSERT_GT(l.size(), 12u);
  EXPECT_EQ(l[10], "Es sind 4 weibliche und 6 männliche Personen enthalten.");
  EXPECT_EQ(l[11], "Es war nicht bei jeder Person ein Geschlecht eingetragen!");
  EXPECT_EQ(db::database().currentPerson, 2);
}

TEST_F(Statistics, CancelledTargetWritesNothing) {
  openFamily(family());
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});  // "Abbruch"
  EXPECT_EQ(runProgram([] { reports::showStatistics(nullptr); }), -2);
  EXPECT_FALSE(output::outputOpen());
  EXPECT_FALSE(fileThere("Ausgabe.txt"));
}

// ---- the earliest- and the latest-born person ------------------------------------------------

TEST(BirthValue, OrdersDatesAndReadsUnknownDigits) {
  struct Case {
    const char* date;
    char unknown;
    std::int64_t value;
  };
  const Case cases[] = {
      {"12.05.1850", '9', 1850 * 372 + 5 * 31 + 12},
      {"12.1850", '9', 1850 * 372 + 12 * 31 + 1},      // month and year
      {"1850", '0', 1850 * 372 + 31 + 1},              // a year alone
      {"??.??.1850", '9', 1850 * 372 + 12 * 31 + 31},  // the last day of the year
      {"??.??.1850", '0', 1850 * 372 + 31 + 1},        // the first
      {"??.05.1850", '9', 1850 * 372 + 5 * 31 + 31},
      {"12.05.999", '9', 0},  // a three-number date needs a four-digit year
      {"13.1850", '9', 0},    // no month 13
      {"100", '9', 0},
      {"", '9', 0},
      {"  .  .1850", '9', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(reports::birthValue(c.date, c.unknown), c.value) << c.date;
  // Later dates score higher, also across the end of a year.
  EXPECT_LT(reports::birthValue("31.12.2000", '9'), reports::birthValue("01.01.2001", '9'));
  EXPECT_LT(reports::birthValue("31.12.1849", '0'), reports::birthValue("??.??.1850", '0'));
  EXPECT_LT(reports::birthValue("??.05.1850", '9'), reports::birthValue("01.06.1850", '9'));
}

class OldestYoungest : public reporttest::ReportTest {};

TEST_F(OldestYoungest, TiesGoToTheFirstAndNoDatePicksPersonOne) {
  openFamily({person("Ohne Datum", '1'), dated(person("Erst Gleich", '1'), "05.05.1800"),
              dated(person("Zweit Gleich", 'W'), "05.05.1800"),
              dated(person("Spaet Eins", '1'), "01.01.2001"),
              dated(person("Spaet Zwei", 'W'), "01.01.2001")},
             1);
  EXPECT_EQ(reports::earliestBornPerson(), 2);
  EXPECT_EQ(reports::latestBornPerson(), 4);
  EXPECT_EQ(runProgram([] { reports::gotoOldestPerson(); }), -2);
  EXPECT_EQ(db::database().currentPerson, 2);
  EXPECT_EQ(std::string(db::database().current.NAME), "Erst Gleich");
  EXPECT_EQ(runProgram([] { reports::gotoYoungestPerson(); }), -2);
  EXPECT_EQ(db::database().currentPerson, 4);
  EXPECT_FALSE(screenContains("Moment bitte!"));

  openFamily({person("Ohne Datum", '1'), dated(person("Falsch Datum", '1'), "??.??.????")}, 2);
  EXPECT_EQ(reports::earliestBornPerson(), 1);
  EXPECT_EQ(reports::latestBornPerson(), 1);
}

TEST_F(OldestYoungest, UnknownDigitsAndTheTurnOfTheYear) {
  // 403 reads '?' as 9: "??.??.1850" is the last day of 1850, still before 1851; 404 reads it
  // as 0: the first day of 1850, after the last of 1849. 31.12.2000 is before 01.01.2001.
  openFamily({dated(person("Neu Eins", '1'), "01.01.1851"),
              dated(person("Unbekannt Tag", '1'), "??.??.1850"),
              dated(person("Alt Silvester", 'W'), "31.12.1849")});
  EXPECT_EQ(reports::earliestBornPerson(), 3);
  EXPECT_EQ(reports::latestBornPerson(), 1);
  openFamily({dated(person("Unbekannt Tag", '1'), "??.??.1850"),
              dated(person("Neu Eins", '1'), "01.01.1851")});
  EXPECT_EQ(reports::earliestBornPerson(), 1);
  openFamily({dated(person("Alt Silvester", 'W'), "31.12.1849"),
              dated(person("Unbekannt Tag", '1'), "??.??.1850")});
  EXPECT_EQ(reports::latestBornPerson(), 2);
  openFamily({dated(person("Jahr Ende", 'W'), "31.12.2000"),
              dated(person("Jahr Anfang", '1'), "01.01.2001")});
  EXPECT_EQ(reports::earliestBornPerson(), 1);
  EXPECT_EQ(reports::latestBornPerson(), 2);
  openFamily({dated(person("Juni Erster", 'W'), "01.06.1850"),
              dated(person("Mai Unbekannt", '1'), "??.05.1850")});
  EXPECT_EQ(reports::earliestBornPerson(), 2);
}

TEST_F(OldestYoungest, ClimbsToTheTopmostAncestor) {
  // 2 is born first; his father 3 has a father 4; 5 has only a mother, 6.
  openFamily({dated(person("Spaet Kind", '1'), "01.01.1950"),
              dated(person("Frueh Kind", '1', 3), "01.01.1700"), person("Vater Eins", '1', 4),
              person("Gross Vater", '1'), dated(person("Nur Mutter", 'W', 0, 6), "01.01.1600"),
              person("Mutter Oben", 'W')},
             1);
  EXPECT_EQ(runProgram([] { reports::gotoOldestPerson(); }), -2);
  EXPECT_EQ(db::database().currentPerson, 6);  // 5 is born first; her mother has no parents
  openFamily({dated(person("Spaet Kind", '1'), "01.01.1950"),
              dated(person("Frueh Kind", '1', 3, 1), "01.01.1700"), person("Vater Eins", '1', 4),
              person("Gross Vater", '1')},
             1);
  EXPECT_EQ(runProgram([] { reports::gotoOldestPerson(); }), -2);
  EXPECT_EQ(db::database().currentPerson, 4);
  EXPECT_EQ(std::string(db::database().current.NAME), "Gross Vater");
}

TEST_F(OldestYoungest, CycleOfParentLinksEndsTheClimbWithAMessage) {
  // 1 (born first) → father 2 → father 3 → father 2 again.
  openFamily({dated(person("Frueh Kind", '1', 2), "01.01.1700"), person("Ring Zwei", '1', 3),
              person("Ring Drei", '1', 2)},
             1);
  term.key(13);
  EXPECT_EQ(runProgram([] { reports::gotoOldestPerson(); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_EQ(db::database().currentPerson, 2);

  // The message as shown, before the key.
  openFamily({dated(person("Frueh Kind", '1', 2), "01.01.1700"), person("Ring Zwei", '1', 3),
              person("Ring Drei", '1', 2)},
             1);
  EXPECT_EQ(runProgram([] { reports::gotoOldestPerson(); }), -1);
  EXPECT_TRUE(screenContains("Ring Zwei (Nr. 2)")) << screenText();
  EXPECT_TRUE(screenContains("ist unter den eigenen Vorfahren eingetragen")) << screenText();
}

TEST_F(OldestYoungest, ParentOutsideTheFileEndsTheClimb) {
  openFamily({dated(person("Frueh Kind", '1', 7), "01.01.1700"), person("Anderer Mann", '1')}, 2);
  EXPECT_EQ(runProgram([] { reports::gotoOldestPerson(); }), -2);
  EXPECT_EQ(db::database().currentPerson, 1);
  EXPECT_EQ(db::database().badReadNumber, 7);  // the database check offers itself
}

}  // namespace
