// batch_journey_e2e_test.cpp — the real program and its launcher together: the colour
// command leaves EDITGQ.BAT and GQ comes back at the same person; the backup at the end
// leaves SAVEBAT.BAT and the launcher copies the database to the folder of drive A:.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

class BatchJourneyE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
    std::vector<FixturePerson> p(2);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "", "", "", "", '1'};
    p[1] = {"Anna Müller", "", "07.08.1902", "", "", "", "", 'W'};
    database = gqtest::databaseBytes(p);
  }

  void start(const std::string& args, const std::string& env = "") {
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + env + " " +
                      shellQuote(kLauncher) + " " + args;
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    settle();
  }

  // Confirms message boxes and help pages until the main screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen())
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // Clicks the first cell of text on the screen.
  bool clickText(const std::string& text) {
    std::istringstream rows(tmux.capture());
    std::string row;
    for (int y = 0; std::getline(rows, row); ++y) {
      std::size_t at = row.find(text);
      if (at == std::string::npos) continue;
      // The column in cells: the UTF-8 bytes before it, counting each character once.
      int x = 0;
      for (std::size_t i = 0; i < at; ++i) {
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++x;
      }
      tmux.clickAt(x + 1, y);
      return true;
    }
    return false;
  }

  TempFolder folder;
  TmuxSession tmux;
  std::string database;
};

TEST_F(BatchJourneyE2E, ColourCommandComesBackAtTheSamePerson) {
  std::ofstream(folder.file("GQ"), std::ios::binary) << database;
  start("WORT 2");
  if (HasFatalFailure()) return;
  ASSERT_NE(tmux.capture().find("Anna Müller"), std::string::npos) << tmux.lastScreen();
  int before = tmux.processOf(kProgram);
  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitFor("FARBEN")) << tmux.lastScreen();
  ASSERT_TRUE(clickText("FARBEN")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Wollen Sie die Farb-Grundeinstellung haben?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // nein: choose the colours by hand
  ASSERT_TRUE(tmux.waitUntilGone("Farb-Grundeinstellung")) << tmux.lastScreen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie die Einstellungen sichern?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // ja
  // GQ ends with exit code 1; the launcher carries out EDITGQ.BAT and starts it again.
  int after = 0;
  for (int i = 0; i < 250 && (after == 0 || after == before); ++i) {
    after = tmux.processOf(kProgram);
    (void)tmux.waitForChange(tmux.capture(), 40);
  }
  ASSERT_NE(after, before) << tmux.lastScreen();
  settle();
  if (HasFatalFailure()) return;
  EXPECT_NE(tmux.capture().find("Anna Müller"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(readFile(folder.file("EDITGQ.BAT")), "GQ FARBEN 2");
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
}

TEST_F(BatchJourneyE2E, BackupAtTheEndIsCopiedToDriveA) {
  database.replace(7, 5, "11,08");  // eleven runs with edits since the last backup
  std::ofstream(folder.file("GQ"), std::ios::binary) << database;
  std::ofstream(folder.file("PRS00002.dat"), std::ios::binary) << "Notizen zu Anna\r\n";
  TempFolder drive;
  start("", "GQ_DRIVE_A=" + shellQuote(drive.path()));
  if (HasFatalFailure()) return;
  tmux.sendKeys({"E"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie eine Datensicherung durchführen?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // ja
  ASSERT_TRUE(tmux.waitFor("Laufwerk und Pfad der Sicherung:")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // A:
  ASSERT_TRUE(tmux.waitFor("Weiter mit der Eingabetaste")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("Legen Sie bitte eine leere formatierte Diskette ein!"),
            std::string::npos)
      << tmux.lastScreen();
  EXPECT_TRUE(drive.names().empty()) << "copied before Enter";
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("eventuell die Diskette!")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
  EXPECT_NE(tmux.capture().find("Die Datensicherung ist fertig."), std::string::npos)
      << tmux.lastScreen();
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"GQ", "PRS00002.dat"}));
  EXPECT_EQ(readFile(drive.file("GQ")), readFile(folder.file("GQ")));
  EXPECT_EQ(readFile(drive.file("PRS00002.dat")), "Notizen zu Anna\r\n");
}

}  // namespace
