// upkeep_commands_test.cpp — the database check and the backup reached from the running
// program: the menu command 410, the check the main loop starts after a read outside the file,
// and the backup offered by the end command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/process.h"
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;

class UpkeepCommandsTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    setenv("GQ", "XPBR", 1);
    writeFile("NAMEN", cp("1 Hans\r\nW Eva\r\n\x1A"));
    writeFile("HELP", cp("{E)  ENDE}Ende\r\nDas Ende.\r\n$\r\n"
                         "{SEEKREAD_FEHLER}Falsche Nummer\r\nEin Verweis ins Leere.\r\n$\r\n"));
  }
  void TearDown() override {
    unsetenv("GQ");
    GqTest::TearDown();
  }
  int start() {
    char name[] = "gq";
    char* argv[] = {name, nullptr};
    platform::resetAllState();
    int returned = -2;
    int rc = gqtest::runProgram([&] { returned = shell::startUp(1, argv, &term); });
    return rc == -2 ? returned : rc;
  }
};

TEST_F(UpkeepCommandsTest, AReadOutsideTheFileStartsTheCheckBeforeTheNextCommand) {
  std::vector<FixturePerson> p(2);
  p[0].name = "Hans Meier";
  p[0].sex = '1';
  p[0].vater = 99;  // the person view reads person 99, which the file does not have
  p[1].name = "Eva Meier";
  p[1].sex = 'W';
  gqtest::writeDatabase(p);
  // The message, its help text, ja, the note for record 1, the closing message; then the
  // end command (with the mended link the person view reads nothing outside the file).
  term.keys({13, 13, 13, 13, 13, 'E'});
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(gqtest::numberAt(readFile("GQ"), 1, gqtest::off::VATER), 0);
  EXPECT_TRUE(fileThere("GQSAV"));

  gqtest::writeDatabase(p);
  EXPECT_EQ(start(), -1);
  EXPECT_TRUE(screenContains("Falsche Nummer 99 bei SEEKREAD!"));
}

TEST_F(UpkeepCommandsTest, TheMenuCommandAsksFirst) {
  std::vector<FixturePerson> p(1);
  p[0].name = "Hans Meier";
  p[0].sex = '1';
  gqtest::writeDatabase(p);
  EXPECT_EQ(gqtest::runProgram([&] {
              platform::resetAllState();
              ui::services().showHelp = nullptr;
              db::openDatabase();
              shell::befehlAusfuehren(410);
            }),
            -1);
  EXPECT_TRUE(screenContains("Soll die Prüfung durchgeführt werden?"));
}

TEST_F(UpkeepCommandsTest, TheEndCommandOffersTheBackupAndEndsWithCodeTwo) {
  std::vector<FixturePerson> p(1);
  p[0].name = "Hans Meier";
  p[0].sex = '1';
  std::string bytes = gqtest::databaseBytes(p);
  bytes.replace(7, 5, "11,08");
  writeFile("GQ", bytes);
  term.keys({'E', 13, 13});  // end, ja, the target "A:"
  EXPECT_EQ(start(), platform::kExitBackup);
  EXPECT_EQ(readFile("SAVEBAT.BAT"), db::saveBatText("A:"));
  EXPECT_EQ(readFile("GQ").substr(7, 5), "00,08");
  EXPECT_TRUE(term.stopped);
}

}  // namespace
