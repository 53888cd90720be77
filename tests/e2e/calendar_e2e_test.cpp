// calendar_e2e_test.cpp — the calendar and the link maintenance of the real program in a real
// terminal: the calendar of 2000 with its two pages, and Z deleting the link between two
// partners in both records of the file.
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
using gqtest::FixturePerson;

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;

class CalendarLinksE2E : public ::testing::Test {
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

  // Pages through help texts and message boxes (a tip of the day may come) until the main
  // screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  void endProgram() {
    tmux.sendKeys({"E"});
    EXPECT_EQ(tmux.exitStatus(), 0);
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(CalendarLinksE2E, CalendarOf2000WithItsTwoPages) {
  std::vector<FixturePerson> p(1);
  p[0].name = "Karl Schmidt";
  p[0].sex = '1';
  start(p);
  settle();
  tmux.sendKeys({"F"});
  ASSERT_TRUE(tmux.waitFor("Jahr (vierstellig von 1 bis 2299)?")) << tmux.lastScreen();
  tmux.sendText("2000");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Kalender des Jahres 2000")) << tmux.lastScreen();
  ASSERT_TRUE(
      tmux.waitForRow(2, "│                  Januar                Februar               März"))
      << tmux.lastScreen();
  std::string first = tmux.capture();
  EXPECT_NE(
      first.find(
          "│ Samstag     1*  8  15  22  29        5  12  19  26        4  11  18  25      │\n"),
      std::string::npos)
      << first;
  EXPECT_NE(first.find("23. 4->Ostersonntag"), std::string::npos) << first;

  tmux.sendKeys({"Space"});
  ASSERT_TRUE(tmux.waitForRow(
      12, "│                  Oktober               November              Dezember"))
      << tmux.lastScreen();
  std::string second = tmux.capture();
  EXPECT_NE(second.find("Juli"), std::string::npos) << second;
  EXPECT_NE(second.find(
                "│ Montag          2   9  16  23  30        6  13  20  27        4  11  18  25* │"),
            std::string::npos)
      << second;

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Kalender des Jahres 2000")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 1")) << tmux.lastScreen();
  endProgram();
}

TEST_F(CalendarLinksE2E, ZDeletesTheLinkBetweenTwoPartners) {
  std::vector<FixturePerson> p(3);
  p[0] = {"Hans Meier",   "", "", "", "", "", "", '1', 0, 0, {2, 3}, {"01.05.1920", "02.06.1930"},
          {"Ulm", "Bonn"}};
  p[1] = {"Anna Meier", "", "", "", "", "", "", 'W', 0, 0, {1}, {"01.05.1920"}, {"Ulm"}};
  p[2] = {"Eva Lang", "", "", "", "", "", "", 'W', 0, 0, {1}, {"02.06.1930"}, {"Bonn"}};
  start(p);
  settle();
  ASSERT_TRUE(tmux.waitFor("Anna Meier")) << tmux.lastScreen();

  tmux.sendKeys({"Z"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie eine Zuordnung löschen?")) << tmux.lastScreen();
  tmux.sendKeys({"Up", "Enter"});  // " ■ ja"
  ASSERT_TRUE(tmux.waitFor("Welche Personalnummer soll gelöscht werden?")) << tmux.lastScreen();
  tmux.sendText("2");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Anna Meier")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Eva Lang")) << tmux.lastScreen();
  std::string screen = tmux.capture();
  EXPECT_NE(screen.find("Eva Lang                           oo:02.06.1930inBonn"),
            std::string::npos)
      << screen;
  endProgram();

  std::string file = readFile(folder.file("GQ"));
  ASSERT_EQ(file.size(), 14u + 3u * 582u);
  namespace off = gqtest::off;
  EXPECT_EQ(gqtest::numberAt(file, 1, off::PARTNR), 3);
  EXPECT_EQ(gqtest::numberAt(file, 1, off::PARTNR + 2), 0);
  EXPECT_EQ(gqtest::textAt(file, 1, off::GEHEIR, 11), "02.06.1930");
  EXPECT_EQ(gqtest::textAt(file, 1, off::GEHEIR + 11, 11), "");
  EXPECT_EQ(gqtest::textAt(file, 1, off::HEIORT1, 31), "Bonn");
  EXPECT_EQ(gqtest::numberAt(file, 2, off::PARTNR), 0);
  EXPECT_EQ(gqtest::textAt(file, 2, off::GEHEIR, 11), "");
  EXPECT_EQ(gqtest::textAt(file, 2, off::HEIORT1, 31), "");
  EXPECT_EQ(gqtest::numberAt(file, 3, off::PARTNR), 1);
}

}  // namespace
