// qa_reports_e2e_test.cpp — journeys through the menus STATISTIK/AUSGABEN and HILFE of the
// real program in a real terminal: the statistics on a printer (GQ_LPT1 set to a file) with
// the bytes the printer gets and the main screen as it was before, and the selective help
// explaining a menu entry instead of running it.
#include <gtest/gtest.h>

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

// Karl (1900–1980) and Anna (1902–1990), married in May 1925, and their son Paul.
std::vector<FixturePerson> smallFamily() {
  std::vector<FixturePerson> p(3);
  p[0].name = "Karl Stamm";
  p[0].sex = '1';
  p[0].gebdat = "01.01.1900";
  p[0].stedat = "15.03.1980";
  p[0].partners = {2};
  p[0].marriageDates = {"12.05.1925"};
  p[0].children = {3};
  p[1].name = "Anna Berg";
  p[1].sex = 'W';
  p[1].gebdat = "03.03.1902";
  p[1].stedat = "02.02.1990";
  p[1].partners = {1};
  p[1].marriageDates = {"12.05.1925"};
  p[1].children = {3};
  p[2].name = "Paul Stamm";
  p[2].sex = '1';
  p[2].gebdat = "04.04.1930";
  p[2].vater = 1;
  p[2].mutter = 2;
  return p;
}

class ReportsMenuE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed for these tests";
  }

  void start(const std::string& env = "") {
    std::ofstream(folder.file("GQ"), std::ios::binary) << gqtest::databaseBytes(smallFamily());
    std::string cmd =
        "env GQ_PROGRAM=" + shellQuote(kProgram) + " " + env + " " + shellQuote(kLauncher);
    ASSERT_TRUE(tmux.start(folder.path(), cmd));
    ASSERT_TRUE(tmux.waitFor("█")) << tmux.lastScreen();
  }

  // Confirms help pages and message boxes (a tip may come) until the main screen waits.
  void settle() {
    ASSERT_TRUE(tmux.reachMainScreen(30, "Person Nummer 1"))
        << "the main screen did not come:\n" << tmux.lastScreen();
  }

  // Opens STATISTIK/AUSGABEN and highlights its entry `down` rows below the first, whose
  // description then stands on the status line.
  void statisticsMenu(int down, const std::string& description) {
    tmux.sendKeys({"F10"});
    ASSERT_TRUE(tmux.waitForRow(24, "5-Generationen-Umgebung einer Person drucken"))
        << tmux.lastScreen();
    tmux.sendKeys({"Right", "Right"});
    ASSERT_TRUE(tmux.waitFor("Kalender und bewegliche Feiertage eines Jahres"))
        << tmux.lastScreen();
    for (int i = 0; i < down; ++i) tmux.sendKeys({"Down"});
    ASSERT_TRUE(tmux.waitForRow(24, description)) << tmux.lastScreen();
  }

  TempFolder folder;
  TmuxSession tmux;
};

TEST_F(ReportsMenuE2E, StatisticsOnThePrinterLeaveTheMainScreenAsItWas) {
  start("GQ_LPT1=" + shellQuote(folder.file("drucker.out")));
  settle();
  const std::string before = tmux.capture();

  statisticsMenu(1, "Ermittlung statistischer Daten");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wohin sollen die Ergebnisse?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Enter"});  // " ■ Auf Drucker"
  ASSERT_TRUE(tmux.waitFor("Welchen Drucker verwenden Sie?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Down", "Enter"});  // " ■ Epson-kompatible"
  ASSERT_TRUE(tmux.waitFor("Wie breit soll gedruckt werden?")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});  // " ■ breit"
  ASSERT_TRUE(tmux.waitUntilGone("Wie breit soll gedruckt werden?")) << tmux.lastScreen();
  // Nothing of the dialogs is left: the main screen is the one from before the command.
  std::string after;
  for (int i = 0; i < 50 && after != before; ++i) {
    (void)tmux.waitForChange(after, 100);
    after = tmux.capture();
  }
  EXPECT_EQ(after, before);
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);

  // Epson's 10 characters per inch, the form feed the statistics begin with on paper, the
  // report (CP437, CR LF), and the form feed of the end. Worked out by hand: Anna lived
  // (1990 × 12 + 2) × 31 + 2 − ((1902 × 12 + 3) × 31 + 3) = 32704 days of the 372-day year,
  // Karl 29836; their average is 62540 / 744 = 84.06 years.
  const std::string rule(43, '=');
  std::vector<std::string> lines = {
      "Die \x84lteste Person (Anna Berg, geb. 03.03.1902)",
      "wurde 87 Jahre, 10 Monate und 30 Tage alt",
      "",
      "Die am wenigsten alte Person (Karl Stamm, geb. 01.01.1900)",
      "wurde 80 Jahre, 2 Monate und 14 Tage alt",
      "",
      "",
      "In der Datenbank sind    2 Personen ohne Elternhinweise und",
      "                          1 Person ohne Kinderhinweise enthalten",
      "",
      "Es sind 1 weibliche und 2 m\x84nnliche Personen enthalten.",
      "",
      "Die erste Person mit den meisten Kindern (1) ist: Karl Stamm (Nr. 1)",
      "Das Durchschnittsalter von 2 Personen (Geburts- und Sterbedatum",
      "bzw. aktuelles Datum) betr\x84gt 84.06 Jahre",
      "Durchschnittlich haben Eltern 1.00 Kinder",
      "",
      "Es ergaben sich folgende Altersgruppen:",
      rule,
  };
  for (int g = 0; g < 12; ++g) {
    char line[64];
    std::snprintf(line, sizeof line, "Alter %3d - %3d Jahre: %5d", 10 * g, 10 * g + 10,
                  g == 8 ? 2 : 0);
    lines.push_back(line);
  }
  for (const char* l : {"", "", "",
                        "Von den g\x81ltigen Datumsangaben wurden die Monate ermittelt, in denen",
                        "Geburt, Heirat und Tod stattfanden:",
                        "  Monat      Geburt        Heirat       Tod"}) {
    lines.push_back(l);
  }
  lines.push_back(rule);
  const int births[12] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const int marriages[12] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const int deaths[12] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int m = 0; m < 12; ++m) {
    char line[64];
    std::snprintf(line, sizeof line, "   %2d       %5d        %5d       %5d", m + 1, births[m],
                  marriages[m], deaths[m]);
    lines.push_back(line);
  }
  lines.push_back(rule);
  lines.push_back("");
  lines.push_back("Summe           3            1           2");
  std::string expected = "\x1bP\f";
  for (const std::string& l : lines) expected += l + "\r\n";
  expected += "\f";
  EXPECT_EQ(readFile(folder.file("drucker.out")), expected);
}

TEST_F(ReportsMenuE2E, SelectiveHelpExplainsAMenuEntryInsteadOfRunningIt) {
  start();
  settle();
  tmux.sendKeys({"F1"});
  ASSERT_TRUE(tmux.waitFor("Selektive Hilfe mit der Maus")) << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Selektive Hilfe mit der Maus")) << tmux.lastScreen();

  statisticsMenu(11, "Ausgabe einer Liste fehlender Daten");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Fehlliste")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.waitFor("Formular mit allen Feldern")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("Wie wollen Sie die Fehlliste haben?"), std::string::npos)
      << tmux.lastScreen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitUntilGone("Formular mit allen Feldern")) << tmux.lastScreen();

  // Esc leaves the help mode; the menu runs its commands again.
  tmux.sendKeys({"Escape"});
  statisticsMenu(11, "Ausgabe einer Liste fehlender Daten");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Wie wollen Sie die Fehlliste haben?")) << tmux.lastScreen();
  tmux.sendKeys({"Down", "Down", "Down", "Enter"});  // " ■ Abbruch"
  ASSERT_TRUE(tmux.waitUntilGone("Wie wollen Sie die Fehlliste haben?")) << tmux.lastScreen();
  tmux.sendKeys({"E"});
  EXPECT_EQ(tmux.exitStatus(), 0);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"GQ", "HELP", "NAMEN"}));
}

}  // namespace
