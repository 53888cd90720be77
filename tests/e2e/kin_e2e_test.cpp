// kin_e2e_test.cpp — the relationship command of the real program in a real terminal: F5 on
// Paul, a walk with the keys to his cousin (father, grandfather, the uncle as second child, his
// daughter as second child), F5 again, and the lines of the relationship on the screen.
#include <gtest/gtest.h>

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

FixturePerson person(const std::string& name, char sex, const std::string& born, int vater,
                     int mutter, std::vector<int> partners, std::vector<int> children) {
  return gqtest::fixture::person(name, sex, vater, mutter, std::move(partners),
                                 std::move(children), born);
}

// Paul (1), his father Hans (2), the grandparents Karl and Erna (3, 4), the uncle Otto (5) and
// Otto's children Kurt and Eva (6, 7). The children of each couple are in order of birth.
std::vector<FixturePerson> family() {
  return {
      person("Paul Alt", '1', "01.01.1940", 2, 0, {}, {}),
      person("Hans Alt", '1', "03.03.1910", 3, 4, {}, {1}),
      person("Karl Alt", '1', "01.01.1880", 0, 0, {4}, {2, 5}),
      person("Erna Alt", 'W', "02.02.1882", 0, 0, {3}, {2, 5}),
      person("Otto Alt", '1', "05.05.1912", 3, 4, {}, {6, 7}),
      person("Kurt Alt", '1', "06.06.1938", 5, 0, {}, {}),
      person("Eva Alt", 'W', "11.11.1941", 5, 0, {}, {}),
  };
}

class KinE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
  }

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

  // A key of the main screen, then the person it leads to.
  void walk(const std::string& key, const std::string& arrives) {
    tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitFor(arrives)) << key << " did not lead to " << arrives << ":\n"
                                       << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(KinE2E, FromPaulToHisCousinEva) {
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(family());
  start();
  settle();
  ASSERT_TRUE(tmux.waitFor("Person Nummer 1")) << tmux.lastScreen();

  tmux.sendKeys({"F5"});
  ASSERT_TRUE(tmux.waitFor("Zu Paul Alt können Sie jetzt die Verbindung")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("Sie nochmals die Funktion 'Verbindung'!"), std::string::npos)
      << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Zu Paul Alt können Sie")) << tmux.lastScreen();

  walk("V", "Person Nummer 2");  // the father
  walk("V", "Person Nummer 3");  // the grandfather
  walk("2", "Person Nummer 5");  // his second child, the uncle
  walk("2", "Person Nummer 7");  // the uncle's second child, the cousin

  tmux.sendKeys({"F5"});
  ASSERT_TRUE(tmux.waitFor("Wohin sollen die Ergebnisse?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ Auf Bildschirm"
  ASSERT_TRUE(tmux.waitFor("dessen Cousine")) << tmux.lastScreen();
  std::string screen = tmux.lastScreen();
  EXPECT_NE(screen.find("Verwandtschafts-Beziehungen ─"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Paul Alt und Eva Alt"), std::string::npos) << screen;
  EXPECT_NE(screen.find("sind folgendermaßen miteinander verwandt:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│Ausgangsperson       : Paul Alt (1), geb. 01.01.1940"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("│dessen Cousine       : Eva Alt (7), geb. 11.11.1941"), std::string::npos)
      << screen;
  tmux.sendKeys({"Enter"});  // the window stays until a key
  ASSERT_TRUE(tmux.waitUntilGone("dessen Cousine")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Person Nummer 7")) << tmux.lastScreen();

  // The start was forgotten: the next F5 remembers Eva.
  tmux.sendKeys({"F5"});
  ASSERT_TRUE(tmux.waitFor("Zu Eva Alt können Sie jetzt die Verbindung")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Zu Eva Alt können Sie")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
}

}  // namespace
