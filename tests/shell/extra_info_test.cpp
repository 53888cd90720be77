// extra_info_test.cpp — F6 (command 109) and the editor choice (command 119) in the whole
// program: the new extra-information file with its heading, the two lines of "EDITGQ.BAT",
// exit code 1, the editor prompt and the saved setting, the failures, and the person view
// after the restart.
#include <filesystem>
#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/files.h"
#include "platform/state_registry.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::GqTest;

class ExtraInfoTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    setenv("GQ", "XPBR", 1);
    std::vector<FixturePerson> p(3);
    p[0] = {"Karl Schmidt", "", "03.05.1900", "Berlin", "", "", "", '1'};
    p[1] = {"Anna Müller", "", "07.08.1902", "", "", "", "", 'W'};
    p[2] = {"Otto", "", "", "", "", "", "", '1'};
    gqtest::writeDatabase(p);
    writeFile("NAMEN", cp("1 Karl\r\nW Anna\r\n1 Otto\r\n\x1A"));
    writeFile("HELP", cp("{NEUE DATEN}Neue Daten\r\nEine Datei für mehr.\r\n$\r\n"
                         "{EDITORAUSWAHL}Editor\r\nWelcher Editor.\r\n$\r\n"
                         "{EDITOR}Editor\r\nPfad des Editors.\r\n$\r\n"
                         "{FARBEN SICHERN}Sichern\r\nDie Einstellungen bleiben.\r\n$\r\n"));
  }
  void TearDown() override {
    unsetenv("GQ");
    GqTest::TearDown();
  }
  // Starts the program at person; -1 while it waits for more input, else its exit code.
  int start(const char* person = "1") {
    const char* args[] = {"gq", "x", person};
    platform::resetAllState();
    int returned = -2;
    int rc =
        gqtest::runProgram([&] { returned = shell::startUp(3, const_cast<char**>(args), &term); });
    return rc == -2 ? returned : rc;
  }
  // "Weitere Informationen ... existieren noch nicht!": the creation, from the preselected
  // " ■ Hilfe" one row up.
  void createIt() { term.keys({tb::kKeyUp, tb::kKeyEnter}); }
  // The menu item "    EDITOR" of FUNKTIONEN, found by its command id.
  void editorCommand() {
    term.key(tb::kKeyF10);
    for (int i = 1; shell::kMenuFunktionen[i].id != 119; ++i) term.key(tb::kKeyDown);
    term.key(tb::kKeyEnter);
  }
  void clearField(int characters) {
    for (int i = 0; i < characters; ++i) term.key(tb::kKeyBackspace);
  }
};

const std::string kKarlHeading =
    "     Daten zu Karl Schmidt, geb. am 03.05.1900\r\n\r\nerstellt am 22.12.2026\r\n\r\n";

TEST_F(ExtraInfoTest, NewFileGetsItsHeadingAndTheBatchFileRunsThePresetEditor) {
  term.key(tb::kKeyF6);
  createIt();
  term.key(tb::kKeyEnter);  // "Welchen ASCII-Editor ...?" with EDIT.COM
  term.key(tb::kKeyEnter);  // "Wollen Sie die Einstellungen sichern?" ja
  EXPECT_EQ(start(), 1);
  EXPECT_TRUE(term.stopped);
  // The full year: never "22.12.126".
  EXPECT_EQ(readFile("PRS00001.dat"), kKarlHeading);
  EXPECT_EQ(readFile("EDITGQ.BAT"), "EDIT.COM PRS00001.dat\r\nGQ MEHRINFO 1");
  EXPECT_EQ(readFile("GQCONFIG").substr(0, 17), "EDITOR: EDIT.COM\n");
}

TEST_F(ExtraInfoTest, TheHeadingHoldsTheStoredNameAndDateAndTheDayOfCreation) {
  db::PersonRecord r{};
  std::string name = cp("Anna Müller");
  name.copy(r.NAME, name.size());
  std::string("07.?8.19  ").copy(r.GEBDAT, 10);
  EXPECT_EQ(
      db::extraHeading(r, 5, 3, 1995),
      cp("     Daten zu Anna Müller, geb. am 07.?8.19  \r\n\r\nerstellt am 5.3.1995\r\n\r\n"));
  EXPECT_EQ(db::extraHeading(db::PersonRecord{}, 1, 1, 2000),
            "     Daten zu , geb. am \r\n\r\nerstellt am 1.1.2000\r\n\r\n");
}

TEST_F(ExtraInfoTest, AnExistingFileAndASetEditorGoStraightToTheRestart) {
  writeFile("GQCONFIG", "EDITOR: nano -w\n");
  writeFile("PRS00002.dat", "Notizen\r\n");
  writeFile("EDITGQ.BAT", "alt PRS00009.dat\r\nGQ ALT 9");
  term.key(tb::kKeyF6);
  EXPECT_EQ(start("2"), 1);
  EXPECT_EQ(readFile("PRS00002.dat"), "Notizen\r\n");
  EXPECT_EQ(readFile("EDITGQ.BAT"), "nano -w PRS00002.dat\r\nGQ MEHRINFO 2");
  EXPECT_EQ(readFile("GQCONFIG"), "EDITOR: nano -w\n");
}

TEST_F(ExtraInfoTest, AFileInAnotherCaseCountsAsThere) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  writeFile("prs00003.DAT", "klein\r\n");
  term.key(tb::kKeyF6);
  EXPECT_EQ(start("3"), 1);
  EXPECT_EQ(readFile("prs00003.DAT"), "klein\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "/PRS00003.dat"));
  EXPECT_EQ(readFile("EDITGQ.BAT"), "vi PRS00003.dat\r\nGQ MEHRINFO 3");
}

TEST_F(ExtraInfoTest, CancellingTheCreationDoesNothing) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  term.key(tb::kKeyF6);
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Weitere Informationen zu dieser Person existieren noch nicht!"));
  EXPECT_TRUE(screenContains("■ Die Daten für diese Person sollen angelegt werden"));
  EXPECT_EQ(attrAt(12, 9), 0x1F);  // " ■ Hilfe", the second option, is preselected
  EXPECT_TRUE(screenContains("■ Hilfe"));

  term.key(tb::kKeyF6);
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // " ■ Abbruch, keine Daten anlegen"
  EXPECT_EQ(start(), -1);
  EXPECT_FALSE(fileThere("PRS00001.dat"));
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));
  EXPECT_TRUE(screenContains("Karl Schmidt"));
  EXPECT_FALSE(screenContains("Mehr Informationen sind vorhanden!"));
}

TEST_F(ExtraInfoTest, EscAtTheEditorPromptStillTakesTheTextInTheField) {
  term.key(tb::kKeyF6);
  createIt();
  clearField(8);
  term.type("nano -w");
  term.key(tb::kKeyEsc);
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // do not save
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(readFile("EDITGQ.BAT"), "nano -w PRS00001.dat\r\nGQ MEHRINFO 1");
  EXPECT_FALSE(fileThere("GQCONFIG"));
}

TEST_F(ExtraInfoTest, TheEditorChoiceIsSavedInTheSettings) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  editorCommand();
  clearField(2);
  term.type("/opt/Mein Editor/edit --neu");
  term.key(tb::kKeyEnter);
  term.key(tb::kKeyEnter);  // save: ja
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Karl Schmidt"));
  EXPECT_STREQ(settings::settings().editor, "/opt/Mein Editor/edit --neu");
  EXPECT_EQ(readFile("GQCONFIG").substr(0, 36), "EDITOR: /opt/Mein Editor/edit --neu\n");
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));

  // F6 then uses it without asking.
  writeFile("PRS00001.dat", "da\r\n");
  term.key(tb::kKeyF6);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(readFile("EDITGQ.BAT"), "/opt/Mein Editor/edit --neu PRS00001.dat\r\nGQ MEHRINFO 1");
}

TEST_F(ExtraInfoTest, TheEditorPromptStartsWithTheSettingAndKeepsAtMost59Characters) {
  editorCommand();
  term.type(std::string(70, 'e'));
  term.key(tb::kKeyEsc);                     // Esc takes the field too
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // do not save
  EXPECT_EQ(start(), -1);
  EXPECT_EQ(std::string(settings::settings().editor), std::string(59, 'e'));
  EXPECT_FALSE(fileThere("GQCONFIG"));
}

TEST_F(ExtraInfoTest, AFileThatCannotBeWrittenIsReportedAndLeftNowhere) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  term.key(tb::kKeyF6);
  createIt();
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 1;
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Platte / Diskette voll!"));
  EXPECT_FALSE(fileThere("PRS00001.dat"));
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));
}

TEST_F(ExtraInfoTest, ABatchFileThatCannotBeFlushedIsReportedAndTheProgramGoesOn) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  writeFile("PRS00001.dat", "da\r\n");
  writeFile("EDITGQ.BAT", "vi PRS00001.dat\r\nGQ ALT 1");
  term.key(tb::kKeyF6);
  term.key(tb::kKeyEnter);  // the message
  platform::ioFaults().failSyncAt = platform::ioFaults().syncs + 1;
  EXPECT_EQ(start(), -1);
  EXPECT_FALSE(fileThere("EDITGQ.BAT"));
  EXPECT_TRUE(screenContains("Karl Schmidt"));
}

TEST_F(ExtraInfoTest, AfterTheRestartThePersonViewTellsOfTheFile) {
  writeFile("GQCONFIG", "EDITOR: vi\n");
  term.key(tb::kKeyF6);
  createIt();
  EXPECT_EQ(start("2"), 1);
  EXPECT_EQ(
      readFile("PRS00002.dat"),
      cp("     Daten zu Anna Müller, geb. am 07.08.1902\r\n\r\nerstellt am 22.12.2026\r\n\r\n"));
  // The launcher starts GQ again with the words of the restart line.
  EXPECT_EQ(start("2"), -1);
  EXPECT_TRUE(screenContains("Anna Müller"));
  EXPECT_TRUE(screenContains("Mehr Informationen sind vorhanden!"));
}

}  // namespace
