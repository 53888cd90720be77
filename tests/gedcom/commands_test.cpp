// commands_test.cpp — the GEDCOM import and export on the screen, under the headless
// terminal: the conversion dialog of command 117 with its GEDCOM choice, the file name
// prompt, the closing message and the person view afterwards; the export of the menu with
// its overwrite question; the program's own files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/db.h"
#include "exchange/exchange.h"
#include "gedcom_support.h"
#include "platform/cp437.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::runProgram;

const char* const kSmallFamily =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Karl /Schmidt/\n1 SEX M\n1 BIRT\n2 DATE 3 MAY 1900\n2 PLAC Berlin\n1 FAMS "
    "@F1@\n"
    "0 @I2@ INDI\n1 NAME Anna /M\xC3\xBCller/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Hans /Schmidt/\n1 SEX M\n1 BIRT\n2 DATE ABT 1926\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 12 JUN 1925\n"
    "0 TRLR\n";

class GedcomCommands : public gedcomtest::GedcomTest {
 protected:
  void SetUp() override {
    GedcomTest::SetUp();
    tb::MausInit();
    shell::shellState().mouse = true;
    shell::bildschirmEinrichten();
  }
  static int command(int id) {
    return runProgram([id] { shell::befehlAusfuehren(id); });
  }
};

TEST_F(GedcomCommands, TheConversionDialogOffersTheGedcomFile) {
  EXPECT_EQ(command(117), -1);  // waits in the dialog
  EXPECT_TRUE(screenContains("Von welchem Programm wurde die Datei erzeugt?"));
  EXPECT_TRUE(screenContains(" ■ Ahnen Version 6.0"));
  EXPECT_TRUE(screenContains(" ■ GEDCOM-Datei"));
  EXPECT_FALSE(screenContains("demnächst"));
}

TEST_F(GedcomCommands, TheGedcomChoiceImportsTheFileAndShowsItsFirstPerson) {
  writeFile("FAMILIE.GED", kSmallFamily);
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // " ■ GEDCOM-Datei"
  term.key(tb::kKeyEnter);                   // the name offered: FAMILIE.GED
  EXPECT_EQ(command(117), -1);               // the closing message waits
  EXPECT_TRUE(screenContains("3 Personen und 1 Familien wurden übernommen (Nr. 1 bis 3)."))
      << screenText();
  EXPECT_TRUE(screenContains("Bei 1 Personen stehen weitere Angaben in der Mehr-Info-Datei."));
  EXPECT_TRUE(screenContains("Der Bericht steht in der Datei 'GEDIMPORT.TXT'."));
  EXPECT_EQ(db::database().currentPerson, 1);
  EXPECT_EQ(db::database().nextFree, 4);
}

TEST_F(GedcomCommands, ThePersonViewShowsTheFirstImportedPersonAfterwards) {
  writeFile("FAMILIE.GED", kSmallFamily);
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter});
  ASSERT_EQ(command(117), -2);
  EXPECT_EQ(runProgram([] { view::personZeigen(); }), -2);
  EXPECT_TRUE(screenContains("Karl Schmidt")) << screenText();
  EXPECT_TRUE(screenContains("03.05.1900"));
  EXPECT_TRUE(screenContains("Anna Müller"));
  EXPECT_TRUE(screenContains("Hans Schmidt"));
}

TEST_F(GedcomCommands, TheProgramsOwnFilesAreNotRead) {
  term.keys({tb::kKeyDown, tb::kKeyEnter});
  term.type("gq").key(tb::kKeyEnter);
  EXPECT_EQ(command(117), -1);
  EXPECT_TRUE(screenContains("Die Datei 'gq' gehört zu GQ und ist keine GEDCOM-Datei!"))
      << screenText();
  EXPECT_EQ(db::database().nextFree, 2);
}

TEST_F(GedcomCommands, AMissingFileIsSaidSo) {
  term.keys({tb::kKeyDown, tb::kKeyEnter});
  term.type("fehlt.ged").key(tb::kKeyEnter);
  EXPECT_EQ(command(117), -1);
  EXPECT_TRUE(screenContains("Die Datei 'fehlt.ged' kann nicht eröffnet werden!")) << screenText();
}

TEST_F(GedcomCommands, EscAtTheFileNameDoesNothing) {
  writeFile("FAMILIE.GED", kSmallFamily);
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEsc});
  EXPECT_EQ(command(117), -2);
  EXPECT_EQ(db::database().nextFree, 2);
}

const std::string kFaulty = std::string(kSmallFamily).insert(12, "kaputte Zeile\n");

TEST_F(GedcomCommands, FaultyLinesAreListed) {
  writeFile("FAMILIE.GED", kFaulty);
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter});
  EXPECT_EQ(command(117), -1);
  EXPECT_TRUE(screenContains("Die GEDCOM-Datei hat 1 fehlerhafte Stellen, zum Beispiel:"))
      << screenText();
  EXPECT_TRUE(screenContains("Zeile 3: Zeile ohne Stufennummer oder Kennwort"));
}

TEST_F(GedcomCommands, FaultyLinesNeedAnAnswer) {
  writeFile("FAMILIE.GED", kFaulty);
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter});
  EXPECT_EQ(command(117), -1);
  EXPECT_TRUE(screenContains("Sollen die fehlerhaften Stellen übersprungen werden?"))
      << screenText();
}

TEST_F(GedcomCommands, DecliningTheFaultyLinesTakesNothing) {
  writeFile("FAMILIE.GED", kFaulty);
  term.keys(
      {tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyDown, tb::kKeyEnter});
  EXPECT_EQ(command(117), -1);
  EXPECT_TRUE(screenContains("Der Import wurde abgebrochen, die Datenbank ist unverändert."))
      << screenText();
  EXPECT_EQ(db::database().nextFree, 2);
}

TEST_F(GedcomCommands, SkippingTheFaultyLinesTakesTheRest) {
  writeFile("FAMILIE.GED", kFaulty);
  term.keys(
      {tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter});
  EXPECT_EQ(command(117), -2);
  EXPECT_EQ(db::database().nextFree, 4);
}

class GedcomExportCommand : public GedcomCommands {
 protected:
  void SetUp() override {
    GedcomCommands::SetUp();
    writeFile("FAMILIE.GED", kSmallFamily);
    term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter});
    ASSERT_EQ(command(117), -2);
  }
};

TEST_F(GedcomExportCommand, WritesTheWholeDatabase) {
  term.key(tb::kKeyEnter);  // the name offered: GQ.GED
  EXPECT_EQ(command(exchange::kGedcomExportCommand), -1);
  EXPECT_TRUE(screenContains("3 Personen und 1 Familien wurden in die Datei")) << screenText();
  EXPECT_TRUE(screenContains("'GQ.GED' geschrieben."));
  std::string written = readFile("GQ.GED");
  EXPECT_EQ(written.substr(0, 8), "0 HEAD\r\n");
  EXPECT_NE(written.find("1 NAME Anna /Müller/\r\n"), std::string::npos);
}

TEST_F(GedcomExportCommand, AsksBeforeOverwritingAFile) {
  writeFile("GQ.GED", "alt");
  term.key(tb::kKeyEnter);
  EXPECT_EQ(command(exchange::kGedcomExportCommand), -1);
  EXPECT_TRUE(screenContains("GQ.GED existiert schon, soll die Datei überschrieben werden?"))
      << screenText();
}

TEST_F(GedcomExportCommand, KeepsTheFileWhenTheAnswerIsNo) {
  writeFile("GQ.GED", "alt");
  term.keys({tb::kKeyEnter, tb::kKeyEnter});  // "nein" is preselected
  EXPECT_EQ(command(exchange::kGedcomExportCommand), -2);
  EXPECT_EQ(readFile("GQ.GED"), "alt");
}

TEST_F(GedcomExportCommand, NeverWritesOverTheDatabase) {
  std::string before = readFile("GQ");
  term.type("GQ").key(tb::kKeyEnter);
  EXPECT_EQ(command(exchange::kGedcomExportCommand), -1);
  EXPECT_TRUE(screenContains("Die Datei 'GQ' gehört zu GQ und darf nicht überschrieben werden!"))
      << screenText();
  EXPECT_EQ(readFile("GQ"), before);
}

// A file name may take the whole 60 characters of its prompt: the messages that name it are
// still shown (on one line they would be wider than the screen and show nothing at all).
TEST_F(GedcomExportCommand, AFailureWithALongFileNameIsStillTold) {
  const std::string name = "kein-solcher-ordner-fuer-die-familie/Familie-Mueller-190.ged";
  ASSERT_EQ(name.size(), 60u);
  term.type(name).key(tb::kKeyEnter);
  EXPECT_EQ(command(exchange::kGedcomExportCommand), -1);
  EXPECT_TRUE(screenContains("'" + name + "'")) << screenText();
  EXPECT_TRUE(screenContains("konnte nicht geschrieben werden (Platte voll?)!"));
}

TEST_F(GedcomExportCommand, TheOverwriteQuestionOfALongNameIsWhole) {
  const std::string name = "austausch-mit-dem-verein/Familie-Mueller-Bielefeld.ged";
  std::filesystem::create_directory("austausch-mit-dem-verein");
  writeFile(name, "alt");
  term.type(name).key(tb::kKeyEnter);
  EXPECT_EQ(command(exchange::kGedcomExportCommand), -1);
  EXPECT_TRUE(screenContains(" Die Datei gibt es schon. Soll sie überschrieben werden? "))
      << screenText();
}

TEST_F(GedcomCommands, AMissingFileWithALongNameIsSaidSo) {
  const std::string name = "kein-solcher-ordner-fuer-die-familie/Familie-Mueller-190.ged";
  term.keys({tb::kKeyDown, tb::kKeyEnter});
  term.type(name).key(tb::kKeyEnter);
  EXPECT_EQ(command(117), -1);
  EXPECT_TRUE(screenContains("'" + name + "'")) << screenText();
  EXPECT_TRUE(screenContains("kann nicht eröffnet werden!"));
}

TEST_F(GedcomCommands, TheMenuHasTheExportNextToExport) {
  const tb::MenuEntry* m = shell::menuEntryOf(exchange::kGedcomExportCommand);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(std::string(m->text), gqtest::cp("    GEDCOM-EXPORT"));
  EXPECT_EQ(shell::menuEntryOf(exchange::kGedcomExportCommand) - shell::menuEntryOf(115), 1);
}

}  // namespace
