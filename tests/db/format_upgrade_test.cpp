// format_upgrade_test.cpp — database files of the old formats 1 to 7, built byte by byte here
// from the field positions of each format, converted to format 8: the records field by
// field, the backups of the steps, the names of the files, and what faults leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "db/db.h"
#include "gq_test.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

using gqtest::cp;
using gqtest::runProgram;

// ---- the formats, written out from their field tables ------------------------------------

struct Field {
  int offset = -1;  // -1: not in this format
  int size = 0;
};

struct Format {
  int recordSize;
  Field name, heiname, gebdat, plzgeb, ortgeb, stedat, plzste, ortste, beruf;
  int sex, mutter, vater;
  int partner[3];
  Field date[3], place[3];
  int kinder, slots;
  Field anrede, strasse, plzwohn, wohnort, telefon, quelle, relig;
  Field taufdt, taufort, spezial, divorce[3];
};

const Field no{};

Format formatOf(int k) {
  // Formats 1 and 2 differ from 3 onwards in the places and the surname fields only.
  switch (k) {
    case 1:
      return {184,  {0, 35},  {35, 20},  {56, 11}, {67, 7},   {74, 15},  {89, 11},
              {100, 7}, {107, 15}, {122, 20}, 55,  142, 144, {146, 159, -1},
              {{148, 11}, {161, 11}, no}, {no, no, no}, 172, 6, no, no, no, no, no, no, no,
              no, no, no, {no, no, no}};
    case 2:
      return {316,  {0, 35},  {35, 20},  {56, 11}, {67, 7},   {74, 25},  {99, 11},
              {110, 7}, {117, 25}, {142, 20}, 55,  162, 164, {166, 179, -1},
              {{168, 11}, {181, 11}, no}, {no, no, no}, 192, 6, no, no, no, no, no, no, no,
              no, no, no, {no, no, no}};
    case 3:
      return {320, {0, 35}, {35, 20}, {56, 11}, {67, 7}, {74, 25}, {99, 11}, {110, 7}, {117, 25},
              {142, 20}, 55, 162, 164, {166, 179, -1}, {{168, 11}, {181, 11}, no},
              {no, no, no}, 192, 8, {208, 10}, {218, 20}, {238, 7}, {245, 25}, {270, 20},
              {290, 20}, {310, 10}, no, no, no, {no, no, no}};
    case 4:
      return {321, {0, 35}, {35, 20}, {56, 11}, {67, 7}, {74, 25}, {99, 11}, {110, 7}, {117, 25},
              {142, 20}, 55, 162, 164, {166, 179, -1}, {{168, 11}, {181, 11}, no},
              {no, no, no}, 192, 8, {208, 11}, {219, 20}, {239, 7}, {246, 25}, {271, 20},
              {291, 20}, {311, 10}, no, no, no, {no, no, no}};
    case 5:
      return {433, {0, 35}, {35, 20}, {56, 11}, {67, 7}, {74, 25}, {99, 11}, {110, 7}, {117, 25},
              {142, 20}, 55, 162, 164, {166, 210, -1}, {{168, 11}, {212, 11}, no},
              {{179, 31}, {223, 31}, no}, 254, 8, {270, 11}, {281, 20}, {301, 7}, {308, 25},
              {333, 20}, {353, 20}, {373, 10}, no, no, no, {no, no, no}};
    case 6:
      return {477, {0, 35}, {35, 20}, {56, 11}, {67, 7}, {74, 25}, {99, 11}, {110, 7}, {117, 25},
              {142, 20}, 55, 162, 164, {166, 168, 170}, {{172, 11}, {183, 11}, {194, 11}},
              {{205, 31}, {236, 31}, {267, 31}}, 298, 8, {314, 11}, {325, 20}, {345, 7},
              {352, 25}, {377, 20}, {397, 20}, {417, 10}, no, no, no, {no, no, no}};
    case 7:
      return {443, {0, 35}, {35, 20}, {56, 11}, {67, 7}, {74, 25}, {99, 11}, {110, 7}, {117, 25},
              {142, 20}, 55, 162, 164, {166, 168, 170}, {{172, 11}, {183, 11}, {194, 11}},
              {{205, 31}, {236, 31}, {267, 31}}, 298, 16, {330, 11}, {341, 20}, {361, 7},
              {368, 25}, {393, 20}, {413, 20}, {433, 10}, no, no, no, {no, no, no}};
    default:
      return {582, {0, 35}, {35, 20}, {56, 11}, {67, 7}, {74, 25}, {99, 11}, {110, 7}, {117, 25},
              {142, 20}, 55, 162, 164, {166, 168, 170}, {{172, 11}, {183, 11}, {194, 11}},
              {{205, 31}, {236, 31}, {267, 31}}, 298, 16, {330, 11}, {341, 20}, {361, 7},
              {368, 25}, {393, 20}, {413, 20}, {433, 10}, {443, 11}, {454, 25}, {479, 70},
              {{549, 11}, {560, 11}, {571, 11}}};
  }
}

// One person as the test writes it into any format (fields a format lacks are left out).
struct Person {
  std::string name, heiname, gebdat, plzgeb, ortgeb, stedat, plzste, ortste, beruf;
  char sex = 0;
  int mutter = 0, vater = 0;
  int partner[3] = {0, 0, 0};
  std::string date[3], place[3];
  std::vector<int> kinder;
  std::string anrede, strasse, plzwohn, wohnort, telefon, quelle, relig;
};

// Writes text into the field; a text as long as the field is stored without a terminator.
void put(std::string& r, Field f, const std::string& text) {
  if (f.offset < 0) return;
  std::string t = cp(text);
  for (int i = 0; i < f.size && i < static_cast<int>(t.size()); ++i) r[f.offset + i] = t[i];
}
void putWord(std::string& r, int offset, int value) {
  if (offset < 0) return;
  r[offset] = static_cast<char>(value & 0xFF);
  r[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string recordOf(int k, const Person& p) {
  Format f = formatOf(k);
  std::string r(f.recordSize, '\0');
  put(r, f.name, p.name);
  put(r, f.heiname, p.heiname);
  r[f.sex] = p.sex;
  put(r, f.gebdat, p.gebdat);
  put(r, f.plzgeb, p.plzgeb);
  put(r, f.ortgeb, p.ortgeb);
  put(r, f.stedat, p.stedat);
  put(r, f.plzste, p.plzste);
  put(r, f.ortste, p.ortste);
  put(r, f.beruf, p.beruf);
  putWord(r, f.mutter, p.mutter);
  putWord(r, f.vater, p.vater);
  for (int i = 0; i < 3; ++i) {
    putWord(r, f.partner[i], p.partner[i]);
    put(r, f.date[i], p.date[i]);
    put(r, f.place[i], p.place[i]);
  }
  for (int i = 0; i < f.slots && i < static_cast<int>(p.kinder.size()); ++i) {
    putWord(r, f.kinder + 2 * i, p.kinder[static_cast<std::size_t>(i)]);
  }
  put(r, f.anrede, p.anrede);
  put(r, f.strasse, p.strasse);
  put(r, f.plzwohn, p.plzwohn);
  put(r, f.wohnort, p.wohnort);
  put(r, f.telefon, p.telefon);
  put(r, f.quelle, p.quelle);
  put(r, f.relig, p.relig);
  return r;
}

// A header with an old date, the version "000k" + 0 and the word.
std::string headerOf(int k, int word = 2) {
  std::string h = "311299";
  h += '\0';
  h += "000" + std::to_string(k);
  h += '\0';
  h += static_cast<char>(word & 0xFF);
  h += static_cast<char>(word >> 8);
  return h;
}

std::string fileOf(int k, const std::vector<Person>& persons) {
  std::string f = headerOf(k, static_cast<int>(persons.size()) + 1);
  for (const Person& p : persons) f += recordOf(k, p);
  return f;
}

// ---- reading a converted file ------------------------------------------------------------

std::string recordAt(const std::string& file, int k, int n) {
  int size = formatOf(k).recordSize;
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(size);
  if (at + static_cast<std::size_t>(size) > file.size()) return "<outside>";
  return file.substr(at, static_cast<std::size_t>(size));
}

std::string textIn(const std::string& record, Field f) {
  std::string raw = record.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.size));
  return raw.substr(0, raw.find('\0'));
}
int wordIn(const std::string& record, int offset) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(record[offset]) |
                                   (static_cast<unsigned char>(record[offset + 1]) << 8));
}

// Every field of record n of a format-k file as one readable text, to compare as a whole.
std::string describe(const std::string& file, int k, int n) {
  Format f = formatOf(k);
  std::string r = recordAt(file, k, n);
  if (r == "<outside>") return r;
  std::string d;
  auto text = [&](const char* label, Field field) {
    if (field.offset >= 0) d += std::string(label) + "=" + textIn(r, field) + "|";
  };
  auto word = [&](const char* label, int offset) {
    if (offset >= 0) d += std::string(label) + "=" + std::to_string(wordIn(r, offset)) + "|";
  };
  text("NAME", f.name);
  text("HEINAME", f.heiname);
  d += std::string("SEX=") + (r[f.sex] == 0 ? std::string("0") : std::string(1, r[f.sex])) + "|";
  text("GEBDAT", f.gebdat);
  text("PLZGEB", f.plzgeb);
  text("ORTGEB", f.ortgeb);
  text("STEDAT", f.stedat);
  text("PLZSTE", f.plzste);
  text("ORTSTE", f.ortste);
  text("BERUF", f.beruf);
  word("MUTTER", f.mutter);
  word("VATER", f.vater);
  for (int i = 0; i < 3; ++i) {
    word("P", f.partner[i]);
    text("D", f.date[i]);
    text("O", f.place[i]);
  }
  d += "K=";
  for (int i = 0; i < f.slots; ++i) d += std::to_string(wordIn(r, f.kinder + 2 * i)) + ",";
  d += "|";
  text("ANREDE", f.anrede);
  text("STRASSE", f.strasse);
  text("PLZWOHN", f.plzwohn);
  text("WOHNORT", f.wohnort);
  text("TELEFON", f.telefon);
  text("QUELLE", f.quelle);
  text("RELIG", f.relig);
  return d;
}

std::string versionField(const std::string& file) { return file.substr(7, 5); }

std::set<std::string> folderNames() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    names.insert(e.path().filename().string());
  }
  return names;
}

// A person with every field filled to its longest in format 1 (or later).
Person fullPerson() {
  Person p;
  p.name = "Karl Friedrich Meier";  // formats 1 and 2: first names and current surname
  p.heiname = "Schulze";            // formats 1 and 2: birth surname
  p.sex = '1';
  p.gebdat = "01.02.1850";
  p.plzgeb = "D-1234";
  p.ortgeb = "Neustadt a.d.W.";  // 15 characters: fills the format-1 field without terminator
  p.stedat = "??.??.1920";
  p.plzste = "W-8000";
  p.ortste = "Großbreitenbach";
  p.beruf = "Schneidermeister in";
  p.mutter = 3;
  p.vater = 2;
  p.partner[0] = 4;
  p.partner[1] = 5;
  p.date[0] = "12.05.1875";
  p.date[1] = "03.03.1890";
  p.kinder = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  return p;
}

class FormatUpgradeTest : public gqtest::GqTest {
 protected:
  // Runs the chain from format k; -2 when it returned, with its result in ok.
  int upgrade(int k, bool& ok) {
    return runProgram([&] { ok = db::formatAnpassen(k); });
  }
};

// ---- the records ---------------------------------------------------------------------------

TEST_F(FormatUpgradeTest, FormatSevenFileOfOneHundredRecordsGetsTheNewFieldsEmpty) {
  std::vector<Person> persons;
  for (int i = 1; i <= 100; ++i) {
    Person p = fullPerson();
    p.name = "Person Nummer " + std::to_string(i);
    p.heiname = "Heiname " + std::to_string(i);
    p.partner[2] = 99;
    p.date[2] = "01.01.1900";
    p.place[0] = "Kirche St. Marien zu Neustadt";  // 29 characters
    p.place[1] = "Standesamt Berlin-Charlottenbur";  // 31: no terminator in the file
    p.place[2] = "Wien";
    p.anrede = "Dr. med.";
    p.strasse = "Hauptstraße 12";
    p.plzwohn = "A-1010";
    p.wohnort = "Wien";
    p.telefon = "0043 1 234567";
    p.quelle = "KB Wien 12/34";
    p.relig = "römkath";
    persons.push_back(p);
  }
  const std::string old = fileOf(7, persons);
  writeFile("GQ", old);
  bool ok = false;
  ASSERT_EQ(upgrade(7, ok), -2);
  ASSERT_TRUE(ok);

  const std::string now = readFile("GQ");
  ASSERT_EQ(now.size(), 14u + 100u * 582u);
  EXPECT_EQ(readFile("gq_v7"), old);
  EXPECT_EQ(now.substr(0, 7), old.substr(0, 7));
  EXPECT_EQ(versionField(now), std::string("0008") + '\0');
  EXPECT_EQ(now.substr(12, 2), old.substr(12, 2));
  for (int n = 1; n <= 100; ++n) {
    std::string before = recordAt(old, 7, n);
    std::string after = recordAt(now, 8, n);
    // The field of 31 characters loses its last one, so that its terminator fits.
    std::string expected = before;
    expected[236 + 30] = '\0';
    EXPECT_EQ(after.substr(0, 443), expected) << n;
    EXPECT_EQ(after.substr(443), std::string(139, '\0')) << n;
  }
  EXPECT_FALSE(fileThere("GQNEU"));
  EXPECT_TRUE(screenContains("Moment bitte!"));
}

TEST_F(FormatUpgradeTest, FormatTwoNamesBecomeFirstNamesWithBirthSurname) {
  struct Case {
    const char* name;     // format 2: first names and current surname
    const char* heiname;  // format 2: birth surname
    const char* newName;  // format 3 on: first names and birth surname
    const char* newHeiname;
  };
  const Case cases[] = {
      {"Anna Maria Meier", "Schulze", "Anna Maria Schulze", "Meier"},
      {"Anna Maria Meier  ", "Schulze  ", "Anna Maria Schulze", "Meier"},
      // Missing parts leave no stray blank; a single word stays in NAME.
      {"Hans Müller", "", "Hans", "Müller"},
      {"Maria", "Schulze", "Maria Schulze", ""},
      {"Maria", "", "Maria", ""},
      {" Maria", "Schulze", "Maria Schulze", ""},
      {"", "", "", ""},
      // Cut to what the fields hold.
      // 35 and 28 characters: the format-2 fields hold them without a terminator.
      {"Maximiliane Friederike Josefa Huber", "von Hohenzollern-Sigmaringen",
       "Maximiliane Friederike Josefa von", "Huber"},
      {"Anna Bartholomäus-Meierhoferstein", "Schulze", "Anna Schulze", "Bartholomäus-Meierh"},
  };
  std::vector<Person> persons;
  for (const Case& c : cases) {
    Person p;
    p.name = c.name;
    p.heiname = c.heiname;
    p.sex = 'W';
    p.gebdat = "24.12.1901";
    persons.push_back(p);
  }
  const std::string three = db::umstellen(2, fileOf(2, persons));
  ASSERT_EQ(three.size(), 14u + std::size(cases) * 320u);
  EXPECT_EQ(versionField(three), std::string("0003") + '\0');
  int n = 0;
  for (const Case& c : cases) {
    std::string r = recordAt(three, 3, ++n);
    EXPECT_EQ(textIn(r, formatOf(3).name), cp(c.newName)) << c.name;
    EXPECT_EQ(textIn(r, formatOf(3).heiname), cp(c.newHeiname)) << c.name;
    EXPECT_EQ(textIn(r, formatOf(3).gebdat), "24.12.1901") << c.name;
    EXPECT_EQ(r[55], 'W') << c.name;
  }
  // An empty record stays empty: no blank is put into its NAME.
  EXPECT_EQ(recordAt(three, 3, 7).substr(0, 55), std::string(55, '\0'));
}

TEST_F(FormatUpgradeTest, FormatOneFilePassesAllSevenSteps) {
  Person p = fullPerson();
  Person q;
  q.name = "Eva Meier";
  q.heiname = "Braun";
  q.sex = 'W';
  q.kinder = {1};
  const std::string old = fileOf(1, {p, q});
  writeFile("GQ", old);
  bool ok = false;
  ASSERT_EQ(upgrade(1, ok), -2);
  ASSERT_TRUE(ok);

  const std::string now = readFile("GQ");
  ASSERT_EQ(now.size(), 14u + 2u * 582u);
  EXPECT_EQ(versionField(now), std::string("0008") + '\0');
  EXPECT_EQ(describe(now, 8, 1),
            "NAME=Karl Friedrich Schulze|HEINAME=Meier|SEX=1|GEBDAT=01.02.1850|PLZGEB=D-1234|"
            "ORTGEB=Neustadt a.d.W.|STEDAT=??.??.1920|PLZSTE=W-8000|ORTSTE=Gro\xE1" "breitenbach|"
            "BERUF=Schneidermeister in|MUTTER=3|VATER=2|P=4|D=12.05.1875|O=|P=5|D=03.03.1890|O=|"
            "P=0|D=|O=|K=6,7,8,9,10,11,0,0,0,0,0,0,0,0,0,0,|ANREDE=|STRASSE=|PLZWOHN=|"
            "WOHNORT=|TELEFON=|QUELLE=|RELIG=|");
  EXPECT_EQ(describe(now, 8, 2).substr(0, 45), "NAME=Eva Braun|HEINAME=Meier|SEX=W|GEBDAT=|PL");
  EXPECT_EQ(recordAt(now, 8, 1).substr(443), std::string(139, '\0'));

  // Each backup holds the file as it was before its step.
  const char* backups[] = {"gq_V1", "gq_V2", "gq_V3", "gq_V4", "gq_V5", "gq_V6", "gq_v7"};
  EXPECT_EQ(readFile("gq_V1"), old);
  for (int k = 1; k <= 7; ++k) {
    std::string b = readFile(backups[k - 1]);
    ASSERT_EQ(b.size(), 14u + 2u * static_cast<std::size_t>(formatOf(k).recordSize)) << k;
    EXPECT_EQ(versionField(b), "000" + std::to_string(k) + '\0') << k;
    EXPECT_EQ(b.substr(0, 7), old.substr(0, 7)) << k;
  }
  EXPECT_EQ(describe(readFile("gq_V3"), 3, 1).substr(0, 50),
            "NAME=Karl Friedrich Schulze|HEINAME=Meier|SEX=1|GE");
  std::set<std::string> expected = {"GQ", "gq_V1", "gq_V2", "gq_V3", "gq_V4",
                                    "gq_V5", "gq_V6", "gq_v7"};
  EXPECT_EQ(folderNames(), expected);
}

TEST_F(FormatUpgradeTest, FormatFourPartnersKeepTheirSlotsAndDates) {
  Person p;
  p.name = "Otto Lehmann";
  p.sex = '1';
  p.partner[0] = 2;
  p.partner[1] = 3;
  p.date[0] = "01.06.1920";
  p.date[1] = "15.08.1931";
  p.kinder = {4, 5, 6, 7, 8, 9, 10, 11};
  p.anrede = "Prof. Dr.";
  p.relig = "ev";
  writeFile("GQ", fileOf(4, {p}));
  bool ok = false;
  ASSERT_EQ(upgrade(4, ok), -2);
  ASSERT_TRUE(ok);

  std::string five = recordAt(readFile("gq_V5"), 5, 1);
  EXPECT_EQ(wordIn(five, 166), 2);
  EXPECT_EQ(five.substr(168, 11), std::string("01.06.1920") + '\0');
  EXPECT_EQ(wordIn(five, 210), 3);
  EXPECT_EQ(five.substr(212, 11), std::string("15.08.1931") + '\0');
  std::string six = recordAt(readFile("gq_V6"), 6, 1);
  EXPECT_EQ(wordIn(six, 168), 3);
  EXPECT_EQ(six.substr(183, 11), std::string("15.08.1931") + '\0');
  EXPECT_EQ(wordIn(six, 170), 0);
  EXPECT_EQ(describe(readFile("GQ"), 8, 1),
            "NAME=Otto Lehmann|HEINAME=|SEX=1|GEBDAT=|PLZGEB=|ORTGEB=|STEDAT=|PLZSTE=|ORTSTE=|"
            "BERUF=|MUTTER=0|VATER=0|P=2|D=01.06.1920|O=|P=3|D=15.08.1931|O=|P=0|D=|O=|"
            "K=4,5,6,7,8,9,10,11,0,0,0,0,0,0,0,0,|ANREDE=Prof. Dr.|STRASSE=|PLZWOHN=|"
            "WOHNORT=|TELEFON=|QUELLE=|RELIG=ev|");
}

TEST_F(FormatUpgradeTest, AnIncompleteLastRecordIsLeftOut) {
  Person p;
  p.name = "Erna Schmidt";
  for (int k = 1; k <= 7; ++k) {
    std::string file = fileOf(k, {p, p, p}) + std::string(formatOf(k).recordSize - 1, 'x');
    std::string next = db::umstellen(k, file);
    EXPECT_EQ(next.size(), 14u + 3u * static_cast<std::size_t>(formatOf(k + 1).recordSize)) << k;
  }
  writeFile("GQ", fileOf(6, {p, p}) + std::string(100, 'x'));
  bool ok = false;
  ASSERT_EQ(upgrade(6, ok), -2);
  ASSERT_TRUE(ok);
  EXPECT_EQ(readFile("GQ").size(), 14u + 2u * 582u);
}

// ---- file names ----------------------------------------------------------------------------

TEST_F(FormatUpgradeTest, TheConvertedFileReplacesTheDatabaseWhateverItsCase) {
  Person p;
  p.name = "Erna Schmidt";
  const std::string old = fileOf(7, {p});
  writeFile("gq", old);
  writeFile("GQ_V7", "an older backup");
  writeFile("gqneu", "left over");
  bool ok = false;
  ASSERT_EQ(upgrade(7, ok), -2);
  ASSERT_TRUE(ok);
  EXPECT_EQ(folderNames(), (std::set<std::string>{"GQ", "gq_v7"}));
  EXPECT_EQ(readFile("gq_v7"), old);
  EXPECT_EQ(readFile("GQ").size(), 14u + 582u);
}

// ---- faults --------------------------------------------------------------------------------

TEST_F(FormatUpgradeTest, AFaultInAnyStepLeavesTheDatabaseAsItWas) {
  Person p = fullPerson();
  const std::string old = fileOf(1, {p, p, p});
  struct Case {
    const char* what;
    long write = 0, sync = 0, rename = 0, read = 0;
    bool diskFull = false;
    int version;  // named in the message
  };
  // Writes and flushes: the backups of formats 2 to 7, then the new file.
  const Case cases[] = {
      {"read of GQ", 0, 0, 0, 1, false, 2},
      {"write of the format-3 backup", 2, 0, 0, 0, false, 4},
      {"half a write, disk full", 4, 0, 0, 0, true, 6},
      {"write of the new file", 7, 0, 0, 0, true, 8},
      {"flush of the new file", 0, 7, 0, 0, false, 8},
      {"rename of a backup", 0, 0, 3, 0, false, 5},
      {"rename of GQ to its backup", 0, 0, 7, 0, false, 8},
      {"rename of GQNEU to GQ", 0, 0, 8, 0, false, 8},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    writeFile("GQ", old);
    platform::resetIoFaults();
    platform::IoFaults& f = platform::ioFaults();
    f.failWriteAt = c.write;
    f.failSyncAt = c.sync;
    f.failRenameAt = c.rename;
    f.failReadAt = c.read;
    f.diskFull = c.diskFull;
    // The message waits for a key; everything is cleaned up before it appears.
    bool ok = true;
    EXPECT_EQ(upgrade(1, ok), -1) << c.what;
    platform::resetIoFaults();
    std::string message =
        "Sorry, das Anpassen an Version " + std::to_string(c.version) + " hat nicht geklappt!";
    EXPECT_TRUE(screenContains(message)) << c.what;
    EXPECT_TRUE(screenContains("Ihre Datenbank 'GQ' ist unverändert.")) << c.what;
    EXPECT_EQ(readFile("GQ"), old) << c.what;
    EXPECT_FALSE(fileThere("GQNEU")) << c.what;
    EXPECT_FALSE(fileThere("gq_V1")) << c.what;
    tb::ToolboxStop();
    tb::ToolboxReset();
    ASSERT_TRUE(tb::ToolboxStart(&term));
  }
  // With the key for the message the chain reports its failure to the caller.
  writeFile("GQ", old);
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 3;
  term.key(13);
  bool ok = true;
  EXPECT_EQ(upgrade(1, ok), -2);
  EXPECT_FALSE(ok);
  EXPECT_EQ(readFile("GQ"), old);
}

TEST_F(FormatUpgradeTest, AFailedStepEndsTheStartWithoutOpeningAFile) {
  Person p = fullPerson();
  const std::string old = fileOf(5, {p});
  writeFile("GQ", old);
  // The format-6 backup is the first write, the new file the second.
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 2;
  platform::ioFaults().diskFull = true;
  term.keys({13, 13, 13});  // the old-format message, ja, the failure message
  EXPECT_EQ(runProgram([] { db::openDatabase(); }), platform::kExitCannotStart);
  EXPECT_FALSE(db::databaseOpen());
  platform::resetIoFaults();
  EXPECT_EQ(readFile("GQ"), old);
  EXPECT_FALSE(fileThere("GQNEU"));
}

}  // namespace
