// startup_e2e_test.cpp — the real program in a real terminal: the launcher check, the first
// start in an empty folder (new database, menu bar), the menu bar by key and by mouse, the end.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;

class StartupE2E : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests"; }

  // The launcher, told to run the program of this build (under another TERM when set).
  std::string launcherCommand() const {
    std::string env = "env GQ_PROGRAM=" + shellQuote(kProgram);
    if (!term.empty()) env += " TERM=" + shellQuote(term);
    return env + " " + shellQuote(kLauncher);
  }

  // Starts through the launcher and works through the first start of a new database until
  // the main screen takes commands: message boxes and help pages are confirmed with Enter,
  // the fields of person 1 are left with Escape; on the main screen F10 opens the menu.
  void startAtMainScreen() {
    ASSERT_TRUE(tmux.start(folder.path(), launcherCommand()));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();  // the background pattern
    for (int step = 0; step < 40; ++step) {
      std::string screen = tmux.capture();
      ASSERT_EQ(screen.find("wirklich beenden"), std::string::npos) << screen;
      std::string status = tmux.row(24);
      if (status.rfind("  Geben Sie bitte", 0) == 0) {
        tmux.sendKeys({"Escape"});
      } else if (screen.find("Drücken Sie jetzt") != std::string::npos ||
                 screen.find("<─┘=Eingabe") != std::string::npos) {
        tmux.sendKeys({"Enter"});  // a help text page or a message box
      } else if (screen.find("Person Nummer") != std::string::npos) {
        tmux.sendKeys({"F10"});
        if (tmux.waitFor("D)  STAMMBAUM", 2000)) {
          tmux.sendKeys({"Escape"});
          ASSERT_TRUE(tmux.waitUntilGone("D)  STAMMBAUM")) << tmux.lastScreen();
          return;
        }
        continue;  // the key went to something that was still on its way to the screen
      } else {
        (void)tmux.waitForChange(screen, 2000);  // still drawing
        continue;
      }
      (void)tmux.waitForChange(screen, 2000);
    }
    FAIL() << "main screen not reached:\n" << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
  std::string term;  // empty: the pane's own (tmux-256color, X10 mouse reports)
};

// Started directly, without the launcher's variable or with a wrong value: one line, exit 0.
TEST_F(StartupE2E, WithoutLauncherOnlyTheConsoleMessage) {
  const char* const environments[] = {"env -u GQ", "env GQ=xpbr", "env GQ=XPBRX"};
  for (const char* env : environments) {
    SCOPED_TRACE(env);
    TempFolder dir;
    TmuxSession session;
    ASSERT_TRUE(session.start(dir.path(), std::string(env) + " " + shellQuote(kProgram)));
    ASSERT_EQ(session.exitStatus(), 0) << session.capture();
    std::string screen = session.capture();
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "Starten Sie bitte das Programm mit 'GQ'!");
    std::size_t second = screen.find('\n') + 1;
    // Below the message only blank rows, apart from tmux's own note on the ended pane.
    for (std::size_t at = second; at < screen.size();) {
      std::size_t end = screen.find('\n', at);
      std::string line = screen.substr(at, end - at);
      EXPECT_TRUE(line.empty() || line.rfind("Pane is dead", 0) == 0) << line;
      at = end + 1;
    }
    EXPECT_TRUE(dir.names().empty()) << "files were created";
  }
}

// A terminal that stays smaller than 80 × 25: a clear message, exit code 3, nothing created.
TEST_F(StartupE2E, TooSmallTerminalIsRefused) {
  ASSERT_TRUE(tmux.start(folder.path(), launcherCommand(), 80, 24));
  EXPECT_EQ(tmux.exitStatus(), 3) << tmux.capture();
  EXPECT_NE(tmux.capture().find("GQ braucht ein Terminal von mindestens 80 × 25 Zeichen "
                                "(dieses hat 80 × 24)."),
            std::string::npos)
      << tmux.lastScreen();
  for (const std::string& name : folder.names()) EXPECT_NE(name, "GQ");
}

// Input and output that are no terminal: a message on the error output, exit code 3.
TEST(StartupWithoutTerminal, IsRefused) {
  TempFolder dir;
  std::string command = "cd " + shellQuote(dir.path()) + " && env GQ=XPBR " + shellQuote(kProgram) +
                        " </dev/null >/dev/null 2>" + shellQuote(dir.file("err"));
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(readFile(dir.file("err")), "GQ muss in einem Terminal laufen.\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"err"});
}

TEST_F(StartupE2E, FirstStartCreatesTheDatabaseAndShowsTheMenuBar) {
  startAtMainScreen();
  if (HasFatalFailure()) return;
  std::string bar = tmux.row(0);
  for (const char* title : {"FUNKTIONEN", "ANWAHL", "STATISTIK/AUSGABEN", "HILFE"}) {
    EXPECT_NE(bar.find(title), std::string::npos) << title << " missing in: " << bar;
  }
  std::string db = readFile(folder.file("GQ"));
  ASSERT_EQ(db.size(), 596u);
  EXPECT_EQ(db.substr(7, 4), "0008");
}

// F10 opens the menu bar, Escape closes it; a click on a title opens its pull-down. Under
// xterm-256color the terminal reports the mouse in SGR form instead of X10.
class MenuBarE2E : public StartupE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuBarE2E, ByKeyAndByMouse) {
  term = GetParam();
  startAtMainScreen();
  if (HasFatalFailure()) return;
  tmux.sendKeys({"F10"});
  ASSERT_TRUE(tmux.waitFor("D)  STAMMBAUM")) << tmux.lastScreen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitUntilGone("D)  STAMMBAUM")) << tmux.lastScreen();

  std::size_t column = tmux.row(0).find("ANWAHL");
  ASSERT_NE(column, std::string::npos);
  tmux.moveTo(static_cast<int>(column) + 1, 0);
  tmux.clickAt(static_cast<int>(column) + 1, 0);
  ASSERT_TRUE(tmux.waitFor("V) VATER")) << tmux.lastScreen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitUntilGone("V) VATER")) << tmux.lastScreen();
}

INSTANTIATE_TEST_SUITE_P(Terminals, MenuBarE2E, ::testing::Values("", "xterm-256color"),
                         [](const ::testing::TestParamInfo<const char*>& terminal) {
                           return std::string(terminal.param[0] ? "Xterm256" : "Tmux256");
                         });

TEST_F(StartupE2E, EndsWithExitStatusZero) {
  startAtMainScreen();
  if (HasFatalFailure()) return;
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
  EXPECT_EQ(readFile(folder.file("GQ")).size(), 596u);
}

}  // namespace
