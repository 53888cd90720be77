// backup_test.cpp — the end of a run: the header bytes written into "GQ", the backup counter
// over several runs, the backup question and the batch file "SAVEBAT.BAT" byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "db/db.h"
#include "gq_test.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/state_registry.h"

namespace {

using gqtest::cp;
using gqtest::runProgram;

constexpr std::size_t kRec = 582;

std::string header(const std::string& version, int word) {
  std::string h = "010195";
  h.push_back('\0');
  std::string v = version;
  v.resize(5, '\0');
  h += v;
  h.push_back(static_cast<char>(word & 0xFF));
  h.push_back(static_cast<char>(word >> 8));
  return h;
}

std::string recordNamed(const std::string& name) {
  std::string r(kRec, '\0');
  r.replace(0, name.size(), name);
  return r;
}

int gClosed = 0;

class BackupTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    gClosed = 0;
  }

  // One run of the program: open "GQ" (or create it), optionally change a record, end.
  // Returns the exit code (-2: the end returned normally, -1: waiting for input).
  int run(bool change, void (*end)() = &db::sicherungAnbieten) {
    platform::resetAllState();
    db::openHooks().closeScreen = [] { ++gClosed; };
    tb::ToolboxStop();
    tb::ToolboxReset();
    EXPECT_TRUE(tb::ToolboxStart(&term));
    return runProgram([&] {
      db::openDatabase();
      if (change) {
        db::PersonRecord r{};
        std::memcpy(r.NAME, "Anna Meier", 10);
        db::writePerson(1, r);
      }
      end();
    });
  }

  static std::string versionField() { return readFile("GQ").substr(7, 5); }
};

TEST_F(BackupTest, TheHeaderIsBroughtUpToDateAtTheEnd) {
  const std::string body = recordNamed("P1") + recordNamed("P2") + recordNamed("P3");
  writeFile("GQ", header("03,08", 2) + body + std::string(100, 'x'));
  EXPECT_EQ(run(true), -2);
  // 22.12.2026: "22", "12", "126" cut to six; byte 6 kept; counter 4 and version 8; N = 4.
  std::string expected = "221212";
  expected += '\0';
  expected += "04,08";
  expected += '\x04';
  expected += '\0';
  std::string now = readFile("GQ");
  EXPECT_EQ(now.substr(0, 14), expected);
  EXPECT_EQ(now.substr(14 + kRec), body.substr(kRec) + std::string(100, 'x'));
  EXPECT_FALSE(db::databaseOpen());
  EXPECT_EQ(gClosed, 0);
}

TEST_F(BackupTest, ANewDatabaseAsksAtTheEndOfTheThirdRunWithChanges) {
  EXPECT_EQ(run(true), -2);  // creates the file: counter 8, then 9
  EXPECT_EQ(versionField(), "09,08");
  EXPECT_EQ(run(false), -2);  // nothing changed: not counted
  EXPECT_EQ(versionField(), "09,08");
  EXPECT_EQ(run(true), -2);
  EXPECT_EQ(versionField(), "10,08");
  EXPECT_FALSE(screenContains("Datensicherung"));
  EXPECT_EQ(run(true), -1);  // 11: the question waits
  EXPECT_TRUE(screenContains("Wollen Sie eine Datensicherung durchführen?"));

  // Declined: the counter stays above ten and the question comes at every end.
  term.keys({tb::kKeyDown, 13});
  EXPECT_EQ(run(true), -2);
  EXPECT_EQ(versionField(), "11,08");
  term.keys({tb::kKeyDown, 13});
  EXPECT_EQ(run(false), -2);
  EXPECT_EQ(versionField(), "11,08");

  // Accepted, then Esc at the drive prompt: the counter starts again, no batch file.
  term.keys({13, tb::kKeyEsc});
  EXPECT_EQ(run(true), -2);
  EXPECT_EQ(versionField(), "00,08");
  EXPECT_FALSE(fileThere("SAVEBAT.BAT"));
}

TEST_F(BackupTest, EveryWayOfChangingARecordCounts) {
  writeFile("GQ", header("0008", 2) + recordNamed("P1"));
  EXPECT_EQ(run(false), -2);
  EXPECT_EQ(versionField(), "08,08");
  // A click edit alone (the flag of the person view) counts as well.
  platform::resetAllState();
  tb::ToolboxStop();
  tb::ToolboxReset();
  ASSERT_TRUE(tb::ToolboxStart(&term));
  EXPECT_EQ(runProgram([] {
              db::openDatabase();
              db::database().editsMade = true;
              db::sicherungAnbieten();
            }),
            -2);
  EXPECT_EQ(versionField(), "09,08");
  EXPECT_EQ(run(true), -2);  // a record written by field entry, relatives, import or check
  EXPECT_EQ(versionField(), "10,08");
}

TEST_F(BackupTest, ARunEndedForARestartCountsButLeavesTheQuestionToTheNextEnd) {
  writeFile("GQ", header("10,08", 2) + recordNamed("P1"));
  EXPECT_EQ(run(true, &db::endRunForRestart), -2);  // 11: no question, no batch file
  EXPECT_FALSE(screenContains("Datensicherung"));
  EXPECT_EQ(readFile("GQ").substr(0, 12), std::string("221212\0" "11,08", 12));
  EXPECT_FALSE(db::databaseOpen());
  EXPECT_EQ(run(true, &db::endRunForRestart), -2);
  EXPECT_EQ(versionField(), "12,08");
  EXPECT_EQ(run(false), -1);  // the next real end asks
  EXPECT_TRUE(screenContains("Wollen Sie eine Datensicherung durchführen?"));
}

TEST_F(BackupTest, TheCounterNeverPushesTheVersionOutOfTheHeader) {
  writeFile("GQ", header("99,08", 2) + recordNamed("P1"));
  term.keys({tb::kKeyDown, 13});
  EXPECT_EQ(run(true), -2);
  EXPECT_EQ(versionField(), "99,08");
  term.keys({tb::kKeyDown, 13});
  EXPECT_EQ(run(false), -2);  // still opens as format 8, without the upgrade question
  EXPECT_FALSE(screenContains("alten Stand"));
}

TEST_F(BackupTest, SaveBatCopiesToTheTargetAsTyped) {
  const std::string diskette =
      "@echo Legen Sie bitte eine leere formatierte Diskette ein!\r\n"
      "@Pause\r\n"
      "@echo Jetzt wird die Datenbank kopiert\r\n"
      "@copy gq b:\\sich\r\n"
      "@echo Für die persönlichen Daten wechseln Sie bitte \r\n"
      "@echo eventuell die Diskette!\r\n"
      "@pause\r\n"
      "@echo Jetzt werden die persönlichen Daten kopiert\r\n"
      "@copy prs*.dat b:\\sich\r\n";
  EXPECT_EQ(db::saveBatText("b:\\sich"), cp(diskette));
  const std::string disk =
      "@echo Legen Sie bitte eine leere formatierte Diskette ein!\r\n"
      "@Pause\r\n"
      "@echo Jetzt wird die Datenbank kopiert\r\n"
      "@copy gq C:\\SICH\r\n"
      "@echo Jetzt werden die persönlichen Daten kopiert\r\n"
      "@copy prs*.dat C:\\SICH\r\n";
  EXPECT_EQ(db::saveBatText("C:\\SICH"), cp(disk));
  EXPECT_NE(db::saveBatText("A:").find(cp("wechseln")), std::string::npos);
  EXPECT_EQ(db::saveBatText("D:%s%n").find("wechseln"), std::string::npos);
  EXPECT_NE(db::saveBatText("D:%s%n").find("@copy gq D:%s%n\r\n"), std::string::npos);
}

TEST_F(BackupTest, AnAcceptedBackupWritesSaveBatAndEndsWithCodeTwo) {
  writeFile("GQ", header("10,08", 2) + recordNamed("P1"));
  // ja; the prompt shows "A:", which the first typed character replaces: a target without
  // a colon first, the message about the drive, then b:\sich.
  term.key(13).type("sich").key(13);
  term.key(13);
  term.type("b:\\sich").key(13);
  EXPECT_EQ(run(true), platform::kExitBackup);
  EXPECT_EQ(gClosed, 1);
  EXPECT_EQ(readFile("SAVEBAT.BAT"), db::saveBatText("b:\\sich"));
  EXPECT_EQ(versionField(), "00,08");
  EXPECT_FALSE(db::databaseOpen());
}

TEST_F(BackupTest, TheDriveMessageAppearsForATargetWithoutColon) {
  writeFile("GQ", header("10,08", 2) + recordNamed("P1"));
  term.key(13).type("C").key(13);
  EXPECT_EQ(run(true), -1);
  EXPECT_TRUE(screenContains("Sie müssen schon ein Laufwerk angeben (z.B. 'A:')!"));
}

TEST_F(BackupTest, ABatchFileThatCannotBeWrittenIsReportedAndLeftOut) {
  writeFile("GQ", header("10,08", 2) + recordNamed("P1"));
  writeFile("SAVEBAT.BAT", "stale");
  term.keys({13, 13});  // ja, A:
  // The header is the next write, the batch file the one after it.
  platform::ioFaults().diskFull = true;
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 3;
  EXPECT_EQ(run(true), -1);
  EXPECT_TRUE(screenContains("Platte / Diskette voll!"));
  platform::resetIoFaults();
  EXPECT_FALSE(fileThere("SAVEBAT.BAT"));
  EXPECT_EQ(versionField(), "00,08");
}

TEST_F(BackupTest, AFailedHeaderWriteIsReported) {
  const std::string before = header("05,08", 2) + recordNamed("P1");
  writeFile("GQ", before);
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 2;  // the record, then the header
  EXPECT_EQ(run(true), -1);
  EXPECT_TRUE(screenContains("Der Kopf der Datenbank 'GQ' konnte nicht geschrieben werden!"));
  platform::resetIoFaults();
  EXPECT_EQ(readFile("GQ").substr(0, 14), before.substr(0, 14));
  EXPECT_FALSE(db::databaseOpen());

  writeFile("GQ", before);
  platform::ioFaults().failSyncAt = platform::ioFaults().syncs + 1;
  EXPECT_EQ(run(false), -1);
  EXPECT_TRUE(screenContains("konnte nicht vollständig auf die Platte"));
}

}  // namespace
