// gedcom_support.h — what the GEDCOM tests share: the fixture files in tests/gedcom/data, a
// reporter that answers the fault question as told and remembers what it was asked, and a
// test fixture with a fresh folder and database.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "db/db.h"
#include "exchange/gedcom/gedcom.h"
#include "gq_test.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace gedcomtest {

inline std::string dataPath(const std::string& name) {
  return std::string(GQ_SOURCE_DIR) + "/tests/gedcom/data/" + name;
}

inline std::string dataBytes(const std::string& name) {
  std::ifstream in(dataPath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every field of the 582-byte record with its offset and size, written out here.
struct FieldPlace {
  const char* name;
  int offset, size;
};
inline constexpr FieldPlace kFieldPlaces[] = {
    {"NAME", 0, 35},      {"HEINAME", 35, 20},  {"GESCHLECHT", 55, 1}, {"GEBDAT", 56, 11},
    {"PLZGEB", 67, 7},    {"ORTGEB", 74, 25},   {"STEDAT", 99, 11},    {"PLZSTE", 110, 7},
    {"ORTSTE", 117, 25},  {"BERUFK", 142, 20},  {"GEHEIR1", 172, 11},  {"GEHEIR2", 183, 11},
    {"GEHEIR3", 194, 11}, {"HEIORT1", 205, 31}, {"HEIORT2", 236, 31},  {"HEIORT3", 267, 31},
    {"ANREDE", 330, 11},  {"STRASSE", 341, 20}, {"PLZWOHN", 361, 7},   {"WOHNORT", 368, 25},
    {"TELEFON", 393, 20}, {"QUELLE", 413, 20},  {"RELIG", 433, 10},    {"TAUFDT", 443, 11},
    {"TAUFORT", 454, 25}, {"SPEZIAL", 479, 70}, {"DIVORCE1", 549, 11}, {"DIVORCE2", 560, 11},
    {"DIVORCE3", 571, 11}};
inline constexpr int kMutter = 162, kVater = 164, kPartnr = 166, kKinder = 298;

inline const FieldPlace& place(const std::string& name) {
  for (const FieldPlace& f : kFieldPlaces) {
    if (name == f.name) return f;
  }
  return kFieldPlaces[0];
}

// A person of a fixture: texts by field name (UTF-8), and the links.
struct Person {
  std::map<std::string, std::string> texts;
  int vater = 0, mutter = 0;
  std::vector<int> partners, children;
};

inline std::string recordOf(const Person& p) {
  std::string r(582, '\0');
  for (const auto& [name, utf8] : p.texts) {
    const FieldPlace& f = place(name);
    // Texts keep room for their terminator; the sex is one byte without.
    std::string t = platform::utf8ToCp437(utf8).substr(
        0, static_cast<std::size_t>(f.size == 1 ? 1 : f.size - 1));
    r.replace(static_cast<std::size_t>(f.offset), t.size(), t);
  }
  auto word = [&](int at, int v) {
    r[static_cast<std::size_t>(at)] = static_cast<char>(v & 0xFF);
    r[static_cast<std::size_t>(at) + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  word(kMutter, p.mutter);
  word(kVater, p.vater);
  for (std::size_t i = 0; i < p.partners.size(); ++i)
    word(kPartnr + 2 * static_cast<int>(i), p.partners[i]);
  for (std::size_t i = 0; i < p.children.size(); ++i)
    word(kKinder + 2 * static_cast<int>(i), p.children[i]);
  return r;
}

// "GQ": header ("0008", word N) and the records.
inline std::string databaseOf(const std::vector<Person>& persons) {
  std::string f(
      "221226\0"
      "0008\0",
      12);
  int n = static_cast<int>(persons.size()) + 1;
  f.push_back(static_cast<char>(n & 0xFF));
  f.push_back(static_cast<char>(n >> 8));
  for (const Person& p : persons) f += recordOf(p);
  return f;
}

// A field of record n (1-based) of database file bytes, as UTF-8 up to its terminator.
inline std::string fieldOf(const std::string& file, int n, const std::string& name) {
  const FieldPlace& f = place(name);
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * 582 + static_cast<std::size_t>(f.offset);
  if (at + static_cast<std::size_t>(f.size) > file.size()) return "<outside>";
  std::string raw = file.substr(at, static_cast<std::size_t>(f.size));
  return platform::cp437ToUtf8(raw.substr(0, strnlen(raw.c_str(), raw.size())));
}

inline int wordOf(const std::string& file, int n, int offset) {
  std::size_t at = 14 + static_cast<std::size_t>(n - 1) * 582 + static_cast<std::size_t>(offset);
  if (at + 2 > file.size()) return -9999;
  return static_cast<std::int16_t>(static_cast<unsigned char>(file[at]) |
                                   (static_cast<unsigned char>(file[at + 1]) << 8));
}

inline std::vector<int> wordsOf(const std::string& file, int n, int offset, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) {
    int v = wordOf(file, n, offset + 2 * i);
    if (v != 0) out.push_back(v);
  }
  return out;
}

// A family with every field and the links the export must carry: three wives of Karl (the
// second divorced at an unknown date, the third with a one-word name), children of two of
// them, a child whose parents are not partners, a child of one known parent, dates with
// unknown digits of every kind, umlauts, an @ sign, and two extra-information files.
inline std::vector<Person> roundTripFamily() {
  std::vector<Person> p(11);
  p[0].texts = {
      {"NAME", "Karl Friedrich Schmidt"},
      {"ANREDE", "Herr"},
      {"GESCHLECHT", "1"},
      {"GEBDAT", "03.05.1900"},
      {"PLZGEB", "10115"},
      {"ORTGEB", "Berlin"},
      {"TAUFDT", "  .05.1900"},
      {"TAUFORT", "Berlin-Mitte"},
      {"STEDAT", "1?.03.1970"},
      {"PLZSTE", "14467"},
      {"ORTSTE", "Potsdam"},
      {"BERUFK", "Tischlermeister"},
      {"RELIG", "ev."},
      {"STRASSE", "Hauptstraße 5"},
      {"PLZWOHN", "10115"},
      {"WOHNORT", "Berlin"},
      {"TELEFON", "030 123456"},
      {"QUELLE", "KB Berlin"},
      {"SPEZIAL", "Gesellenbrief 1920 @ Innung; Meisterbrief 1925, siehe Urkunde 17/1925"},
      {"GEHEIR1", "12.06.1925"},
      {"HEIORT1", "Potsdam, Garnisonkirche"},
      {"GEHEIR2", "??.??.1935"},
      {"HEIORT2", "Dresden"},
      {"DIVORCE2", "??.??.????"},
      {"GEHEIR3", "01.02.1950"},
      {"HEIORT3", "Köln"}};
  p[0].partners = {2, 3, 4};
  p[0].children = {5, 6, 7};
  p[1].texts = {{"NAME", "Anna Müller"},    {"HEINAME", "Schmidt"},
                {"GESCHLECHT", "W"},        {"GEBDAT", "??.07.1902"},
                {"ORTGEB", "Gößweinstein"}, {"STEDAT", "??.??.1934"},
                {"GEHEIR1", "12.06.1925"},  {"HEIORT1", "Potsdam, Garnisonkirche"}};
  p[1].partners = {1};
  p[1].children = {5, 6};
  p[2].texts = {{"NAME", "Eva Lang"},
                {"GESCHLECHT", "W"},
                {"GEHEIR1", "??.??.1935"},
                {"HEIORT1", "Dresden"},
                {"DIVORCE1", "??.??.????"}};
  p[2].partners = {1};
  p[2].children = {7};
  p[3].texts = {
      {"NAME", "Olga"}, {"GESCHLECHT", "W"}, {"GEHEIR1", "01.02.1950"}, {"HEIORT1", "Köln"}};
  p[3].partners = {1};
  p[4].texts = {{"NAME", "Hans Schmidt"}, {"GESCHLECHT", "1"}, {"GEBDAT", "14.02.1926"}};
  p[4].vater = 1;
  p[4].mutter = 2;
  p[5].texts = {{"NAME", "Paul Schmidt"},
                {"GESCHLECHT", "1"},
                {"GEBDAT", "??.??.1928"},
                {"STEDAT", "12.03.190 "}};
  p[5].vater = 1;
  p[5].mutter = 2;
  p[6].texts = {{"NAME", "Grete Schmidt"}, {"GESCHLECHT", "W"}, {"GEBDAT", "30.12.1936"}};
  p[6].vater = 1;
  p[6].mutter = 3;
  p[7].texts = {{"NAME", "Fritz Weber"}, {"GESCHLECHT", "1"}};
  p[7].children = {9};
  p[8].texts = {{"NAME", "Lisa Weber"}, {"GESCHLECHT", "W"}, {"GEBDAT", "??.??.1950"}};
  p[8].vater = 8;
  p[8].mutter = 10;
  p[9].texts = {{"NAME", "Marie Kunz"}, {"GESCHLECHT", "W"}};
  p[9].children = {9, 11};
  p[10].texts = {{"NAME", "Otto Kunz"}, {"GESCHLECHT", "1"}, {"GEBDAT", "01.01.1960"}};
  p[10].mutter = 10;
  return p;
}

// The extra-information files of the family (CP437 bytes).
inline std::map<std::string, std::string> roundTripExtraFiles() {
  std::string longLine(300, 'x');
  for (std::size_t i = 7; i < longLine.size(); i += 8) longLine[i] = ' ';
  return {
      {"PRS00001.dat",
       platform::utf8ToCp437("     Daten zu Karl Friedrich Schmidt, geb. am "
                             "03.05.1900\r\n\r\nerstellt am 5.3.95\r\n\r\n"
                             "Lehrzeit bei Meister Krüger, Straße 7 (@ Werkstatt).\r\n"
                             "\tEingerückt mit Tabulator.\r\n\r\n") +
           longLine + "\r\n"},
      {"PRS00007.dat",
       platform::utf8ToCp437(
           "     Daten zu Grete Schmidt, geb. am 30.12.1936\r\n\r\nerstellt am 1.1.100\r\n\r\n"
           "Briefe von <U+0141>ucja aus Kraków.\r\n")},
  };
}

class TestReporter : public gedcom::Reporter {
 public:
  bool skipFaults(const std::vector<gedcom::Fault>& faults) override {
    ++asked;
    seen = faults;
    return skip;
  }
  void progress(int) override { ++progressCalls; }
  bool skip = true;
  int asked = 0;
  int progressCalls = 0;
  std::vector<gedcom::Fault> seen;
};

// A fresh folder with a new, empty database open.
class GedcomTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    gqtest::GqTest::SetUp();
    ASSERT_TRUE(db::openDatabase());
  }
  void TearDown() override {
    db::closeDatabase();
    gqtest::GqTest::TearDown();
  }

  // Writes text as in.ged and imports it.
  gedcom::ImportResult importText(const std::string& text, const std::string& name = "in.ged") {
    writeFile(name, text);
    return gedcom::importGedcom(name, reporter);
  }
  gedcom::ImportResult importData(const std::string& dataName) {
    writeFile("in.ged", dataBytes(dataName));
    return gedcom::importGedcom("in.ged", reporter);
  }
  // Record n of the database file as read from the file itself.
  static std::string databaseFile() { return readFile("GQ"); }

  TestReporter reporter;
};

}  // namespace gedcomtest
