// terminal_e2e_test.cpp — the real program and the terminal it runs in: signals that end it
// (the terminal given back, the database untouched, no batch file run), Ctrl+Z and `fg` in
// an interactive shell, control sequences the terminal description does not know, terminals
// it cannot use, a console without alternate screen, a window made too small, mouse reports
// that arrive together, and letters the code page lacks.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

using e2e::kLauncher;
using e2e::kProgram;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

class TerminalE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
    std::vector<FixturePerson> p(1);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "", "", "Tischler", "", '1'};
    database = gqtest::databaseBytes(p);
    std::ofstream(folder.file("GQ"), std::ios::binary) << database;
  }

  // The launcher running the program of this build, under another TERM when given.
  std::string launcherCommand(const std::string& term = "") const {
    std::string env = "env GQ_PROGRAM=" + shellQuote(kProgram);
    if (!term.empty()) env += " TERM=" + shellQuote(term);
    return env + " " + shellQuote(kLauncher);
  }

  void start(const std::string& term = "") {
    ASSERT_TRUE(tmux.start(folder.path(), launcherCommand(term)));
    settle();
  }

  // Confirms message boxes and help pages until the main screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen())
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // A batch file from an earlier run whose editor line would leave a trace.
  void leaveStaleBatchFile() {
    std::string editor = folder.file("trace-editor");
    std::ofstream(editor) << "#!/bin/sh\necho ran > " << shellQuote(folder.file("TRACE")) << "\n";
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    stale = editor + " PRS00001.dat\r\nGQ ALT 1";
    std::ofstream(folder.file("EDITGQ.BAT"), std::ios::binary) << stale;
  }

  // The terminal modes the program sets while it runs, as tmux sees them.
  std::string modes() {
    return tmux.paneFormat(
        "alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_cursor_flag} "
        "mouse=#{mouse_any_flag} motion=#{mouse_all_flag}");
  }

  // The line discipline of the pane's terminal: "cooked" after a clean end.
  std::string lineMode() {
    std::string tty = tmux.paneFormat("#{pane_tty}");
    std::string out;
    FILE* pipe = popen(("stty -a -F " + shellQuote(tty) + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return "?";
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
    std::istringstream words(out);
    std::set<std::string> flags{std::istream_iterator<std::string>(words),
                                std::istream_iterator<std::string>()};
    bool cooked = flags.count("icanon") && flags.count("echo") && flags.count("isig");
    return cooked ? "cooked" : out;
  }

  TempFolder folder;
  TmuxSession tmux;
  std::string database;
  std::string stale;
};

// SIGTERM, SIGINT and SIGHUP (the terminal still open): exit status 128 + the signal, every
// terminal mode given back, the database as it was, the stale EDITGQ.BAT not carried out.
class SignalE2E : public TerminalE2E, public ::testing::WithParamInterface<int> {};

TEST_P(SignalE2E, EndsWith128PlusTheSignalAndGivesTheTerminalBack) {
  int sig = GetParam();
  leaveStaleBatchFile();
  start();
  if (HasFatalFailure()) return;
  EXPECT_EQ(modes(), "alt=1 cursor=0 keypad=1 mouse=1 motion=1");
  int pid = tmux.processOf(kProgram);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, sig), 0);
  EXPECT_EQ(tmux.exitStatus(), 128 + sig) << tmux.capture();
  EXPECT_EQ(modes(), "alt=0 cursor=1 keypad=0 mouse=0 motion=0");
  EXPECT_EQ(lineMode(), "cooked");
  EXPECT_EQ(readFile(folder.file("GQ")), database);
  EXPECT_EQ(readFile(folder.file("EDITGQ.BAT")), stale);
  EXPECT_FALSE(std::filesystem::exists(folder.file("TRACE"))) << "the batch file was run";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalE2E, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// In an interactive shell Ctrl+Z (and a SIGTSTP from outside) stops the whole job, so the
// prompt comes back; after `fg` every mode is set again and the arrow keys work.
TEST_F(TerminalE2E, CtrlZStopsTheJobAndFgSetsEveryModeAgain) {
  ASSERT_TRUE(tmux.start(folder.path(), "env PS1='gqtest$ ' bash --norc --noprofile -i"));
  ASSERT_TRUE(tmux.waitFor("gqtest$")) << tmux.lastScreen();
  tmux.sendText(launcherCommand());
  tmux.sendKeys({"Enter"});
  settle();
  if (HasFatalFailure()) return;
  const std::string running = "alt=1 cursor=0 keypad=1 mouse=1 motion=1";
  ASSERT_EQ(modes(), running);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round == 1 ? "Ctrl+Z" : "SIGTSTP");
    if (round == 1) {
      tmux.sendKeys({"C-z"});
    } else {
      int pid = tmux.processOf(kProgram);
      ASSERT_GT(pid, 0);
      ASSERT_EQ(kill(pid, SIGTSTP), 0);
    }
    bool stopped = false;
    for (int i = 0; i < 250 && !stopped; ++i) {
      stopped = modes().rfind("alt=0", 0) == 0 && count(tmux.capture(), "Stopped") == round &&
                tmux.lastScreen().rfind("gqtest$") > tmux.lastScreen().rfind("Stopped");
      if (!stopped) (void)tmux.waitForChange(tmux.lastScreen(), 40);
    }
    ASSERT_TRUE(stopped) << modes() << "\n" << tmux.lastScreen();
    EXPECT_EQ(modes(), "alt=0 cursor=1 keypad=0 mouse=0 motion=0");

    tmux.sendText("fg");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Person Nummer")) << tmux.lastScreen();
    EXPECT_EQ(modes(), running);
    EXPECT_EQ(readFile(folder.file("GQ")), database);
    tmux.sendKeys({"Up", "Down", "F10"});
    ASSERT_TRUE(tmux.waitFor("D)  STAMMBAUM")) << tmux.lastScreen();
    EXPECT_EQ(tmux.lastScreen().find("wirklich beenden"), std::string::npos);
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitUntilGone("D)  STAMMBAUM")) << tmux.lastScreen();
  }
  tmux.sendKeys({"E"});
  ASSERT_TRUE(tmux.waitFor("gqtest$")) << tmux.lastScreen();
  tmux.sendText("echo rc=$?");
  tmux.sendKeys({"Enter"});
  EXPECT_TRUE(tmux.waitFor("rc=0")) << tmux.lastScreen();
}

// F10 of a modern terminal under TERM=vt100 ("ESC [ 2 1 ~", unknown there) is dropped
// instead of reading as Escape (the end question) and four letters.
TEST_F(TerminalE2E, UnknownControlSequenceIsDropped) {
  start("vt100");
  if (HasFatalFailure()) return;
  tmux.sendKeys({"F10", "N"});
  ASSERT_TRUE(tmux.waitFor("Zu welcher Nummer wollen Sie gehen?")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("wirklich beenden"), std::string::npos);
  tmux.sendText("1");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Zu welcher Nummer")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
}

// A terminal without cursor addressing is refused with the message for unusable terminals.
TEST_F(TerminalE2E, DumbTerminalIsRefused) {
  ASSERT_TRUE(tmux.start(folder.path(), launcherCommand("dumb")));
  EXPECT_EQ(tmux.exitStatus(), 3) << tmux.capture();
  EXPECT_NE(tmux.capture().find("GQ kann dieses Terminal nicht benutzen (TERM=dumb)."),
            std::string::npos)
      << tmux.lastScreen();
  EXPECT_EQ(readFile(folder.file("GQ")), database);
}

// The Linux console has no alternate screen: at the end the screen is cleared.
TEST_F(TerminalE2E, ConsoleWithoutAlternateScreenIsClearedAtTheEnd) {
  start("linux");
  if (HasFatalFailure()) return;
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
  std::string screen = tmux.capture();
  EXPECT_EQ(screen.find("█"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Karl Schmidt"), std::string::npos) << screen;
}

// A window made smaller than 80 × 25 shows a notice (keys are not taken meanwhile); once
// it is large enough again the whole screen comes back.
TEST_F(TerminalE2E, TooSmallWindowShowsANoticeUntilItIsLargeEnough) {
  start();
  if (HasFatalFailure()) return;
  tmux.resize(70, 20);
  ASSERT_TRUE(tmux.waitFor("Das Fenster ist zu klein")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("(jetzt 70 × 20)"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitFor("Karl Schmidt")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("zu klein"), std::string::npos);
  EXPECT_NE(tmux.row(0).find("FUNKTIONEN"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(tmux.exitStatus(200), -1) << "the key typed meanwhile ended the program";
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
}

// A press on a menu title, a move and the release, read in one go: the press still opens
// the pull-down.
TEST_F(TerminalE2E, MouseReportsReadTogetherKeepThePress) {
  start();
  if (HasFatalFailure()) return;
  std::size_t column = tmux.row(0).find("ANWAHL");
  ASSERT_NE(column, std::string::npos);
  int x = static_cast<int>(column) + 1;
  tmux.sendMouseReports({{0, x, 0}, {35, x + 1, 0}, {3, x + 1, 0}});
  ASSERT_TRUE(tmux.waitFor("V) VATER")) << tmux.lastScreen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitUntilGone("V) VATER")) << tmux.lastScreen();
}

// Letters the code page lacks are typed as their nearest letters, a combining accent is put
// together with its letter.
TEST_F(TerminalE2E, LettersOutsideTheCodePageAreTypedAsTheNearestOnes) {
  start();
  if (HasFatalFailure()) return;
  tmux.clickAt(27, 7);  // the empty place of birth
  tmux.sendText("Łódź Wąs e\xCC\x81 €");
  tmux.sendKeys({"Enter"});
  tmux.moveTo(70, 22);
  ASSERT_TRUE(tmux.waitFor("Lódz Was é E")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
  EXPECT_EQ(gqtest::textAt(readFile(folder.file("GQ")), 1, gqtest::off::ORTGEB, 25),
            "Lódz Was é E");  // € as its nearest letter E
}

}  // namespace
