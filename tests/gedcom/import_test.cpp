// import_test.cpp — the import on small hand-written GEDCOM files, checked on the bytes of
// the database: every mapped tag in its field, references used before their records, what
// goes into the extra-information file, families too full for the record, the numbering
// after existing persons; and the refusals, after which the database is unchanged byte for
// byte and no extra-information file is left behind.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fixture_db.h"
#include "gedcom_support.h"
#include "platform/cp437.h"

namespace {

using gedcomtest::fieldOf;
using gedcomtest::GedcomTest;
using gedcomtest::kKinder;
using gedcomtest::kMutter;
using gedcomtest::kPartnr;
using gedcomtest::kVater;
using gedcomtest::wordOf;
using gedcomtest::wordsOf;

// Families and shared records before and after the persons that use them.
const char* const kFamily =
    "0 HEAD\n"
    "1 GEDC\n"
    "2 VERS 5.5.1\n"
    "1 CHAR UTF-8\n"
    "0 @F1@ FAM\n"
    "1 HUSB @I1@\n"
    "1 WIFE @I2@\n"
    "1 CHIL @I3@\n"
    "1 CHIL @I4@\n"
    "1 MARR\n"
    "2 DATE 12 JUN 1925\n"
    "2 PLAC Potsdam\n"
    "1 DIV\n"
    "2 DATE 1930\n"
    "0 @I1@ INDI\n"
    "1 NAME Karl Friedrich /Schmidt/\n"
    "2 NPFX Herr\n"
    "2 GIVN Karl Friedrich\n"
    "2 SURN Schmidt\n"
    "1 SEX M\n"
    "1 BIRT\n"
    "2 DATE 3 MAY 1900\n"
    "2 PLAC 10115 Berlin\n"
    "1 CHR\n"
    "2 DATE 10 MAY 1900\n"
    "2 PLAC Berlin-Mitte\n"
    "1 DEAT\n"
    "2 DATE MAR 1970\n"
    "2 PLAC 14467 Potsdam\n"
    "1 OCCU Tischler\n"
    "1 RELI ev.\n"
    "1 RESI\n"
    "2 ADDR Hauptstr. 5\n"
    "3 CONT 10115 Berlin\n"
    "2 PHON 030 123456\n"
    "1 SOUR @S1@\n"
    "1 NOTE @N1@\n"
    "1 FAMS @F1@\n"
    "1 CHAN\n"
    "2 DATE 1 JAN 2020\n"
    "0 @I2@ INDI\n"
    "1 NAME Anna /M\xC3\xBCller/\n"
    "1 NAME Anna /Schmidt/\n"
    "2 TYPE married\n"
    "1 SEX F\n"
    "1 BAPM\n"
    "2 DATE 1 APR 1902\n"
    "2 PLAC Dresden\n"
    "1 FAMS @F1@\n"
    "0 @I3@ INDI\n"
    "1 NAME Hans /Schmidt/\n"
    "1 SEX M\n"
    "1 BIRT\n"
    "2 DATE 14 FEB 1926\n"
    "1 FAMC @F1@\n"
    "0 @I4@ INDI\n"
    "1 NAME Grete /Schmidt/\n"
    "1 SEX F\n"
    "1 BIRT\n"
    "2 DATE ABT 1928\n"
    "2 SOUR Taufbuch Potsdam\n"
    "3 PAGE S. 12\n"
    "1 FAMC @F1@\n"
    "0 @N1@ NOTE Gesellenbrief 1920\n"
    "0 @S1@ SOUR\n"
    "1 TITL KB Berlin\n"
    "0 TRLR\n";

TEST_F(GedcomTest, EveryMappedTagLandsInItsField) {
  gedcom::ImportResult r = importText(kFamily);
  ASSERT_EQ(r.status, gedcom::Status::ok) << platform::cp437ToUtf8(r.message);
  EXPECT_EQ(r.persons, 4);
  EXPECT_EQ(r.families, 1);
  EXPECT_EQ(reporter.asked, 0);
  const std::string db = databaseFile();
  ASSERT_EQ(db.size(), 14u + 4 * 582u);
  const std::pair<const char*, const char*> karl[] = {
      {"NAME", "Karl Friedrich Schmidt"},
      {"ANREDE", "Herr"},
      {"GESCHLECHT", "1"},
      {"GEBDAT", "03.05.1900"},
      {"PLZGEB", "10115"},
      {"ORTGEB", "Berlin"},
      {"TAUFDT", "10.05.1900"},
      {"TAUFORT", "Berlin-Mitte"},
      {"STEDAT", "??.03.1970"},
      {"PLZSTE", "14467"},
      {"ORTSTE", "Potsdam"},
      {"BERUFK", "Tischler"},
      {"RELIG", "ev."},
      {"STRASSE", "Hauptstr. 5"},
      {"PLZWOHN", "10115"},
      {"WOHNORT", "Berlin"},
      {"TELEFON", "030 123456"},
      {"QUELLE", "KB Berlin"},
      {"SPEZIAL", "Gesellenbrief 1920"},
      {"GEHEIR1", "12.06.1925"},
      {"HEIORT1", "Potsdam"},
      {"DIVORCE1", "??.??.1930"},
      {"HEINAME", ""},
  };
  for (const auto& [field, value] : karl) EXPECT_EQ(fieldOf(db, 1, field), value) << field;
  EXPECT_EQ(wordsOf(db, 1, kPartnr, 3), std::vector<int>{2});
  EXPECT_EQ(wordsOf(db, 1, kKinder, 16), (std::vector<int>{3, 4}));
  EXPECT_EQ(fieldOf(db, 2, "NAME"), "Anna Müller");
  EXPECT_EQ(fieldOf(db, 2, "HEINAME"), "Schmidt");
  EXPECT_EQ(fieldOf(db, 2, "GESCHLECHT"), "W");
  EXPECT_EQ(fieldOf(db, 2, "TAUFDT"), "01.04.1902");
  EXPECT_EQ(fieldOf(db, 2, "TAUFORT"), "Dresden");
  EXPECT_EQ(fieldOf(db, 2, "GEHEIR1"), "12.06.1925");
  EXPECT_EQ(fieldOf(db, 2, "HEIORT1"), "Potsdam");
  EXPECT_EQ(fieldOf(db, 2, "DIVORCE1"), "??.??.1930");
  EXPECT_EQ(wordsOf(db, 2, kPartnr, 3), std::vector<int>{1});
  EXPECT_EQ(wordsOf(db, 2, kKinder, 16), (std::vector<int>{3, 4}));
  for (int child : {3, 4}) {
    EXPECT_EQ(wordOf(db, child, kVater), 1);
    EXPECT_EQ(wordOf(db, child, kMutter), 2);
  }
  EXPECT_EQ(fieldOf(db, 4, "GEBDAT"), "??.??.1928");
  // Only Grete has anything left over: the qualified date and the cited source.
  for (int n : {1, 2, 3}) EXPECT_FALSE(fileThere("PRS0000" + std::to_string(n) + ".dat")) << n;
  EXPECT_EQ(
      readFile("PRS00004.dat"),
      gqtest::cp(
          "     Daten zu Grete Schmidt, geb. am ??.??.1928\r\n\r\nerstellt am 22.12.2026\r\n\r\n"
          "Angaben aus der GEDCOM-Datei \"in.ged\" (Person @I4@), die nicht in die Felder der "
          "Person passen:\r\n\r\n"
          "Geburt:\r\n"
          "  Datum: etwa 1928\r\n"
          "  Quelle: Taufbuch Potsdam\r\n"
          "    Seite: S. 12\r\n"));
  std::string report = platform::cp437ToUtf8(readFile(gedcom::kReportName));
  EXPECT_NE(report.find("Übernommen: 4 Personen (Nr. 1 bis 4), 1 Familien."), std::string::npos)
      << report;
  EXPECT_NE(report.find("Grete Schmidt (Nr. 4) @I4@ -> PRS00004.dat: Geburt"), std::string::npos)
      << report;
}

TEST_F(GedcomTest, ImportedPersonsFollowThoseAlreadyThere) {
  db::closeDatabase();
  std::vector<gedcomtest::Person> old(2);
  old[0].texts["NAME"] = "Otto Alt";
  old[1].texts["NAME"] = "Olga Alt";
  const std::string before = gedcomtest::databaseOf(old);
  writeFile("GQ", before);
  ASSERT_TRUE(db::openDatabase());
  writeFile("PRS00005.dat", "notes of Hans\r\n");  // left from earlier work
  writeFile("PRS00006.dat", "notes of Grete\r\n");
  gedcom::ImportResult r = importText(kFamily);
  ASSERT_EQ(r.status, gedcom::Status::ok);
  EXPECT_EQ(r.firstPerson, 3);
  const std::string db = databaseFile();
  EXPECT_EQ(db.substr(0, before.size()), before);  // the old records are untouched
  EXPECT_EQ(fieldOf(db, 3, "NAME"), "Karl Friedrich Schmidt");
  EXPECT_EQ(wordsOf(db, 3, kPartnr, 3), std::vector<int>{4});
  EXPECT_EQ(wordsOf(db, 3, kKinder, 16), (std::vector<int>{5, 6}));
  EXPECT_EQ(wordOf(db, 6, kVater), 3);
  EXPECT_EQ(db::database().nextFree, 7);
  // An extra-information file that is there already is kept; new data is added below it.
  EXPECT_EQ(readFile("PRS00005.dat"), "notes of Hans\r\n");
  std::string grete = readFile("PRS00006.dat");
  EXPECT_EQ(grete.substr(0, 45), "notes of Grete\r\n\r\n     Daten zu Grete Schmidt");
}

TEST_F(GedcomTest, WhatDoesNotFitGoesToTheExtraFile) {
  gedcom::ImportResult r = importText(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n"
      "1 NAME Johann Wolfgang /von Goethe/\n"
      "1 NAME Hans /Goethe/\n"
      "1 SEX M\n"
      "1 BIRT\n"
      "2 DATE 28 AUG 1749\n"
      "2 PLAC Frankfurt am Main, Hessen, Deutschland\n"
      "1 BURI\n"
      "2 DATE 26 MAR 1832\n"
      "2 PLAC Weimar\n"
      "1 OCCU Dichter, Naturforscher und Staatsminister\n"
      "1 NOTE Einer der bedeutendsten Dichter deutscher Sprache, dazu Jurist, Naturforscher und "
      "Minister.\n"
      "2 CONT Zweite Zeile.\n"
      "1 _UID 1234-ABCD\n"
      "1 EVEN\n"
      "2 TYPE Reise nach Italien\n"
      "2 DATE FROM 1786 TO 1788\n"
      "0 TRLR\n");
  ASSERT_EQ(r.status, gedcom::Status::ok);
  const std::string db = databaseFile();
  EXPECT_EQ(fieldOf(db, 1, "NAME"), "Johann Wolfgang von Goethe");
  EXPECT_EQ(fieldOf(db, 1, "ORTGEB"), "Frankfurt am Main");  // with ", Hessen" 25 characters
  EXPECT_EQ(fieldOf(db, 1, "BERUFK"), "Dichter, Naturforsc");
  EXPECT_EQ(fieldOf(db, 1, "SPEZIAL"),
            "Einer der bedeutendsten Dichter deutscher Sprache, dazu Jurist, Natur");
  EXPECT_EQ(r.shortened, 1);
  std::string extra = platform::cp437ToUtf8(readFile("PRS00001.dat"));
  std::size_t body = extra.find("passen:\r\n\r\n");
  ASSERT_NE(body, std::string::npos) << extra;
  EXPECT_EQ(
      extra.substr(body + 11),
      "Name: Johann Wolfgang /von Goethe/\r\n"
      "Name: Hans /Goethe/\r\n"
      "Geburt:\r\n"
      "  Ort: Frankfurt am Main, Hessen, Deutschland\r\n"
      "Beerdigung:\r\n"
      "  Datum: 26. März 1832\r\n"
      "  Ort: Weimar\r\n"
      "Beruf: Dichter, Naturforscher und Staatsminister\r\n"
      "Notiz: Einer der bedeutendsten Dichter deutscher Sprache, dazu Jurist, Naturforscher und "
      "Minister.\r\n"
      "  Zweite Zeile.\r\n"
      "Kennung: 1234-ABCD\r\n"
      "Reise nach Italien:\r\n"
      "  Datum: von 1786 bis 1788\r\n");
}

// A man with four wives in four families, and seventeen children with the first.
std::string overfullFamily() {
  std::string g = "0 HEAD\n1 CHAR UTF-8\n0 @M@ INDI\n1 NAME Max /Viel/\n1 SEX M\n";
  for (int f = 1; f <= 4; ++f) g += "1 FAMS @F" + std::to_string(f) + "@\n";
  for (int f = 1; f <= 4; ++f) {
    g += "0 @W" + std::to_string(f) + "@ INDI\n1 NAME Frau" + std::to_string(f) +
         " /Viel/\n1 SEX F\n";
  }
  for (int c = 1; c <= 17; ++c) {
    g += "0 @C" + std::to_string(c) + "@ INDI\n1 NAME Kind" + std::to_string(c) +
         " /Viel/\n1 BIRT\n2 DATE " + std::to_string(c) + " JAN 1900\n";
  }
  for (int f = 1; f <= 4; ++f) {
    g += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @M@\n1 WIFE @W" + std::to_string(f) +
         "@\n1 MARR\n2 DATE " + std::to_string(1890 + f) + "\n";
    if (f == 1) {
      for (int c = 1; c <= 17; ++c) g += "1 CHIL @C" + std::to_string(c) + "@\n";
    }
  }
  return g + "0 TRLR\n";
}

TEST_F(GedcomTest, LinksBeyondThreePartnersAndSixteenChildrenAreListed) {
  gedcom::ImportResult r = importText(overfullFamily());
  ASSERT_EQ(r.status, gedcom::Status::ok);
  const std::string db = databaseFile();
  // Max is 1, the wives 2..5, the children 6..22.
  EXPECT_EQ(wordsOf(db, 1, kPartnr, 3), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(fieldOf(db, 1, "GEHEIR3"), "??.??.1893");
  EXPECT_EQ(wordsOf(db, 5, kPartnr, 3), std::vector<int>{});
  std::vector<int> sixteen;
  for (int c = 6; c <= 21; ++c) sixteen.push_back(c);
  EXPECT_EQ(wordsOf(db, 1, kKinder, 16), sixteen);
  EXPECT_EQ(wordsOf(db, 2, kKinder, 16), sixteen);
  // The seventeenth is not linked to parents who cannot list him: links stay mutual, and his
  // extra file names them.
  EXPECT_EQ(wordOf(db, 22, kVater), 0);
  EXPECT_EQ(wordOf(db, 22, kMutter), 0);
  EXPECT_EQ(gqtest::linkFaults(db), std::vector<std::string>{});
  std::string child = platform::cp437ToUtf8(readFile("PRS00022.dat"));
  EXPECT_NE(child.find("Laut Familie @F1@ Kind von Max Viel (Nr. 1); nicht verbunden, weil GQ "
                       "höchstens 16 Kinder speichert."),
            std::string::npos)
      << child;
  EXPECT_NE(child.find("Laut Familie @F1@ Kind von Frau1 Viel (Nr. 2)"), std::string::npos) << child;
  std::string max = platform::cp437ToUtf8(readFile("PRS00001.dat"));
  EXPECT_NE(
      max.find(
          "Laut Familie @F4@ Partner von Frau4 Viel (Nr. 5); nicht verbunden, weil GQ nur drei "
          "Partner speichert."),
      std::string::npos)
      << max;
  EXPECT_NE(max.find("Kind Kind17 Viel (Nr. 22) nicht in der Kinderliste gespeichert"),
            std::string::npos)
      << max;
  EXPECT_NE(max.find("Familie Max Viel (Nr. 1) und Frau4 Viel (Nr. 5) (@F4@):\r\n  Heirat:\r\n    "
                     "Datum: 1894"),
            std::string::npos)
      << max;
  std::string wife4 = platform::cp437ToUtf8(readFile("PRS00005.dat"));
  EXPECT_NE(wife4.find("Laut Familie @F4@ Partner von Max Viel (Nr. 1)"), std::string::npos)
      << wife4;
  std::string report = platform::cp437ToUtf8(readFile(gedcom::kReportName));
  EXPECT_NE(report.find("Verbindungen, die nicht gespeichert werden konnten:"), std::string::npos);
  EXPECT_NE(report.find("Max Viel (Nr. 1): Kind Kind17 Viel (Nr. 22)"), std::string::npos)
      << report;
}

TEST_F(GedcomTest, OddFamiliesStayWithinTheRulesOfTheDatabase) {
  gedcom::ImportResult r = importText(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @A@ INDI\n1 NAME Adam /Eins/\n1 SEX M\n"
      "0 @B@ INDI\n1 NAME Bert /Zwei/\n1 SEX M\n"
      "0 @C@ INDI\n1 NAME Carl /Drei/\n"
      "0 @D@ INDI\n1 NAME Dora /Vier/\n1 SEX F\n"
      "0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @A@\n"  // married to himself
      "0 @F2@ FAM\n1 HUSB @A@\n1 HUSB @B@\n"  // two men
      "0 @F3@ FAM\n1 HUSB @A@\n1 WIFE @B@\n"  // the same couple again
      "0 @F4@ FAM\n1 HUSB @A@\n1 CHIL @A@\n"  // his own child
      "0 @F5@ FAM\n1 HUSB @C@\n1 WIFE @D@\n1 CHIL @B@\n"
      "0 @F6@ FAM\n1 HUSB @B@\n1 WIFE @D@\n"  // a partner who is a parent
      "0 TRLR\n");
  ASSERT_EQ(r.status, gedcom::Status::ok);
  const std::string db = databaseFile();
  EXPECT_EQ(wordsOf(db, 1, kPartnr, 3), std::vector<int>{2});
  EXPECT_EQ(wordsOf(db, 2, kPartnr, 3), std::vector<int>{1});
  EXPECT_EQ(wordsOf(db, 1, kKinder, 16), std::vector<int>{});
  EXPECT_EQ(wordOf(db, 1, kVater), 0);
  EXPECT_EQ(wordOf(db, 2, kVater), 3);
  EXPECT_EQ(wordOf(db, 2, kMutter), 4);
  EXPECT_EQ(wordsOf(db, 4, kPartnr, 3), std::vector<int>{3});
  std::string adam = platform::cp437ToUtf8(readFile("PRS00001.dat"));
  EXPECT_NE(adam.find("Familie @F1@ nennt diese Person als beide Ehepartner"), std::string::npos)
      << adam;
  EXPECT_NE(adam.find("Familie @F4@ nennt diese Person als ihr eigenes Kind"), std::string::npos)
      << adam;
  std::string bert = platform::cp437ToUtf8(readFile("PRS00002.dat"));
  EXPECT_NE(
      bert.find("Laut Familie @F6@ Partner von Dora Vier (Nr. 4); nicht verbunden, weil einer "
                "Elternteil des anderen ist."),
      std::string::npos)
      << bert;
}

TEST_F(GedcomTest, TwoPersonsNamedAsEachOthersParentKeepMutualLinks) {
  // Wilhelm's mother is Elisabeth, and Elisabeth is named as the child of Wilhelm and Maria:
  // Elisabeth, who comes later in the file, is not linked to Wilhelm as her father.
  gedcom::ImportResult r = importText(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @W@ INDI\n1 NAME Wilhelm /Schmidt/\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F2@\n"
      "0 @M@ INDI\n1 NAME Maria /Schmidt/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @E@ INDI\n1 NAME Elisabeth /Braun/\n1 SEX F\n1 FAMS @F2@\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @W@\n1 WIFE @M@\n1 CHIL @E@\n"
      "0 @F2@ FAM\n1 WIFE @E@\n1 CHIL @W@\n"
      "0 TRLR\n");
  ASSERT_EQ(r.status, gedcom::Status::ok);
  const std::string db = databaseFile();
  EXPECT_EQ(gqtest::linkFaults(db), std::vector<std::string>{});
  EXPECT_EQ(wordOf(db, 1, gedcomtest::kMutter), 3);
  EXPECT_EQ(wordsOf(db, 3, kKinder, 16), std::vector<int>{1});
  EXPECT_EQ(wordOf(db, 3, kVater), 0);
  EXPECT_EQ(wordOf(db, 3, gedcomtest::kMutter), 2);
  EXPECT_EQ(wordsOf(db, 2, kKinder, 16), std::vector<int>{3});
  std::string elisabeth = platform::cp437ToUtf8(readFile("PRS00003.dat"));
  EXPECT_NE(elisabeth.find("Laut Familie @F1@ Kind von Wilhelm Schmidt (Nr. 1); nicht verbunden, "
                           "weil diese Person zugleich Elternteil von Wilhelm Schmidt (Nr. 1) ist."),
            std::string::npos)
      << elisabeth;
}

class ImportRefusals : public GedcomTest {
 protected:
  void SetUp() override {
    GedcomTest::SetUp();
    db::closeDatabase();
    std::vector<gedcomtest::Person> old(1);
    old[0].texts["NAME"] = "Otto Alt";
    before = gedcomtest::databaseOf(old);
    writeFile("GQ", before);
    ASSERT_TRUE(db::openDatabase());
  }
  // The database is as before and the import left no extra-information file.
  void expectUnchanged() {
    EXPECT_EQ(databaseFile(), before);
    EXPECT_EQ(db::database().nextFree, 2);
    for (const std::string& name : platform::fileNames()) {
      EXPECT_NE(name.substr(0, 3), "PRS") << name;
    }
  }
  std::string before;
};

TEST_F(ImportRefusals, AFileThatIsNoGedcom) {
  gedcom::ImportResult r = importText("Liebe Tante Erna,\nanbei die Daten.\n");
  EXPECT_EQ(r.status, gedcom::Status::notGedcom);
  EXPECT_EQ(r.message, gqtest::cp("Die Datei 'in.ged' ist keine GEDCOM-Datei!"));
  expectUnchanged();
  r = gedcom::importGedcom("fehlt.ged", reporter);
  EXPECT_EQ(r.status, gedcom::Status::cannotOpen);
  EXPECT_EQ(r.message, gqtest::cp("Die Datei 'fehlt.ged' kann nicht eröffnet werden!"));
  expectUnchanged();
}

TEST_F(ImportRefusals, ATruncatedFile) {
  std::string whole = kFamily;
  gedcom::ImportResult r = importText(whole.substr(0, whole.find("0 @I3@")));
  EXPECT_EQ(r.status, gedcom::Status::truncated);
  expectUnchanged();
}

TEST_F(ImportRefusals, AFamilyPointingToAPersonThatDoesNotExist) {
  std::string text = kFamily;
  text.replace(text.find("1 CHIL @I4@"), 11, "1 CHIL @I9@");
  reporter.skip = false;
  gedcom::ImportResult r = importText(text);
  EXPECT_EQ(r.status, gedcom::Status::declined);
  ASSERT_EQ(reporter.seen.size(), 1u);
  EXPECT_EQ(reporter.seen[0].reason,
            "Familie @F1@ verweist auf die Person @I9@, die es nicht gibt");
  EXPECT_EQ(reporter.seen[0].line, 9);
  expectUnchanged();
  // Skipped, the rest comes in and the report names the fault.
  reporter.skip = true;
  r = importText(text);
  ASSERT_EQ(r.status, gedcom::Status::ok);
  // Grete names the family herself, so she is still Karl's child.
  EXPECT_EQ(wordsOf(databaseFile(), 2, kKinder, 16), (std::vector<int>{4, 5}));
  std::string report = platform::cp437ToUtf8(readFile(gedcom::kReportName));
  EXPECT_NE(report.find("Zeile 9: \"@I9@\" - Familie @F1@ verweist auf die Person @I9@"),
            std::string::npos)
      << report;
}

TEST_F(ImportRefusals, MorePersonsThanTheDatabaseCanTake) {
  std::string text = "0 HEAD\n";
  for (int i = 1; i <= 32000; ++i) text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P /Q/\n";
  text += "0 TRLR\n";
  gedcom::ImportResult r = importText(text);
  EXPECT_EQ(r.status, gedcom::Status::tooMany);
  EXPECT_NE(platform::cp437ToUtf8(r.message).find(
                "enthält 32000 Personen, die Datenbank kann nur\nnoch 31999"),
            std::string::npos);
  expectUnchanged();
}

TEST_F(ImportRefusals, AFullDiskUndoesEverything) {
  // Two persons get an extra-information file (two writes), then the records fail.
  std::string text = kFamily;
  text.replace(text.find("2 DATE 14 FEB 1926"), 18, "2 DATE BEF 1926");
  writeFile("in.ged", text);
  platform::resetIoFaults();
  platform::ioFaults().diskFull = true;
  platform::ioFaults().failWriteAt = 4;  // after the two files and the undo journal
  gedcom::ImportResult r = gedcom::importGedcom("in.ged", reporter);
  platform::resetIoFaults();
  EXPECT_EQ(r.status, gedcom::Status::writeFailed);
  EXPECT_EQ(r.message, gqtest::cp("Die Personen konnten nicht gespeichert werden (Platte voll?).\n"
                                  "Die Datenbank ist unverändert."));
  expectUnchanged();
  EXPECT_FALSE(fileThere(gedcom::kReportName));
}

[[noreturn]] void killed() { throw gqtest::ProgramEnded{99}; }

// Every file of the folder with its bytes.
std::map<std::string, std::string> folderFiles() {
  std::map<std::string, std::string> files;
  for (const std::string& name : platform::fileNames()) {
    std::string bytes;
    if (platform::readWholeFile(name, bytes)) files[name] = bytes;
  }
  return files;
}

TEST_F(ImportRefusals, AProgramKilledInTheMiddleLeavesTheOldDatabaseForTheNextStart) {
  // The extra-information file of number 5 is there already (left from a person deleted
  // long ago); the import adds to it. Killed before the import is complete, the next start
  // gives back the database and every extra file as they were; afterwards, all of it.
  writeFile("in.ged", kFamily);
  const std::string old = "Alte Notizen\r\n";
  writeFile("PRS00005.dat", old);
  db::closeDatabase();
  const std::map<std::string, std::string> start = folderFiles();
  ASSERT_TRUE(db::openDatabase());
  ASSERT_EQ(gedcom::importGedcom("in.ged", reporter).status, gedcom::Status::ok);
  db::closeDatabase();
  std::map<std::string, std::string> complete = folderFiles();
  complete.erase(gedcom::kReportName);
  ASSERT_NE(complete.at("PRS00005.dat"), old);
  for (long step = 1;; ++step) {
    ASSERT_LT(step, 40);
    SCOPED_TRACE(step);
    for (const std::string& name : platform::fileNames()) platform::removeFile(name);
    for (const auto& [name, bytes] : start) writeFile(name, bytes);
    ASSERT_TRUE(db::openDatabase());
    platform::resetIoFaults();
    platform::ioFaults().crash = &killed;
    platform::ioFaults().crashAt = step;
    int rc = gqtest::runProgram([this] { (void)gedcom::importGedcom("in.ged", reporter); });
    bool finished = platform::ioFaults().crashAt != 0;
    db::closeDatabase();
    platform::resetIoFaults();
    term.keys({13, 13});  // the message that the last change was taken back
    ASSERT_EQ(gqtest::runProgram([] { db::openDatabase(); }), -2);
    db::closeDatabase();
    std::map<std::string, std::string> now = folderFiles();
    now.erase(gedcom::kReportName);
    now.erase(std::string(gedcom::kReportName) + ".NEU");
    if (finished) {
      EXPECT_EQ(rc, -2);
      EXPECT_EQ(now, complete);
      break;
    }
    EXPECT_EQ(rc, 99);
    EXPECT_FALSE(fileThere("GQ.JRN"));
    EXPECT_TRUE(now == start || now == complete) << "GQ " << now["GQ"].size() << " bytes, "
                                                 << now.size() << " files";
  }
}

}  // namespace
