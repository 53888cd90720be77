// gedcom_e2e_test.cpp — a family researcher takes a GEDCOM file into the real program in a
// real terminal: the menu item KONVERTIEREN, the GEDCOM choice, the file name, the closing
// message, and the person view on the first imported person; the records in the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;

class GedcomE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
  }

  void start() {
    std::string cmd =
        "env GQ_PROGRAM=" + shellQuote(e2e::kProgram) + " " + shellQuote(e2e::kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Pages through help texts and message boxes (a tip of the day may come) until the main
  // screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(GedcomE2E, ConvertTheGedcomFileAndSeeItsFirstPerson) {
  std::vector<gqtest::FixturePerson> p(1);
  p[0].name = "Otto Alt";
  p[0].sex = '1';
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
  std::ofstream(folder.file("FAMILIE.GED"), std::ios::binary)
      << "0 HEAD\r\n1 CHAR ANSEL\r\n"
         "0 @I1@ INDI\r\n1 NAME Karl /Schmidt/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 3 MAY 1900\r\n"
         "2 PLAC K\xE8oln\r\n1 FAMS @F1@\r\n"
         "0 @I2@ INDI\r\n1 NAME Anna /M\xE8uller/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
         "0 @I3@ INDI\r\n1 NAME Hans /Schmidt/\r\n1 SEX M\r\n1 FAMC @F1@\r\n"
         "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 MARR\r\n2 DATE 12 JUN "
         "1925\r\n"
         "0 TRLR\r\n";
  start();
  settle();
  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitFor("    KONVERTIEREN")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("    GEDCOM-EXPORT"), std::string::npos);
  tmux.sendKeys({"End", "Up", "Up", "Up", "Enter"});  // "    KONVERTIEREN"
  ASSERT_TRUE(tmux.waitFor("Von welchem Programm wurde die Datei erzeugt?")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("■ GEDCOM-Datei"), std::string::npos);
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Wie heißt die GEDCOM-Datei")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("FAMILIE.GED"), std::string::npos);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("3 Personen und 1 Familien wurden übernommen (Nr. 2 bis 4)."))
      << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Person Nummer 2")) << tmux.lastScreen();
  std::string screen = tmux.lastScreen();
  EXPECT_NE(screen.find("Karl Schmidt"), std::string::npos) << screen;
  EXPECT_NE(screen.find("03.05.1900"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Köln"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Anna Müller"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Hans Schmidt"), std::string::npos) << screen;
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
  std::string file = e2e::readFile(folder.file("GQ"));
  ASSERT_EQ(file.size(), 14u + 4 * 582u);
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::NAME, 35), "Otto Alt");
  EXPECT_EQ(gqtest::textAt(file, 3, gqtest::off::NAME, 35), "Anna Müller");
  EXPECT_EQ(gqtest::numberAt(file, 4, gqtest::off::VATER), 2);
  EXPECT_EQ(gqtest::numberAt(file, 4, gqtest::off::MUTTER), 3);
  EXPECT_FALSE(e2e::readFile(folder.file("GEDIMPORT.TXT")).empty());
}

}  // namespace
