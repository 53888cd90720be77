// database_safety_test.cpp — what keeps the database whole: a "GQ" without a whole record
// becomes a new database, a new file is made under a work name and renamed, a second GQ in
// the folder is refused by the lock, and a change of several records reaches the file whole
// or not at all — after a failed write, a failed flush, or a program killed at any step.
// Fixture files are built byte by byte here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "db/db.h"
#include "gq_test.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

using gqtest::runProgram;

constexpr std::size_t kRec = 582;
constexpr int kKilled = 137;

std::string header(const std::string& version) {
  std::string h = "010195";
  h.push_back('\0');
  std::string v = version;
  v.resize(5, '\0');
  h += v;
  h += std::string("\x02\x00", 2);
  return h;
}

std::string record(const std::string& name) {
  std::string r(kRec, '\0');
  r.replace(0, name.size(), name);
  return r;
}

// The file a start in an empty folder makes on 22.12.2026.
std::string newFile() {
  return std::string(
             "221212\0"
             "0008\0\x02\0",
             14) +
         std::string(kRec, '\0');
}

[[noreturn]] void killed() { throw gqtest::ProgramEnded{kKilled}; }

int gCreated = 0;

class DatabaseSafetyTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    db::openHooks() = db::OpenHooks{};
    db::openHooks().created = [] { ++gCreated; };
    gCreated = 0;
  }
  void TearDown() override {
    db::openHooks() = db::OpenHooks{};
    GqTest::TearDown();
  }
  void restartToolbox() {
    tb::ToolboxStop();
    tb::ToolboxReset();
    ASSERT_TRUE(tb::ToolboxStart(&term));
  }
  // The program dies before its k-th change to any file from now on.
  void killAtStep(long k) {
    platform::ioFaults().crash = &killed;
    platform::ioFaults().crashAt = platform::ioFaults().changes + k;
  }
  // What a killed program leaves: its files closed (the lock goes with them), nothing else.
  void afterDeath() {
    db::closeDatabase();
    platform::resetIoFaults();
  }
  // Drops the inputs the program did not ask for.
  void dropScript() {
    while (!term.scriptDone()) (void)term.poll(0);
  }
};

// ---- a file without a whole record ------------------------------------------------------------

TEST_F(DatabaseSafetyTest, AFileWithoutAWholeRecordBecomesANewDatabase) {
  const std::string head = header("0008");
  const std::string cases[] = {"", head.substr(0, 13), head, head + std::string(581, 'x')};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    writeFile("GQ", bytes);
    gCreated = 0;
    ASSERT_EQ(runProgram([] { EXPECT_TRUE(db::openDatabase()); }), -2);
    EXPECT_EQ(db::database().nextFree, 2);
    EXPECT_EQ(db::database().currentPerson, 1);
    EXPECT_EQ(gCreated, 1);  // the welcome of a new database
    EXPECT_EQ(readFile("GQ"), newFile());
    EXPECT_FALSE(fileThere("GQ.NEU"));

    // Person 1 and the next new person get numbers of their own.
    db::PersonRecord r{};
    std::memcpy(r.NAME, "Erste", 5);
    db::writePerson(1, r);
    db::beginChange();
    std::memcpy(r.NAME, "Zweite", 6);
    db::writePerson(db::database().nextFree, r);
    ASSERT_TRUE(db::commitChange());
    EXPECT_EQ(readFile("GQ"), newFile().substr(0, 14) + record("Erste") + record("Zweite"));
    db::closeDatabase();
  }
}

TEST_F(DatabaseSafetyTest, AShortFileThatIsNoDatabaseIsLeftAlone) {
  for (const std::string& bytes : {std::string("hallo"), header("xx")}) {
    writeFile("GQ", bytes);
    term.key(13);
    EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
    EXPECT_EQ(readFile("GQ"), bytes);
    EXPECT_EQ(gCreated, 0);
    restartToolbox();
  }
}

// ---- making a new file -------------------------------------------------------------------------

TEST_F(DatabaseSafetyTest, AFailedCreationLeavesNoFileBehind) {
  struct Case {
    const char* what;
    void (*arm)(platform::IoFaults&);
  };
  const Case cases[] = {
      {"write", [](platform::IoFaults& f) { f.failWriteAt = f.writes + 1; }},
      {"disk full",
       [](platform::IoFaults& f) {
         f.diskFull = true;
         f.failWriteAt = f.writes + 1;
       }},
      {"flush", [](platform::IoFaults& f) { f.failSyncAt = f.syncs + 1; }},
      {"rename", [](platform::IoFaults& f) { f.failRenameAt = f.renames + 1; }},
  };
  for (bool zeroByteFile : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (zeroByteFile ? ", over a 0-byte GQ" : ""));
      if (zeroByteFile) writeFile("GQ", "");
      c.arm(platform::ioFaults());
      EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
      EXPECT_TRUE(screenContains("Die Datenbank 'GQ' kann nicht angelegt werden!"));
      restartToolbox();
      c.arm(platform::ioFaults());
      term.key(13);
      EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
      EXPECT_EQ(fileThere("GQ"), zeroByteFile);
      if (zeroByteFile) {
        EXPECT_EQ(readFile("GQ"), "");
      }
      EXPECT_FALSE(fileThere("GQ.NEU"));
      EXPECT_EQ(gCreated, 0);
      platform::resetIoFaults();
      restartToolbox();
      platform::removeFile("GQ");
    }
  }
}

TEST_F(DatabaseSafetyTest, ACreationKilledAtAnyStepLeavesNoHalfMadeDatabase) {
  long step = 1;
  for (;; ++step) {
    SCOPED_TRACE(step);
    killAtStep(step);
    int rc = runProgram([] { db::openDatabase(); });
    if (rc == -2) break;  // every step was passed
    ASSERT_EQ(rc, kKilled);
    // "GQ" is either not there or whole.
    if (fileThere("GQ")) {
      EXPECT_EQ(readFile("GQ"), newFile());
    }
    afterDeath();
    ASSERT_EQ(runProgram([] { EXPECT_TRUE(db::openDatabase()); }), -2);
    EXPECT_EQ(readFile("GQ"), newFile());
    EXPECT_EQ(db::database().nextFree, 2);
    EXPECT_FALSE(fileThere("GQ.NEU"));
    db::closeDatabase();
    platform::removeFile("GQ");
    ASSERT_LT(step, 50);
  }
  EXPECT_GE(step, 5);  // the work file, its bytes, the flush, the rename, record 1
}

// ---- one GQ per folder -------------------------------------------------------------------------

TEST_F(DatabaseSafetyTest, ASecondGQInTheFolderIsRefusedWithoutTouchingAnything) {
  const std::string bytes = header("0008") + record("Hans Meier");
  writeFile("GQ", bytes);
  writeFile("GQ.EXE", "MZ");
  platform::File other;  // the first GQ, in the same folder
  ASSERT_TRUE(other.open("GQ", platform::OpenMode::ReadWrite));
  ASSERT_EQ(other.tryLock(), platform::File::Lock::held);

  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
  EXPECT_TRUE(screenContains("GQ läuft in diesem Ordner schon!"));
  EXPECT_TRUE(screenContains("Die Datenbank 'GQ' ist von einem anderen GQ geöffnet;"));
  restartToolbox();
  term.key(13);
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
  EXPECT_EQ(readFile("GQ"), bytes);
  EXPECT_EQ(readFile("GQ.EXE"), "MZ");  // not even renamed
  EXPECT_FALSE(fileThere("GQEXE.ALT"));
  EXPECT_FALSE(db::databaseOpen());

  // Once the first has ended, the folder is free; while this one runs, it holds the lock.
  other.close();
  restartToolbox();
  ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  platform::File third;
  ASSERT_TRUE(third.open("GQ", platform::OpenMode::ReadWrite));
  EXPECT_EQ(third.tryLock(), platform::File::Lock::busy);
}

TEST_F(DatabaseSafetyTest, ASecondGQWhileTheFirstMakesTheDatabaseIsRefused) {
  writeFile("GQ.NEU", "halb");
  platform::File other;  // the first GQ, still writing its new file
  ASSERT_TRUE(other.open("GQ.NEU", platform::OpenMode::ReadWrite));
  ASSERT_EQ(other.tryLock(), platform::File::Lock::held);
  term.key(13);
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
  EXPECT_FALSE(fileThere("GQ"));
  EXPECT_EQ(readFile("GQ.NEU"), "halb");
  EXPECT_EQ(gCreated, 0);
}

// ---- a file of an older format ----------------------------------------------------------------

constexpr std::size_t kRec7 = 443;  // a record of format 7

std::string record7(const std::string& name) {
  std::string r(kRec7, '\0');
  r.replace(0, name.size(), name);
  return r;
}

// A journal as a dying change leaves it: magic, old size, count, each entry's number and
// old record, and the FNV-1a sum of all of it.
std::string journal(std::int64_t oldSize, int number, const std::string& old) {
  std::string j = "GQJRNL01";
  j.append(reinterpret_cast<const char*>(&oldSize), 8);
  std::int32_t count = 1;
  std::int32_t n = number;
  j.append(reinterpret_cast<const char*>(&count), 4);
  j.append(reinterpret_cast<const char*>(&n), 4);
  j += old;
  std::uint32_t h = 2166136261u;
  for (unsigned char c : j) {
    h ^= c;
    h *= 16777619u;
  }
  j.append(reinterpret_cast<const char*>(&h), 4);
  return j;
}

bool gLockFree = false;

// Called before a change to a file: another GQ starting now must find "GQ" locked.
void probeLock() {
  platform::File other;
  if (other.open("GQ", platform::OpenMode::Read) &&
      other.tryLock() == platform::File::Lock::held) {
    gLockFree = true;
  }
}

TEST_F(DatabaseSafetyTest, AnOldFileIsConvertedUnderTheLockAndMeasuredAfterwards) {
  // One person in format 7 is shorter than a record of format 8: the file is converted,
  // not taken for a file without a whole record. A file of only the header becomes a new
  // database once it is converted.
  const std::string withPerson = header("0007") + record7("Hans Meier");
  const std::string headerOnly = header("0007");
  for (const std::string& old : {withPerson, headerOnly}) {
    SCOPED_TRACE(old.size());
    const bool empty = old == headerOnly;
    writeFile("GQ", old);
    platform::removeFile("gq_v7");
    gCreated = 0;
    term.keys({13, 13});  // the old-format message, ja
    ASSERT_EQ(runProgram([] { EXPECT_TRUE(db::openDatabase()); }), -2);
    EXPECT_EQ(readFile("gq_v7"), old);
    EXPECT_EQ(db::database().storedVersion, 8);
    EXPECT_EQ(db::database().nextFree, 2);
    EXPECT_EQ(gCreated, empty ? 1 : 0);
    std::string now = readFile("GQ");
    ASSERT_EQ(now.size(), 14u + kRec);
    EXPECT_EQ(now.substr(14, 10), empty ? std::string(10, '\0') : "Hans Meier");
    platform::File third;
    ASSERT_TRUE(third.open("GQ", platform::OpenMode::Read));
    EXPECT_EQ(third.tryLock(), platform::File::Lock::busy);
    db::closeDatabase();
    restartToolbox();
  }

  // Before every change the conversion makes to a file, "GQ" is still locked.
  platform::removeFile("gq_v7");
  for (long step = 1;; ++step) {
    SCOPED_TRACE(step);
    writeFile("GQ", withPerson);
    gLockFree = false;
    platform::ioFaults().crash = &probeLock;
    platform::ioFaults().crashAt = platform::ioFaults().changes + step;
    term.keys({13, 13});
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
    EXPECT_FALSE(gLockFree);
    bool passedEveryStep = platform::ioFaults().crashAt != 0;
    db::closeDatabase();
    platform::resetIoFaults();
    restartToolbox();
    platform::removeFile("gq_v7");
    if (passedEveryStep) {
      EXPECT_GE(step, 5);  // the work file, its bytes, the flush, two renames
      break;
    }
    ASSERT_LT(step, 50);
  }
}

TEST_F(DatabaseSafetyTest, AJournalBesideAnOldFileIsNeverAppliedToIt) {
  // This program writes journals only beside files of format 8; one beside an older file
  // belongs to a file that is gone. Put back, it would overwrite the old file's bytes.
  const std::string old = header("0007") + record7("Hans Meier") + record7("Eva Meier");
  const std::string stale = journal(14 + kRec, 1, record("Fremd"));
  writeFile("GQ", old);
  writeFile("GQ.JRN", stale);
  term.keys({13, tb::kKeyDown, 13});  // the old-format message, nein
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitNormal);
  EXPECT_EQ(readFile("GQ"), old);
  EXPECT_EQ(readFile("GQ.JRN"), stale);
  restartToolbox();

  term.keys({13, 13});  // the old-format message, ja
  ASSERT_EQ(runProgram([] { EXPECT_TRUE(db::openDatabase()); }), -2);
  EXPECT_TRUE(term.scriptDone());  // no word of an unfinished change
  EXPECT_FALSE(fileThere("GQ.JRN"));
  EXPECT_EQ(readFile("gq_v7"), old);
  const std::string now = readFile("GQ");
  ASSERT_EQ(now.size(), 14u + 2u * kRec);
  EXPECT_EQ(now.substr(14, 11), std::string("Hans Meier\0", 11));
  EXPECT_EQ(now.substr(14 + kRec, 10), std::string("Eva Meier\0", 10));
  EXPECT_EQ(db::database().nextFree, 3);
}

// ---- a change of several records
// -----------------------------------------------------------------

class ChangeTest : public DatabaseSafetyTest {
 protected:
  void SetUp() override {
    DatabaseSafetyTest::SetUp();
    before = header("0008") + record("Hans") + record("Eva") + record("Otto");
    after =
        header("0008") + record("Hans Neu") + record("Eva") + record("Otto Neu") + record("Kind");
    writeFile("GQ", before);
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  }
  // Changes persons 1 and 3 and adds person 4.
  static bool change() {
    db::beginChange();
    db::PersonRecord r{};
    std::memcpy(r.NAME, "Hans Neu", 8);
    db::writePerson(1, r);
    std::memcpy(r.NAME, "Kind\0\0\0\0", 8);
    db::writePerson(4, r);
    std::memcpy(r.NAME, "Otto Neu", 8);
    db::writePerson(3, r);
    return db::commitChange();
  }
  std::string before, after;
};

TEST_F(ChangeTest, AFailedWriteOrFlushLeavesTheFileAsItWas) {
  struct Fault {
    const char* what;
    void (*arm)(platform::IoFaults&, long);
  };
  const Fault faults[] = {
      {"write", [](platform::IoFaults& f, long k) { f.failWriteAt = f.writes + k; }},
      {"disk full",
       [](platform::IoFaults& f, long k) {
         f.diskFull = true;
         f.failWriteAt = f.writes + k;
       }},
      {"flush", [](platform::IoFaults& f, long k) { f.failSyncAt = f.syncs + k; }},
  };
  for (const Fault& fault : faults) {
    for (long k = 1;; ++k) {
      SCOPED_TRACE(std::string(fault.what) + " " + std::to_string(k));
      fault.arm(platform::ioFaults(), k);
      term.key(13);  // the message, if one comes
      bool ok = false;
      ASSERT_EQ(runProgram([&] { ok = change(); }), -2);
      platform::resetIoFaults();
      EXPECT_FALSE(fileThere("GQ.JRN"));
      if (ok) {
        EXPECT_EQ(readFile("GQ"), after);
        EXPECT_EQ(db::database().nextFree, 5);
        EXPECT_FALSE(term.scriptDone());  // no message for a change that worked
        break;
      }
      EXPECT_TRUE(term.scriptDone());
      EXPECT_EQ(readFile("GQ"), before);
      EXPECT_EQ(db::database().nextFree, 4);
      ASSERT_LT(k, 20);
    }
    // Back to the old file for the next fault.
    dropScript();
    db::closeDatabase();
    writeFile("GQ", before);
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  }
}

TEST_F(ChangeTest, AProgramKilledAtAnyStepLeavesTheOldOrTheNewState) {
  int undone = 0;
  for (long step = 1;; ++step) {
    SCOPED_TRACE(step);
    killAtStep(step);
    bool ok = false;
    int rc = runProgram([&] { ok = change(); });
    if (rc == -2) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(readFile("GQ"), after);
      break;
    }
    ASSERT_EQ(rc, kKilled);
    afterDeath();
    // The next start puts back what the dead program left half-done, and says so.
    term.key(13);
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
    if (term.scriptDone()) ++undone;
    dropScript();
    std::string file = readFile("GQ");
    EXPECT_EQ(file, before);
    EXPECT_FALSE(fileThere("GQ.JRN"));
    EXPECT_EQ(db::database().nextFree, 4);
    ASSERT_LT(step, 50);
  }
  EXPECT_GE(undone, 3);  // the kills between the journal and its removal
}

TEST_F(ChangeTest, AnUnfinishedJournalIsDroppedAndAFinishedOneIsUndone) {
  // A journal cut short was never finished: the database was not touched after it.
  writeFile("GQ.JRN", "GQJRNL01\x10");
  db::closeDatabase();
  ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  EXPECT_EQ(readFile("GQ"), before);
  EXPECT_FALSE(fileThere("GQ.JRN"));
  EXPECT_TRUE(term.scriptDone());  // nothing to tell

  // A finished journal of a change whose records were written holds the old state.
  killAtStep(5);  // after the journal (written, flushed) and two of the three records
  bool ok = false;
  int rc = runProgram([&] { ok = change(); });
  ASSERT_EQ(rc, kKilled);
  ASSERT_TRUE(fileThere("GQ.JRN"));
  EXPECT_NE(readFile("GQ"), before);
  afterDeath();
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), -1);
  EXPECT_TRUE(
      screenContains("Die letzte Änderung an der Datenbank wurde nicht zu Ende geschrieben"));
  EXPECT_EQ(readFile("GQ"), before);
}

TEST_F(ChangeTest, AbandonedChangeWritesNothing) {
  db::beginChange();
  db::PersonRecord r{};
  std::memcpy(r.NAME, "Weg", 3);
  db::writePerson(2, r);
  db::writePerson(4, r);
  db::readPerson(2, r);
  EXPECT_STREQ(r.NAME, "Weg");  // readers see the change while it is open
  db::abandonChange();
  EXPECT_EQ(readFile("GQ"), before);
  db::readPerson(2, r);
  EXPECT_STREQ(r.NAME, "Eva");
  EXPECT_EQ(db::database().nextFree, 4);
}

}  // namespace
