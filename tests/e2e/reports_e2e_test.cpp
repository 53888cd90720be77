// reports_e2e_test.cpp — the ancestor and descendant lists of the real program in a real
// terminal: F9 to the screen with its pause after 20 lines, F8 into a file and the file's bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "platform/cp437.h"
#include "tmux_session.h"

namespace {

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

// Person 1 with the parents 27 and 28, sixteen children (2 .. 17), and nine grandchildren
// (18 .. 26) through the first child: 26 lines below the title of the descendant list.
std::vector<FixturePerson> bigFamily() {
  std::vector<FixturePerson> p(28);
  p[0].name = "Karl Stamm";
  p[0].sex = '1';
  p[0].gebdat = "01.02.1850";
  p[0].vater = 27;
  p[0].mutter = 28;
  for (int c = 2; c <= 17; ++c) {
    p[0].children.push_back(c);
    p[c - 1].name = "Kind" + std::to_string(c) + " Stamm";
    p[c - 1].sex = '1';
    p[c - 1].vater = 1;
  }
  for (int g = 18; g <= 26; ++g) {
    p[1].children.push_back(g);
    p[g - 1].name = "Enkel" + std::to_string(g) + " Stamm";
    p[g - 1].sex = '1';
    p[g - 1].vater = 2;
  }
  p[26] = {"Otto Stamm", "", "", "", "", "", "", '1', 0, 0, {28}, {}, {}, {1}};
  p[27] = {"Eva Berg", "", "", "", "", "", "", 'W', 0, 0, {27}, {}, {}, {1}};
  return p;
}

class ReportsE2E : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests"; }

  void start() {
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Confirms help pages and message boxes (a tip may come) until the main screen waits.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(ReportsE2E, DescendantsOnTheScreenAndAncestorsIntoAFile) {
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(bigFamily());
  start();
  settle();

  tmux.sendKeys({"F9"});
  ASSERT_TRUE(tmux.waitFor("Wohin sollen die Ergebnisse?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ Auf Bildschirm"
  ASSERT_TRUE(tmux.waitFor("Drücken Sie jetzt RETURN!")) << tmux.lastScreen();
  std::string page = tmux.lastScreen();
  EXPECT_NE(page.find("Nachfahrenliste"), std::string::npos) << page;
  EXPECT_NE(page.find("  1 Karl Stamm (Nr. 1)"), std::string::npos) << page;
  EXPECT_NE(page.find("  3  |  | Enkel18 Stamm (Nr. 18)"), std::string::npos) << page;
  // The title counts as one line: the 20th line of the page is Kind9.
  EXPECT_NE(page.find("  2  | Kind9 Stamm (Nr. 9)"), std::string::npos) << page;
  EXPECT_EQ(page.find("Kind10"), std::string::npos) << page;
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Kind17 Stamm (Nr. 17)")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("│  2  | Kind10 Stamm (Nr. 10)"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("Kind9 "), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // the window stays until a key
  ASSERT_TRUE(tmux.waitUntilGone("Nachfahrenliste")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Person Nummer 1")) << tmux.lastScreen();

  tmux.sendKeys({"F8"});
  ASSERT_TRUE(tmux.waitFor("Wohin sollen die Ergebnisse?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Down", "Enter"});  // " ■ In eine Datei"
  ASSERT_TRUE(tmux.waitFor("Drucker-Kontrollzeichen")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // "nein"
  ASSERT_TRUE(tmux.waitFor("Geben Sie bitte den Dateinamen ein:")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // "Ausgabe.txt"
  ASSERT_TRUE(tmux.waitUntilGone("Geben Sie bitte den Dateinamen ein:")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Person Nummer 1")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);

  std::string expected = std::string(40, ' ') + "2 Generationen und 2 Vorfahren von Karl Stamm\r\n" +
                         std::string(126, '=') + "\r\n" + " Otto Stamm" + std::string(25, '\xC4') +
                         "\xBF\r\n" + " Eva Berg" + std::string(27, '\xC4') + "\xD9\r\n" +
                         " \xC8\xCD\xCDKarl Stamm\r\n\f";
  EXPECT_EQ(readFile(folder.file("Ausgabe.txt")), expected);
}

}  // namespace
