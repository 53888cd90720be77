// data_safety_e2e_test.cpp — the real program killed with SIGKILL at every moment of
// creating a relative leaves every link of the file mutual, and the next start works; a
// second GQ started in the same folder is refused and touches nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

class DataSafetyE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
    // Karl, whose father Otto is known; the shipped help and first names beside them.
    std::vector<FixturePerson> p(2);
    p[0].name = "Karl Meier";
    p[0].sex = '1';
    p[0].vater = 2;
    p[1].name = "Otto Meier";
    p[1].sex = '1';
    p[1].children = {1};
    std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
    for (const char* name : {"HELP", "NAMEN"}) {
      std::ofstream(folder.file(name), std::ios::binary)
          << readFile(GQ_SOURCE_DIR "/data/" + std::string(name));
    }
    before = readFile(folder.file("GQ"));
  }

  // Runs the program itself (no launcher) in the folder; its process id lands in a file.
  void start(TmuxSession& t) {
    std::string line =
        "echo $$ > " + shellQuote(pidFile()) + "; exec env GQ=XPBR " + shellQuote(e2e::kProgram);
    ASSERT_TRUE(t.start(folder.path(), "sh -c " + shellQuote(line)));
  }
  std::string pidFile() const { return folder.file("gq.pid"); }
  pid_t pid() const { return static_cast<pid_t>(std::atoi(readFile(pidFile()).c_str())); }

  // Pages through help texts and message boxes (a tip of the day may come) until the main
  // screen waits for a command.
  void settle(TmuxSession& t) {
    for (int i = 0; i < 30; ++i) {
      std::string s = t.capture();
      bool waiting = s.find("Drücken Sie jetzt") != std::string::npos ||
                     s.find("<─┘=Eingabe") != std::string::npos;
      if (!waiting && s.find("Person Nummer") != std::string::npos) return;
      if (waiting) t.sendKeys({"Enter"});
      (void)t.waitForChange(s, 1500);
    }
    FAIL() << "the main screen did not come:\n" << t.lastScreen();
  }

  void waitForPrompt(TmuxSession& t, const std::string& prompt) {
    for (int i = 0; i < 100; ++i) {
      if (t.row(24).find(prompt) != std::string::npos) return;
      (void)t.waitForChange(t.lastScreen(), 100);
    }
    FAIL() << "no prompt \"" << prompt << "\":\n" << t.lastScreen();
  }

  // Kills the program with SIGKILL and waits until it is gone.
  void kill9(TmuxSession& t) {
    pid_t p = pid();
    ASSERT_GT(p, 1);
    ASSERT_EQ(::kill(p, SIGKILL), 0);
    EXPECT_EQ(t.exitStatus(), 128 + SIGKILL);
  }

  void expectLinksMutual(const std::string& file) {
    for (const std::string& f : gqtest::linkFaults(file)) ADD_FAILURE() << f;
  }

  TempFolder folder;
  std::string before;
};

// The steps of creating Karl's mother, and where the program is killed.
enum Moment { kDialog, kAnrede, kName, kBirth, kMarriage, kQuestion, kAnswered, kDone };

TEST_F(DataSafetyE2E, KilledAtAnyMomentOfACreationEveryLinkStaysMutual) {
  for (int moment = kDialog; moment <= kDone; ++moment) {
    SCOPED_TRACE(moment);
    std::ofstream(folder.file("GQ"), std::ios::binary | std::ios::trunc) << before;
    TmuxSession gq;
    start(gq);
    settle(gq);
    gq.sendKeys({"M"});
    ASSERT_TRUE(gq.waitFor("Die Daten der Person gibt es noch nicht!")) << gq.lastScreen();
    if (moment > kDialog) {
      gq.sendKeys({"Up", "Up", "Up", "Enter"});
      waitForPrompt(gq, "die Anrede der Person");
    }
    if (moment > kAnrede) {
      gq.sendKeys({"Escape"});
      waitForPrompt(gq, "Vor- und Geburtsnamen");
    }
    if (moment > kName) {
      gq.sendText("Anna Meier");
      gq.sendKeys({"Enter"});
      waitForPrompt(gq, "aktuellen Nachnamen");
      gq.sendKeys({"Escape"});
      waitForPrompt(gq, "Geburtsdatum");
    }
    if (moment > kBirth) {
      gq.sendKeys({"Escape"});
      waitForPrompt(gq, "Heiratsdatum");
    }
    if (moment > kMarriage) {
      gq.sendText("01021920");
      gq.sendKeys({"Enter"});
      waitForPrompt(gq, "Ort der 1. Hochzeit");
      gq.sendText("Berlin");
      gq.sendKeys({"Enter"});
      ASSERT_TRUE(gq.waitFor("Gehören alle Kinder zu dieser Person?")) << gq.lastScreen();
    }
    if (moment > kQuestion) gq.sendKeys({"Enter"});
    if (moment == kDone) {
      ASSERT_TRUE(gq.waitForRow(5, "Person Nummer 3")) << gq.lastScreen();
    }
    kill9(gq);

    std::string file = readFile(folder.file("GQ"));
    expectLinksMutual(file);
    if (moment < kAnswered) {
      EXPECT_EQ(file, before);  // nothing of Anna before the end
    }
    if (moment == kDone) {
      EXPECT_EQ(file.size(), 14u + 3 * 582u);
      EXPECT_EQ(gqtest::textAt(file, 3, gqtest::off::NAME, 35), "Anna Meier");
      EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::MUTTER), 3);
      EXPECT_EQ(gqtest::numberAt(file, 2, gqtest::off::PARTNR), 3);
    }

    if (moment == kMarriage || moment == kDone) {
      // The next start in the folder works: the dead program's lock is gone.
      TmuxSession again;
      start(again);
      settle(again);
      again.sendKeys({"E"});
      EXPECT_EQ(again.exitStatus(), 0);
      expectLinksMutual(readFile(folder.file("GQ")));
    }
  }
}

TEST_F(DataSafetyE2E, ASecondGQInTheSameFolderIsRefusedAndTouchesNothing) {
  TmuxSession first;
  start(first);
  settle(first);

  TmuxSession second;
  start(second);
  ASSERT_TRUE(second.waitFor("GQ läuft in diesem Ordner schon!")) << second.lastScreen();
  EXPECT_NE(second.lastScreen().find("beenden Sie bitte zuerst das andere GQ."), std::string::npos)
      << second.lastScreen();
  second.sendKeys({"Enter"});
  EXPECT_EQ(second.exitStatus(), 3);
  EXPECT_EQ(readFile(folder.file("GQ")), before);

  // The first goes on and creates Karl's mother; both numbers stay its own.
  first.sendKeys({"M"});
  ASSERT_TRUE(first.waitFor("Die Daten der Person gibt es noch nicht!")) << first.lastScreen();
  first.sendKeys({"Up", "Up", "Up", "Enter"});
  waitForPrompt(first, "die Anrede der Person");
  first.sendKeys({"Escape"});
  waitForPrompt(first, "Vor- und Geburtsnamen");
  first.sendText("Anna Meier");
  first.sendKeys({"Enter"});
  waitForPrompt(first, "aktuellen Nachnamen");
  first.sendKeys({"Escape"});
  waitForPrompt(first, "Geburtsdatum");
  first.sendKeys({"Escape"});
  waitForPrompt(first, "Heiratsdatum");
  first.sendKeys({"Escape"});
  ASSERT_TRUE(first.waitFor("Gehören alle Kinder zu dieser Person?")) << first.lastScreen();
  first.sendKeys({"Enter"});
  ASSERT_TRUE(first.waitForRow(5, "Person Nummer 3")) << first.lastScreen();
  first.sendKeys({"E"});
  EXPECT_EQ(first.exitStatus(), 0);
  std::string file = readFile(folder.file("GQ"));
  EXPECT_EQ(file.size(), 14u + 3 * 582u);
  expectLinksMutual(file);
}

}  // namespace
