// family_e2e_test.cpp — journeys of a family researcher through the real program in a real
// terminal: editing a field by a click, help and tips, entering a whole family from an empty
// folder and finding a person again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "platform/cp437.h"
#include "tmux_session.h"

namespace {

using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;

class FamilyE2E : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests"; }

  void start(const std::string& args = "") {
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher);
    if (!args.empty()) cmd += " " + args;
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Pages through help texts and message boxes (a tip of the day may come) until the main
  // screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // Pages through texts until the status line asks for a field.
  void untilPrompt(const std::string& prompt) {
    for (int i = 0; i < 30; ++i) {
      if (tmux.row(24).find(prompt) != std::string::npos) return;
      std::string s = tmux.capture();
      if (s.find("Drücken Sie jetzt") != std::string::npos ||
          s.find("<─┘=Eingabe") != std::string::npos) {
        tmux.sendKeys({"Enter"});
      }
      (void)tmux.waitForChange(s, 1500);
    }
    FAIL() << "no prompt \"" << prompt << "\":\n" << tmux.lastScreen();
  }

  // Types a name into the NAME field; an unknown first name is taken as a man's, not learnt.
  void typeName(const std::string& name) {
    untilPrompt("Vor- und Geburtsnamen");
    tmux.sendText(name);
    tmux.sendKeys({"Enter"});
    if (tmux.waitFor("kenne ich noch nicht", 1500)) {
      tmux.sendKeys({"Down", "Down", "Enter"});
      ASSERT_TRUE(tmux.waitFor("Soll ich mir den Namen merken?")) << tmux.lastScreen();
      tmux.sendKeys({"Down", "Enter"});
    }
    untilPrompt("aktuellen Nachnamen");
  }

  // The creation dialog starts on " ■ Abbruch": three up is the first option.
  void createInDialog() {
    ASSERT_TRUE(tmux.waitFor("Die Daten der Person gibt es noch nicht!")) << tmux.lastScreen();
    tmux.sendKeys({"Up", "Up", "Up", "Enter"});
  }

  void endProgram() {
    tmux.sendKeys({"E"});
    EXPECT_EQ(tmux.exitStatus(), 0);
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(FamilyE2E, ClickOnAFieldTypeAPlaceAndFindItInTheFile) {
  std::vector<FixturePerson> p(3);
  p[0] = {"Karl Schmidt", "", "03.05.1900", "Berlin", "", "Tischler", "", '1', 2, 0, {3}, {"12.06.1925"},
          {"Potsdam"}};
  p[1] = {"Friedrich Schmidt", "", "", "", "", "", "", '1', 0, 0, {}, {}, {}, {1}};
  p[2] = {"Anna Müller", "", "", "", "", "", "", 'W', 0, 0, {1}, {"12.06.1925"}, {"Potsdam"}};
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
  start();
  settle();
  std::string screen = tmux.capture();
  EXPECT_NE(screen.find("Karl Schmidt"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Friedrich Schmidt"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Anna Müller"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Do 03.05.1900"), std::string::npos) << screen;

  tmux.clickAt(27, 7);  // the place of birth, cursor at its start
  tmux.sendText("Köpenick");
  tmux.sendKeys({"Enter"});
  tmux.moveTo(70, 22);  // the mouse pointer covers the cell under it
  ASSERT_TRUE(tmux.waitFor("Köpenick")) << tmux.lastScreen();
  endProgram();
  std::string file = readFile(folder.file("GQ"));
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::ORTGEB, 25), "Köpenick");
}

TEST_F(FamilyE2E, SelectiveHelpOnTheNameFieldMenuItemAndTip) {
  std::vector<FixturePerson> p(2);
  p[0].name = "Karl Schmidt";
  p[1].name = "Eva Schmidt";
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
  start();
  settle();

  tmux.sendKeys({"F1"});  // selective help: first its own explanation
  ASSERT_TRUE(tmux.waitFor("Drücken Sie jetzt")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Drücken Sie jetzt")) << tmux.lastScreen();
  tmux.clickAt(20, 6);  // the NAME field
  ASSERT_TRUE(tmux.waitFor("Drücken Sie jetzt")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("Keine Eintragungen"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Drücken Sie jetzt")) << tmux.lastScreen();
  tmux.rightClickAt(40, 20);  // leaves the help mode
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 1")) << tmux.lastScreen();

  tmux.sendKeys({"F10", "Right"});  // ANWAHL
  ASSERT_TRUE(tmux.waitFor("+) VORWÄRTS")) << tmux.lastScreen();
  tmux.sendKeys({"End", "Up", "Enter"});  // "+) VORWÄRTS"
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 2")) << tmux.lastScreen();

  tmux.sendKeys({"T"});
  ASSERT_TRUE(tmux.waitFor("Möchten Sie ...")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // " ■ nächsten Tip"
  ASSERT_TRUE(tmux.waitFor("Drücken Sie jetzt")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("Keine Eintragungen"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  settle();
  endProgram();
}

TEST_F(FamilyE2E, EnterAFamilyFromAnEmptyFolderAndSearchIt) {
  start();
  untilPrompt("die Anrede der Person");
  tmux.sendKeys({"Escape"});
  typeName("Hans Meier");
  tmux.sendKeys({"Escape"});  // no married name
  untilPrompt("das Geburtsdatum");
  tmux.sendText("01021900");
  tmux.sendKeys({"Enter"});
  untilPrompt("Postleitzahl des Geburtsortes");
  tmux.sendKeys({"Escape"});  // the rest of this person later
  settle();

  tmux.sendKeys({"V"});  // the father does not exist yet
  createInDialog();
  untilPrompt("die Anrede der Person");
  tmux.sendKeys({"Escape"});
  typeName("Karl Meier");
  tmux.sendKeys({"Escape"});
  untilPrompt("das Geburtsdatum");
  tmux.sendKeys({"Escape"});
  settle();
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 2")) << tmux.lastScreen();

  tmux.sendKeys({"-"});  // back to Hans
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 1")) << tmux.lastScreen();
  tmux.sendText("01");  // his first child
  createInDialog();
  untilPrompt("die Anrede der Person");
  tmux.sendKeys({"Escape"});
  typeName("Paul Meier");
  tmux.sendKeys({"Escape"});
  untilPrompt("das Geburtsdatum");
  tmux.sendKeys({"Escape"});
  settle();
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 3")) << tmux.lastScreen();

  tmux.sendKeys({"S"});
  ASSERT_TRUE(tmux.waitFor("Nach welchem Namen / Datum / Ort wollen Sie suchen?")) << tmux.lastScreen();
  tmux.sendText("hans");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("aehnlich klingende")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // " ■ nein"
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 1")) << tmux.lastScreen();
  endProgram();

  std::string file = readFile(folder.file("GQ"));
  ASSERT_EQ(file.size(), 14u + 3u * 582u);
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::NAME, 35), "Hans Meier");
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::GEBDAT, 11), "01.02.1900");
  EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::VATER), 2);
  EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::KINDER), 3);
  EXPECT_EQ(gqtest::textAt(file, 2, gqtest::off::NAME, 35), "Karl Meier");
  EXPECT_EQ(gqtest::numberAt(file, 2, gqtest::off::KINDER), 1);
  EXPECT_EQ(gqtest::textAt(file, 3, gqtest::off::NAME, 35), "Paul Meier");
  EXPECT_EQ(gqtest::numberAt(file, 3, gqtest::off::VATER), 1);
}

}  // namespace
