// backup_e2e_test.cpp — the backup as a researcher meets it: eleven runs of the real
// program through the launcher, each with one edit, count up to the offer at the end of the
// eleventh; the target typed there ("a:\familie") is a folder below GQ_DRIVE_A, and the
// launcher copies the database and every extra-information file into it, byte for byte,
// leaving the database itself as the program left it. With a backup due, the colour
// command's restart still comes back at the same person; the offer waits for the real end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

constexpr int kRuns = 11;

class BackupE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
    std::vector<FixturePerson> p(2);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "Berlin", "", "", "", '1'};
    p[1] = {"Anna Müller", "", "07.08.1902", "", "", "", "", 'W'};
    std::string database = gqtest::databaseBytes(p);
    database.replace(7, 5, std::string("00,08", 5));  // just after a backup
    std::ofstream(folder.file("GQ"), std::ios::binary) << database;
    // Extra-information files as a DOS editor leaves them (CP437, CR LF, 0x1A), one of them
    // named in lower case, and a file that is none.
    extra1 = "Taufe in St. Marien, Pate: Johann M\x81ller\r\nQuelle: KB 1900 S. 12\r\n\x1A";
    for (int b = 0; b < 256; ++b) extra2.push_back(static_cast<char>(b));
    std::ofstream(folder.file("PRS00001.dat"), std::ios::binary) << extra1;
    std::ofstream(folder.file("prs00002.DAT"), std::ios::binary) << extra2;
    std::ofstream(folder.file("NOTIZEN.TXT"), std::ios::binary) << "keine Sicherung\r\n";
    std::filesystem::create_directory(drive.file("Familie"));
  }

  // One run through the launcher: GQ with drive A: mapped, until the main screen waits.
  void start(TmuxSession& tmux) {
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) +
                      " GQ_DRIVE_A=" + shellQuote(drive.path()) + " " + shellQuote(kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    settle(tmux);
  }

  // Confirms a tip of the day or a message until the main screen waits for a command.
  void settle(TmuxSession& tmux) {
    for (int i = 0; i < 40; ++i) {
      std::string s = tmux.capture();
      bool waiting = s.find("Drücken Sie jetzt") != std::string::npos ||
                     s.find("<─┘=Eingabe") != std::string::npos;
      if (!waiting && s.find("Person Nummer") != std::string::npos) return;
      if (waiting) tmux.sendKeys({"Enter"});  // a tip of the day
      (void)tmux.waitForChange(s, 1500);
    }
    FAIL() << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // The one edit of a run: a click on the place of birth and a new place.
  void editPlace(TmuxSession& tmux, const std::string& place) {
    tmux.clickAt(27, 7);
    tmux.sendText(place);
    tmux.sendKeys({"Enter"});
    tmux.moveTo(70, 22);  // the mouse pointer covers the cell under it
    ASSERT_TRUE(tmux.waitFor(place)) << tmux.lastScreen();
  }

  // Clicks the first cell of text on the screen.
  static bool clickText(TmuxSession& tmux, const std::string& text) {
    std::istringstream rows(tmux.capture());
    std::string row;
    for (int y = 0; std::getline(rows, row); ++y) {
      std::size_t at = row.find(text);
      if (at == std::string::npos) continue;
      int x = 0;  // cells before it: each UTF-8 character counts once
      for (std::size_t i = 0; i < at; ++i) {
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++x;
      }
      tmux.clickAt(x + 1, y);
      return true;
    }
    return false;
  }

  std::string versionField() { return readFile(folder.file("GQ")).substr(7, 5); }

  TempFolder folder;
  TempFolder drive;
  std::string extra1, extra2;
};

TEST_F(BackupE2E, ElevenRunsWithEditsThenTheBackupIsCopiedByteForByte) {
  // Ten runs end without a question and count in the header.
  for (int run = 1; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TmuxSession tmux;
    start(tmux);
    if (HasFatalFailure()) return;
    editPlace(tmux, "Ort " + std::to_string(run));
    if (HasFatalFailure()) return;
    tmux.sendKeys({"E"});
    ASSERT_EQ(tmux.exitStatus(), 0) << tmux.capture();
    EXPECT_EQ(tmux.capture().find("Datensicherung"), std::string::npos) << tmux.lastScreen();
    char counter[6];
    std::snprintf(counter, sizeof counter, "%02d,08", run);
    ASSERT_EQ(versionField(), counter);
  }
  EXPECT_TRUE(drive.names() == std::vector<std::string>{"Familie"});

  // The eleventh offers the backup at its end.
  TmuxSession tmux;
  start(tmux);
  if (HasFatalFailure()) return;
  editPlace(tmux, "Potsdam");
  if (HasFatalFailure()) return;
  tmux.sendKeys({"E"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie eine Datensicherung durchführen?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // ja
  ASSERT_TRUE(tmux.waitFor("Laufwerk und Pfad der Sicherung:")) << tmux.lastScreen();
  tmux.sendText("a:\\familie");  // the first character replaces the "A:" offered
  tmux.sendKeys({"Enter"});
  // GQ has ended with exit code 2; the launcher carries out SAVEBAT.BAT.
  ASSERT_TRUE(tmux.waitFor("Weiter mit der Eingabetaste")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("Legen Sie bitte eine leere formatierte Diskette ein!"),
            std::string::npos)
      << tmux.lastScreen();
  const std::string database = readFile(folder.file("GQ"));
  EXPECT_EQ(database.substr(7, 5), "00,08");  // the counter starts again
  EXPECT_EQ(gqtest::textAt(database, 1, gqtest::off::ORTGEB, 25), "Potsdam");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("eventuell die Diskette!")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
  EXPECT_NE(tmux.capture().find("Die Datensicherung ist fertig."), std::string::npos)
      << tmux.lastScreen();

  std::vector<std::string> copied;
  for (const auto& e : std::filesystem::directory_iterator(drive.file("Familie"))) {
    copied.push_back(e.path().filename().string());
  }
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"GQ", "PRS00001.dat", "prs00002.DAT"}));
  EXPECT_TRUE(readFile(drive.file("Familie/GQ")) == database) << "the copy differs";
  EXPECT_TRUE(readFile(drive.file("Familie/PRS00001.dat")) == extra1);
  EXPECT_TRUE(readFile(drive.file("Familie/prs00002.DAT")) == extra2);
  // The backup only read the working folder.
  EXPECT_TRUE(readFile(folder.file("GQ")) == database);
  EXPECT_TRUE(readFile(folder.file("PRS00001.dat")) == extra1);
  EXPECT_TRUE(readFile(folder.file("prs00002.DAT")) == extra2);
}

TEST_F(BackupE2E, TheColourRestartComesBackAndTheOfferWaitsForTheRealEnd) {
  std::string database = readFile(folder.file("GQ"));
  database.replace(7, 5, std::string("11,08", 5));  // a backup is due
  std::ofstream(folder.file("GQ"), std::ios::binary) << database;
  TmuxSession tmux;
  start(tmux);
  if (HasFatalFailure()) return;
  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitFor("FARBEN")) << tmux.lastScreen();
  ASSERT_TRUE(clickText(tmux, "FARBEN")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Wollen Sie die Farb-Grundeinstellung haben?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // nein: the colours by hand
  ASSERT_TRUE(tmux.waitUntilGone("Farb-Grundeinstellung")) << tmux.lastScreen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie die Einstellungen sichern?")) << tmux.lastScreen();
  int before = tmux.processOf(kProgram);
  tmux.sendKeys({"Enter"});  // ja; GQ ends with 1 and the launcher starts it again
  int after = 0;
  for (int i = 0; i < 250 && (after == 0 || after == before); ++i) {
    ASSERT_EQ(tmux.capture().find("Datensicherung"), std::string::npos) << tmux.lastScreen();
    after = tmux.processOf(kProgram);
    (void)tmux.waitForChange(tmux.lastScreen(), 40);
  }
  ASSERT_NE(after, before) << tmux.lastScreen();
  settle(tmux);
  if (HasFatalFailure()) return;
  EXPECT_NE(tmux.capture().find("Karl Schmidt"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(readFile(folder.file("EDITGQ.BAT")), "GQ FARBEN 1");
  EXPECT_FALSE(std::filesystem::exists(folder.file("SAVEBAT.BAT")));
  EXPECT_EQ(versionField(), "11,08");  // the counter is kept for the real end
  tmux.sendKeys({"E"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie eine Datensicherung durchführen?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // nein
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
  EXPECT_EQ(versionField(), "11,08");
}

}  // namespace
