// upkeep_e2e_test.cpp — the database's upkeep in the real program and a real terminal: an
// old format-7 file upgraded after "ja" and used, and the backup offered at the end, which
// leaves SAVEBAT.BAT and exit code 2.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

std::vector<FixturePerson> couple() {
  std::vector<FixturePerson> p(2);
  p[0].name = "Karl Stamm";
  p[0].sex = '1';
  p[0].gebdat = "01.02.1850";
  p[0].partners = {2};
  p[1].name = "Eva Berg";
  p[1].sex = 'W';
  p[1].partners = {1};
  return p;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class UpkeepE2E : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests"; }

  // Confirms help pages and message boxes (a tip may come) until the main screen waits.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(UpkeepE2E, AnOldFormatIsUpgradedAfterJaAndUsed) {
  // The couple as a format-7 file: the first 443 bytes of each record, version "0007".
  std::string eight = gqtest::databaseBytes(couple());
  std::string seven = eight.substr(0, 14);
  seven.replace(7, 5, std::string("0007") + '\0');
  for (std::size_t at = 14; at < eight.size(); at += 582) seven += eight.substr(at, 443);
  writeBytes(folder.file("GQ"), seven);

  std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher);
  ASSERT_TRUE(tmux.start(folder.path(), cmd));
  ASSERT_TRUE(tmux.waitFor("Ihre Datenbank hat einen alten Stand!")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Soll sie aktualisiert werden?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // ja
  settle();
  EXPECT_TRUE(tmux.waitFor("Karl Stamm")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.waitFor("Eva Berg")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  ASSERT_EQ(tmux.exitStatus(), 0) << tmux.capture();

  EXPECT_EQ(readFile(folder.file("gq_v7")), seven);
  std::string now = readFile(folder.file("GQ"));
  ASSERT_EQ(now.size(), 14u + 2u * 582u);
  EXPECT_EQ(now.substr(7, 5), "08,08");
  EXPECT_EQ(now.substr(14), eight.substr(14));
}

TEST_F(UpkeepE2E, TheBackupIsOfferedAtTheEndAndLeavesSaveBat) {
  // The program itself (the launcher would go on to carry out the batch file).
  std::string bytes = gqtest::databaseBytes(couple());
  bytes.replace(7, 5, "11,08");
  writeBytes(folder.file("GQ"), bytes);
  writeBytes(folder.file("HELP"), readFile(GQ_SOURCE_DIR "/data/HELP"));
  writeBytes(folder.file("NAMEN"), readFile(GQ_SOURCE_DIR "/data/NAMEN"));
  ASSERT_TRUE(tmux.start(folder.path(), "env GQ=XPBR " + shellQuote(kProgram)));
  settle();
  tmux.sendKeys({"E"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie eine Datensicherung durchführen?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Laufwerk und Pfad der Sicherung:")) << tmux.lastScreen();
  tmux.sendText("C:\\SICH");
  tmux.sendKeys({"Enter"});
  ASSERT_EQ(tmux.exitStatus(), 2) << tmux.capture();

  EXPECT_EQ(readFile(folder.file("SAVEBAT.BAT")),
            "@echo Legen Sie bitte eine leere formatierte Diskette ein!\r\n"
            "@Pause\r\n"
            "@echo Jetzt wird die Datenbank kopiert\r\n"
            "@copy gq C:\\SICH\r\n"
            "@echo Jetzt werden die pers\x94nlichen Daten kopiert\r\n"
            "@copy prs*.dat C:\\SICH\r\n");
  std::string now = readFile(folder.file("GQ"));
  EXPECT_EQ(now.substr(7, 5), "00,08");
  EXPECT_EQ(now.substr(14), bytes.substr(14));
}

}  // namespace
