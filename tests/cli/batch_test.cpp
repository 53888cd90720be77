// batch_test.cpp — the real program with options on a small family: each report is the file
// the menu command writes (byte for byte with --cp437, line for line in UTF-8 by default),
// persons by number and by search text, the exit status and the messages of the errors, and
// that a wrong command line touches no file.
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "cli_support.h"
#include "exchange/contacts_file.h"
#include "exchange/exchange.h"
#include "help/help.h"
#include "kin/kin.h"
#include "output/lists.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "shell/toolbox/toolbox.h"

namespace clitest {
namespace {

constexpr int kEnter = 13;
const int kDown = tb::kKeyDown;

class BatchTest;

struct MenuCase {
  const char* what;
  std::function<void(BatchTest&)> run;  // runs the menu command, which writes the file
  const char* file;                     // the file the command writes
  std::vector<std::string> batches;     // command lines that must write the same
  bool report = true;                   // report text (UTF-8 by default); else always CP437
  bool dated = false;                   // a title page with the day it was written (the book)
};

class BatchTest : public CliTest {
 public:
  static std::string readFileAt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void toFile() { term.keys({kDown, kDown, kEnter, kEnter, kEnter}); }  // file, "nein", Ausgabe.txt
  tb::HeadlessTerminal& keys() { return term; }

  // Runs each case's menu command here (on the family, opened first), then each of its
  // command lines through the real program: a report on standard output is the menu's file
  // line for line in UTF-8, with --cp437 into a file byte for byte; a data file byte for byte.
  void expectTheMenuFiles(std::span<const MenuCase> cases) {
    openFamily();
    std::vector<std::string> expected;
    for (const MenuCase& c : cases) {
      c.run(*this);
      ASSERT_TRUE(fileThere(c.file)) << c.what << "\n" << screenText();
      expected.push_back(readFile(c.file));
      std::filesystem::remove(dir + "/" + c.file);
    }
    db::closeDatabase();  // the program below takes the database's lock
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const MenuCase& c = cases[i];
      auto same = [&](const std::string& text) { return c.dated ? undated(text) : text; };
      for (const std::string& args : c.batches) {
        SCOPED_TRACE(std::string(c.what) + ": " + args);
        if (c.report) {
          Outcome r = gq(args);
          EXPECT_EQ(r.status, 0) << r.err;
          EXPECT_EQ(r.err, "");
          EXPECT_EQ(same(r.out), same(asUtf8Lines(expected[i])));
          r = gq(args + " --cp437 --ausgabe batch.out");
          EXPECT_EQ(r.status, 0) << r.err;
          EXPECT_EQ(r.out, "");
          EXPECT_EQ(same(readFile("batch.out")), same(expected[i]));
        } else {
          Outcome r = gq(args);
          EXPECT_EQ(r.status, 0) << r.err;
          EXPECT_EQ(r.err, "");
          EXPECT_EQ(readFile("batch.out"), expected[i]);
        }
        std::filesystem::remove(dir + "/batch.out");
      }
    }
  }

  // The book's title page names the day it was written: the tests' clock here, the real one
  // in the program. The line is there once; its date is left out of the comparison.
  static std::string undated(const std::string& text) {
    const std::string lead = "\n                    am ";
    std::string out;
    int found = 0;
    std::size_t from = 0;
    for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
      std::size_t end = at + lead.size();
      std::size_t stop = text.find_first_not_of("0123456789.", end);
      if (stop == std::string::npos || !isDate(text.substr(end, stop - end))) continue;
      if (text[stop] != '\r' && text[stop] != '\n') continue;
      out += text.substr(from, end - from) + "T.M.JJJJ";
      from = stop;
      ++found;
    }
    EXPECT_EQ(found, 1);
    return out + text.substr(from);
  }

  // "d.m.yyyy" with one or two digits for day and month and four for the year.
  static bool isDate(const std::string& s) {
    std::size_t a = s.find('.'), b = s.find('.', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos || s.find('.', b + 1) != std::string::npos)
      return false;
    return a >= 1 && a <= 2 && b - a - 1 >= 1 && b - a - 1 <= 2 && s.size() - b - 1 == 4;
  }
};

TEST_F(BatchTest, EachReportIsTheFileOfItsMenuCommand) {
  const MenuCase cases[] = {
      {"ancestors",
       [](BatchTest& t) {
         t.setCurrent(8);
         t.toFile();
         reports::listAncestors();
       },
       "Ausgabe.txt",
       {"--vorfahren 8", "--vorfahren 'Jörg'", "--vorfahren='jörg weiß'"}},
      {"descendants",
       [](BatchTest& t) {
         t.setCurrent(3);
         t.toFile();
         reports::listDescendants();
       },
       "Ausgabe.txt",
       {"--nachfahren 'Otto Stamm'", "--nachfahren 3"}},
      {"relatives",
       [](BatchTest& t) {
         t.setCurrent(1);
         t.toFile();
         kin::listRelatives();
       },
       "Ausgabe.txt",
       {"--verwandte 1", "--verwandte 'Karl'"}},
      {"relationship",
       [](BatchTest& t) {
         t.setCurrent(8);
         t.keys().key(kEnter);  // the message about the start person
         kin::relationshipCommand();
         t.setCurrent(4);
         t.toFile();
         kin::relationshipCommand();
       },
       "Ausgabe.txt",
       {"--verbindung 'Jörg' --zu 'Eva Berg'", "--verbindung 8 --zu 4"}},
      {"statistics",
       [](BatchTest& t) {
         t.toFile();
         reports::showStatistics(nullptr);
       },
       "Ausgabe.txt",
       {"--statistik"}},
      {"one form",
       [](BatchTest& t) {
         t.setCurrent(2);
         t.keys().keys({kEnter, kDown, kEnter, kEnter, kEnter});  // this person, file, "nein", name
         reports::listMissingData();
       },
       "Ausgabe.txt",
       {"--fehlliste 2", "--fehlliste 'Anna M*'"}},
      {"every form",
       [](BatchTest& t) {
         t.keys().keys({kDown, kEnter, kDown, kEnter, kEnter, kEnter});
         reports::listMissingData();
       },
       "Ausgabe.txt",
       {"--fehlliste alle"}},
      {"assignment list",
       [](BatchTest& t) {
         t.toFile();
         output::listCommand(output::kAssignmentList);
       },
       "Ausgabe.txt",
       {"--zuordnungsliste"}},
      {"surname list",
       [](BatchTest& t) {
         t.toFile();
         t.keys().key(kEnter);  // no range
         output::listCommand(output::kSurnameList);
       },
       "Ausgabe.txt",
       {"--nachnamenliste"}},
      {"unsorted list",
       [](BatchTest& t) {
         t.toFile();
         t.keys().type("ABY").key(kEnter);
         output::listCommand(output::kUnsortedList);
       },
       "Ausgabe.txt",
       {"--liste ABY", "--liste a,b,y"}},
      {"sorted list",
       [](BatchTest& t) {
         t.toFile();
         t.keys().type("DB").keys(
             {kEnter, kDown, kEnter, kEnter, kEnter});  // descending, rules, no range
         output::listCommand(408);
       },
       "Ausgabe.txt",
       {"--sortiert DB --absteigend --trennlinien"}},
      {"family chart",
       [](BatchTest& t) {
         t.setCurrent(1);
         t.keys().keys({kDown, kEnter, kEnter, kEnter, kEnter});  // file, "nein", name, fields
         output::printCharts(output::ChartServices{&reports::kekuleNumberOf, nullptr, nullptr});
       },
       "Ausgabe.txt",
       {"--stammbaum 'Karl Stamm'"}},
      {"exchange file",
       [](BatchTest& t) {
         t.keys().keys({kEnter, kEnter, kEnter, kEnter});  // hint, IMPORT00.IMP, hint, no range
         exchange::exportPersons();
       },
       "IMPORT00.IMP",
       {"--export batch.out"},
       false},
      {"contacts file",
       [](BatchTest& t) {
         t.keys().keys({kEnter, kEnter}).type("4711").keys({kEnter, kEnter});  // name, GK, member
         exchange::writeContactsFile();
       },
       "KONTAKTE.DAT",
       {"--kontakte batch.out --mitglied 4711"},
       false},
  };
  expectTheMenuFiles(cases);
  EXPECT_EQ(readFile("GQ"), gqtest::databaseBytes(family()));  // only read
}

// The genealogy book (command 411) with the answers of its questions given as options: the
// author preset with person 1's name or typed, the plans or none, the fields of the plans'
// tables stored from the menu or chosen. The introductions come from the folder's help file,
// an extra-information file is a chapter's part.
TEST_F(BatchTest, TheBookIsTheFileOfItsMenuCommand) {
  writeFile("HELP", readFileAt(GQ_SOURCE_DIR "/data/HELP"));
  help::buildHelpIndex();
  writeFile("PRS00003.dat", gqtest::cp("     Daten zu Otto Stamm\r\n\r\nSchmied in Köln.\r\n"));
  // The fields of the plans' tables the menu chose last: Name and Geburtsdatum, in GQCONFIG.
  settings::Settings& s = settings::settings();
  s.chartFields[0] = static_cast<std::int16_t>(output::listFieldOfLetter('A')->id);
  s.chartFields[1] = static_cast<std::int16_t>(output::listFieldOfLetter('B')->id);
  s.chartFields[2] = 0;
  writeFile("GQCONFIG", settings::settingsFileText(s));
  const MenuCase cases[] = {
      {"the author preset, the plans with the stored fields",
       [](BatchTest& t) {
         t.setCurrent(1);
         // the preset author, a file, "nein", Ausgabe.txt, the plans, the fields as they are
         t.keys().keys({kEnter, kDown, kEnter, kEnter, kEnter, kEnter, kEnter});
         reports::writeBookCommand(output::ChartServices{});
       },
       "Ausgabe.txt",
       {"--buch 1", "--buch 'Karl Stamm' --verfasser 'Karl Stamm'", "--buch=karl --felder AB"},
       true,
       true},
      {"an author typed, no plans",
       [](BatchTest& t) {
         t.setCurrent(8);
         t.keys().type("Grete Weiß").keys({kEnter, kDown, kEnter, kEnter, kEnter, kDown, kEnter});
         reports::writeBookCommand(output::ChartServices{});
       },
       "Ausgabe.txt",
       {"--buch 8 --verfasser 'Grete Weiß' --ohne-plaene",
        "--buch 'Jörg' --ohne --verf='Grete Weiß'"},
       true,
       true},
      {"the plans with other fields",
       [](BatchTest& t) {
         t.setCurrent(6);
         t.keys().keys({kEnter, kDown, kEnter, kEnter, kEnter, kEnter});
         t.keys().type("BD").key(kEnter);  // Geburtsdatum off, Geburtsort on: A and D
         reports::writeBookCommand(output::ChartServices{});
       },
       "Ausgabe.txt",
       {"--buch 6 --felder AD", "--buch 'Grete Stamm' --felder a,d"},
       true,
       true},
  };
  expectTheMenuFiles(cases);
  EXPECT_EQ(readFile("GQ"), gqtest::databaseBytes(family()));  // only read
  // The title page: the book of Karl Stamm, by him, written today.
  const std::time_t before = std::time(nullptr);
  Outcome r = gq("--buch 1");
  const std::time_t after = std::time(nullptr);
  auto day = [](std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return "am " + std::to_string(tm.tm_mday) + "." + std::to_string(tm.tm_mon + 1) + "." +
           std::to_string(tm.tm_year + 1900) + "\n";
  };
  const std::string book = r.out;
  EXPECT_NE(book.find("\n                    Karl Stamm\n\n                    zusammengestellt "
                      "von\n\n                    Karl Stamm\n"),
            std::string::npos)
      << book;
  EXPECT_TRUE(book.find(day(before)) != std::string::npos ||
              book.find(day(after)) != std::string::npos)
      << book.substr(0, 600);
  EXPECT_NE(book.find("Schmied in Köln."), std::string::npos);
  EXPECT_NE(book.find("Zur Einführung"), std::string::npos);
}

TEST_F(BatchTest, UnknownOptionsAndBadArgumentsAreUsageErrorsThatTouchNothing) {
  struct Case {
    const char* args;
    const char* message;  // the first line on standard error, after "gq: "
  };
  const Case cases[] = {
      {"--vorfahrn 1", "Die Option „--vorfahrn“ gibt es nicht."},
      {"-x", "Die Option „-x“ gibt es nicht."},
      {"--ver 1",
       "Die Option „--ver“ ist nicht eindeutig (--version, --verwandte, --verbindung, --verein, "
       "--verfasser)."},
      {"--vorfahren", "Die Option „--vorfahren“ braucht einen Wert."},
      {"--vorfahren ''", "Die Option „--vorfahren“ braucht einen Wert."},
      {"--statistik=ja", "Die Option „--statistik“ nimmt keinen Wert."},
      {"--statistik --vorfahren 1",
       "Es geht nur eine Aufgabe auf einmal: „--statistik“ und „--vorfahren“."},
      {"--cp437", "Es ist keine Aufgabe angegeben (etwa --statistik oder --vorfahren PERSON)."},
      {"--statistik extra", "Das Argument „extra“ gehört zu keiner Option."},
      {"--statistik -- --cp437", "Das Argument „--cp437“ gehört zu keiner Option."},
      {"--kalender 2300", "Das Jahr „2300“ gibt es im Kalender nicht (1 bis 2299)."},
      {"--kalender 19a4", "Das Jahr „19a4“ gibt es im Kalender nicht (1 bis 2299)."},
      {"--verbindung 1", "Zu „--verbindung PERSON“ gehört „--zu PERSON“."},
      {"--statistik --zu 2", "Die Option „--zu“ passt nicht zu „--statistik“."},
      {"--export x.imp --ausgabe y", "Die Option „--ausgabe“ passt nicht zu „--export“."},
      {"--statistik --drucker nadel",
       "Den Drucker „nadel“ kenne ich nicht (kyocera, canon, epson, laserjet, deskjet, benutzer)."},
      {"--statistik --breite schmal", "Die Option „--breite“ gilt nur mit „--drucker“."},
      {"--export x.imp --von M --bis A",
       "Der Anfang des Bereichs (--von) ist größer als sein Ende (--bis)."},
      {"--liste ABZ", "Ein Listenfeld „Z“ gibt es nicht (A bis Y)."},
      {"--liste ,", "Die Felder „,“ sind keine Liste (1 bis 22 der Buchstaben A bis Y)."},
      {"--liste AB --absteigend", "Die Option „--absteigend“ passt nicht zu „--liste“."},
      {"--stammbaum 1 --trennlinien", "Die Option „--trennlinien“ passt nicht zu „--stammbaum“."},
      {"--buch", "Die Option „--buch“ braucht einen Wert."},
      {"--buch 1 --vorfahren 2",
       "Es geht nur eine Aufgabe auf einmal: „--buch“ und „--vorfahren“."},
      {"--buch 1 --ohne-plaene --felder AB",
       "Die Option „--felder“ passt nicht zu „--ohne-plaene“."},
      {"--buch 1 --felder AZ", "Ein Listenfeld „Z“ gibt es nicht (A bis Y)."},
      {"--buch 1 --verfasser 'Karl Friedrich Wilhelm von Stammheim'",
       "Der Verfasser „Karl Friedrich Wilhelm von Stammheim“ ist zu lang (höchstens 34 Zeichen)."},
      {"--buch 1 --ohne-plaene=ja", "Die Option „--ohne-plaene“ nimmt keinen Wert."},
      {"--stammbaum 1 --verfasser Karl", "Die Option „--verfasser“ passt nicht zu „--stammbaum“."},
      {"--statistik --ohne-plaene", "Die Option „--ohne-plaene“ passt nicht zu „--statistik“."},
      // A name in Latin-1 ("Müller" with the byte 0xFC) would name another file.
      {"--statistik --ausgabe M\xFCller.txt",
       "Der Name bei „--ausgabe“ ist kein UTF-8; GQ nimmt Datei- und Ordnernamen nur in UTF-8."},
      {"--gedcom-export M\xFCller.ged",
       "Der Name bei „--gedcom-export“ ist kein UTF-8; GQ nimmt Datei- und Ordnernamen nur in "
       "UTF-8."},
      {"--statistik --db M\xFCller",
       "Der Name bei „--db“ ist kein UTF-8; GQ nimmt Datei- und Ordnernamen nur in UTF-8."},
  };
  gqtest::writeDatabase(family());
  const std::string db = readFile("GQ");
  for (const Case& c : cases) {
    Outcome r = gq(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, std::string("gq: ") + c.message + "\ngq: „gq --hilfe“ zeigt alle Optionen.\n")
        << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"GQ"});
  EXPECT_EQ(readFile("GQ"), db);
}

TEST_F(BatchTest, FailuresEndWithStatusOneAndAMessage) {
  struct Case {
    const char* args;
    const char* err;
  };
  // No database at all.
  Outcome r = gq("--statistik");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "gq: In diesem Ordner gibt es keine Datenbank 'GQ'.\n");
  EXPECT_FALSE(fileThere("GQ"));
  std::filesystem::create_directory(dir + "/leer");
  r = gq("--db leer --statistik");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "gq: Im Ordner 'leer' gibt es keine Datenbank 'GQ'.\n");
  r = gq("--db fehlt --statistik");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "gq: Den Ordner 'fehlt' gibt es nicht.\n");
  // A failed import into a folder without a database leaves no empty database behind.
  std::ofstream(dir + "/kaputt.ged", std::ios::binary) << "Das ist kein GEDCOM\r\n";
  r = gq("--db leer --gedcom-import kaputt.ged");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Die Datei 'kaputt.ged' ist keine GEDCOM-Datei!\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/leer"));
  std::filesystem::remove(dir + "/kaputt.ged");

  gqtest::writeDatabase(family());
  const Case cases[] = {
      {"--vorfahren 9",
       "gq: Eine Person Nr. 9 gibt es nicht; die Datenbank hat die Personen 1 bis 8.\n"},
      {"--vorfahren 0",
       "gq: Eine Person Nr. 0 gibt es nicht; die Datenbank hat die Personen 1 bis 8.\n"},
      {"--verwandte 'Meier'", "gq: Zu „Meier“ habe ich keine Person gefunden.\n"},
      {"--verwandte 'Weiß'",
       "gq: „Weiß“ passt auf 2 Personen:\n  Nr. 7  Hans Weiß, geb. 15.03.1924\n"
       "  Nr. 8  Jörg Weiß, geb. 30.09.1950\n"
       "Geben Sie bitte die Nummer der Person oder einen genaueren Suchtext an.\n"},
      {"--verbindung 1 --zu 'Stamm'", nullptr},
      {"--vorfahren 2", "Keine Vorfahren vorhanden!\n"},
      {"--verbindung 5 --zu 5", "Na klar, daß eine Person mit sich selbst verwandt ist!\n"},
      {"--statistik --ausgabe kein/ordner/x.txt",
       "gq: Die Datei 'kein/ordner/x.txt' kann nicht angelegt werden.\n"},
      {"--statistik --ausgabe gq",
       "gq: Die Datei 'gq' gehört zu GQ und kann nicht für eine Ausgabe verwendet werden.\n"},
      {"--statistik --ausgabe ./NAMEN",
       "gq: Die Datei './NAMEN' gehört zu GQ und kann nicht für eine Ausgabe verwendet werden.\n"},
      {"--verwandte 1 --ausgabe zweiter-name",
       "gq: Die Datei 'zweiter-name' gehört zu GQ und kann nicht für eine Ausgabe verwendet "
       "werden.\n"},
      {"--export GQ.JRN",
       "gq: Die Datei 'GQ.JRN' gehört zu GQ und darf nicht überschrieben werden.\n"},
      {"--kontakte prs00001.dat",
       "gq: Die Datei 'prs00001.dat' gehört zu GQ und darf nicht überschrieben werden.\n"},
      {"--buch 9",
       "gq: Eine Person Nr. 9 gibt es nicht; die Datenbank hat die Personen 1 bis 8.\n"},
      {"--buch 'Stamm' --ausgabe buch.txt", nullptr},
      {"--buch 'Meier' --ohne-plaene", "gq: Zu „Meier“ habe ich keine Person gefunden.\n"},
      {"--buch 1 --ausgabe buch.txt",
       "gq: Im Ordner der Datenbank fehlt die Hilfsdatei 'HELP', aus der das Buch seine "
       "Einführungen nimmt. GQ legt sie an, wenn Sie es dort einmal am Bildschirm starten.\n"},
      {"--buch 1 --ausgabe GQCONFIG",
       "gq: Die Datei 'GQCONFIG' gehört zu GQ und kann nicht für eine Ausgabe verwendet "
       "werden.\n"},
  };
  ASSERT_EQ(::link((dir + "/GQ").c_str(), (dir + "/zweiter-name").c_str()), 0);
  const std::string db = readFile("GQ");
  for (const Case& c : cases) {
    r = gq(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    if (c.err != nullptr) {
      EXPECT_EQ(r.err, c.err) << c.args;
    }
    EXPECT_EQ(r.out, "") << c.args;
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GQ", "leer", "zweiter-name"}));
  EXPECT_EQ(readFile("GQ"), db);
}

TEST_F(BatchTest, SearchTextsAreReadAsTheSearchCommandReadsThem) {
  gqtest::writeDatabase(family());
  const std::string anna = gq("--verwandte 2").out;
  ASSERT_NE(anna.find("Verwandschaftsumgebung von Anna Müller"), std::string::npos) << anna;
  struct Case {
    const char* args;
    int status;
  };
  const Case cases[] = {
      {"--verwandte 'anna müller'", 0},
      {"--verwandte 'Anna Mu\xCC\x88ller'", 0},  // u and a combining diaeresis
      {"--verwandte 'Anna Mőller'", 1},          // ő is read as ö: another name
      {"--verwandte 'A* Mül*'", 0},
      {"--verwandte '/ 03.04.1902'", 0},
      {"--verwandte 'Muler'", 1},
      {"--verwandte 'Muler' --klang", 0},
      {"--verwandte ' 2 '", 0},
  };
  for (const Case& c : cases) {
    Outcome r = gq(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.out, anna) << c.args;
    }
  }
  Outcome r = gq("--verwandte 'Jőrg'");  // ő → ö finds Jörg
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Verwandschaftsumgebung von Jörg Weiß"), std::string::npos);
}

TEST_F(BatchTest, MessagesOfTheReportsGoToStandardError) {
  // A line of 130 generations: the descendant list stops at its depth and shows a help text.
  std::vector<FixturePerson> line;
  for (int i = 1; i <= 130; ++i) {
    line.push_back(person("Glied" + std::to_string(i) + " Lang", '1', "", i > 1 ? i - 1 : 0, 0, {},
                          i < 130 ? std::vector<int>{i + 1} : std::vector<int>{}));
  }
  gqtest::writeDatabase(line);
  Outcome r = gq("--nachfahren 1");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Glied127 Lang"), std::string::npos);
  EXPECT_EQ(r.out.find("Glied128 Lang"), std::string::npos);
  EXPECT_EQ(r.err, "gq: Hinweis STACKOVERFLOW (der Text steht in der Hilfe von GQ).\n");
  writeFile("HELP", readFileAt(GQ_SOURCE_DIR "/data/HELP"));
  r = gq("--nachfahren 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.rfind("Zu viele Generationen\n Beim Berechnen der Kekulé-Nummer", 0), 0u)
      << r.err;
  // A person among his own ancestors: the list is refused with the menu's message.
  std::vector<FixturePerson> loop = family();
  loop[2].vater = 8;  // Otto Stamm's father is his great-grandson
  loop[7].children = {3};
  gqtest::writeDatabase(loop);
  r = gq("--vorfahren 8 --ausgabe liste.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Die Vorfahrenliste von Jörg Weiß\nkann nicht erstellt werden, denn\n"
            "Jörg Weiß (Nr. 8)\nist unter den eigenen Vorfahren eingetragen.\n"
            "Bitte prüfen Sie die Zuordnungen (DATENBANK CHECK)!\n");
  EXPECT_FALSE(fileThere("liste.txt"));
}

TEST_F(BatchTest, AFailedWriteIsReportedAndLeavesNoFile) {
  gqtest::writeDatabase(family());
  Outcome r = gq("--statistik --ausgabe /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Die Ausgabe konnte nicht vollständig geschrieben werden!\n");
  std::string cmd = "cd '" + dir + "' && '" + std::string(GQ_BINARY_DIR) +
                    "/gqprog' --statistik >/dev/full 2>err.txt </dev/null";
  int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1);
  EXPECT_EQ(readFile("err.txt"), "Die Ausgabe konnte nicht vollständig geschrieben werden!\n");
  std::filesystem::remove(dir + "/err.txt");
  // A device is written as it is; the report itself goes nowhere.
  r = gq("--statistik --ausgabe /dev/null");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

// A book is written whole or not at all: without its introductions none is begun, and a
// write that fails is reported.
TEST_F(BatchTest, ABookIsWrittenWholeOrNotAtAll) {
  gqtest::writeDatabase(family());
  // The help file of an older GQ, with the first introduction only.
  writeFile("HELP", "{BUCHEINFUEHRUNG1}          Einf\x81hrung\r\n Vorfahren.\r\n$\r\n");
  writeFile("buch.txt", "alt");
  Outcome r = gq("--buch 1 --ausgabe buch.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "gq: Die Hilfsdatei 'HELP' im Ordner der Datenbank hat die Einführung "
            "BUCHEINFUEHRUNG2 des Buches nicht (sie ist älter als dieses GQ).\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readFile("buch.txt"), "alt");
  writeFile("HELP", readFileAt(GQ_SOURCE_DIR "/data/HELP"));
  r = gq("--buch 1 --ausgabe /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Die Ausgabe konnte nicht vollständig geschrieben werden!\n");
  r = gq("--buch 1 --ausgabe buch.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readFile("buch.txt").find("Verzeichnis der beteiligten Personen"), std::string::npos);
}

TEST_F(BatchTest, TheDatabaseCanLieElsewhereAndTheFilesAreNamedFromHere) {
  std::filesystem::create_directory(dir + "/familie");
  std::filesystem::create_directory(dir + "/hier");
  ASSERT_EQ(chdir((dir + "/familie").c_str()), 0);
  gqtest::writeDatabase(family());
  ASSERT_EQ(chdir(dir.c_str()), 0);
  Outcome r = gq("--db ../familie --vorfahren 'Jörg' --ausgabe jörg.txt", dir + "/hier");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readFile("hier/jörg.txt").find("4 Generationen und 6 Vorfahren von Jörg Weiß"),
            std::string::npos)
      << readFile("hier/jörg.txt");
  EXPECT_FALSE(fileThere("familie/jörg.txt"));
  // "GQ" named from the caller's folder is another file than the database there.
  r = gq("--db familie --statistik --ausgabe GQ");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readFile("GQ").find("männliche"), std::string::npos);
  r = gq("--db familie --statistik --ausgabe familie/GQ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readFile("familie/GQ"), gqtest::databaseBytes(family()));
}

TEST_F(BatchTest, PrinterCodesOnlyWithTheirOption) {
  gqtest::writeDatabase(family());
  Outcome plain = gq("--nachfahren 3");
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
  Outcome epson = gq("--nachfahren 3 --drucker epson --breite schmal");
  EXPECT_EQ(epson.status, 0) << epson.err;
  // Epson: the narrow width first, CP437 text with CR LF, a form feed at the end.
  EXPECT_EQ(epson.out.substr(0, 1), "\x1b");
  EXPECT_NE(epson.out.find("Nachfahren von: Otto Stamm\r\n"), std::string::npos);
  EXPECT_EQ(epson.out.back(), '\f');
  EXPECT_EQ(epson.out.find(std::string(126, '=')) != std::string::npos, true);
  Outcome wide = gq("--nachfahren 3 --drucker epson");
  EXPECT_NE(wide.out.find(std::string(72, '=') + "\r\n"), std::string::npos);
  EXPECT_EQ(wide.out.find(std::string(73, '=')), std::string::npos);
}

TEST_F(BatchTest, TheCalendarNeedsNoDatabase) {
  Outcome r = gq("--kalender 2000");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fileThere("GQ"));
  // Both pages as the screen shows them: the title, the rows without trailing blanks.
  EXPECT_NE(r.out.find("Kalender des Jahres 2000\n" + std::string(126, '=') + "\n\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("                  Januar                Februar               März\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("23. 4->Ostersonntag"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\f\n"), std::string::npos);
  EXPECT_EQ(r.out.back(), '\f');
  EXPECT_EQ(r.out.find(" \n"), std::string::npos);
}

TEST_F(BatchTest, HelpAndVersion) {
  for (const char* args : {"--hilfe", "-h", "--help", "--hil", "--statistik --hilfe"}) {
    Outcome r = gq(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out.rfind("Aufruf: gq ", 0), 0u) << args << r.out;
    EXPECT_EQ(r.err, "");
  }
  Outcome help = gq("--hilfe");
  for (const char* option : {"--vorfahren PERSON",
                             "--nachfahren PERSON",
                             "--verwandte PERSON",
                             "--verbindung PERSON",
                             "--zu PERSON",
                             "--statistik",
                             "--kalender JAHR",
                             "--fehlliste PERSON|alle",
                             "--export DATEI",
                             "--kontakte DATEI",
                             "--gedcom-import DATEI",
                             "--gedcom-export DATEI",
                             "--db ORDNER",
                             "--ausgabe DATEI",
                             "--cp437",
                             "--drucker TYP",
                             "--breite",
                             "--klang",
                             "--von TEXT",
                             "--bis TEXT",
                             "--verein KZ",
                             "--mitglied NR",
                             "--version",
                             "--hilfe",
                             "--zuordnungsliste",
                             "--nachnamenliste",
                             "--liste FELDER",
                             "--sortiert FELDER",
                             "--stammbaum PERSON",
                             "--absteigend",
                             "--trennlinien",
                             "--felder FELDER",
                             "--buch PERSON",
                             "--verfasser TEXT",
                             "--ohne-plaene"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  std::size_t start = 0;
  for (std::size_t at; (at = help.out.find('\n', start)) != std::string::npos; start = at + 1) {
    std::string line = help.out.substr(start, at - start);
    std::u32string wide;
    for (unsigned char ch : line)
      if ((ch & 0xC0) != 0x80) wide.push_back(ch);
    EXPECT_LE(wide.size(), 79u) << line;
  }
  Outcome v = gq("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.rfind("gq (GQ) ", 0), 0u) << v.out;
}

TEST_F(BatchTest, WorksWithoutAnyTerminal) {
  gqtest::writeDatabase(family());
  // No environment at all, no controlling terminal, every standard stream redirected.
  std::string cmd = "cd '" + dir + "' && env -i setsid '" + std::string(GQ_BINARY_DIR) +
                    "/gqprog' --verwandte 'Karl Stamm' <" + dir + "/GQ >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << readFile("err.txt");
  EXPECT_EQ(readFile("err.txt"), "");
  std::string out = readFile("out.txt");
  EXPECT_NE(out.find("Verwandschaftsumgebung von Karl Stamm"), std::string::npos) << out;
  EXPECT_NE(out.find("     Jörg Weiß"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);  // nothing of a terminal
}

}  // namespace
}  // namespace clitest
