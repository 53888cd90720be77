// extra_info_e2e_test.cpp — F6 through the real program and its launcher: GQ makes the
// person's extra-information file and ends with EDITGQ.BAT, the launcher runs the editor
// (here $EDITOR, a small script that appends a line, since the preset EDIT.COM does not
// exist here) and starts GQ again at the same person, whose view then tells of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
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

class ExtraInfoE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
    std::vector<FixturePerson> p(2);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "", "", "", "", '1'};
    p[1] = {"Anna Müller", "", "07.08.1902", "", "", "", "", 'W'};
    std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
    // The editor: appends a line to the file it is given as its last argument.
    editor = tools.file("append editor.sh");
    std::ofstream(editor, std::ios::binary)
        << "#!/bin/sh\nfor f; do :; done\nprintf 'Taufpate: Johann Weber\\r\\n' >> \"$f\"\n";
    chmod(editor.c_str(), 0755);
  }

  // Confirms message boxes and help pages until the main screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen())
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // Confirms help pages until text is on the screen; false after 20 seconds without it.
  bool untilShown(const std::string& text) {
    for (int i = 0; i < 40; ++i) {
      std::string s = tmux.capture();
      if (s.find(text) != std::string::npos) return true;
      if (s.find("Drücken Sie jetzt") != std::string::npos) tmux.sendKeys({"Enter"});
      (void)tmux.waitForChange(s, 500);
    }
    return false;
  }

  static std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return std::to_string(t.tm_mday) + "." + std::to_string(t.tm_mon + 1) + "." +
           std::to_string(t.tm_year + 1900);
  }

  TempFolder folder;
  TempFolder tools;
  TmuxSession tmux;
  std::string editor;
};

TEST_F(ExtraInfoE2E, F6RunsTheEditorAndComesBackAtTheSamePerson) {
  std::string cmd = "env -u VISUAL EDITOR=" + shellQuote(editor) +
                    " GQ_PROGRAM=" + shellQuote(kProgram) + " " + shellQuote(kLauncher) + " WORT 2";
  ASSERT_TRUE(tmux.start(folder.path(), cmd));
  settle();
  if (HasFatalFailure()) return;
  ASSERT_NE(tmux.capture().find("Anna Müller"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(tmux.capture().find("Mehr Informationen sind vorhanden!"), std::string::npos);
  std::string day = today();

  tmux.sendKeys({"F6"});
  ASSERT_TRUE(tmux.waitFor("Weitere Informationen zu dieser Person existieren noch nicht!"))
      << tmux.lastScreen();
  tmux.sendKeys({"Up", "Enter"});  // create it
  ASSERT_TRUE(tmux.waitFor("Welchen ASCII-Editor")) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("EDIT.COM"), std::string::npos) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wollen Sie die Einstellungen sichern?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // ja

  // GQ ends with exit code 1, the launcher runs the editor and starts GQ again at person 2
  // (a tip of the day may come first).
  ASSERT_TRUE(untilShown("Mehr Informationen sind vorhanden!")) << tmux.lastScreen();
  settle();
  if (HasFatalFailure()) return;
  EXPECT_NE(tmux.capture().find("Anna Müller"), std::string::npos) << tmux.lastScreen();
  EXPECT_NE(tmux.lastScreen().find("Mehr Informationen sind vorhanden!"), std::string::npos);

  std::string notes = readFile(folder.file("PRS00002.dat"));
  std::string heading = "     Daten zu Anna M\x81ller, geb. am 07.08.1902\r\n\r\nerstellt am ";
  EXPECT_EQ(notes.substr(0, heading.size()), heading);
  std::string rest = notes.substr(std::min(notes.size(), heading.size()));
  EXPECT_TRUE(rest == day + "\r\n\r\nTaufpate: Johann Weber\r\n" ||
              rest == today() + "\r\n\r\nTaufpate: Johann Weber\r\n")
      << rest;
  EXPECT_EQ(readFile(folder.file("EDITGQ.BAT")), "EDIT.COM PRS00002.dat\r\nGQ MEHRINFO 2");
  EXPECT_EQ(readFile(folder.file("GQCONFIG")).substr(0, 17), "EDITOR: EDIT.COM\n");

  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.capture();
}

}  // namespace
