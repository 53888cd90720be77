// database_check_test.cpp — the database check: the repairs within one record as a table of
// links before and after, and whole checks of fixture files built byte by byte: every kind
// of wrong link, the sex from the first names, the records written back compared byte by
// byte, the copy "GQSAV", and the questions that start or stop it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/upkeep/upkeep.h"
#include "edit/first_names.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/files.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::runProgram;

constexpr int kRec = 582;

// ---- repairs within one record ---------------------------------------------------------

struct Links {
  int vater = 0, mutter = 0;
  std::vector<int> partners, children;
};

db::PersonRecord recordWith(const Links& l) {
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Hans Meier", 10);
  r.VATER = static_cast<std::int16_t>(l.vater);
  r.MUTTER = static_cast<std::int16_t>(l.mutter);
  for (std::size_t i = 0; i < l.partners.size(); ++i) {
    r.PARTNR[i] = static_cast<std::int16_t>(l.partners[i]);
    const std::string date = "0" + std::to_string(i + 1) + ".01.1900";
    std::memcpy(r.GEHEIR[i], date.c_str(), date.size() + 1);
    std::snprintf(db::marriagePlace(r, i), 31, "Ort %d", l.partners[i]);
  }
  for (std::size_t i = 0; i < l.children.size(); ++i) {
    r.KINDER[i] = static_cast<std::int16_t>(l.children[i]);
  }
  return r;
}

std::string linksOf(const db::PersonRecord& r) {
  std::string s = "V" + std::to_string(r.VATER) + " M" + std::to_string(r.MUTTER) + " P";
  for (int i = 0; i < 3; ++i) {
    s += " " + std::to_string(r.PARTNR[i]);
    if (r.GEHEIR[i][0] != 0 || db::marriagePlace(r, i)[0] != 0) {
      s += "(" + std::string(r.GEHEIR[i]) + "/" + db::marriagePlace(r, i) + ")";
    }
  }
  s += " K";
  for (int c : r.KINDER) {
    if (c != 0) s += " " + std::to_string(c);
  }
  return s;
}

TEST(RecordRepair, RemovesWhatCannotBeRightAndPacksTheLists) {
  struct Case {
    const char* what;
    int self;
    Links before;
    const char* after;  // nullptr: nothing changes
  };
  const int n = 20;  // persons 1 .. 19
  const Case cases[] = {
      {"no fault", 1, {2, 3, {4, 5}, {6, 7, 8}}, nullptr},
      {"father is the mother", 1, {7, 7, {}, {}}, "V0 M7 P 0 0 0 K"},
      {"father is the person", 1, {1, 3, {}, {}}, "V0 M3 P 0 0 0 K"},
      {"mother is the person", 4, {2, 4, {}, {}}, "V2 M0 P 0 0 0 K"},
      {"numbers outside the file", 1, {20, -1, {32767}, {-5, 25, 3}}, "V0 M0 P 0 0 0 K 3"},
      {"child is the person", 2, {0, 0, {}, {2, 5, 6}}, "V0 M0 P 0 0 0 K 5 6"},
      {"own mother as partner", 3, {0, 8, {8, 9, 10}, {}},
       "V0 M8 P 9(02.01.1900/Ort 9) 10(03.01.1900/Ort 10) 0 K"},
      {"father as child", 8, {2, 0, {}, {2, 9}}, "V2 M0 P 0 0 0 K 9"},
      {"children 4, 9, 4", 1, {0, 0, {}, {4, 9, 4}}, "V0 M0 P 0 0 0 K 4 9"},
      {"children 4, 4, 9", 1, {0, 0, {}, {4, 4, 9}}, "V0 M0 P 0 0 0 K 4 9"},
      {"a gap in the children", 1, {0, 0, {}, {3, 0, 8}}, "V0 M0 P 0 0 0 K 3 8"},
      {"partners 5, 5, 6", 1, {0, 0, {5, 5, 6}, {}},
       "V0 M0 P 5(01.01.1900/Ort 5) 6(03.01.1900/Ort 6) 0 K"},
      {"partner 3 repeats partner 1", 1, {0, 0, {5, 6, 5}, {}},
       "V0 M0 P 5(01.01.1900/Ort 5) 6(02.01.1900/Ort 6) 0 K"},
      {"partner is the person", 6, {0, 0, {6, 7}, {}}, "V0 M0 P 7(02.01.1900/Ort 7) 0 0 K"},
      // The father's number tests the partners and children even when the father goes.
      {"father is the mother and a child", 1, {7, 7, {}, {7, 8}}, "V0 M7 P 0 0 0 K 8"},
  };
  for (const Case& c : cases) {
    db::PersonRecord r = recordWith(c.before);
    const db::PersonRecord original = r;
    bool changed = upkeep::repairLinks(r, c.self, n);
    if (c.after == nullptr) {
      EXPECT_FALSE(changed) << c.what;
      EXPECT_EQ(std::memcmp(&r, &original, sizeof r), 0) << c.what;
    } else {
      EXPECT_TRUE(changed) << c.what;
      EXPECT_EQ(linksOf(r), c.after) << c.what;
    }
  }
}

TEST(RecordRepair, ARemovedDuplicatePartnerGivesItsDatesToAnEmptySlot) {
  db::PersonRecord r{};
  r.PARTNR[0] = 5;
  r.PARTNR[1] = 5;
  r.PARTNR[2] = 6;
  std::strcpy(r.GEHEIR[1], "12.05.1920");
  std::strcpy(r.HEIORT1, "Berlin");
  std::strcpy(r.HEIORT2, "Hamburg");
  std::strcpy(r.DIVORCE2, "01.01.1930");
  std::strcpy(r.GEHEIR[2], "03.03.1933");
  std::strcpy(r.DIVORCE3, "04.04.1944");
  EXPECT_TRUE(upkeep::repairLinks(r, 1, 10));
  EXPECT_EQ(r.PARTNR[0], 5);
  EXPECT_STREQ(r.GEHEIR[0], "12.05.1920");
  EXPECT_STREQ(r.HEIORT1, "Berlin");
  EXPECT_STREQ(r.DIVORCE1, "01.01.1930");
  EXPECT_EQ(r.PARTNR[1], 6);
  EXPECT_STREQ(r.GEHEIR[1], "03.03.1933");
  EXPECT_STREQ(r.HEIORT2, "");
  EXPECT_STREQ(r.DIVORCE2, "04.04.1944");
  EXPECT_EQ(r.PARTNR[2], 0);
  EXPECT_STREQ(r.GEHEIR[2], "");
  EXPECT_STREQ(r.DIVORCE3, "");
}

TEST(RecordRepair, TextsWithoutTerminatorAreEndedAtTheirLastByte) {
  db::PersonRecord r{};
  std::memset(r.NAME, 'a', sizeof r.NAME);
  std::memset(r.SPEZIAL, 'b', sizeof r.SPEZIAL);
  std::memset(r.DIVORCE3, '1', sizeof r.DIVORCE3);
  std::strcpy(r.ORTGEB, "Berlin");
  EXPECT_TRUE(upkeep::terminateTexts(r));
  EXPECT_EQ(std::string(r.NAME), std::string(34, 'a'));
  EXPECT_EQ(std::string(r.SPEZIAL), std::string(69, 'b'));
  EXPECT_EQ(std::string(r.DIVORCE3), std::string(10, '1'));
  EXPECT_STREQ(r.ORTGEB, "Berlin");
  EXPECT_FALSE(upkeep::terminateTexts(r));
}

// ---- whole checks --------------------------------------------------------------------------

class DatabaseCheckTest : public gqtest::GqTest {
 protected:
  // Writes the fixture as "GQ" and the dictionary, and opens them as start-up does.
  void openFixture(const std::vector<FixturePerson>& persons) {
    openFixture(gqtest::databaseBytes(persons));
  }
  void openFixture(const std::string& bytes) {
    writeFile("NAMEN", cp("1 Fritz\r\n1 Hans\r\n1 Karl\r\n1 Otto\r\n1 Paul\r\nN Kim\r\n"
                          "W Anna\r\nW Eva\r\nW Friederike\r\nW Lisa\r\nW Maria\r\n\x1A"));
    writeFile("GQ", bytes);
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
    edit::loadFirstNames();
  }
  static std::string recordIn(const std::string& file, int n) {
    return file.substr(14 + static_cast<std::size_t>(n - 1) * kRec, kRec);
  }
};

using gqtest::fixture::person;

// Every kind of wrong link, sexes to refresh, a text without terminator, an unknown name.
std::vector<FixturePerson> faultyFamily() {
  std::vector<FixturePerson> p;
  p.push_back(person("Hans Meier", '1'));   // 1: father is the mother
  p.back().vater = 7;
  p.back().mutter = 7;
  p.push_back(person("Anna Meier", 'W'));   // 2: a child is the person
  p.back().children = {2, 5, 6};
  p.push_back(person("Karl Meier", '1'));   // 3: own mother as partner
  p.back().mutter = 8;
  p.back().partners = {8, 9, 10};
  p.back().marriageDates = {"01.01.1901", "02.02.1902", "03.03.1903"};
  p.back().marriagePlaces = {"Aachen", "Bonn", "Celle"};
  p.push_back(person("Eva Meier", 'W'));    // 4: children 5, 9, 5
  p.back().children = {5, 9, 5};
  p.push_back(person("Otto Meier", '1'));   // 5: children 6, 6, 9
  p.back().children = {6, 6, 9};
  p.push_back(person("Maria Meier", 'W'));  // 6: partners 10, 10, 11
  p.back().partners = {10, 10, 11};
  p.back().marriageDates = {"01.01.1901", "", "03.03.1903"};
  p.push_back(person("Paul Meier", '1'));   // 7: numbers outside the file
  p.back().vater = 17;
  p.back().mutter = -1;
  p.back().partners = {32767};
  p.back().children = {-5, 20, 3};
  p.push_back(person("Lisa Meier", 'W'));   // 8: her father as child, herself as partner
  p.back().vater = 2;
  p.back().children = {2, 9};
  p.back().partners = {8};
  p.push_back(person("Hans Schulz", 0));     // 9: sex unknown
  p.push_back(person("Kim Meier", 'W'));     // 10: a name of both sexes keeps the known sex
  p.push_back(person("Kim Schulz", 0));      // 11: ... and fills an unknown one
  p.push_back(person("Fritz Lang", '1'));    // 12: nothing wrong
  p.push_back(person("Friederike Amalie", 'W'));  // 13: NAME without terminator (patched in)
  p.push_back(person("Xaver Huber", 0));     // 14: unknown name, asked once
  p.push_back(person("Xaver Maier", 'W'));   // 15: ... keeps its known sex
  p.push_back(person("Xaver Bauer", 0));     // 16: ... gets the answer
  return p;
}

std::vector<FixturePerson> repairedFamily() {
  std::vector<FixturePerson> p = faultyFamily();
  p[0].vater = 0;
  p[1].children = {5, 6};
  p[2].partners = {9, 10};
  p[2].marriageDates = {"02.02.1902", "03.03.1903"};
  p[2].marriagePlaces = {"Bonn", "Celle"};
  p[3].children = {5, 9};
  p[4].children = {6, 9};
  p[5].partners = {10, 11};
  p[5].marriageDates = {"01.01.1901", "03.03.1903"};
  p[6].vater = 0;
  p[6].mutter = 0;
  p[6].partners = {};
  p[6].children = {3};
  p[7].children = {9};
  p[7].partners = {};
  p[8].sex = '1';
  p[10].sex = 'N';
  p[13].sex = '1';
  p[15].sex = '1';
  return p;
}

TEST_F(DatabaseCheckTest, RepairsEveryWrongLinkAndKeepsTheFileBeforeAsGQSAV) {
  std::vector<FixturePerson> family = faultyFamily();
  // Record 13's NAME fills all 35 bytes.
  std::string bytes = gqtest::databaseBytes(family);
  const std::string longName = "Friederike Amalie Luise Schmidt-Kon";
  ASSERT_EQ(longName.size(), 35u);
  bytes.replace(14 + 12 * kRec, 35, longName);
  openFixture(bytes);

  // ja (the preselected option is Hilfe); one note per repaired record up to 13; the question
  // about Xaver: male, not to be learned; the notes for 14 and 16; the closing message waits.
  term.keys({tb::kKeyUp, tb::kKeyUp, 13});
  for (int i = 0; i < 11; ++i) term.key(13);
  term.keys({tb::kKeyDown, tb::kKeyDown, 13, tb::kKeyDown, 13});
  term.keys({13, 13});
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -1);
  EXPECT_TRUE(screenContains("16 Sätze geprüft, Datenbank jetzt in Ordnung!"));

  EXPECT_EQ(readFile("GQSAV"), bytes);
  const std::string now = readFile("GQ");
  ASSERT_EQ(now.size(), bytes.size());
  EXPECT_EQ(now.substr(0, 14), bytes.substr(0, 14));
  std::vector<FixturePerson> repaired = repairedFamily();
  for (int n = 1; n <= 16; ++n) {
    std::string expected = gqtest::recordBytes(repaired[static_cast<std::size_t>(n - 1)]);
    if (n == 13) expected.replace(0, 35, longName.substr(0, 34) + '\0');
    EXPECT_EQ(recordIn(now, n), expected) << "record " << n;
  }
  EXPECT_EQ(readFile("NAMEN").find("Xaver"), std::string::npos);
  EXPECT_EQ(db::database().badReadNumber, 0);
}

TEST_F(DatabaseCheckTest, EachChangedRecordIsNamedAndAFaultlessFileIsOnlyCopied) {
  std::vector<FixturePerson> family = {person("Hans Meier", '1'), person("Anna Meier", 'W')};
  family[0].children = {1};
  openFixture(family);
  term.keys({tb::kKeyUp, tb::kKeyUp, 13});
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -1);
  EXPECT_TRUE(screenContains("Bitte notieren: Änderung durchgeführt in Satz 1!"));

  // A faultless file: the copy, no note, the count.
  std::vector<FixturePerson> good = {person("Hans Meier", '1'), person("Anna Meier", 'W'),
                                     person("Eva Meier", 'W')};
  good[0].partners = {2};
  good[1].partners = {1};
  good[0].children = {3};
  good[1].children = {3};
  good[2].vater = 1;
  good[2].mutter = 2;
  db::closeDatabase();
  platform::removeFile("GQSAV");
  openFixture(good);
  const std::string before = readFile("GQ");
  term.keys({tb::kKeyUp, tb::kKeyUp, 13});
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -1);
  EXPECT_TRUE(screenContains("3 Sätze geprüft, Datenbank jetzt in Ordnung!"));
  EXPECT_EQ(readFile("GQ"), before);
  EXPECT_EQ(readFile("GQSAV"), before);
}

TEST_F(DatabaseCheckTest, DecliningChangesNothing) {
  std::vector<FixturePerson> family = {person("Hans Meier", '1')};
  family[0].vater = 1;
  openFixture(family);
  const std::string before = readFile("GQ");

  term.keys({tb::kKeyUp, 13});  // nein
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -2);
  EXPECT_EQ(readFile("GQ"), before);
  EXPECT_FALSE(fileThere("GQSAV"));

  // An existing copy is only replaced after ja.
  writeFile("gqsav", "older copy");
  term.keys({tb::kKeyUp, tb::kKeyUp, 13, tb::kKeyDown, 13});
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -2);
  EXPECT_EQ(readFile("GQ"), before);
  EXPECT_EQ(readFile("gqsav"), "older copy");
  term.keys({tb::kKeyUp, tb::kKeyUp, 13});
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -1);
  EXPECT_TRUE(screenContains("GQSAV existiert schon, soll die Datei gelöscht werden?"));
}

TEST_F(DatabaseCheckTest, ABadReadNumberIsNamedAndStaysUntilTheCheckRan) {
  std::vector<FixturePerson> family = {person("Hans Meier", '1')};
  family[0].vater = 5;
  openFixture(family);
  db::database().badReadNumber = 5;
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::badRead); }), -1);
  EXPECT_TRUE(screenContains("Falsche Nummer 5 bei SEEKREAD!"));

  term.keys({13, tb::kKeyDown, 13});  // the message, nein
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::badRead); }), -2);
  EXPECT_EQ(db::database().badReadNumber, 5);

  term.keys({13, 13, 13, 13});  // the message, ja, the note, the closing message
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::badRead); }), -2);
  EXPECT_EQ(db::database().badReadNumber, 0);
  EXPECT_EQ(gqtest::numberAt(readFile("GQ"), 1, gqtest::off::VATER), 0);
}

TEST_F(DatabaseCheckTest, PersonsMadeDuringTheRunAreCheckedAndKeepTheirLinks) {
  std::vector<FixturePerson> family = {person("Hans Meier", '1')};
  openFixture(family);
  // A child made as the program makes a relative: the new person and the parent's link
  // reach the file together, and N grows with them.
  db::beginChange();
  db::PersonRecord child{};
  std::strcpy(child.NAME, "Eva Meier");
  child.GESCHLECHT = 'W';
  child.VATER = 1;
  db::writePerson(2, child);
  db::PersonRecord father{};
  db::readPerson(1, father);
  father.KINDER[0] = 2;
  father.KINDER[1] = 2;
  db::writePerson(1, father);
  ASSERT_TRUE(db::commitChange());
  ASSERT_EQ(db::database().nextFree, 3);
  ASSERT_EQ(readFile("GQ").size(), 14u + 2u * kRec);
  db::database().currentPerson = 2;
  db::readCurrent();
  term.keys({tb::kKeyUp, tb::kKeyUp, 13, 13, 13});
  EXPECT_EQ(runProgram([] { EXPECT_TRUE(upkeep::datenbankPruefen(upkeep::CheckStart::menu)); }), -2);
  EXPECT_TRUE(term.scriptDone());
  const std::string now = readFile("GQ");
  EXPECT_EQ(gqtest::numberAt(now, 1, gqtest::off::KINDER), 2);
  EXPECT_EQ(gqtest::numberAt(now, 1, gqtest::off::KINDER + 2), 0);
  EXPECT_EQ(readFile("GQSAV").size(), 14u + 2u * kRec);
  // The current person is read again after the check.
  EXPECT_STREQ(db::database().current.NAME, "Eva Meier");
}

TEST_F(DatabaseCheckTest, FailedWritesAreReported) {
  std::vector<FixturePerson> family = {person("Hans Meier", '1')};
  family[0].vater = 1;
  openFixture(family);
  const std::string before = readFile("GQ");

  // The copy cannot be written: it is removed, and the check goes on without it.
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 2;
  platform::ioFaults().diskFull = true;
  term.keys({tb::kKeyUp, tb::kKeyUp, 13});
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -1);
  EXPECT_TRUE(screenContains("Die Sicherungskopie GQSAV konnte nicht geschrieben werden"));
  EXPECT_FALSE(fileThere("GQSAV"));
  platform::resetIoFaults();

  // The repaired record cannot be written: the closing message says so.
  term.keys({tb::kKeyUp, tb::kKeyUp, 13, 13, 13});
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 3;  // header, record, repair
  EXPECT_EQ(runProgram([] { upkeep::datenbankPruefen(upkeep::CheckStart::menu); }), -1);
  EXPECT_TRUE(screenContains("1 Sätze geprüft, aber 1 Sätze konnten nicht geschrieben werden!"));
  platform::resetIoFaults();
  EXPECT_EQ(readFile("GQ"), before);
}

}  // namespace
