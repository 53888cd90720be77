// startup_test.cpp — the start of the program: the launcher check, a brand-new database, the
// start person from the command line, the end command in all its ways, no mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/clock.h"
#include "platform/state_registry.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using gqtest::GqTest;

class StartupTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    setenv("GQ", "XPBR", 1);
  }
  void TearDown() override {
    unsetenv("GQ");
    GqTest::TearDown();
  }
  // Starts the program with the given arguments; returns its exit code (-1: it still waits).
  int start(std::vector<const char*> args) {
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    platform::resetAllState();  // a fresh program for every start
    int returned = -2;
    int rc = gqtest::runProgram(
        [&] { returned = shell::startUp(static_cast<int>(argv.size()), argv.data(), &term); });
    return rc == -2 ? returned : rc;
  }
  void fourPersons() {
    std::vector<FixturePerson> p(4);
    p[0].name = "Hans Meier";
    p[1].name = "Eva Meier";
    p[2].name = "Karl Meier";
    p[3].name = "Anna Meier";
    gqtest::writeDatabase(p);
    writeFile("NAMEN", cp("1 Hans\r\n1 Karl\r\nW Anna\r\nW Eva\r\n\x1A"));
    helpFile();
  }
  void helpFile() {
    writeFile("HELP", cp("{   ANFANG}Willkommen\r\nEine neue Datenbank.\r\n$\r\n"
                         "{NÄCHSTE PERSON}Weiter\r\nNun die Verwandten.\r\n$\r\n"
                         "{E)  ENDE}Ende\r\nDas Ende.\r\n$\r\n"));
  }
};

TEST_F(StartupTest, WithoutTheLauncherVariableNothingIsTouched) {
  for (const char* value : {static_cast<const char*>(nullptr), "xpbr", "XPBR "}) {
    if (value == nullptr) {
      unsetenv("GQ");
    } else {
      setenv("GQ", value, 1);
    }
    EXPECT_EQ(start({"gq"}), 0);
    EXPECT_FALSE(fileThere("GQ"));
    EXPECT_EQ(term.shows, 0);
  }
}

TEST_F(StartupTest, BrandNewDatabaseShowsTheWelcomeBeforeTheMainScreen) {
  helpFile();
  EXPECT_EQ(start({"gq"}), -1);  // the welcome text waits for a key
  EXPECT_TRUE(screenContains("Willkommen"));
  EXPECT_TRUE(screenContains("Eine neue Datenbank."));
  EXPECT_FALSE(screenContains("Person Nummer"));
  std::string file = readFile("GQ");
  ASSERT_EQ(file.size(), 14u + 582u);
  EXPECT_EQ(file.substr(0, 14), std::string("221212\0" "0008\0\x02\0", 14));
  EXPECT_EQ(file.substr(14), std::string(582, '\0'));
}

TEST_F(StartupTest, BrandNewDatabaseAsksPersonOneFieldByFieldThenShowsTheNextHelp) {
  helpFile();
  writeFile("NAMEN", cp("1 Hans\r\n\x1A"));
  term.key(13);                                  // the welcome text
  term.key(27).type("Hans Meier").key(13);       // ANREDE skipped, NAME typed
  term.key(27);                                  // HEINAME
  term.type("01011900").key(13).key(27);         // GEBDAT, then Esc ends the person
  EXPECT_EQ(start({"gq"}), -1);                  // waits in the "NÄCHSTE PERSON" help
  EXPECT_TRUE(screenContains("Nun die Verwandten."));
  std::string file = readFile("GQ");
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::NAME, 35), "Hans Meier");
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::GEBDAT, 11), "01.01.1900");
  EXPECT_EQ(file[14 + gqtest::off::GESCHLECHT], '1');
}

TEST_F(StartupTest, SecondArgumentChoosesTheStartPerson) {
  struct Case {
    std::vector<const char*> args;
    int person;
  };
  const Case cases[] = {{{"gq", "x", "7"}, 1},         {{"gq", "x", "3"}, 3},
                        {{"gq", "x", "0"}, 1},         {{"gq", "3"}, 1},
                        {{"gq", "x", "4"}, 4},         {{"gq", "x", "5"}, 1},
                        // Numbers too large for any person are refused, not wrapped.
                        {{"gq", "x", "4294967299"}, 1}, {{"gq", "x", "-4294967293"}, 1},
                        {{"gq", "x", "99999999999999999999999"}, 1}, {{"gq", "x", " +2"}, 2}};
  for (const Case& c : cases) {
    fourPersons();
    term.key('E');
    EXPECT_EQ(start(c.args), 0);
    EXPECT_EQ(db::database().currentPerson, c.person) << c.args.back();
  }
}

TEST_F(StartupTest, EndCommandInEveryWay) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int exitCode;
  };
  const Case cases[] = {
      {"E", {'E'}, 0},
      {"e", {'e'}, 0},
      {"Alt+F4", {tb::kKeyAltF4}, 0},
      {"Esc, ja", {27, 13}, 0},
      {"Esc, nein", {27, tb::kKeyDown, 13}, -1},
      {"menu item 120", {tb::kKeyF10, tb::kKeyEnd, 13}, 0},
  };
  for (const Case& c : cases) {
    fourPersons();
    for (int k : c.keys) term.key(k);
    EXPECT_EQ(start({"gq"}), c.exitCode) << c.what;
    if (c.exitCode == 0) {
      EXPECT_TRUE(term.stopped) << c.what;
    } else {
      EXPECT_TRUE(screenContains("Person Nummer 1")) << c.what;
    }
  }
}

TEST_F(StartupTest, EscQuestionShowsItsTextAndHelp) {
  fourPersons();
  term.key(27).key(tb::kKeyDown).key(tb::kKeyDown);
  EXPECT_EQ(start({"gq"}), -1);
  EXPECT_TRUE(screenContains("Wollen Sie das Programm wirklich beenden?"));
  EXPECT_EQ(attrAt(11, 10), 0x1F);  // " ■ Hilfe" highlighted (row 8 + 2)
}

TEST_F(StartupTest, EndLeavesTheTerminalAndTheRecordsAsTheyWere) {
  fourPersons();
  std::string before = readFile("GQ");
  term.key('E');
  EXPECT_EQ(start({"gq"}), 0);
  EXPECT_TRUE(term.stopped);
  // Only the header changes: today's date, backup counter 8 of a run without changes, N.
  std::string now = readFile("GQ");
  EXPECT_EQ(now.substr(14), before.substr(14));
  EXPECT_EQ(now.substr(0, 14), std::string("221212\0" "08,08\x05\0", 14));
}

TEST_F(StartupTest, WithoutAMouseTheKeyboardPointerIsUsed) {
  fourPersons();
  term.mouse = false;
  EXPECT_EQ(start({"gq"}), -1);
  EXPECT_TRUE(screenContains("Keine Maus vorhanden! Benutzen Sie bitte die Cursortasten!"));
  fourPersons();
  term.key(13);
  EXPECT_EQ(start({"gq"}), -1);
  EXPECT_EQ(tb::ScrLesen(40, 4).ch, '_');
  EXPECT_EQ(tb::ScrLesen(40, 4).attr, 151);
}

TEST_F(StartupTest, NoMouseVariableForcesTheKeyboardPointer) {
  fourPersons();
  setenv("GQ_NOMOUSE", "1", 1);
  EXPECT_EQ(start({"gq"}), -1);
  unsetenv("GQ_NOMOUSE");
  EXPECT_TRUE(screenContains("Keine Maus vorhanden!"));
}

TEST_F(StartupTest, TipOfTheDayAtSecondOne) {
  fourPersons();
  writeFile("HELP", cp("{INFO001}Tip eins\r\nerster\r\n$\r\n{INFO002}Tip zwei\r\nzweiter\r\n$\r\n"));
  platform::DateTime t;
  t.day = 22;
  t.month = 12;
  t.year = 2026;
  t.second = 1;
  platform::setFakeDateTime(t);
  EXPECT_EQ(start({"gq"}), -1);
  EXPECT_TRUE(screenContains("Tip zwei"));
  t.second = 2;
  platform::setFakeDateTime(t);
  fourPersons();
  EXPECT_EQ(start({"gq"}), -1);
  EXPECT_FALSE(screenContains("Tip"));
}

TEST_F(StartupTest, AStoredLinkBeyondTheFileIsReportedAndNeitherFollowedNorWritten) {
  // Karl's father is stored as 32767, or as 3 (the next free number): no record holds
  // either. Neither is shown as a person, V goes nowhere, and every redraw that reads the
  // number starts the database check. Declined, the check changes nothing and an edit of
  // Karl changes only Karl; accepted, it removes the link and keeps everything else.
  // The check's message, its help text, and the answer to "Soll ich eine Korrektur der
  // Datenbank machen?".
  const std::initializer_list<int> nein = {13, 13, tb::kKeyDown, 13};
  const std::initializer_list<int> ja = {13, 13, 13};
  for (int bad : {32767, 3}) {
    SCOPED_TRACE(bad);
    std::vector<FixturePerson> p(2);
    p[0].name = "Karl Meier";
    p[0].sex = '1';
    p[0].vater = bad;
    p[1].name = "Eva Meier";
    p[1].sex = 'W';
    gqtest::writeDatabase(p);
    std::filesystem::remove("GQSAV");  // the copy of the run before
    writeFile("NAMEN", cp("1 Karl\r\nW Eva\r\n\x1A"));
    writeFile("HELP", cp("{E)  ENDE}Ende\r\nDas Ende.\r\n$\r\n"
                         "{SEEKREAD_FEHLER}Falsche Nummer\r\nEin Verweis ins Leere.\r\n$\r\n"));
    const std::string before = readFile("GQ");
    const std::string message = "Falsche Nummer " + std::to_string(bad) + " bei SEEKREAD!";

    term.keys(nein).key('V');  // the first redraw, then V: the check asks again
    EXPECT_EQ(start({"gq"}), -1);
    EXPECT_TRUE(screenContains(message));
    EXPECT_TRUE(screenContains("Person Nummer 1"));
    EXPECT_FALSE(screenContains("Person Nummer " + std::to_string(bad) + " "));
    EXPECT_EQ(db::database().currentPerson, 1);

    term.keys(nein);
    term.key('V').keys(nein);                // V is refused, the check asks again
    term.click(27, 7).type("Köln").key(13);  // Karl's place of birth
    term.key('E');
    EXPECT_EQ(start({"gq"}), 0);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_FALSE(fileThere("GQSAV"));
    std::string after = readFile("GQ");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(gqtest::numberAt(after, 1, gqtest::off::VATER), bad);
    std::string expected = before;
    expected.replace(14 + gqtest::off::ORTGEB, 4, cp("Köln"));
    // The end of the run stamps the header (date, counter); N stays 3.
    EXPECT_EQ(after.substr(14), expected.substr(14));
    EXPECT_EQ(after.substr(12, 2), std::string("\x03\x00", 2));

    // Accepted: a copy of the file as it was, then only the bad link removed.
    const std::string beforeRepair = after;
    term.keys(ja).key(13).key(13);  // the note for record 1, the closing message
    term.key('E');
    EXPECT_EQ(start({"gq"}), 0);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(readFile("GQSAV").substr(14), beforeRepair.substr(14));
    after = readFile("GQ");
    ASSERT_EQ(after.size(), before.size());
    expected = beforeRepair;
    expected.replace(14 + gqtest::off::VATER, 2, std::string(2, '\0'));
    EXPECT_EQ(after.substr(14), expected.substr(14));
  }
}

TEST_F(StartupTest, AFileWithOnlyTheHeaderStartsAsANewDatabase) {
  // A crash while the file was made left the header alone: person 1 is entered, and the
  // father then made is person 2, not a second person 1.
  writeFile("GQ", std::string("221226\0" "0008\0\x02\0", 14));
  helpFile();
  writeFile("NAMEN", cp("1 Hans\r\n1 Otto\r\n\x1A"));
  term.key(13);                                      // the welcome
  term.key(27).type("Hans Meier").key(13).key(27);   // person 1: NAME
  term.key(27);                                      // GEBDAT ends the person
  term.key(13);                                      // "NÄCHSTE PERSON"
  term.key('V').keys({tb::kKeyUp, tb::kKeyUp, tb::kKeyUp, 13});
  term.key(27).type("Otto Meier").key(13).key(27).key(27);
  term.key('E');
  EXPECT_EQ(start({"gq"}), 0);
  std::string file = readFile("GQ");
  ASSERT_EQ(file.size(), 14u + 2 * 582u);
  EXPECT_EQ(gqtest::textAt(file, 1, gqtest::off::NAME, 35), "Hans Meier");
  EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::VATER), 2);
  EXPECT_EQ(gqtest::textAt(file, 2, gqtest::off::NAME, 35), "Otto Meier");
  EXPECT_EQ(gqtest::numberAt(file, 2, gqtest::off::KINDER), 1);
}

}  // namespace
