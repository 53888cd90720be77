// exchange_line_test.cpp — the line of the exchange file: the two name forms, a record
// written into its columns and read back, compared with lines built byte by byte from the
// column table; the refused lines, the bytes 179 and 0xFF, and reads that must stop at the
// end of the file and of the field buffer.
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "exchange/exchange.h"
#include "exchange_support.h"
#include "gq_test.h"
#include "help/help.h"

namespace {

using exchange::LineCheck;
using extest::kBar;
using gqtest::cp;

db::PersonRecord recordFrom(const std::string& bytes) {
  db::PersonRecord r{};
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

std::string bytesOf(const db::PersonRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// A record with links, a sex and old texts in every field, as a person being imported into.
std::string linkedRecord() {
  gqtest::FixturePerson p;
  p.name = "Alter Name";
  p.heiname = "Alt";
  p.sex = 'W';
  p.gebdat = "01.01.1800";
  p.ortgeb = "Altdorf";
  p.beruf = "Alter Beruf";
  p.vater = 7;
  p.mutter = 8;
  p.partners = {9, 10};
  p.marriageDates = {"05.05.1820"};
  p.marriagePlaces = {"Alte Kirche"};
  p.children = {11, 12, 13};
  return gqtest::recordBytes(p);
}

struct NameCase {
  const char* name;
  const char* surnameFirst;
  const char* surname;
  const char* firstNames;
};

TEST(NameForms, SplitNameAndBackAgain) {
  const NameCase cases[] = {
      {"Anna Maria Schulz", "Schulz, Anna Maria", "Schulz", "Anna Maria"},
      {"Vova Rudira", "Rudira, Vova", "Rudira", "Vova"},
      {"Hans von Bülow", "Bülow, Hans von", "Bülow", "Hans von"},
      {"Karl Meier   ", "Meier, Karl", "Meier", "Karl"},
      {"Maximilian Friedrich Wilhelm Huber", "Huber, Maximilian Friedrich Wilhelm", "Huber",
       "Maximilian Friedrich Wilhelm"},
      {"Otto", "", "", ""},   // one word: no surname
      {" Otto", "", "", ""},  // its only blank stands first
      {"", "", "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = cp(c.name);
    EXPECT_EQ(db::splitName(name, db::NameForm::surnameFirst), cp(c.surnameFirst));
    EXPECT_EQ(db::splitName(name, db::NameForm::surname), cp(c.surname));
    EXPECT_EQ(db::splitName(name, db::NameForm::firstNames), cp(c.firstNames));
    std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
    if (*c.surnameFirst != 0) {
      EXPECT_EQ(exchange::nameFromSurnameFirst(cp(c.surnameFirst)), trimmed);
    }
  }
}

TEST(NameForms, NameFromSurnameFirst) {
  const std::string letters34(34, 'a');
  const std::string letters35(35, 'b');
  const std::pair<std::string, std::string> cases[] = {
      {"Rudira, Vova", "Vova Rudira"},
      {"Rudira", "Rudira"},  // no comma: the name unchanged
      {"", ""},
      {"     ", ""},
      {"Rudira, Vova     ", "Vova Rudira"},
      // The surname ends at the first comma and blank: GQ writes a surname without a blank,
      // and what is read is written as the same text again.
      {"Meier, Jr., Hans", "Jr., Hans Meier"},
      {"Meier,Jr, Hans", "Hans Meier,Jr"},
      {"Meier,Hans,Peter", "Hans,Peter Meier"},  // no comma and blank: the first comma
      {"Rudira,Vova", "Vova Rudira"},           // no blank after the comma: no letter lost
      {"Rudira,   Vova", "Vova Rudira"},
      {"Meier,", "Meier"},
      {"Meier, ", "Meier"},
      // The comma at position 34 is within the first 35 characters; at 35 it is not.
      {letters34 + ", Otto", "Otto " + letters34.substr(0, 29)},
      {letters35 + ", Otto", letters35.substr(0, 34)},
      {"Huber, Maximilian Friedrich Wilhelm Xaver", "Maximilian Friedrich Wilhelm Xaver"},
      {"Müller, Jürgen", "Jürgen Müller"},
  };
  for (const auto& [text, name] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(exchange::nameFromSurnameFirst(cp(text)), cp(name));
  }
}

TEST(ExchangeLine, EveryColumnAtItsPlace) {
  std::string record = extest::withFields(linkedRecord(), extest::fullPerson());
  std::string want = extest::line(extest::fullPersonColumns());
  std::string got = exchange::formatImportLine(recordFrom(record));
  ASSERT_EQ(got.size(), 595u);
  EXPECT_EQ(got + "\r\n", want);
}

TEST(ExchangeLine, EmptyRecordGivesBlankColumns) {
  std::string blank = extest::line({});
  EXPECT_EQ(exchange::formatImportLine(db::PersonRecord{}) + "\r\n", blank);
}

TEST(ExchangeLine, OneWordNameIsWrittenAsItStands) {
  for (const char* name : {"Otto", " Otto ", "Otto   "}) {
    SCOPED_TRACE(name);
    std::string otto = extest::withFields(std::string(582, '\0'), {name, "01.02.1903"});
    EXPECT_EQ(exchange::formatImportLine(recordFrom(otto)) + "\r\n", extest::line({"Otto", "01.02.1903"}));
  }
  EXPECT_EQ(exchange::nameFromSurnameFirst("Otto"), "Otto");  // and it reads back the same
}

TEST(ExchangeLine, BarsAndLineEndsInsideAFieldKeepTheLineSound) {
  std::string record = extest::withFields(std::string(582, '\0'), extest::fullPerson());
  // ORTGEB "Ost│West", SPEZIAL with a line feed and a carriage return
  std::string ort = "Ost" + std::string(1, kBar) + "West";
  std::memcpy(record.data() + 74, ort.data(), ort.size() + 1);
  std::string remark = "erste\nzweite\rdritte";
  std::memcpy(record.data() + 479, remark.data(), remark.size() + 1);
  std::string got = exchange::formatImportLine(recordFrom(record));
  std::vector<std::string> columns = extest::fullPersonColumns();
  columns[2] = "Ost|West";
  columns[24] = "erste zweite dritte";
  EXPECT_EQ(got + "\r\n", extest::line(columns));
  int bars = 0;
  for (char c : got) bars += c == kBar ? 1 : 0;
  EXPECT_EQ(bars, 29);
}

class ExchangeReadTest : public gqtest::GqTest {
 protected:
  // Writes the file and reads its first line into `record` (which starts as linkedRecord()).
  LineCheck parse(const std::string& file) {
    writeFile("TEST.IMP", file);
    EXPECT_EQ(reader.open("TEST.IMP"), 0);
    LineCheck c = exchange::parseImportLine(reader, record);
    return c;
  }
  void TearDown() override {
    reader.close();
    gqtest::GqTest::TearDown();
  }

  help::FileReader reader;
  db::PersonRecord record = recordFrom(linkedRecord());
};

TEST_F(ExchangeReadTest, LineReplacesTheTwentyEightFieldsOnly) {
  ASSERT_EQ(parse(extest::line(extest::fullPersonColumns())), LineCheck::accepted);
  // Links, sex and everything outside the 28 fields as before; the marriage places whole.
  EXPECT_EQ(bytesOf(record), extest::withFields(linkedRecord(), extest::fullPerson()));
  EXPECT_STREQ(record.HEIORT1, cp("Sankt Marien zu Königsberg Ost").c_str());
  EXPECT_EQ(reader.position(), 597u);  // right after the line's LF
}

TEST_F(ExchangeReadTest, EmptyColumnsEmptyTheirFields) {
  ASSERT_EQ(parse(extest::line({"Rudira, Vova"})), LineCheck::accepted);
  EXPECT_EQ(bytesOf(record), extest::withFields(linkedRecord(), {"Vova Rudira"}));
}

TEST_F(ExchangeReadTest, NamesWithACommaComeBackAsTheyWereWritten) {
  // A name with a comma among its first names, or in its surname, is written as "surname,
  // first names" and read back as the same name. A name of one word is written as it stands.
  for (const char* name : {"Anna, gen. Maria Schulz", "Hans Peter, der Ältere Meier",
                           "Karl Meier,Jr", "Eva Meier,", "Otto,, Lang", "Otto"}) {
    SCOPED_TRACE(name);
    db::PersonRecord written = recordFrom(extest::withFields(linkedRecord(), {name, "01.02.1903"}));
    ASSERT_EQ(parse(exchange::formatImportLine(written) + "\r\n"), LineCheck::accepted);
    EXPECT_EQ(std::string(record.NAME), cp(name));
    reader.close();
  }
}

TEST_F(ExchangeReadTest, LinesAreReadOneAfterTheOther) {
  std::string second = extest::line({"Schulz, Anna Maria", "", "Berlin"});
  ASSERT_EQ(parse(extest::line({"Rudira, Vova"}) + second), LineCheck::accepted);
  ASSERT_EQ(exchange::parseImportLine(reader, record), LineCheck::accepted);
  EXPECT_EQ(bytesOf(record), extest::withFields(linkedRecord(), {"Anna Maria Schulz", "", "Berlin"}));
  EXPECT_EQ(exchange::parseImportLine(reader, record), LineCheck::noLineEnd);  // the end
}

TEST_F(ExchangeReadTest, ByteFFIsACharacterNotTheEnd) {
  std::vector<std::string> columns = extest::fullPersonColumns();
  std::string file = extest::line(columns);
  file[52 + 3] = static_cast<char>(0xFF);  // in the place of birth
  ASSERT_EQ(parse(file), LineCheck::accepted);
  std::string want = extest::withFields(linkedRecord(), extest::fullPerson());
  want[74 + 3] = static_cast<char>(0xFF);
  EXPECT_EQ(bytesOf(record), want);
}

TEST_F(ExchangeReadTest, LineEndingInLfAloneOrWithTextAfterTheLastBar) {
  std::string l = extest::line({"Rudira, Vova"});
  ASSERT_EQ(parse(l.substr(0, 595) + "Rest des Satzes\n"), LineCheck::accepted);
  EXPECT_EQ(bytesOf(record), extest::withFields(linkedRecord(), {"Vova Rudira"}));
}

TEST_F(ExchangeReadTest, RefusedLinesLeaveTheRecordAsItWas) {
  const std::string full = extest::line(extest::fullPersonColumns());
  std::string missingBar = full;
  missingBar[213] = ' ';  // 27 fields
  std::string extraBar = full;
  extraBar[100] = kBar;  // 29 fields
  std::string binary;
  for (int i = 0; i < 3000; ++i) binary.push_back(static_cast<char>((i * 37 + 11) % 256));
  const struct {
    const char* what;
    std::string file;
    LineCheck want;
  } cases[] = {
      {"too short", std::string(1, kBar) + " Meier " + kBar + "\r\n", LineCheck::wrongFieldCount},
      {"a missing bar", missingBar, LineCheck::wrongFieldCount},
      {"an extra bar", extraBar, LineCheck::wrongFieldCount},
      {"an empty line", "\r\n" + full, LineCheck::wrongFieldCount},
      {"a bare line feed", "\n" + full, LineCheck::wrongFieldCount},
      {"no line end at the end of the file", full.substr(0, 595), LineCheck::noLineEnd},
      {"only a CR at the end of the file", full.substr(0, 596), LineCheck::noLineEnd},
      {"an empty file", "", LineCheck::noLineEnd},
      {"text without bars", "Dies ist ein Brief.\r\nZweite Zeile\r\n", LineCheck::wrongFieldCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record = recordFrom(linkedRecord());
    EXPECT_EQ(parse(c.file), c.want);
    EXPECT_EQ(bytesOf(record), linkedRecord());
    reader.close();
  }
  record = recordFrom(linkedRecord());
  EXPECT_NE(parse(binary), LineCheck::accepted);
  EXPECT_EQ(bytesOf(record), linkedRecord());
}

TEST_F(ExchangeReadTest, RefusalsHaveClearMessages) {
  EXPECT_EQ(std::string(exchange::lineRefusal(LineCheck::wrongFieldCount)),
            cp("Das ist scheinbar keine gültige Import-Datei (Feld)!"));
  EXPECT_EQ(std::string(exchange::lineRefusal(LineCheck::noLineEnd)),
            cp("Das ist scheinbar keine gültige Import-Datei (Zeilenende fehlt)!"));
}

TEST_F(ExchangeReadTest, OverlongFieldsAreCutAndNeverOverrunTheBuffer) {
  // Column 0 of 500 letters between its bars: 79 are taken, 34 become the NAME.
  std::string l = std::string(1, kBar) + " " + std::string(500, 'x');
  for (int k = 0; k < 28; ++k) l += std::string(" ") + kBar;
  ASSERT_EQ(parse(l + "\r\n"), LineCheck::accepted);
  EXPECT_EQ(std::string(record.NAME), std::string(34, 'x'));
  EXPECT_EQ(record.GEBDAT[0], 0);
  // 100,000 bytes without a bar or a line end.
  record = recordFrom(linkedRecord());
  reader.close();
  EXPECT_EQ(parse(std::string(1, kBar) + std::string(100000, 'y')), LineCheck::noLineEnd);
  EXPECT_EQ(bytesOf(record), linkedRecord());
}

TEST_F(ExchangeReadTest, FieldsAreCutToTheirRecordField) {
  std::vector<std::string> columns = extest::fullPersonColumns();
  columns[23] = "Sankt Nikolai zu Kiel-Holtenau";  // 30 characters; TAUFORT holds 24
  ASSERT_EQ(parse(extest::line(columns)), LineCheck::accepted);
  EXPECT_EQ(std::string(record.TAUFORT), "Sankt Nikolai zu Kiel-Ho");
}

TEST_F(ExchangeReadTest, RoundTripThroughTheLine) {
  db::PersonRecord person = recordFrom(extest::withFields(linkedRecord(), extest::fullPerson()));
  writeFile("RUND.IMP", exchange::formatImportLine(person) + "\r\n");
  ASSERT_EQ(reader.open("RUND.IMP"), 0);
  ASSERT_EQ(exchange::parseImportLine(reader, record), LineCheck::accepted);
  EXPECT_EQ(bytesOf(record), bytesOf(person));
}

TEST_F(ExchangeReadTest, DisplayLinesShowTheFirst76BytesOrRefuse) {
  const std::string full = extest::line(extest::fullPersonColumns());
  std::string shortLast = std::string(1, kBar) + " Ende";
  writeFile("ANZEIGE.IMP", full + "Brief\r\n" + full + shortLast);
  ASSERT_EQ(reader.open("ANZEIGE.IMP"), 0);
  char buffer[exchange::kDisplaySize];
  ASSERT_EQ(exchange::readDisplayLine(reader, buffer), exchange::kDisplayLine);
  EXPECT_EQ(std::string(buffer), "\r\n" + full.substr(0, 76));
  EXPECT_EQ(reader.position(), 597u);  // the rest of the line is skipped
  EXPECT_EQ(exchange::readDisplayLine(reader, buffer), exchange::kDisplayInvalid);
  reader.seek(597 + 7);
  EXPECT_EQ(exchange::readDisplayLine(reader, buffer), exchange::kDisplayLine);
  EXPECT_EQ(exchange::readDisplayLine(reader, buffer), exchange::kDisplayEnd);
  EXPECT_EQ(std::string(buffer), "\r\n" + shortLast);
  EXPECT_EQ(exchange::readDisplayLine(reader, buffer), exchange::kDisplayEnd);
  EXPECT_EQ(std::string(buffer), "\r\n");
}

TEST_F(ExchangeReadTest, TheSharedReaderStillEndsAt0xFF) {
  writeFile("FF", std::string("a\xFF" "b", 3));
  help::FileReader& shared = help::fileReader();
  ASSERT_EQ(shared.open("FF"), 0);
  EXPECT_EQ(shared.nextByte(), 'a');
  EXPECT_EQ(shared.nextByte(), 0xFF);
  shared.close();
  ASSERT_EQ(reader.open("FF"), 0);
  EXPECT_EQ(reader.nextChar(), 'a');
  EXPECT_EQ(reader.nextChar(), 0xFF);
  EXPECT_EQ(reader.nextChar(), 'b');
  EXPECT_EQ(reader.nextChar(), help::FileReader::kEndOfFile);
  EXPECT_EQ(reader.position(), 3u);
}

}  // namespace
