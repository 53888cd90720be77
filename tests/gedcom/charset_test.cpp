// charset_test.cpp — the character sets of GEDCOM files and the way into code page 437: the
// choice by byte-order mark and CHAR line, ANSEL with its combining marks (a file built byte
// by byte from the ANSEL table), Windows-1252, IBM PC, UTF-8 with broken bytes; nearest
// letters for the record and the <U+XXXX> marks that keep every character in texts.
#include <gtest/gtest.h>

#include <string>

#include "exchange/gedcom/internal.h"
#include "gedcom_support.h"
#include "platform/cp437.h"

namespace {

using gedcom::Charset;
using gedcomtest::GedcomTest;
using gqtest::cp;

TEST(GedcomCharset, IsChosenByMarkOrCharLine) {
  struct Case {
    std::string start;
    Charset charset;
    std::size_t bom;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "0 HEAD\n1 CHAR ANSEL\n",
       Charset::utf8, 3},  // the mark decides
      {std::string("\xFF\xFE"
                   "0\0 \0H\0",
                   8),
       Charset::utf16le, 2},
      {std::string("\xFE\xFF\0"
                   "0\0 ",
                   6),
       Charset::utf16be, 2},
      {std::string("0\0 \0H\0", 6), Charset::utf16le, 0},
      {"0 HEAD\r\n1 SOUR X\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n", Charset::cp1252, 0},
      {"0 HEAD\n1 CHAR ansel\n", Charset::ansel, 0},
      {"0 HEAD\n1 CHAR IBMPC\n", Charset::cp437, 0},
      {"0 HEAD\n1 CHAR IBM WINDOWS\n", Charset::cp1252, 0},
      {"0 HEAD\n1 CHAR ASCII\n", Charset::utf8, 0},
      {"0 HEAD\n1 CHAR UTF-8\n", Charset::utf8, 0},
      {"0 HEAD\n1 SOUR X\n0 @I1@ INDI\n1 NAME M\xC3\xBCller\n", Charset::utf8,
       0},  // no CHAR, plainly UTF-8
      {"0 HEAD\n1 SOUR X\n0 @I1@ INDI\n1 NAME M\xE8uller\n", Charset::ansel,
       0},                                                                  // no CHAR: the default
      {"0 HEAD\n1 SOUR X\n0 @I1@ INDI\n1 CHAR ANSI\n", Charset::ansel, 0},  // not in the header
  };
  for (const Case& c : cases) {
    gedcom::CharsetChoice choice = gedcom::chooseCharset(c.start);
    EXPECT_EQ(choice.charset, c.charset) << c.start;
    EXPECT_EQ(choice.bom, c.bom) << c.start;
  }
  gedcom::CharsetChoice odd = gedcom::chooseCharset("0 HEAD\n1 CHAR MACINTOSH\n");
  EXPECT_TRUE(odd.unknown);
  EXPECT_EQ(odd.declared, "MACINTOSH");
}

TEST(GedcomCharset, EightBitSetsBecomeUtf8) {
  std::string out;
  EXPECT_TRUE(gedcom::decodeLine(Charset::cp1252, "M\xFCller \x80 \x9A\x8C \x84quoted\x93", out));
  EXPECT_EQ(out, "Müller € šŒ „quoted“");
  out.clear();
  EXPECT_TRUE(gedcom::decodeLine(Charset::cp437, "M\x81ller \xE1 \xC9\xCD", out));
  EXPECT_EQ(out, "Müller ß ╔═");
  out.clear();
  // Broken UTF-8 is read as Windows-1252, and said so.
  EXPECT_FALSE(gedcom::decodeLine(Charset::utf8, "M\xFCller K\xC3\xB6ln", out));
  EXPECT_EQ(out, "Müller Köln");
  out.clear();
  // A letter and its combining mark (as some programs write UTF-8) become one letter.
  EXPECT_TRUE(gedcom::decodeLine(Charset::utf8, "Mu\xCC\x88ller", out));
  EXPECT_EQ(out, "Müller");
}

TEST(GedcomCharset, AnselMarksStandBeforeTheirLetter) {
  struct Case {
    const char* ansel;
    const char* utf8;
  };
  const Case cases[] = {
      {"J\xE8urgen", "Jürgen"},
      {"\xA1\xE2od\xE2z", "Łódź"},
      {"Erd\xEEos", "Erdős"},
      {"\xE9"
       "Capek",
       "Čapek"},
      {"S\xB2ren \xB5 \xB6 \xB9 \xC3 \xC0", "Søren æ œ £ © °"},
      {"Stra\xCF"
       "e Stra\xC7"
       "e",
       "Straße Straße"},
      {"\x88"
       "Der\x89 Titel",
       "Der Titel"},           // sorting marks are dropped
      {"\xE8q", "q\xCC\x88"},  // no precomposed letter: letter, then mark
      {"\xE8\xE5u", "ǖ"},      // two marks on one letter
      {"\xE5\xE8u", "ṻ"},
      {"end\xE8", "end\xCC\x88"},  // a mark without its letter stays
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_TRUE(gedcom::decodeLine(Charset::ansel, c.ansel, out)) << c.utf8;
    EXPECT_EQ(out, c.utf8);
  }
  std::string bad;
  EXPECT_FALSE(gedcom::decodeLine(Charset::ansel, "x\xAFy", bad));  // unassigned
}

TEST(GedcomText, NearestLettersForTheRecordAndMarksForTexts) {
  struct Case {
    const char* utf8;
    const char* nearest;  // as UTF-8 of the CP437 result
    bool exact;
  };
  const Case cases[] = {
      {"Müller Straße", "Müller Straße", true},
      {"Erdős Ferenc", "Erdös Ferenc", false},
      {"Čapek Łukasz Ščerbatý", "Capek Lukasz Scerbaty", false},
      {"Søren Ørsted", "Sören Örsted", false},
      {"Œuvre, þorn", "OEuvre, thorn", false},
      {"Алексей Иванов", "Aleksei Iwanow", false},
      {"Щукин Юлия", "Schtschukin Julija", false},
      {"Ελένη", "Eleni", false},
      {"Nguyễn Thị", "Nguyên Thi", false},  // the nearest letter keeps the circumflex
      {"Șerban Țepeș", "Serban Tepes", false},
      {"田中", "??", false},
      {"x\xCC\x81", "x", false},  // a lonely combining mark is left out
      {"a\xCC\x81", "á", true},   // a letter and its mark make the letter
      {"„so“ – €", "\"so\" - E", false},
  };
  for (const Case& c : cases) {
    bool exact = true;
    EXPECT_EQ(gedcom::toCp437Nearest(c.utf8, exact), cp(c.nearest)) << c.utf8;
    EXPECT_EQ(exact, c.exact) << c.utf8;
  }
  std::string marked = gedcom::toCp437Marked("Łukasz Müller 💕");
  EXPECT_EQ(marked, cp("<U+0141>ukasz Müller <U+1F495>"));
  std::string back;
  gedcom::appendCp437AsUtf8(back, marked, true);
  EXPECT_EQ(back, "Łukasz Müller 💕");
  // Every byte of the code page comes back as itself.
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string utf8;
  gedcom::appendCp437AsUtf8(utf8, all, false);
  EXPECT_EQ(gedcom::toCp437Marked(utf8), all);
}

TEST_F(GedcomTest, TheAnselFileImportsWithItsLettersAndTheirOriginalSpelling) {
  gedcom::ImportResult r = importData("ansel-table.ged");
  ASSERT_EQ(r.status, gedcom::Status::ok) << platform::cp437ToUtf8(r.message);
  std::string db = databaseFile();
  using gedcomtest::fieldOf;
  EXPECT_EQ(fieldOf(db, 1, "NAME"), "Jürgen Müller");
  EXPECT_EQ(fieldOf(db, 1, "ORTGEB"), "Köln");
  EXPECT_EQ(fieldOf(db, 1, "BERUFK"), "Bäcker");
  EXPECT_EQ(fieldOf(db, 1, "STRASSE"), "Straße 1");
  EXPECT_FALSE(fileThere("PRS00001.dat"));  // everything fitted exactly
  EXPECT_EQ(fieldOf(db, 2, "NAME"), "Lukasz Sliwinski");
  EXPECT_EQ(fieldOf(db, 2, "ORTGEB"), "Lódz");
  EXPECT_EQ(fieldOf(db, 3, "NAME"), "Klára Erdös");
  EXPECT_EQ(fieldOf(db, 3, "SPEZIAL"), "Capek, Sören, æ oe £ (c) ° ¿ ¡ Der Titel q");
  std::string extra2 = platform::cp437ToUtf8(readFile("PRS00002.dat"));
  EXPECT_NE(extra2.find("Name: <U+0141>ukasz /<U+015A>liwi<U+0144>ski/\r\n"), std::string::npos)
      << extra2;
  EXPECT_NE(extra2.find("  Ort: <U+0141>ód<U+017A>\r\n"), std::string::npos) << extra2;
  std::string extra3 = platform::cp437ToUtf8(readFile("PRS00003.dat"));
  EXPECT_NE(extra3.find("Name: Klára /Erd<U+0151>s/"), std::string::npos) << extra3;
  EXPECT_NE(
      extra3.find(
          "Notiz: <U+010C>apek, S<U+00F8>ren, æ <U+0153> £ <U+00A9> ° ¿ ¡ Der Titel q<U+0308>"),
      std::string::npos)
      << extra3;
}

TEST_F(GedcomTest, WindowsAndIbmPcFilesImportWithTheirUmlauts) {
  ASSERT_EQ(
      importText(
          "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME J\xFCrgen /G\xF6\xDFl/\r\n0 TRLR\r\n")
          .status,
      gedcom::Status::ok);
  ASSERT_EQ(
      importText(
          "0 HEAD\r\n1 CHAR IBMPC\r\n0 @I1@ INDI\r\n1 NAME J\x81rgen /G\x94\xE1l/\r\n0 TRLR\r\n")
          .status,
      gedcom::Status::ok);
  ASSERT_EQ(
      importText(
          "\xEF\xBB\xBF"
          "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME J\xC3\xBCrgen /G\xC3\xB6\xC3\x9Fl/\n0 TRLR\n")
          .status,
      gedcom::Status::ok);
  std::string db = databaseFile();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(gedcomtest::fieldOf(db, n, "NAME"), "Jürgen Gößl") << n;
  EXPECT_FALSE(fileThere("PRS00001.dat"));
}

}  // namespace
