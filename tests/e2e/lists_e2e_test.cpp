// lists_e2e_test.cpp — the lists and the family chart of the real program in a real terminal:
// a sorted list on the screen with its pages of 18 entries, and P (twice) and D writing the
// chart of the queued person with its table into a file.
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

class ListsE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
  }

  void start(const std::vector<FixturePerson>& persons) {
    std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(persons);
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Confirms help pages and message boxes (a tip may come) until want is on the screen.
  void pageUntil(const std::string& want) {
    for (int i = 0; i < 30; ++i) {
      std::string s = tmux.capture();
      bool waiting = s.find("Drücken Sie jetzt") != std::string::npos ||
                     s.find("<─┘=Eingabe") != std::string::npos;
      if (!waiting && s.find(want) != std::string::npos) return;
      if (waiting) tmux.sendKeys({"Enter"});
      (void)tmux.waitForChange(s, 1500);
    }
    FAIL() << "\"" << want << "\" did not come:\n" << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

// 25 persons whose surnames sort in the reverse of their numbers: Zahn (1) … Bahn (25).
std::vector<FixturePerson> twentyFive() {
  std::vector<FixturePerson> p(25);
  for (int i = 0; i < 25; ++i) {
    p[static_cast<std::size_t>(i)].name =
        "Karl " + std::string(1, static_cast<char>('Z' - i)) + "ahn";
    p[static_cast<std::size_t>(i)].sex = '1';
  }
  return p;
}

TEST_F(ListsE2E, SortedListOnTheScreenInPagesOf18) {
  start(twentyFive());
  pageUntil("Person Nummer 1");
  tmux.sendKeys({"F10", "Right", "Right"});  // STATISTIK/AUSGABEN
  ASSERT_TRUE(tmux.waitFor("SORTIERTE LISTEN")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Down", "Down", "Down", "Down", "Down", "Down"});
  ASSERT_TRUE(tmux.waitFor("Sortierte Listen der gesamten Datenbank erstellen"))
      << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wohin soll die Liste ausgegeben werden?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ Auf Bildschirm"
  ASSERT_TRUE(tmux.waitFor("Welche Felder wollen Sie gedruckt haben?")) << tmux.lastScreen();
  tmux.sendText("by");  // Nachnamen, Personalnummern
  ASSERT_TRUE(tmux.waitFor("bisher gewählte Felder: BY")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wie soll sortiert werden?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ aufsteigend"
  ASSERT_TRUE(tmux.waitFor("Wollen Sie nur einen Bereich der Liste haben?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ nein"
  ASSERT_TRUE(tmux.waitFor("Druecken Sie bitte eine Taste (ESC / rechte Maustaste = Abbruch)!"))
      << tmux.lastScreen();
  std::string page = tmux.lastScreen();
  EXPECT_NE(page.find("│          Nachname, Vorname            P-Nr"), std::string::npos) << page;
  EXPECT_EQ(tmux.row(4), "│Bahn, Karl                             25" + std::string(37, ' ') + "│")
      << page;
  EXPECT_NE(tmux.row(21).find("│Sahn, Karl                              8"), std::string::npos)
      << page;  // the 18th
  EXPECT_EQ(page.find("Tahn"), std::string::npos) << page;
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Zahn, Karl")) << tmux.lastScreen();
  page = tmux.lastScreen();
  EXPECT_NE(tmux.row(4).find("│Tahn, Karl                              7"), std::string::npos)
      << page;
  EXPECT_NE(tmux.row(10).find("│Zahn, Karl                              1"), std::string::npos)
      << page;
  EXPECT_EQ(page.find("Sahn"), std::string::npos) << page;
  EXPECT_NE(page.find("Druecken Sie bitte eine Taste"), std::string::npos) << page;
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Zahn, Karl")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Person Nummer 1")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
}

// Hans (1) with his parents (2, 3), a wife (4) and a son (5).
std::vector<FixturePerson> family() {
  std::vector<FixturePerson> p(5);
  p[0] = {"Hans Stamm", "", "05.05.1896", "", "", "", "", '1', 2, 3, {4}, {"10.10.1920"}, {}, {5}};
  p[1] = {"Karl Stamm", "", "", "", "", "", "", '1', 0, 0, {3}, {"02.02.1895"}, {}, {1}};
  p[2] = {"Maria Berg", "", "", "", "", "", "", 'W', 0, 0, {2}, {"02.02.1895"}, {}, {1}};
  p[3] = {"Eva Klein", "", "", "", "", "", "", 'W', 0, 0, {1}, {"10.10.1920"}, {}, {5}};
  p[4] = {"Otto Stamm", "", "01.01.1921", "", "", "", "", '1', 1, 4, {}, {}, {}, {}};
  return p;
}

TEST_F(ListsE2E, QueuedPersonIntoAFileWithD) {
  start(family());
  pageUntil("Person Nummer 1");
  tmux.sendKeys({"P"});
  ASSERT_TRUE(tmux.waitFor("5 Personen, 1 vorgemerkter Druckauftrag")) << tmux.lastScreen();
  tmux.sendKeys({"P"});  // already queued: nothing changes
  tmux.sendKeys({"D"});
  ASSERT_TRUE(tmux.waitFor("Wohin sollen die Ergebnisse?")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("Auf Bildschirm"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // " ■ In eine Datei"
  ASSERT_TRUE(tmux.waitFor("Drucker-Kontrollzeichen")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // "nein"
  ASSERT_TRUE(tmux.waitFor("Geben Sie bitte den Dateinamen ein:")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});                               // "Ausgabe.txt"
  pageUntil("Welche Felder wollen Sie gedruckt haben?");  // after the help text of the table
  tmux.sendText("BF");
  ASSERT_TRUE(tmux.waitFor("bisher gewählte Felder: BF")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  // The file is there once the command has closed it; a key sent before would stop the table.
  for (int i = 0; i < 100 && readFile(folder.file("Ausgabe.txt")).empty(); ++i) {
    (void)tmux.waitForChange(tmux.capture(), 100);
  }
  pageUntil("Person Nummer 1");
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);

  std::string text = platform::cp437ToUtf8(readFile(folder.file("Ausgabe.txt")));
  std::size_t title =
      text.find("Verwandtschafts-Umgebung von: Hans Stamm, geb. 05.05.1896 (Kekulé-Nr. 1) ");
  ASSERT_NE(title, std::string::npos) << text;
  EXPECT_EQ(text.find("Verwandtschafts-Umgebung", title + 1), std::string::npos)
      << text;  // one chart
  EXPECT_NE(text.find("Heirat: 02.02.1895"), std::string::npos) << text;
  EXPECT_NE(text.find("Liste sortiert nach Nachnamen und Geburtstag        Seite   1"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("│ Stamm, Otto" + std::string(24, ' ') + "│ 01.01.1921 │\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - 3), "\r\n\f");
}

}  // namespace
