// book_e2e_test.cpp — the genealogy book of the real program in a real terminal: "BUCH
// SCHREIBEN" from the menu for a small family, with the five-generation plans, into a file;
// the file's title page, the introduction of the shipped help file, the chapters with their
// charts and the extra-information file, and the index whose pages are the chapters' marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "report_text.h"
#include "tmux_session.h"

namespace {

using gqtest::indexEntry;
using gqtest::pageNumberAfter;

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

// Hans (1) with his parents Karl (2) and Maria (3), his wife Eva (4) and their son Otto (5).
std::vector<FixturePerson> family() {
  std::vector<FixturePerson> p(5);
  p[0] = {"Hans Stamm", "", "05.05.1896", "", "", "", "", '1', 2, 3, {4}, {"10.10.1920"}, {}, {5}};
  p[1] = {"Karl Stamm", "", "01.01.1870", "", "", "", "", '1', 0, 0, {3}, {"02.02.1895"}, {}, {1}};
  p[2] = {"Maria Berg", "", "", "", "", "", "", 'W', 0, 0, {2}, {"02.02.1895"}, {}, {1}};
  p[3] = {"Eva Klein", "", "", "", "", "", "", 'W', 0, 0, {1}, {"10.10.1920"}, {}, {5}};
  p[4] = {"Otto Stamm", "", "01.01.1921", "", "", "", "", '1', 1, 4, {}, {}, {}, {}};
  return p;
}

class BookE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
  }

  void start() {
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Confirms help pages and message boxes (a tip may come) until text is on the screen.
  void pageUntil(const std::string& text) {
    for (int i = 0; i < 30; ++i) {
      std::string s = tmux.capture();
      if (s.find(text) != std::string::npos) return;
      if (s.find("Drücken Sie jetzt") != std::string::npos ||
          s.find("<─┘=Eingabe") != std::string::npos) {
        tmux.sendKeys({"Enter"});
      }
      (void)tmux.waitForChange(s, 1500);
    }
    FAIL() << "'" << text << "' did not come:\n" << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(BookE2E, BookOfASmallFamilyIntoAFile) {
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(family());
  std::ofstream(folder.file("PRS00002.dat"), std::ios::binary)
      << "     Daten zu Karl Stamm, geb. am 01.01.1870\r\n\r\nSchmied in Gr\x81nau.\r\n";
  start();
  pageUntil("Person Nummer 1");

  tmux.sendKeys({"F10", "Right", "Right"});  // STATISTIK/AUSGABEN
  ASSERT_TRUE(tmux.waitFor("BUCH SCHREIBEN")) << tmux.lastScreen();
  for (int i = 0; i < 10; ++i) tmux.sendKeys({"Down"});
  ASSERT_TRUE(tmux.waitFor("Ausgabe eines Genealogiebuches zur aktuellen Person"))
      << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wer soll als Verfasser dieses Buches eingetragen werden?"))
      << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("Hans Stamm"), std::string::npos)
      << tmux.lastScreen();    // person 1
  tmux.sendText("Eva Klein");  // typed over the preset name
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wohin sollen die Ergebnisse?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // " ■ In eine Datei"
  ASSERT_TRUE(tmux.waitFor("Drucker-Kontrollzeichen")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // "nein"
  ASSERT_TRUE(tmux.waitFor("Geben Sie bitte den Dateinamen ein:")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // "Ausgabe.txt"
  ASSERT_TRUE(tmux.waitFor("Möchten Sie 5-Generationspläne im Buch haben?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ ja"
  // Before the first chart: the help of the field selection, then the selection itself.
  pageUntil("Welche Felder wollen Sie gedruckt haben?");
  tmux.sendText("BD");  // Nachnamen, Geburtsdatum
  ASSERT_TRUE(tmux.waitFor("bisher gewählte Felder: BD")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie die Einstellungen sichern?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // " ■ nein"
  ASSERT_TRUE(tmux.waitUntilGone("Wollen Sie die Einstellungen sichern?")) << tmux.lastScreen();
  // The file is there once the book is complete; a key sent before would stop it.
  for (int i = 0; i < 200 && readFile(folder.file("Ausgabe.txt")).empty(); ++i) {
    (void)tmux.waitForChange(tmux.capture(), 50);
  }
  ASSERT_TRUE(tmux.waitFor("Person Nummer 1")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);

  const std::vector<std::string> l = gqtest::textLines(readFile(folder.file("Ausgabe.txt")));
  auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
  EXPECT_TRUE(has("                    Genealogisches Buch"));
  EXPECT_TRUE(has("                    Hans Stamm"));
  EXPECT_TRUE(has("                    Eva Klein"));
  EXPECT_TRUE(has("                       Zur Einführung"));  // the shipped introduction
  EXPECT_TRUE(has("Schmied in Grünau."));                     // the extra-information file
  EXPECT_TRUE(has("dessen Vater         : Karl Stamm (2), geb. 01.01.1870"));

  // The marks count from 1; each chapter's chart stands right after its first mark, and the
  // index gives that mark's number.
  std::map<std::string, int> chartAt, indexAt;
  int expected = 1;
  for (std::size_t i = 0; i < l.size(); ++i) {
    std::string name;
    int page = pageNumberAfter(l[i], "    Seite");
    if (page >= 0) {
      EXPECT_EQ(page, expected++) << "line " << i;
      const std::string title = "Verwandtschafts-Umgebung von: ";
      if (i + 2 < l.size() && l[i + 2].rfind(title, 0) == 0) {
        name = l[i + 2].substr(title.size());
        name = name.substr(0, name.find_first_of(",("));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        chartAt[name] = page;
      }
    } else if (indexEntry(l[i], name, page)) {
      indexAt[name] = page;
    }
  }
  const std::map<std::string, std::string> persons = {{"Hans Stamm", "Stamm, Hans"},
                                                      {"Karl Stamm", "Stamm, Karl"},
                                                      {"Maria Berg", "Berg, Maria"},
                                                      {"Otto Stamm", "Stamm, Otto"}};
  EXPECT_EQ(indexAt.size(), 4u);
  for (const auto& [shown, indexed] : persons) {
    ASSERT_TRUE(chartAt.count(shown)) << shown;
    ASSERT_TRUE(indexAt.count(indexed)) << indexed;
    EXPECT_EQ(chartAt.at(shown), indexAt.at(indexed)) << shown;
  }
  EXPECT_FALSE(indexAt.count("Klein, Eva"));  // a partner gets no chapter
}

}  // namespace
