// missing_data_list_test.cpp — the missing-data form on a family file built byte by byte: the
// form of a person with some fields filled and others empty compared in full, a person who is
// not an ancestor of the Kekulé base, the forms of all persons with their own Kekulé numbers,
// a key that stops the list after the current form, and the cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_db.h"
#include "report_support.h"
#include "reports/reports.h"

namespace {

using gqtest::runProgram;
using reporttest::FixturePerson;
using reporttest::person;

// Field offsets beyond those of the shared fixture.
namespace off {
constexpr int PLZGEB = 67, PLZSTE = 110, ORTSTE = 117, HEIORT2 = 236, STRASSE = 341, PLZWOHN = 361,
              WOHNORT = 368, QUELLE = 413, SPEZIAL = 479;
}

void put(std::string& file, int n, int offset, int size, const std::string& utf8) {
  std::string text = gqtest::cp(utf8);
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * 582 + static_cast<std::size_t>(offset);
  for (int i = 0; i < size; ++i)
    file[at + static_cast<std::size_t>(i)] =
        i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '\0';
}

// 1 Karl and 2 Maria are the parents of 3 Otto, the Kekulé base; 4 Fremd is no relative.
std::string familyFile() {
  FixturePerson karl = person("Karl Ahn", '1');
  karl.anrede = "Dr.";
  karl.gebdat = "01.02.1850";
  karl.ortgeb = "Hof";
  karl.beruf = "Bauer";
  karl.partners = {2};
  karl.marriageDates = {"03.04.1875"};
  karl.marriagePlaces = {"Hof an der Saale"};
  karl.children = {3};
  FixturePerson maria = person("Maria Ahn", 'W');
  maria.heiname = "Ahn";
  maria.partners = {1};
  maria.children = {3};
  std::string file = gqtest::databaseBytes(
      {karl, maria, person("Otto Ahn", '1', 1, 2), person("Fremd Niemand", 'W')});
  put(file, 1, off::PLZGEB, 7, "95028");
  put(file, 1, off::STRASSE, 20, "Lindenstraße 4");
  put(file, 1, off::QUELLE, 20, "KB Hof 1850");
  put(file, 1, gqtest::off::RELIG, 10, "ev");
  put(file, 1, off::SPEZIAL, 70, "Erbhof seit 1700");
  return file;
}

std::string underscores(int n) { return std::string(static_cast<std::size_t>(n), '_'); }

// The lines of one form as the user reads them; fields is the text after each label.
std::vector<std::string> form(const std::string& title, const std::vector<std::string>& fields,
                              const std::string& remarks) {
  static const char* const labels[] = {
      "Anrede / Titel.........", "Name...................", "aktueller Name.........",
      "geboren am.............", "in Postleitzahl....... ", "Geburtsort.............",
      "gestorben  am..........", "in Postleitzahl........", "Sterbeort..............",
      "Beruf..................", "Datum der 1. Heirat....", "Ort der 1. Heirat......",
      "Datum der 2. Heirat....", "Ort der 2. Heirat......", "Datum der 3. Heirat....",
      "Ort der 3. Heirat......", "Strasse................", "Wohnung in Postleitzahl",
      "Wohnort................", "Telefon................", "Religion...............",
      "Datenquelle............"};
  // The underline is as long as the title in the program's code page (é and ü are one byte).
  std::size_t length = gqtest::cp(title).size();
  std::vector<std::string> out = {title, "      " + std::string(length - 6, '='), "", "", ""};
  for (std::size_t i = 0; i < 22; ++i) {
    out.push_back(std::string(labels[i]) + ": " + fields[i]);
    out.emplace_back("");
  }
  out.insert(out.end(), {"", "Bemerkungen:", remarks, "\f"});
  return out;
}

std::vector<std::string> karlsForm() {
  return form("      Fehlliste für Karl Ahn (Kekulé-Nr. 2)",
              {"Dr.",           "Karl Ahn",       underscores(21),
               "01.02.1850",    "95028",          "Hof",
               underscores(12), underscores(7),   underscores(26),
               "Bauer",         "03.04.1875",     "Hof an der Saale",
               underscores(12), underscores(32),  underscores(12),
               underscores(32), "Lindenstraße 4", underscores(7),
               underscores(26), underscores(21),  "ev",
               "KB Hof 1850"},
              "Erbhof seit 1700");
}

// Fields of a form with only the name (and the married name) filled.
std::vector<std::string> nameOnly(const std::string& name, const std::string& heiname = "") {
  const int widths[] = {12, 36, 21, 12, 7,  26, 12, 7,  26, 21, 12,
                        32, 12, 32, 12, 32, 21, 7,  26, 21, 11, 21};
  std::vector<std::string> out;
  for (int w : widths) out.push_back(underscores(w));
  out[1] = name;
  if (!heiname.empty()) out[2] = heiname;
  return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

class MissingData : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    writeFile("GQ", familyFile());
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
    db::database().currentPerson = 1;
    db::readCurrent();
    reports::setKekuleBase(3);
  }
  // Through the command's dialogs into "Ausgabe.txt": choice 1 or 2, "In eine Datei", no
  // control characters, the preset name; then the keys that follow.
  int runCommand(int choice, std::initializer_list<int> after = {}) {
    if (choice == 2) term.key(tb::kKeyDown);
    term.keys({13, tb::kKeyDown, 13, 13, 13});
    for (int k : after) term.key(k);
    return runProgram([] { reports::listMissingData(); });
  }
};

TEST_F(MissingData, FormOfAPersonWithSomeFieldsEmpty) {
  openReportFile();
  reports::writeMissingDataForm(1);
  ASSERT_TRUE(output::closeOutputFile());
  std::string bytes = readFile("bericht.txt");
  EXPECT_EQ(lines(bytes), karlsForm());
  // Each field line and the empty line after it: "…: Dr.\r\n\r\n".
  EXPECT_NE(bytes.find("Anrede / Titel.........: Dr.\r\n\r\nName"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");  // no second form feed after the form
  EXPECT_EQ(db::database().currentPerson, 1);
  EXPECT_EQ(std::string(db::database().current.NAME), "Karl Ahn");
}

TEST_F(MissingData, PersonWhoIsNoAncestorHasNoNumber) {
  openReportFile();
  reports::writeMissingDataForm(4);
  ASSERT_TRUE(output::closeOutputFile());
  std::vector<std::string> l = lines(readFile("bericht.txt"));
  ASSERT_GT(l.size(), 2u);
  EXPECT_EQ(l[0], "      Fehlliste für Fremd Niemand");
  EXPECT_EQ(l[1], "      " + std::string(27, '='));
  EXPECT_EQ(l[17], "gestorben  am..........: ____________");
  EXPECT_EQ(l[18], "");
}

TEST_F(MissingData, CommandForTheCurrentPerson) {
  EXPECT_EQ(runCommand(1), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_FALSE(output::outputOpen());
  EXPECT_EQ(lines(readFile("Ausgabe.txt")), karlsForm());
  EXPECT_FALSE(screenContains("Moment bitte!"));
}

TEST_F(MissingData, CommandForAllPersonsNumbersEachForm) {
  db::database().currentPerson = 2;
  db::readCurrent();
  EXPECT_EQ(runCommand(2), -2);
  EXPECT_TRUE(term.scriptDone());
  std::vector<std::string> expected = karlsForm();
  append(expected,
         form("      Fehlliste für Maria Ahn (Kekulé-Nr. 3)", nameOnly("Maria Ahn", "Ahn"), ""));
  append(expected, form("      Fehlliste für Otto Ahn (Kekulé-Nr. 1)", nameOnly("Otto Ahn"), ""));
  append(expected, form("      Fehlliste für Fremd Niemand", nameOnly("Fremd Niemand"), ""));
  EXPECT_EQ(lines(readFile("Ausgabe.txt")), expected);
  EXPECT_EQ(db::database().currentPerson, 2);
  EXPECT_EQ(std::string(db::database().current.NAME), "Maria Ahn");
}

TEST_F(MissingData, KeyStopsTheListAfterTheCurrentForm) {
  EXPECT_EQ(runCommand(2, {'x', 13}), -2);  // a key after the first form; 13 for the message
  EXPECT_TRUE(term.scriptDone());
  EXPECT_FALSE(output::outputOpen());
  EXPECT_EQ(lines(readFile("Ausgabe.txt")), karlsForm());  // the forms written so far stay
}

TEST_F(MissingData, StopIsTold) {
  EXPECT_EQ(runCommand(2, {'x'}), -1);  // the message waits
  EXPECT_TRUE(screenContains("Ausgabe abgebrochen!")) << screenText();
}

TEST_F(MissingData, CancelsWriteNothing) {
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});  // "Abbruch" in the first choice
  EXPECT_EQ(runProgram([] { reports::listMissingData(); }), -2);
  term.keys({13, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});  // "Abbruch" of the target
  EXPECT_EQ(runProgram([] { reports::listMissingData(); }), -2);
  EXPECT_TRUE(term.scriptDone());
  EXPECT_FALSE(output::outputOpen());
  EXPECT_FALSE(fileThere("Ausgabe.txt"));
}

}  // namespace
