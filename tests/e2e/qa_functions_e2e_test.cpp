// qa_functions_e2e_test.cpp — journeys of the real program through its launcher in a real
// terminal, on what an acceptance test of the FUNKTIONEN and ANWAHL menus and the main
// screen found: the extra panel over ten children, child numbers typed around it, a
// contacts file named with an umlaut, and the Kekulé base of a person with a long name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

using e2e::kLauncher;
using e2e::kProgram;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

class QaFunctionsE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
    // Person 1 has ten children (2..11), born one year after the other.
    std::vector<FixturePerson> p(11);
    p[0].name = "Conrad Schulz";
    p[0].sex = '1';
    for (int i = 1; i <= 10; ++i) {
      FixturePerson& c = p[static_cast<std::size_t>(i)];
      c.name = "Kind" + std::to_string(i) + " Schulz";
      c.gebdat = "01.01." + std::to_string(1900 + i);
      c.vater = 1;
      p[0].children.push_back(i + 1);
    }
    std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
    pageUntil("Person Nummer 1");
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

TEST_F(QaFunctionsE2E, TheExtraPanelHidesAllChildrenAndDigitsTypedMeanwhileAreForgotten) {
  ASSERT_TRUE(tmux.waitForRow(23, "Mehr Kinder vorhanden")) << tmux.lastScreen();
  tmux.sendKeys({"F2"});
  ASSERT_TRUE(tmux.waitFor("Extra-Daten")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitUntilGone("Mehr Kinder vorhanden")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("Kind"), std::string::npos) << tmux.lastScreen();
  tmux.sendText("53");      // with the panel a child number does nothing
  tmux.clickAt(3, 9);       // "F2) EXTR" closes the panel
  ASSERT_TRUE(tmux.waitForRow(23, "Mehr Kinder vorhanden")) << tmux.lastScreen();
  tmux.sendText("2");
  ASSERT_TRUE(tmux.waitFor("Person Nummer 3 ")) << tmux.lastScreen();  // the second child
  EXPECT_NE(tmux.row(6).find("Kind2 Schulz"), std::string::npos) << tmux.lastScreen();
}

TEST_F(QaFunctionsE2E, AContactsFileNamedWithAnUmlautHasThatNameOnTheDisk) {
  tmux.sendKeys({"o"});
  ASSERT_TRUE(tmux.waitFor("Forscherkontakte heißen?")) << tmux.lastScreen();
  tmux.sendText("Müller.dat");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Erlangen = GK")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Mitgliedsnummer")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Datei erstellt!")) << tmux.lastScreen();
  EXPECT_TRUE(std::filesystem::exists(folder.file("Müller.dat")));
  std::vector<std::string> names = folder.names();
  for (const std::string& n : names) EXPECT_EQ(n.find('\x81'), std::string::npos) << n;
}

TEST_F(QaFunctionsE2E, TheKekuleBaseOfALongNameIsConfirmed) {
  tmux.clickAt(17, 6);  // the NAME field, at its first cell: typing replaces it
  tmux.sendText("Hans-Jürgen Maximilian Schulz-Lüde");
  tmux.sendKeys({"Enter"});
  pageUntil("ans-Jürgen Maximilian Schulz-Lüde");  // the mouse pointer may stand on the H
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("als Basis für die Kekulenummern")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.waitFor("gespeichert")) << tmux.lastScreen();
}

}  // namespace
