// export_test.cpp — command 115: the whole exchange file compared byte by byte with lines
// built from the column table, for a database with umlauts, empty fields, names of one word
// and of several; the ranges; a key that stops the export; the order and its progress dots;
// and the round trip through a new database back to the same file.
#include <cstring>
#include <string>
#include <vector>

#include "../edit/edit_support.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "exchange_support.h"
#include "output/output.h"
#include "platform/files.h"

namespace {

using edittest::person;
using gqtest::FixturePerson;

FixturePerson born(const std::string& name, char sex, const std::string& gebdat,
                   const std::string& ortgeb = "") {
  FixturePerson p = person(name, sex);
  p.gebdat = gebdat;
  p.ortgeb = ortgeb;
  return p;
}

// The database of the tests: umlauts at the start of surnames, a one-word name, an empty
// record, two Karl Meier told apart by their birth dates, and a person with every field.
std::vector<FixturePerson> fixture() {
  FixturePerson schulz = born("Anna Maria Schulz", 'W', "01.01.1900", "Berlin");
  schulz.heiname = "Krause";
  schulz.beruf = "Näherin";
  FixturePerson vova = born("Vova Rudira", '1', "", "");
  vova.anrede = "Dr.";
  vova.stedat = "17.11.1944";
  return {schulz,
          vova,
          born("Otto", '1', "05.05.1905"),
          born("Karl Ärger", '1', "", "Köln"),
          born("Eva Öhler", 'W', "??.??.1890"),
          born("Jürgen Übel", '1', "03.03.1933", "Fürth"),
          born("Karl Meier", '1', "03.05.1901", "Kiel"),
          FixturePerson{},  // an empty record
          born("Karl Meier", '1', "01.12.1950", "Kiel"),
          born("Hans von Bülow", '1', "", "")};
}

// The line of a fixture person as the test expects it: column 0, birth date and place,
// death date, form of address, married name, profession.
std::string lineOf(const FixturePerson& p, const std::string& column0) {
  std::vector<std::string> t(28);
  t[0] = column0;
  t[1] = p.gebdat;
  t[2] = p.ortgeb;
  t[3] = p.stedat;
  t[5] = p.anrede;
  t[7] = p.heiname;
  t[9] = p.beruf;
  return extest::line(t);
}

class ExportTest : public edittest::EditTest {
 protected:
  // The answers up to the range question: the explanation of the name, the name as preset,
  // the notice of the sort.
  void answerName() {
    term.key(tb::kKeyEnter);                   // explanation
    term.key(tb::kKeyEnter);                   // "IMPORT00.IMP"
    term.key(tb::kKeyEnter);                   // "Ihre Export-Datei wird jetzt ..."
  }
  void noRange() { term.key(tb::kKeyEnter); }  // " ■ nein", preselected
  void range(const char* lower, const char* upper) {
    term.keys({tb::kKeyUp, tb::kKeyEnter});  // " ■ ja"
    term.type(lower).key(tb::kKeyEnter);
    term.type(upper).key(tb::kKeyEnter);
  }
  void exportIt() {
    run([] { exchange::exportPersons(); });
  }
};

TEST_F(ExportTest, EveryPersonSortedBySurnameAndBirthDateByteForByte) {
  std::vector<FixturePerson> p = fixture();
  open(p);
  answerName();
  noRange();
  exportIt();
  std::string want = lineOf(p[2], "Otto") +                    // no surname: the key is empty
                     lineOf(p[9], "Bülow, Hans von") +          //
                     lineOf(p[8], "Meier, Karl") +              // 01.12.1950 before
                     lineOf(p[6], "Meier, Karl") +              // 03.05.1901 (the day first)
                     lineOf(p[1], "Rudira, Vova") +             //
                     lineOf(p[0], "Schulz, Anna Maria") +       //
                     lineOf(p[3], "Ärger, Karl") +              // umlauts after z
                     lineOf(p[4], "Öhler, Eva") + lineOf(p[5], "Übel, Jürgen");
  std::string got = readFile("IMPORT00.IMP");
  EXPECT_EQ(got, want);
  EXPECT_EQ(got.size(), 9u * 597u);
  EXPECT_NE(got.back(), '\f');
  expectUnchanged();
  EXPECT_EQ(db::database().currentPerson, 1);
}

TEST_F(ExportTest, ARangeOfNames) {
  std::vector<FixturePerson> p = fixture();
  open(p);
  answerName();
  range("Meier", "Rz");
  exportIt();
  EXPECT_EQ(readFile("IMPORT00.IMP"),
            lineOf(p[8], "Meier, Karl") + lineOf(p[6], "Meier, Karl") + lineOf(p[1], "Rudira, Vova"));
}

TEST_F(ExportTest, RangeUpToUmlautsLeavesOutOnlyTheOneWordName) {
  std::vector<FixturePerson> p = fixture();
  open(p);
  answerName();
  range("A", "Ü");
  exportIt();
  std::string got = readFile("IMPORT00.IMP");
  EXPECT_EQ(got.size(), 8u * 597u);
  EXPECT_EQ(got.find(gqtest::cp("Otto")), std::string::npos);
  EXPECT_EQ(got.substr(got.size() - 597), lineOf(p[5], "Übel, Jürgen"));
}

TEST_F(ExportTest, AFirstBoundAboveTheSecondIsAskedAgain) {
  std::vector<FixturePerson> p = fixture();
  open(p);
  answerName();
  range("Z", "A");
  EXPECT_EQ(gqtest::runProgram([] { exchange::exportPersons(); }), -1);
  EXPECT_TRUE(screenContains("Ihre erste Einschränkung ist größer als die zweite!"));
  EXPECT_FALSE(fileThere("IMPORT00.IMP"));  // nothing written while the range is asked
}

TEST_F(ExportTest, AFirstBoundAboveTheSecondThenAGoodRange) {
  std::vector<FixturePerson> p = fixture();
  open(p);
  answerName();
  range("Z", "A");
  term.key(tb::kKeyEnter);  // the message
  term.type("Rudira").key(tb::kKeyEnter);
  term.type("Rudira").key(tb::kKeyEnter);
  exportIt();
  EXPECT_EQ(readFile("IMPORT00.IMP"), lineOf(p[1], "Rudira, Vova"));
}

TEST_F(ExportTest, EscAtTheNameWritesNothing) {
  open(fixture());
  term.key(tb::kKeyEnter).key(tb::kKeyEsc);
  exportIt();
  EXPECT_FALSE(fileThere("IMPORT00.IMP"));
}

TEST_F(ExportTest, AnExistingFileKeptOnNein) {
  open(fixture());
  writeFile("IMPORT00.IMP", "alte Daten\r\n");
  term.key(tb::kKeyEnter).key(tb::kKeyEnter);
  choose(0, 1);  // " ■ nein" to the existing file
  exportIt();
  EXPECT_EQ(readFile("IMPORT00.IMP"), "alte Daten\r\n");
}

TEST_F(ExportTest, AKeyStopsTheExportAfterThePerson) {
  std::vector<FixturePerson> p = fixture();
  open(p);
  answerName();
  noRange();
  term.key('x');
  exportIt();
  EXPECT_EQ(readFile("IMPORT00.IMP"), lineOf(p[2], "Otto"));
}

TEST_F(ExportTest, OrderKeepsNumbersForEqualKeysAndShowsProgress) {
  std::vector<db::PersonRecord> persons(400);
  for (std::size_t i = 0; i < persons.size(); ++i) {
    std::string name = i % 2 == 0 ? "Karl Meier" : "Anna Albers";
    std::memcpy(persons[i].NAME, name.data(), name.size());
  }
  static int dots = 0;
  dots = 0;
  std::vector<int> order = exchange::sortForExport(persons, [] { ++dots; }).order;
  ASSERT_EQ(order.size(), 400u);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(order[static_cast<std::size_t>(i)], 2 * i + 2);        // Albers, in number order
    EXPECT_EQ(order[static_cast<std::size_t>(200 + i)], 2 * i + 1);  // then Meier
  }
  EXPECT_GT(dots, 2);
}

TEST(ExportRange, BoundsCompareAsManyBytesAsTheyHave) {
  exchange::ExportRange r{true, "Meier", "Mz"};
  EXPECT_TRUE(exchange::inExportRange("Meier, Karl", r));
  EXPECT_TRUE(exchange::inExportRange("Meyer, Karl", r));
  EXPECT_TRUE(exchange::inExportRange("Mz", r));
  EXPECT_FALSE(exchange::inExportRange("Mei", r));  // the end of the text is below any byte
  EXPECT_FALSE(exchange::inExportRange(gqtest::cp("Müller, Hans"), r));
  EXPECT_FALSE(exchange::inExportRange("Albers, Eva", r));
  EXPECT_FALSE(exchange::inExportRange("", r));
  EXPECT_TRUE(exchange::inExportRange("", exchange::ExportRange{}));  // no range: everyone
  EXPECT_TRUE(exchange::inExportRange("Albers", exchange::ExportRange{true, "", "B"}));
}

TEST_F(ExportTest, RoundTripThroughANewDatabaseGivesTheSameFile) {
  // The first export, of the fixture and of a person with every field filled.
  std::vector<std::string> records;
  for (const FixturePerson& f : fixture()) records.push_back(gqtest::recordBytes(f));
  records.push_back(extest::withFields(std::string(582, '\0'), extest::fullPerson()));
  std::string file = gqtest::databaseBytes(std::vector<FixturePerson>(records.size())).substr(0, 14);
  for (const std::string& r : records) file += r;
  writeFile("GQ", file);
  before = file;
  ASSERT_TRUE(db::openDatabase());
  answerName();
  noRange();
  exportIt();
  std::string first = readFile("IMPORT00.IMP");
  ASSERT_EQ(first.size(), 10u * 597u);

  // Every line into a fresh person of a new database.
  db::closeDatabase();
  platform::removeFile("GQ");
  gqtest::writeDatabase({});
  ASSERT_TRUE(db::openDatabase());
  help::FileReader reader;
  ASSERT_EQ(reader.open("IMPORT00.IMP"), 0);
  for (int n = 1; n <= 10; ++n) {
    db::PersonRecord fresh{};
    ASSERT_EQ(exchange::parseImportLine(reader, fresh), exchange::LineCheck::accepted);
    // A new person is made as the program makes one: record N in a change, and N grows.
    db::beginChange();
    db::writePerson(db::database().nextFree, fresh);
    ASSERT_TRUE(db::commitChange());
  }
  reader.close();

  // The second export replaces the first file.
  answerName();
  term.key(tb::kKeyEnter);  // " ■ ja": replace the existing file
  noRange();
  exportIt();
  EXPECT_EQ(readFile("IMPORT00.IMP"), first);
}

}  // namespace
