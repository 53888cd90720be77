// database_test.cpp — the database file "GQ": the bytes of a new file, N from the file size,
// the version field and the upgrade question, reads and writes at record offsets, and what
// short transfers leave behind. Fixture files are built byte by byte here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "db/db.h"
#include "gq_test.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

using gqtest::runProgram;

constexpr std::size_t kRec = 582;

// A 14-byte header: an old date, 0, the version field padded with zeros to 5 bytes, the word.
std::string header(const std::string& version, std::uint16_t word) {
  std::string h = "010195";
  h.push_back('\0');
  std::string v = version;
  v.resize(5, '\0');
  h += v;
  h.push_back(static_cast<char>(word & 0xFF));
  h.push_back(static_cast<char>(word >> 8));
  return h;
}

// A record holding only a NAME.
std::string record(const std::string& name) {
  std::string r(kRec, '\0');
  r.replace(0, name.size(), name);
  return r;
}

// Header and records named "P1", "P2", ...
std::string fileWith(const std::string& version, int records, std::uint16_t word = 2) {
  std::string f = header(version, word);
  for (int i = 1; i <= records; ++i) f += record("P" + std::to_string(i));
  return f;
}

std::string nameOf(const db::PersonRecord& r) { return std::string(r.NAME, strnlen(r.NAME, 35)); }

bool allZero(const db::PersonRecord& r) {
  const auto* b = reinterpret_cast<const unsigned char*>(&r);
  for (std::size_t i = 0; i < sizeof r; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

int gCreatedCalls = 0;
int gCloseScreenCalls = 0;

class DatabaseTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    db::openHooks() = db::OpenHooks{};
    gCreatedCalls = 0;
    gCloseScreenCalls = 0;
  }
  void TearDown() override {
    db::openHooks() = db::OpenHooks{};
    GqTest::TearDown();
  }
  // After the program ended the Toolbox has given the terminal back: take it again.
  void restartToolbox() {
    tb::ToolboxStop();
    tb::ToolboxReset();
    ASSERT_TRUE(tb::ToolboxStart(&term));
  }
  // Opens a file with these bytes as "GQ" (no dialog expected).
  void openWith(const std::string& bytes) {
    writeFile("GQ", bytes);
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  }
};

TEST_F(DatabaseTest, NewFileHasHeaderDateVersionWordAndOneEmptyRecord) {
  db::openHooks().created = [] { ++gCreatedCalls; };
  ASSERT_EQ(runProgram([] { EXPECT_TRUE(db::openDatabase()); }), -2);

  // 22.12.2026: "22" "12" "126" cut to six characters.
  std::string expected = "221212";
  expected += '\0';
  expected += "0008";
  expected += '\0';
  expected += '\x02';
  expected += '\0';
  expected += std::string(kRec, '\0');
  EXPECT_EQ(readFile("GQ"), expected);
  EXPECT_EQ(gCreatedCalls, 1);
  EXPECT_EQ(db::database().nextFree, 2);
  EXPECT_EQ(db::database().currentPerson, 1);
  EXPECT_EQ(db::database().storedVersion, 8);
  EXPECT_EQ(db::database().backupCounter, 8);
  EXPECT_TRUE(db::databaseOpen());
}

TEST_F(DatabaseTest, NextFreeComesFromTheSizeNotFromTheHeaderWord) {
  struct Case {
    int records;
    int rest;  // bytes of a trailing partial record
    std::uint16_t word;
    int n;
  };
  const Case cases[] = {{1, 0, 2, 2},     {1, 1, 2, 2},    {3, 581, 2, 4},
                        {100, 0, 2, 101}, {2, 300, 900, 3}};
  for (const Case& c : cases) {
    std::string bytes = fileWith("0008", c.records, c.word) + std::string(c.rest, 'x');
    openWith(bytes);
    EXPECT_EQ(db::database().nextFree, c.n) << c.records << " records + " << c.rest;
    db::closeDatabase();
    EXPECT_EQ(readFile("GQ"), bytes);
  }
}

TEST_F(DatabaseTest, VersionFieldGivesBackupCounterAndVersion) {
  struct Case {
    const char* field;
    bool valid;
    int counter;
    int version;
  };
  const Case cases[] = {{"0008", true, 8, 8},  {"03,08", true, 3, 8}, {"0007", true, 7, 7},
                        {"12,7", true, 12, 7}, {" 8", true, 8, 8},    {"5,x", true, 5, 5},
                        {"xx", false, 0, 0},   {"", false, 0, 0},     {",08", false, 0, 0}};
  for (const Case& c : cases) {
    db::DatabaseHeader h{};
    std::memcpy(h.version, c.field, std::strlen(c.field));
    db::VersionField v = db::parseVersionField(h);
    EXPECT_EQ(v.valid, c.valid) << c.field;
    if (c.valid) {
      EXPECT_EQ(v.backupCounter, c.counter) << c.field;
      EXPECT_EQ(v.version, c.version) << c.field;
    }
  }
  // A field filling all five bytes is read without a terminator.
  openWith(fileWith("03,08", 2));
  EXPECT_EQ(db::database().backupCounter, 3);
  EXPECT_EQ(db::database().storedVersion, 8);
}

TEST_F(DatabaseTest, OldFormatAsksAndEndsWithCodeZeroUnlessUpgraded) {
  const std::string old = fileWith("0007", 3);
  writeFile("GQ", old);
  db::openHooks().closeScreen = [] { ++gCloseScreenCalls; };

  term.key(13);  // the message; the question then waits
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
  EXPECT_TRUE(screenContains("Soll sie aktualisiert werden?"));
  EXPECT_TRUE(screenContains(" ■ nein"));

  term.keys({13, tb::kKeyDown, 13});  // nein
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), 0);
  EXPECT_EQ(gCloseScreenCalls, 1);
  EXPECT_EQ(readFile("GQ"), old);

  restartToolbox();
  term.keys({13, 13});  // ja: the file is converted and opened
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -2);
  EXPECT_EQ(readFile("GQ").size(), 14 + 3 * kRec);
  EXPECT_EQ(readFile("gq_v7"), old);
  EXPECT_TRUE(db::databaseOpen());
}

TEST_F(DatabaseTest, OldFormatMessageComesFirst) {
  writeFile("GQ", fileWith("0007", 1));
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
  EXPECT_TRUE(screenContains("Ihre Datenbank hat einen alten Stand!"));
}

TEST_F(DatabaseTest, AcceptedUpgradeReopensTheConvertedFile) {
  // Four format-7 records (443 bytes each) named P1 .. P4.
  std::string old = header("0007", 2);
  for (int i = 1; i <= 4; ++i) old += record("P" + std::to_string(i)).substr(0, 443);
  writeFile("GQ", old);
  term.keys({13, 13});
  EXPECT_EQ(runProgram([] { EXPECT_TRUE(db::openDatabase()); }), -2);
  EXPECT_TRUE(db::databaseOpen());
  EXPECT_EQ(db::database().nextFree, 5);
  EXPECT_EQ(db::database().storedVersion, 8);
  EXPECT_EQ(db::database().backupCounter, 8);
  db::PersonRecord r{};
  db::readPerson(4, r);
  EXPECT_EQ(nameOf(r), "P4");
}

TEST_F(DatabaseTest, NewerOrNoFormatIsRefusedWithoutTheUpgradeQuestion) {
  for (const char* field : {"0009", "0042", "0000", "-3"}) {
    const std::string bytes = fileWith(field, 2);
    writeFile("GQ", bytes);
    restartToolbox();
    EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1) << field;
    EXPECT_TRUE(screenContains("hat das unbekannte Format")) << field;
    EXPECT_FALSE(screenContains("Soll sie aktualisiert werden?")) << field;
    term.key(13);
    EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart) << field;
    EXPECT_EQ(readFile("GQ"), bytes) << field;
    EXPECT_FALSE(fileThere("GQNEU")) << field;
    EXPECT_FALSE(fileThere("gq_V1")) << field;
  }
}

TEST_F(DatabaseTest, UnreadableVersionFieldIsRefusedAndLeftAlone) {
  const std::string bytes = fileWith("xx", 2);
  writeFile("GQ", bytes);
  term.key(13);
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
  EXPECT_EQ(readFile("GQ"), bytes);

  restartToolbox();
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
  EXPECT_TRUE(screenContains("Die Datei 'GQ' ist keine GQ-Datenbank (Versionsangabe unlesbar)!"));
  EXPECT_EQ(readFile("GQ"), bytes);
}

TEST_F(DatabaseTest, AnUnopenableGQIsNeverReplaced) {
  std::filesystem::create_directory("GQ");
  term.key(13);
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
  EXPECT_TRUE(std::filesystem::is_directory("GQ"));

  restartToolbox();
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
  EXPECT_TRUE(screenContains("Die Datenbank 'GQ' kann nicht geöffnet werden!"));
}

TEST_F(DatabaseTest, LowerCaseFileIsTheDatabase) {
  const std::string bytes = fileWith("0008", 2);
  writeFile("gq", bytes);
  ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  EXPECT_EQ(db::database().nextFree, 3);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"gq"});
  EXPECT_EQ(readFile("gq"), bytes);
}

TEST_F(DatabaseTest, ProgramFileBesideTheDatabaseIsRenamed) {
  writeFile("GQ.EXE", "MZ");
  openWith(fileWith("0008", 1));
  EXPECT_FALSE(fileThere("GQ.EXE"));
  EXPECT_EQ(readFile("GQEXE.ALT"), "MZ");
}

TEST_F(DatabaseTest, ReadsInsideOutsideAndAtTheNextFreeNumber) {
  openWith(fileWith("0008", 3));  // N = 4
  db::PersonRecord r{};
  db::readPerson(2, r);
  EXPECT_EQ(nameOf(r), "P2");
  EXPECT_EQ(db::database().badReadNumber, 0);

  // N holds no record: read outside a change it is a number beyond the file.
  struct Case {
    int n;
    int bad;  // 0 is "none", so a read of 0 cannot be told apart
  };
  for (Case c : {Case{4, 4}, Case{5, 5}, Case{0, 0}, Case{-2, -2}, Case{32000, 32000}}) {
    db::database().badReadNumber = 0;
    std::memset(&r, 0x55, sizeof r);
    db::readPerson(c.n, r);
    EXPECT_TRUE(allZero(r)) << c.n;
    EXPECT_EQ(db::database().badReadNumber, c.bad) << c.n;
  }

  // While a new person is being made, N is that person: the buffer keeps what it holds
  // until the person is written, then the read gives what was written.
  db::database().badReadNumber = 0;
  db::beginChange();
  std::memset(&r, 0x55, sizeof r);
  db::readPerson(4, r);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&r)[300], 0x55);
  db::PersonRecord neu{};
  std::memcpy(neu.NAME, "Neu", 3);
  db::writePerson(4, neu);
  db::readPerson(4, r);
  EXPECT_EQ(nameOf(r), "Neu");
  EXPECT_EQ(db::database().badReadNumber, 0);
  db::abandonChange();
}

TEST_F(DatabaseTest, NothingIsWrittenAtOrBeyondTheNextFreeNumberOutsideAChange) {
  const std::string bytes = fileWith("0008", 3);  // N = 4
  openWith(bytes);
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Kopie", 5);
  for (int n : {4, 5, 32767}) {
    SCOPED_TRACE(n);
    term.key(13);
    EXPECT_EQ(runProgram([&] { db::writePerson(n, r); }), -2);
    EXPECT_EQ(readFile("GQ"), bytes);
  }
  EXPECT_EQ(runProgram([&] { db::writePerson(32767, r); }), -1);
  EXPECT_TRUE(screenContains("Falsche Nummer 32767 beim Schreiben: diese Person gibt es nicht!"));
  EXPECT_EQ(readFile("GQ"), bytes);
  EXPECT_EQ(db::database().nextFree, 4);
}

TEST_F(DatabaseTest, WritesLandAtTheRecordOffsetOnly) {
  const std::string bytes = fileWith("0008", 3);
  openWith(bytes);
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Neu", 3);
  r.KINDER[15] = 0x0102;
  db::beginChange();
  db::writePerson(4, r);  // the new person N
  EXPECT_EQ(readFile("GQ"), bytes);  // nothing before the commit
  EXPECT_EQ(db::database().nextFree, 4);
  EXPECT_TRUE(db::commitChange());
  std::string added = record("Neu");
  added[298 + 30] = 0x02;
  added[298 + 31] = 0x01;
  EXPECT_EQ(readFile("GQ"), bytes + added);
  EXPECT_EQ(db::database().nextFree, 5);  // the new person is in the file
  EXPECT_FALSE(fileThere("GQ.JRN"));

  db::writePerson(2, r);
  std::string expected = bytes + added;
  expected.replace(14 + kRec, kRec, added);
  EXPECT_EQ(readFile("GQ"), expected);
}

TEST_F(DatabaseTest, ShortAppendLeavesNoPartialRecord) {
  const std::string bytes = fileWith("0008", 2);
  openWith(bytes);
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Halb", 4);
  platform::ioFaults().diskFull = true;
  for (int attempt = 0; attempt < 2; ++attempt) {
    platform::ioFaults().diskIsFull = false;  // room was made again since the last attempt
    db::beginChange();
    db::writePerson(3, r);
    platform::ioFaults().failWriteAt = platform::ioFaults().writes + 2;  // after the journal
    if (attempt == 0) {
      term.key(13);
      EXPECT_EQ(runProgram([&] { EXPECT_FALSE(db::commitChange()); }), -2);
    } else {
      EXPECT_EQ(runProgram([&] { (void)db::commitChange(); }), -1);
      EXPECT_TRUE(screenContains("Falsche Länge geschrieben!"));
      EXPECT_TRUE(screenContains("Nichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."));
    }
    EXPECT_EQ(readFile("GQ"), bytes);
    EXPECT_EQ(db::database().nextFree, 3);
    EXPECT_FALSE(fileThere("GQ.JRN"));
  }
}

TEST_F(DatabaseTest, ANewPersonOverAPartialRecordIsUndoneToEveryByte) {
  // A piece of a record behind the last whole one is not a person; the new person takes its
  // place, and a failed change gives the piece back as it was.
  const std::string bytes = fileWith("0008", 2) + std::string(100, 'x');
  openWith(bytes);
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Neu", 3);
  db::beginChange();
  db::writePerson(3, r);
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 2;  // the record, not the journal
  term.key(13);
  EXPECT_EQ(runProgram([] { EXPECT_FALSE(db::commitChange()); }), -2);
  EXPECT_EQ(readFile("GQ"), bytes);
  EXPECT_EQ(db::database().nextFree, 3);

  db::beginChange();
  db::writePerson(3, r);
  EXPECT_TRUE(db::commitChange());
  EXPECT_EQ(readFile("GQ"), fileWith("0008", 2) + record("Neu"));
}

TEST_F(DatabaseTest, ShortReadGivesAnEmptyRecordAndAMessage) {
  openWith(fileWith("0008", 2));
  db::PersonRecord r{};
  std::memset(&r, 0x55, sizeof r);
  platform::ioFaults().failReadAt = platform::ioFaults().reads + 1;
  term.key(13);
  EXPECT_EQ(runProgram([&] { db::readPerson(1, r); }), -2);
  EXPECT_TRUE(allZero(r));

  platform::ioFaults().failReadAt = platform::ioFaults().reads + 1;
  EXPECT_EQ(runProgram([&] { db::readPerson(1, r); }), -1);
  EXPECT_TRUE(screenContains("Falsche Länge gelesen!"));
}

TEST_F(DatabaseTest, NegativeOffsetWritesNothing) {
  const std::string bytes = fileWith("0008", 1);
  openWith(bytes);
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Falsch", 6);
  EXPECT_EQ(runProgram([&] { db::writePerson(-100, r); }), -1);
  EXPECT_TRUE(screenContains("Negativer Offset gefunden!"));
  EXPECT_EQ(readFile("GQ"), bytes);
}

TEST_F(DatabaseTest, ExtraInformationFileOfTheCurrentPerson) {
  db::database().currentPerson = 42;
  EXPECT_EQ(db::extraDateiName(42), "PRS00042.dat");
  EXPECT_EQ(db::extraDatei(), 0);
  writeFile("prs00042.DAT", "x");
  EXPECT_EQ(db::extraDatei(), 1);
  db::database().currentPerson = 7;
  EXPECT_EQ(db::extraDatei(), 0);
}

}  // namespace

namespace {

TEST_F(DatabaseTest, BlockReadGivesTheSameRecordsAndStopsBeforeTheNextFreeNumber) {
  openWith(fileWith("0008", 5));  // N = 6
  db::PersonRecord block[8];
  EXPECT_EQ(db::readPersons(2, 8, block), 4);  // persons 2..5 only
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nameOf(block[i]), "P" + std::to_string(i + 2));
  EXPECT_EQ(db::readPersons(6, 8, block), 0);
  EXPECT_EQ(db::readPersons(0, 8, block), 0);
  // A failing block read falls back to reading the records one by one.
  platform::ioFaults().failReadAt = platform::ioFaults().reads + 1;
  term.key(13);
  EXPECT_EQ(db::readPersons(1, 3, block), 3);
  EXPECT_EQ(nameOf(block[2]), "P3");
}

}  // namespace
