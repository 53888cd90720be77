// reader_test.cpp — the streaming reader: one line split into level, cross-reference, tag and
// value; line ends of every kind, also across the reader's blocks; the records as trees with
// CONC and CONT joined; lines that cannot be read kept as faults and skipped with what
// belongs to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/gedcom/internal.h"
#include "gedcom_support.h"

namespace {

using gqtest::GqTest;

struct LineCase {
  const char* text;
  bool ok;
  int level;
  const char* xref;
  const char* tag;
  const char* value;
};

TEST(GedcomLine, SplitsLevelXrefTagAndValue) {
  const LineCase cases[] = {
      {"0 HEAD", true, 0, "", "HEAD", ""},
      {"0 @I1@ INDI", true, 0, "@I1@", "INDI", ""},
      {"1 NAME Jane /Smith/", true, 1, "", "NAME", "Jane /Smith/"},
      {"2 CONT  two blanks stay", true, 2, "", "CONT", " two blanks stay"},
      {"1 CONT", true, 1, "", "CONT", ""},
      {"1 CONT ", true, 1, "", "CONT", ""},
      {"  3 DATE ABT 1900", true, 3, "", "DATE", "ABT 1900"},
      {"12 _CUSTOM value", true, 12, "", "_CUSTOM", "value"},
      {"1 NOTE trailing blank ", true, 1, "", "NOTE", "trailing blank "},
      {"0 @N1@ NOTE text with @@ sign", true, 0, "@N1@", "NOTE", "text with @@ sign"},
      {"NAME no level", false, 0, "", "", ""},
      {"1", false, 0, "", "", ""},
      {"123 TAG", false, 0, "", "", ""},
      {"0 @I1 INDI", false, 0, "", "", ""},
      {"0 @@ INDI", false, 0, "", "", ""},
      {"1NAME x", false, 0, "", "", ""},
  };
  for (const LineCase& c : cases) {
    gedcom::Line l;
    ASSERT_EQ(gedcom::parseLine(c.text, l), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(l.level, c.level) << c.text;
    EXPECT_EQ(l.xref, c.xref) << c.text;
    EXPECT_EQ(l.tag, c.tag) << c.text;
    EXPECT_EQ(l.value, c.value) << c.text;
  }
}

class GedcomReader : public GqTest {
 protected:
  std::vector<std::string> lines(const std::string& bytes, std::vector<long>* numbers = nullptr) {
    writeFile("r.ged", bytes);
    gedcom::LineReader reader;
    EXPECT_TRUE(reader.open("r.ged"));
    std::vector<std::string> out;
    std::string_view text;
    long number = 0;
    while (reader.next(text, number)) {
      out.emplace_back(text);
      if (numbers != nullptr) numbers->push_back(number);
    }
    EXPECT_FALSE(reader.failed());
    return out;
  }
};

TEST_F(GedcomReader, TakesEveryKindOfLineEndAndSkipsEmptyLines) {
  std::vector<long> numbers;
  EXPECT_EQ(lines("0 HEAD\r\n1 A\n2 B\r3 C\n\r4 D\n\n  \n5 E", &numbers),
            (std::vector<std::string>{"0 HEAD", "1 A", "2 B", "3 C", "4 D", "5 E"}));
  // Line numbers count the lines of the file, empty ones too; LF CR is two line ends.
  EXPECT_EQ(numbers, (std::vector<long>{1, 2, 3, 4, 6, 9}));
}

TEST_F(GedcomReader, JoinsLinesAcrossTheBlocksOfTheFile) {
  // The reader reads 1 MiB at a time: one CR LF falls exactly on the border.
  const std::size_t border = 1u << 20;
  std::string bytes = "0 HEAD\r\n";
  std::size_t count = 1;
  auto add = [&](std::size_t length) {
    std::string line = "1 NOTE " + std::to_string(count++);
    line.resize(length, 'x');
    bytes += line + "\r\n";
  };
  while (bytes.size() + 200 < border) add(98);
  add(border - 1 - bytes.size());
  ASSERT_EQ(bytes[border - 1], '\r');
  ASSERT_EQ(bytes[border], '\n');
  for (int i = 0; i < 50; ++i) add(98);
  std::vector<std::string> got = lines(bytes);
  ASSERT_EQ(got.size(), count);
  for (const std::string& l : got) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(got.back().size(), 98u);
}

TEST_F(GedcomReader, DecodesUtf16AndSkipsByteOrderMarks) {
  std::string utf16le = "\xFF\xFE";
  for (char32_t c : std::u32string(U"0 HEAD\r\n1 NAME J\u00FCrgen \u0141\r\n")) {
    utf16le.push_back(static_cast<char>(c & 0xFF));
    utf16le.push_back(static_cast<char>(c >> 8));
  }
  EXPECT_EQ(lines(utf16le), (std::vector<std::string>{"0 HEAD", "1 NAME Jürgen Ł"}));
  std::string utf16be = "\xFE\xFF";
  for (char32_t c : std::u32string(U"0 HEAD\n1 X \U0001F495\n")) {
    if (c > 0xFFFF) {
      char32_t v = c - 0x10000, hi = 0xD800 + (v >> 10), lo = 0xDC00 + (v & 0x3FF);
      for (char32_t u : {hi, lo}) {
        utf16be.push_back(static_cast<char>(u >> 8));
        utf16be.push_back(static_cast<char>(u & 0xFF));
      }
      continue;
    }
    utf16be.push_back(static_cast<char>(c >> 8));
    utf16be.push_back(static_cast<char>(c & 0xFF));
  }
  EXPECT_EQ(lines(utf16be), (std::vector<std::string>{"0 HEAD", "1 X \U0001F495"}));
  EXPECT_EQ(lines("\xEF\xBB\xBF"
                  "0 HEAD\n1 CHAR UTF-8\n"),
            (std::vector<std::string>{"0 HEAD", "1 CHAR UTF-8"}));
}

class GedcomRecords : public GqTest {
 protected:
  std::vector<gedcom::Record> records(const std::string& text) {
    writeFile("r.ged", text);
    gedcom::RecordReader reader;
    EXPECT_TRUE(reader.open("r.ged"));
    std::vector<gedcom::Record> out;
    gedcom::Record r;
    while (reader.next(r)) out.push_back(r.copy());
    faults = reader.faults();
    trailer = reader.sawTrailer();
    head = reader.sawHead();
    return out;
  }
  std::vector<gedcom::Fault> faults;
  bool trailer = false, head = false;
};

TEST_F(GedcomRecords, JoinContAndConcIntoTheValueTheyContinue) {
  auto r = records(
      "0 HEAD\n"
      "0 @N1@ NOTE first\n"
      "1 CONC  part\n"
      "1 CONT second line\n"
      "1 CONT\n"
      "1 CONC after empty\n"
      "0 @I1@ indi\n"
      "1 name Ann /Lee/\n"
      "2 givn Ann\n"
      "1 BIRT\n"
      "2 PLAC Very long\n"
      "3 CONC er place\n"
      "2 DATE 1 JAN 1900\n"
      "0 TRLR\n");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(head);
  EXPECT_TRUE(trailer);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(r[1][0].xref, "@N1@");
  EXPECT_EQ(r[1][0].value, "first part\nsecond line\nafter empty");
  EXPECT_EQ(r[1].size(), 1);
  const gedcom::Record& indi = r[2];
  EXPECT_EQ(indi[0].tag, "INDI");  // tags in capitals
  EXPECT_EQ(indi.size(), 6);       // INDI, NAME, GIVN, BIRT, PLAC, DATE
  int name = indi.child(0, "NAME");
  ASSERT_GE(name, 0);
  EXPECT_EQ(indi[indi.child(name, "GIVN")].value, "Ann");
  int birt = indi.child(0, "BIRT");
  EXPECT_EQ(indi[indi.child(birt, "PLAC")].value, "Very longer place");
  EXPECT_EQ(indi[indi.child(birt, "DATE")].value, "1 JAN 1900");
  EXPECT_EQ(indi.child(0, "DATE"), -1);  // only direct children
  EXPECT_EQ(indi[birt].end, indi.size());
}

TEST_F(GedcomRecords, KeepUnreadableLinesAsFaultsAndSkipWhatBelongsToThem) {
  auto r = records(
      "0 HEAD\n"
      "0 @I1@ INDI\n"
      "1 NAME A /B/\n"
      "this is no line\n"
      "3 DATE 1900\n"
      "4 NOTE below the jump\n"
      "1 SEX F\n"
      "0 TRLR\n");
  ASSERT_EQ(r.size(), 3u);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].line, 4);
  EXPECT_EQ(faults[0].text, "this is no line");
  EXPECT_EQ(faults[1].line, 5);
  EXPECT_EQ(faults[2].line, 6);
  EXPECT_EQ(r[1].size(), 3);  // INDI, NAME, SEX
  EXPECT_GE(r[1].child(0, "SEX"), 0);
}

TEST_F(GedcomRecords, TellAFileWithoutHeadOrTrailer) {
  records("0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n");
  EXPECT_FALSE(head);
  records("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n");
  EXPECT_TRUE(head);
  EXPECT_FALSE(trailer);
  records("garbage\x01\x02\nmore garbage\n\x7f\x7f\nstill\nnot\nanything\n0 HEAD\n");
  EXPECT_FALSE(head);
}

}  // namespace
