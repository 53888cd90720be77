// exchange_e2e_test.cpp — a researcher's exchange through the real program in a real
// terminal: the export into a file, that file chosen as the import file, and a new child
// created with " ■ Importieren" from one of its lines; the records checked in the file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture_db.h"
#include "platform/cp437.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;
using gqtest::FixturePerson;

class ExchangeE2E : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests"; }

  void start() {
    std::string cmd = "env GQ_PROGRAM=" + shellQuote(e2e::kProgram) + " " + shellQuote(e2e::kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Pages through help texts and message boxes (a tip of the day may come) until the main
  // screen waits for a command.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // An entry of the menu FUNKTIONEN, counted from its last entry "E)  ENDE".
  void functionFromEnd(int up) {
    tmux.sendKeys({"F10"});
    ASSERT_TRUE(tmux.waitFor("E)  ENDE")) << tmux.lastScreen();
    tmux.sendKeys({"End"});
    for (int i = 0; i < up; ++i) tmux.sendKeys({"Up"});
    tmux.sendKeys({"Enter"});
  }

  // The bytes of a file of the folder once it is there (the export renames it into place
  // when it is complete).
  std::string fileWhenThere(const std::string& name) {
    for (int i = 0; i < 100; ++i) {
      std::string bytes = readFile(folder.file(name));
      if (!bytes.empty()) return bytes;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  void expect(const std::string& text) { ASSERT_TRUE(tmux.waitFor(text)) << tmux.lastScreen(); }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(ExchangeE2E, ExportChooseAndImportANewChild) {
  std::vector<FixturePerson> p(3);
  p[0].name = "Karl Meier";
  p[0].sex = '1';
  p[1].name = "Anna Schulz";
  p[1].sex = 'W';
  p[1].gebdat = "24.12.1899";
  p[1].ortgeb = "Lübeck";
  p[1].beruf = "Lehrerin";
  p[2].name = "Hans Albers";
  p[2].sex = '1';
  std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(p);
  start();
  settle();

  functionFromEnd(6);  // "    EXPORT" (above "    GEDCOM-EXPORT")
  expect("Die Export-Datei,");
  tmux.sendKeys({"Enter"});
  expect("Geben Sie bitte den Export-Dateinamen ein:");
  tmux.sendKeys({"Enter"});  // "IMPORT00.IMP"
  expect("Ihre Export-Datei wird jetzt nach Nachnamen sortiert ausgegeben!");
  tmux.sendKeys({"Enter"});
  expect("Wollen Sie nur einen Bereich der Liste haben?");
  tmux.sendKeys({"Enter"});  // " ■ nein"
  ASSERT_TRUE(tmux.waitUntilGone("Wollen Sie nur einen Bereich der Liste haben?")) << tmux.lastScreen();
  std::string exported = fileWhenThere("IMPORT00.IMP");
  settle();
  ASSERT_EQ(exported.size(), 3u * 597u);
  EXPECT_EQ(exported.substr(2, 12), "Albers, Hans");
  EXPECT_EQ(exported.substr(597 + 2, 11), "Meier, Karl");
  EXPECT_EQ(exported.substr(2 * 597 + 2, 12), "Schulz, Anna");

  functionFromEnd(4);  // "    IMPORT-DATEI"
  expect("Geben Sie bitte den Namen der Importdatei ein:");
  tmux.sendKeys({"Enter"});
  expect("Als Importdatei wurde 'IMPORT00.IMP' eingestellt!");
  tmux.sendKeys({"Enter"});
  settle();

  tmux.sendText("01");  // Karl's first child does not exist yet
  expect("Die Daten der Person gibt es noch nicht!");
  tmux.sendKeys({"Up", "Up", "Enter"});  // " ■ Importieren"
  expect("Import-Daten");
  expect("Hinheise");
  tmux.sendKeys({"S"});  // the letter search: Schulz
  ASSERT_TRUE(tmux.waitForRow(8, "│ Schulz, Anna")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  expect("Ausgewählte Person: Anna Schulz, verh.");
  expect("geboren: 24.12.1899 in Lübeck");
  tmux.sendKeys({"Enter"});
  expect("Wollen Sie diese Daten übernehmen?");
  tmux.sendKeys({"Enter"});  // " ■ ja"
  settle();
  ASSERT_TRUE(tmux.waitForRow(5, "Person Nummer 4")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);

  std::string file = readFile(folder.file("GQ"));
  ASSERT_EQ(file.size(), 14u + 4u * 582u);
  EXPECT_EQ(gqtest::textAt(file, 4, gqtest::off::NAME, 35), "Anna Schulz");
  EXPECT_EQ(gqtest::textAt(file, 4, gqtest::off::GEBDAT, 11), "24.12.1899");
  EXPECT_EQ(gqtest::textAt(file, 4, gqtest::off::ORTGEB, 25), "Lübeck");
  EXPECT_EQ(gqtest::textAt(file, 4, gqtest::off::BERUFK, 20), "Lehrerin");
  EXPECT_EQ(file[14 + 3 * 582 + gqtest::off::GESCHLECHT], 'W');
  EXPECT_EQ(gqtest::numberAt(file, 4, gqtest::off::VATER), 1);
  EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::KINDER), 4);
  EXPECT_EQ(gqtest::textAt(file, 2, gqtest::off::NAME, 35), "Anna Schulz");  // the source stays
}

}  // namespace
