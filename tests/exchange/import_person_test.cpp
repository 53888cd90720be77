// import_person_test.cpp — choosing the import file (command 116) and importing a person
// (command 118): the browser's pages, keys, click and letter search on an exchange file
// built byte by byte, the summary and the question, the record bytes after taking a line
// over, the refusals with their messages, and " ■ Importieren" of the creation dialogs.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "../edit/edit_support.h"
#include "edit/edit.h"
#include "exchange/exchange.h"
#include "exchange_support.h"
#include "help/help.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace {

using edittest::person;
using gqtest::FixturePerson;

constexpr int kFirstRow = 8;  // the list window's first line on the screen

// An exchange file of `count` persons "NameNNN, Vorname" (NNN from 001).
std::string numberedFile(int count) {
  std::string f;
  for (int i = 1; i <= count; ++i) {
    f += extest::line({platform::strprintf("Name%03d, Vorname", i), "01.01.1900", "Ort"});
  }
  return f;
}

// An exchange file of these surnames, each with the first name "Otto".
std::string namesFile(const std::vector<std::string>& surnames) {
  std::string f;
  for (const std::string& s : surnames) f += extest::line({s + ", Otto"});
  return f;
}

class ImportTest : public edittest::EditTest {
 protected:
  void SetUp() override {
    edittest::EditTest::SetUp();
    edit::editHooks().importPerson = &exchange::importPerson;
  }
  // A database of one linked man, and the import file set.
  void openWith(const std::string& file) {
    open(family());
    writeFile("IMPORT00.IMP", file);
    exchange::setImportFileName("IMPORT00.IMP");
  }
  static std::vector<FixturePerson> family() {
    FixturePerson karl = person("Karl Meier", '1', 2, 3, {4}, {5, 6});
    karl.gebdat = "03.05.1901";
    karl.marriageDates = {"01.06.1925"};
    karl.marriagePlaces = {"Kiel"};
    return {karl, person("Otto Meier", '1', 0, 0, {3}, {1}), person("Eva Meier", 'W', 0, 0, {2}, {1}),
            person("Rosa Meier", 'W', 0, 0, {1}, {5, 6}), person("Paul Meier", '1', 1, 4),
            person("Lisa Meier", 'W', 1, 4)};
  }
  // The surname shown on line i of the list window.
  std::string shownName(int i) { return screenAt(3, kFirstRow + i, 7); }
  // Runs the import until it waits for more input (the last thing a test looks at).
  void browseUntilWaiting() { EXPECT_EQ(gqtest::runProgram([] { exchange::importPerson(); }), -1); }
  // Runs the import until it waits, returns the screen then, and gives the next run a clean
  // screen with the person view again.
  std::string screenWhenWaiting() {
    EXPECT_EQ(gqtest::runProgram([] { exchange::importPerson(); }), -1);
    std::string text = screenText();
    tb::ToolboxReset();
    EXPECT_TRUE(tb::ToolboxStart(&term));
    tb::MausInit();
    view::viewState() = view::ViewState{};
    EXPECT_TRUE(view::createMainWindows());
    view::personZeigen();
    return text;
  }
  static bool holds(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
  }
  void importWith() {
    run([] { exchange::importPerson(); });
  }
};

TEST_F(ImportTest, BrowserShowsHintsAndTheFirstSixteenLines) {
  openWith(numberedFile(100));
  browseUntilWaiting();
  EXPECT_EQ(screenAt(36, 1, 8), "Hinheise");
  EXPECT_EQ(screenAt(1, 2, 70), "Wählen Sie jetzt die zu importierenden Daten an. Es ist jeweils die in");
  EXPECT_EQ(screenAt(1, 4, 74), "in der Datei zu blättern. Mit ENTER <-| wählen Sie die oberste Person aus.");
  EXPECT_EQ(screenAt(1, 6, 53), "gehen und mit Escape brechen Sie die ganze Aktion ab.");
  EXPECT_EQ(screenAt(34, 7, 12), "Import-Daten");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(shownName(i), platform::strprintf("Name%03d", i + 1));
  // The line as it stands in the file, its first 76 bytes.
  EXPECT_EQ(screenAt(1, kFirstRow, 77),
            platform::cp437ToUtf8(extest::line({"Name001, Vorname", "01.01.1900", "Ort"}).substr(0, 76)) + " ");
  EXPECT_EQ(attrAt(1, kFirstRow), 112);
  EXPECT_EQ(attrAt(77, kFirstRow), 112);
  EXPECT_EQ(attrAt(78, kFirstRow), 23);
  EXPECT_EQ(attrAt(1, kFirstRow + 1), 23);
}

struct BrowseCase {
  const char* what;
  std::vector<int> keys;
  int firstShown;  // the number of the top line
  int shownLines;
};

class BrowseKeysTest : public ImportTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseKeysTest, PageStartsAtTheRightLine) {
  const BrowseCase& c = GetParam();
  openWith(numberedFile(100));
  for (int k : c.keys) term.key(k);
  browseUntilWaiting();
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    if (i < c.shownLines) {
      EXPECT_EQ(shownName(i), platform::strprintf("Name%03d", c.firstShown + i));
    } else {
      EXPECT_EQ(screenAt(1, kFirstRow + i, 78), std::string(78, ' '));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowseKeysTest,
    ::testing::Values(BrowseCase{"PgDn", {tb::kKeyPgDn}, 17, 16},
                      BrowseCase{"End", {tb::kKeyEnd}, 85, 16},
                      BrowseCase{"Up on the first line", {tb::kKeyUp}, 1, 16},
                      BrowseCase{"Down", {tb::kKeyDown, tb::kKeyDown}, 3, 16},
                      BrowseCase{"PgDn PgUp", {tb::kKeyPgDn, tb::kKeyPgDn, tb::kKeyPgUp}, 17, 16},
                      BrowseCase{"PgUp before the start", {tb::kKeyDown, tb::kKeyPgUp}, 1, 16},
                      BrowseCase{"Home", {tb::kKeyEnd, tb::kKeyHome}, 1, 16},
                      BrowseCase{"Down on the last line", {tb::kKeyEnd, tb::kKeyPgDn, tb::kKeyDown}, 100, 1},
                      BrowseCase{"PgDn past the end", {tb::kKeyEnd, tb::kKeyUp, tb::kKeyPgDn}, 100, 1},
                      BrowseCase{"other keys change nothing", {tb::kKeyLeft, tb::kKeyRight, '5', tb::kKeyF2}, 1, 16}),
    [](const ::testing::TestParamInfo<BrowseCase>& param) {
      std::string n;
      for (const char* c = param.param.what; *c != 0; ++c) {
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return n;
    });

TEST_F(ImportTest, EndOnAShortFileShowsItFromTheStart) {
  openWith(numberedFile(5));
  term.key(tb::kKeyEnd);
  browseUntilWaiting();
  EXPECT_EQ(shownName(0), "Name001");
  EXPECT_EQ(shownName(4), "Name005");
  EXPECT_EQ(screenAt(1, kFirstRow + 5, 78), std::string(78, ' '));
}

TEST_F(ImportTest, LetterSearchFromTheBeginning) {
  openWith(namesFile({"Albers", "Meier", "Moser", "Schulz", "Thomas", "Tietz", "Zander"}));
  // m with the top line at Schulz (S comes after M): the first M of the file.
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 'm'});
  browseUntilWaiting();
  EXPECT_EQ(shownName(0), "Meier, ");
}

TEST_F(ImportTest, LetterSearchForwardFromTheTopLine) {
  openWith(namesFile({"Albers", "Meier", "Thomas", "Moser", "Tietz", "Zander"}));
  // The top line at Moser (M): T searches on from there and finds Tietz, not Thomas.
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 'T'});
  browseUntilWaiting();
  EXPECT_EQ(shownName(0), "Tietz, ");
}

TEST_F(ImportTest, LetterSearchWithoutSuchANameEndsOnTheLastLine) {
  openWith(namesFile({"Albers", "Meier", "Schulz"}));
  term.key('q');
  EXPECT_TRUE(holds(screenWhenWaiting(), "Keinen Namen mit dem Anfangsbuchstaben gefunden!"));
  term.keys({'q', tb::kKeyEnter});  // the message
  browseUntilWaiting();
  EXPECT_EQ(shownName(0), "Schulz,");
  EXPECT_EQ(screenAt(1, kFirstRow + 1, 78), std::string(78, ' '));
}

TEST_F(ImportTest, TheSummaryOfFullLengthNamesIsShown) {
  // NAME of 34 and HEINAME of 19 characters: one summary line of 81 would show no box.
  std::vector<std::string> t = extest::fullPersonColumns();
  t[0] = "Lüdenscheider, Hans-Jürgen Maximil";
  t[7] = "Oberbürgermeisterin";
  openWith(extest::line(t));
  term.key(tb::kKeyEnter);
  std::string summary = screenWhenWaiting();
  EXPECT_TRUE(holds(summary, "Ausgewählte Person: Hans-Jürgen Maximil Lüdenscheider, verh."));
  EXPECT_TRUE(holds(summary, "Oberbürgermeisterin"));
  EXPECT_TRUE(holds(summary, "geboren: 24.12.1899 in Königsberg"));
}

TEST_F(ImportTest, TakingLineThreeOverReplacesTheFieldsAndKeepsTheLinks) {
  std::vector<std::string> third = extest::fullPersonColumns();
  third[0] = "Schulz, Anna Maria";
  openWith(numberedFile(2) + extest::line(third) + numberedFile(2));
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter});
  std::string summary = screenWhenWaiting();
  EXPECT_TRUE(holds(summary, "Ausgewählte Person: Anna Maria Schulz, verh. Rudira-Schön"));
  EXPECT_TRUE(holds(summary, "geboren: 24.12.1899 in Königsberg"));
  EXPECT_TRUE(holds(summary, "gestorben: 03.05.1970 in Lübeck"));
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter});
  term.key(tb::kKeyEnter);  // the summary
  term.key(tb::kKeyEnter);  // " ■ ja", preselected
  run([] { exchange::importPerson(); });
  std::vector<std::string> records;
  for (const FixturePerson& p : family()) records.push_back(gqtest::recordBytes(p));
  std::vector<std::string> fields = extest::fullPerson();
  fields[0] = "Anna Maria Schulz";
  records[0] = extest::withFields(records[0], fields);
  records[0][gqtest::off::GESCHLECHT] = 'W';  // from the new first name
  expectRecords(records);
  EXPECT_EQ(db::database().currentPerson, 1);
  EXPECT_EQ(db::database().nextFree, 7);
  EXPECT_EQ(tb::WinAktiv(), view::viewState().person);
}

TEST_F(ImportTest, AClickTakesTheTopLine) {
  openWith(namesFile({"Albers", "Schulz"}));
  term.key(tb::kKeyDown).click(40, 15);
  term.key(tb::kKeyEnter).key(tb::kKeyEnter);
  run([] { exchange::importPerson(); });
  std::vector<std::string> records;
  for (const FixturePerson& p : family()) records.push_back(gqtest::recordBytes(p));
  records[0] = extest::withFields(records[0], {"Otto Schulz"});
  expectRecords(records);
}

TEST_F(ImportTest, NeinAndAbbruchLeaveThePersonByteForByte) {
  for (int option : {1, 3}) {  // " ■ nein", " ■ Abbruch"
    SCOPED_TRACE(option);
    openWith(extest::line(extest::fullPersonColumns()));
    const db::PersonRecord read = db::database().current;
    term.key(tb::kKeyEnter).key(tb::kKeyEnter);
    choose(0, option);
    run([] { exchange::importPerson(); });
    expectUnchanged();
    EXPECT_EQ(std::memcmp(&db::database().current, &read, sizeof read), 0);
  }
}

TEST_F(ImportTest, EscTakesNothing) {
  openWith(numberedFile(3));
  term.key(tb::kKeyEsc);
  importWith();
  expectUnchanged();
  EXPECT_EQ(tb::WinAktiv(), view::viewState().person);
}

TEST_F(ImportTest, RefusedLinesChangeNothing) {
  std::string missingBar = extest::line({"Schulz, Anna"});
  missingBar[213] = ' ';
  std::string noLineEnd = extest::line({"Schulz, Anna"}).substr(0, 595);
  std::string binary = std::string(1, extest::kBar);
  for (int i = 0; i < 2000; ++i) {
    int b = (i * 73 + 5) % 256;
    binary.push_back(static_cast<char>(b == '\n' ? 'x' : b));
  }
  const struct {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"a missing bar", numberedFile(1) + missingBar, "Das ist scheinbar keine gültige Import-Datei (Feld)!"},
      {"no line end at the end", numberedFile(1) + noLineEnd,
       "Das ist scheinbar keine gültige Import-Datei (Zeilenende fehlt)!"},
      {"a binary line", numberedFile(1) + binary, "Das ist scheinbar keine gültige Import-Datei (Zeilenende fehlt)!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openWith(c.file);
    term.keys({tb::kKeyDown, tb::kKeyEnter});
    EXPECT_TRUE(holds(screenWhenWaiting(), c.message));
    term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter});
    importWith();
    expectUnchanged();
  }
}

TEST_F(ImportTest, NoExchangeFileEndsTheBrowser) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"a letter", "Lieber Vetter,\r\nanbei die Daten.\r\n"},
      {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\n\0\xB3", 14)},
      {"an empty line first", "\r\n" + numberedFile(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openWith(c.file);
    EXPECT_TRUE(holds(screenWhenWaiting(), "Das ist scheinbar keine gültige Import-Datei (2. Zeichen)!"));
    term.key(tb::kKeyEnter);
    importWith();
    expectUnchanged();
    EXPECT_EQ(tb::WinAktiv(), view::viewState().person);
  }
}

TEST_F(ImportTest, ALaterBadLineEndsTheBrowserToo) {
  openWith(numberedFile(3) + "kein Import\r\n" + numberedFile(3));
  EXPECT_TRUE(holds(screenWhenWaiting(), "Das ist scheinbar keine gültige Import-Datei (2. Zeichen)!"));
  term.key(tb::kKeyEnter);
  importWith();
  expectUnchanged();
}

TEST_F(ImportTest, EmptyFileIsRefused) {
  openWith("");
  EXPECT_TRUE(holds(screenWhenWaiting(), "Die Importdatei 'IMPORT00.IMP' ist leer!"));
  term.key(tb::kKeyEnter);
  importWith();
  expectUnchanged();
}

TEST_F(ImportTest, LinesEndingInLfAloneAreBrowsedLineByLine) {
  std::string f;
  for (const char* s : {"Albers", "Meier", "Schulz"}) {
    std::string l = extest::line({std::string(s) + ", Otto"});
    f += l.substr(0, 595) + "\n";
  }
  openWith(f);
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEnter});
  importWith();
  std::vector<std::string> records;
  for (const FixturePerson& p : family()) records.push_back(gqtest::recordBytes(p));
  records[0] = extest::withFields(records[0], {"Otto Meier"});
  expectRecords(records);
}

TEST_F(ImportTest, F1ShowsTheHelpAndKeepsThePage) {
  std::string help;
  ASSERT_TRUE(platform::readWholeFile(std::string(GQ_SOURCE_DIR) + "/data/HELP", help));
  writeFile("HELP", help);
  help::buildHelpIndex();
  ui::services().showHelp = &help::showHelp;
  openWith(numberedFile(40));
  term.keys({tb::kKeyDown, tb::kKeyF1});
  EXPECT_TRUE(holds(screenWhenWaiting(), "Blättern in der Importdatei"));
  term.keys({tb::kKeyDown, tb::kKeyF1, tb::kKeyEnter});  // through the help text
  browseUntilWaiting();
  EXPECT_EQ(shownName(0), "Name002");
  EXPECT_EQ(shownName(15), "Name017");
}

TEST_F(ImportTest, WithoutAnImportFileItIsAskedFor) {
  open(family());
  writeFile("FREMD.IMP", namesFile({"Schulz"}));
  term.type("FREMD.IMP").key(tb::kKeyEnter);
  EXPECT_TRUE(holds(screenWhenWaiting(), "Als Importdatei wurde 'FREMD.IMP' eingestellt!"));
  exchange::setImportFileName("");
  term.type("FREMD.IMP").key(tb::kKeyEnter);
  term.key(tb::kKeyEnter);               // the message
  term.key(tb::kKeyEnter);               // the top line
  term.key(tb::kKeyEnter).key(tb::kKeyEnter);  // the summary, " ■ ja"
  importWith();
  EXPECT_EQ(exchange::importFileName(), "FREMD.IMP");
  EXPECT_STREQ(db::database().current.NAME, "Otto Schulz");
}

TEST_F(ImportTest, EscOrAMissingFileAtTheQuestionImportsNothing) {
  open(family());
  term.key(tb::kKeyEsc);
  importWith();
  expectUnchanged();
  term.type("FEHLT.IMP").key(tb::kKeyEnter);
  EXPECT_TRUE(holds(screenWhenWaiting(), "Die Importdatei 'FEHLT.IMP' kann nicht eröffnet werden!"));
  term.type("FEHLT.IMP").key(tb::kKeyEnter).key(tb::kKeyEnter);
  importWith();
  expectUnchanged();
}

TEST_F(ImportTest, ChooseImportFile) {
  open(family());
  writeFile("IMPORT07.IMP", namesFile({"Schulz"}));
  char result = 0;
  term.type("import07.imp").key(tb::kKeyEnter).key(tb::kKeyEnter);
  run([&] { result = exchange::chooseImportFile(); });
  EXPECT_EQ(result, '0');
  EXPECT_EQ(exchange::importFileName(), "import07.imp");  // DOS names: any case finds it
  term.key(tb::kKeyEsc);
  run([&] { result = exchange::chooseImportFile(); });
  EXPECT_EQ(result, 'N');
  EXPECT_EQ(gqtest::runProgram([] { exchange::chooseImportFile(); }), -1);
  EXPECT_TRUE(screenContains("Geben Sie bitte den Namen der Importdatei ein:"));
  EXPECT_TRUE(screenContains("IMPORT00.IMP"));  // the preset name, each time
}

TEST_F(ImportTest, Importieren_InTheCreationDialogTakesTheNewPersonFromTheFile) {
  open({person("Karl Meier", '1')});
  writeFile("IMPORT00.IMP", namesFile({"Albers", "Meier"}) + extest::line(extest::fullPersonColumns()));
  exchange::setImportFileName("IMPORT00.IMP");
  choose(3, 1);  // " ■ Importieren"
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter});  // the third line
  term.key(tb::kKeyEnter).key(tb::kKeyEnter);                           // summary, " ■ ja"
  run([] { edit::goToRelative('V'); });
  FixturePerson father = person("", '1', 0, 0, {}, {1});
  std::string fatherRecord = extest::withFields(gqtest::recordBytes(father), extest::fullPerson());
  expectRecords(std::vector<std::string>{gqtest::recordBytes(person("Karl Meier", '1', 2)), fatherRecord});
  EXPECT_EQ(db::database().currentPerson, 2);
  EXPECT_EQ(db::database().nextFree, 3);
}

// A cancelled import takes no one over: no nameless relative is made, nothing is linked.
TEST_F(ImportTest, Importieren_CancelledCreatesNoOne) {
  struct Case {
    const char* what;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"Esc in the browser", {tb::kKeyEsc}},
      {"\"nein\" to taking the line over", {tb::kKeyEnter, tb::kKeyEnter, tb::kKeyDown, tb::kKeyEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({person("Karl Meier", '1', 0, 0, {2}), person("Eva Meier", 'W', 0, 0, {1})});
    writeFile("IMPORT00.IMP", namesFile({"Albers"}));
    exchange::setImportFileName("IMPORT00.IMP");
    choose(3, 1);
    for (int k : c.keys) term.key(k);
    run([] { edit::goToRelative('B'); });  // a second partner, made from the file
    EXPECT_EQ(readFile("GQ").substr(14), before.substr(14));
    EXPECT_EQ(db::database().nextFree, 3);
    EXPECT_EQ(db::database().currentPerson, 1);
  }

  open({person("Karl Meier", '1')});  // no import file at all: Esc at its name
  choose(3, 1);
  term.key(tb::kKeyEsc);
  run([] { edit::goToRelative('V'); });
  EXPECT_EQ(readFile("GQ").substr(14), before.substr(14));
  EXPECT_EQ(db::database().nextFree, 2);
}

}  // namespace
