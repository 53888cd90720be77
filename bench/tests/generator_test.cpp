// generator_test.cpp — the generated database file, read byte by byte at the file's own offsets
// (not through the record struct): size and header, links in range, mutual, packed and free of
// self-links and duplicates, texts terminated within their fields, dates of the form TT.MM.JJJJ,
// sexes as the first-name dictionary gives them, and the depth of the family tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "first_names.h"
#include "generator.h"

namespace {

constexpr int kHeader = 14;
constexpr int kRecord = 582;
constexpr int kSex = 55, kMother = 162, kFather = 164, kPartners = 166, kChildren = 298;
constexpr int kMarriageDates = 172, kMarriagePlaces = 205, kDivorces = 549;

struct TextField {
  const char* name;
  int offset;
  int size;
  bool date;
};
constexpr TextField kTextFields[] = {
    {"NAME", 0, 35, false},       {"HEINAME", 35, 20, false},  {"GEBDAT", 56, 11, true},
    {"PLZGEB", 67, 7, false},     {"ORTGEB", 74, 25, false},   {"STEDAT", 99, 11, true},
    {"PLZSTE", 110, 7, false},    {"ORTSTE", 117, 25, false},  {"BERUFK", 142, 20, false},
    {"GEHEIR1", 172, 11, true},   {"GEHEIR2", 183, 11, true},  {"GEHEIR3", 194, 11, true},
    {"HEIORT1", 205, 31, false},  {"HEIORT2", 236, 31, false}, {"HEIORT3", 267, 31, false},
    {"ANREDE", 330, 11, false},   {"STRASSE", 341, 20, false}, {"PLZWOHN", 361, 7, false},
    {"WOHNORT", 368, 25, false},  {"TELEFON", 393, 20, false}, {"QUELLE", 413, 20, false},
    {"RELIG", 433, 10, false},    {"TAUFDT", 443, 11, true},   {"TAUFORT", 454, 25, false},
    {"SPEZIAL", 479, 70, false},  {"DIVORCE1", 549, 11, true}, {"DIVORCE2", 560, 11, true},
    {"DIVORCE3", 571, 11, true},
};

const platform::DateTime kCreated{22, 12, 2026, 10, 0, 0};

std::string shippedNames() { return std::string(GQ_SOURCE_DIR) + "/data/NAMEN"; }

// The database file as bytes, with accessors at record offsets.
class DbFile {
 public:
  explicit DbFile(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }
  int persons() const { return (static_cast<int>(bytes_.size()) - kHeader) / kRecord; }
  int byte(int n, int offset) const { return static_cast<unsigned char>(bytes_[at(n, offset)]); }
  int word(int n, int offset) const {
    return static_cast<std::int16_t>(byte(n, offset) | (byte(n, offset + 1) << 8));
  }
  // The field's bytes up to its terminator (the whole field when there is none).
  std::string text(int n, int offset, int size) const {
    std::string raw = bytes_.substr(at(n, offset), size);
    return raw.substr(0, raw.find('\0'));
  }
  std::vector<int> links(int n, int offset, int slots) const {
    std::vector<int> out;
    for (int i = 0; i < slots; ++i) out.push_back(word(n, offset + 2 * i));
    return out;
  }
  std::string surname(int n) const {
    std::string name = text(n, 0, 35);
    return name.substr(name.rfind(' ') + 1);
  }

 private:
  std::size_t at(int n, int offset) const {
    return static_cast<std::size_t>(kHeader) + static_cast<std::size_t>(n - 1) * kRecord + offset;
  }
  std::string bytes_;
};

struct Generated {
  DbFile file;
  benchgen::Summary summary;
};

Generated generateFile(int persons, std::uint64_t seed, const std::string& names) {
  benchgen::Options options;
  options.persons = persons;
  options.seed = seed;
  options.namesPath = names;
  benchgen::Database database = benchgen::generate(options);
  std::string path = (std::filesystem::temp_directory_path() /
                      ("gqgen_test_" + std::to_string(getpid()) + "_" + std::to_string(persons)))
                         .string();
  EXPECT_TRUE(benchgen::writeDatabase(database, path, kCreated));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return {DbFile(std::move(bytes)), database.summary};
}

// Collects the first few faults, so that a broken generator does not print 32000 lines.
class Faults {
 public:
  void add(int n, const std::string& what) {
    if (++count_ <= 20) list_ << "person " << n << ": " << what << "\n";
  }
  int count() const { return count_; }
  std::string text() const { return list_.str(); }

 private:
  int count_ = 0;
  std::ostringstream list_;
};

bool dateWellFormed(const std::string& d) {
  if (d.empty()) return true;
  if (d.size() != 10 || d[2] != '.' || d[5] != '.') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    char c = d[i];
    if (!(c >= '0' && c <= '9') && c != '?' && c != ' ') return false;
  }
  return true;
}

// Leading non-zero entries, and whether nothing non-zero follows a zero.
int packedCount(const std::vector<int>& slots, bool& packed) {
  int count = 0;
  while (count < static_cast<int>(slots.size()) && slots[count] != 0) ++count;
  packed = std::all_of(slots.begin() + count, slots.end(), [](int s) { return s == 0; });
  return count;
}

void checkTexts(const DbFile& f, int n, Faults& faults) {
  for (const TextField& field : kTextFields) {
    std::string raw = f.bytes().substr(kHeader + static_cast<std::size_t>(n - 1) * kRecord + field.offset,
                                       field.size);
    if (raw.find('\0') == std::string::npos) faults.add(n, std::string(field.name) + " not terminated");
    if (field.date && !dateWellFormed(f.text(n, field.offset, field.size))) {
      faults.add(n, std::string(field.name) + " is not a date: " + f.text(n, field.offset, field.size));
    }
  }
  std::string name = f.text(n, 0, 35);
  if (name.empty() || name.size() > 34 || name.find(' ') == std::string::npos || name.front() == ' ' ||
      name.back() == ' ') {
    faults.add(n, "NAME is not first names, blank, surname: " + name);
  }
  int sex = f.byte(n, kSex);
  if (sex != '1' && sex != 'W') faults.add(n, "GESCHLECHT " + std::to_string(sex));
}

void checkLinks(const DbFile& f, int n, Faults& faults) {
  int persons = f.persons();
  int mother = f.word(n, kMother), father = f.word(n, kFather);
  std::vector<int> partners = f.links(n, kPartners, 3), children = f.links(n, kChildren, 16);
  std::vector<int> all = partners;
  all.insert(all.end(), children.begin(), children.end());
  all.push_back(mother);
  all.push_back(father);
  for (int link : all) {
    if (link < 0 || link > persons) faults.add(n, "link out of range " + std::to_string(link));
    if (link == n) faults.add(n, "links to itself");
  }
  bool packedPartners = false, packedChildren = false;
  int partnerCount = packedCount(partners, packedPartners);
  int childCount = packedCount(children, packedChildren);
  if (!packedPartners || !packedChildren) faults.add(n, "PARTNR or KINDER not packed");
  std::set<int> seen;
  for (int i = 0; i < partnerCount + childCount; ++i) {
    int other = i < partnerCount ? partners[i] : children[i - partnerCount];
    if (!seen.insert(other).second) faults.add(n, "twice: " + std::to_string(other));
    if (other == mother || other == father) faults.add(n, "a parent as partner or child");
  }
  if (father != 0 && father <= persons && f.byte(father, kSex) != '1') faults.add(n, "father not a man");
  if (mother != 0 && mother <= persons && f.byte(mother, kSex) != 'W') faults.add(n, "mother not a woman");
  if (father != 0 && father <= persons && f.surname(father) != f.surname(n)) faults.add(n, "surname not the father's");
  for (int c : std::vector<int>(children.begin(), children.begin() + childCount)) {
    if (c > 0 && c <= persons && f.word(c, kFather) != n && f.word(c, kMother) != n) {
      faults.add(n, "child " + std::to_string(c) + " does not name this parent");
    }
  }
  for (int p : {father, mother}) {
    if (p <= 0 || p > persons) continue;
    std::vector<int> kids = f.links(p, kChildren, 16);
    if (std::find(kids.begin(), kids.end(), n) == kids.end()) faults.add(n, "missing in a parent's KINDER");
  }
  for (int slot = 0; slot < partnerCount; ++slot) {
    int p = partners[slot];
    if (p <= 0 || p > persons) continue;
    std::vector<int> back = f.links(p, kPartners, 3);
    auto there = std::find(back.begin(), back.end(), n);
    if (there == back.end()) {
      faults.add(n, "partner " + std::to_string(p) + " does not name this person");
      continue;
    }
    int other = static_cast<int>(there - back.begin());
    if (f.text(n, kMarriageDates + 11 * slot, 11) != f.text(p, kMarriageDates + 11 * other, 11) ||
        f.text(n, kMarriagePlaces + 31 * slot, 31) != f.text(p, kMarriagePlaces + 31 * other, 31) ||
        f.text(n, kDivorces + 11 * slot, 11) != f.text(p, kDivorces + 11 * other, 11)) {
      faults.add(n, "marriage with " + std::to_string(p) + " differs between the two records");
    }
    if (f.byte(p, kSex) == f.byte(n, kSex)) faults.add(n, "partner of the same sex");
  }
  if (f.byte(n, kSex) == 'W' && partnerCount > 0) {
    std::string heiname = f.text(n, 35, 20);
    bool fromHusband = heiname.empty();
    for (int slot = 0; slot < partnerCount; ++slot) {
      if (partners[slot] > 0 && partners[slot] <= persons) fromHusband |= f.surname(partners[slot]) == heiname;
    }
    if (!fromHusband) faults.add(n, "HEINAME is no husband's surname: " + heiname);
  }
}

void expectInvariants(const DbFile& f) {
  Faults faults;
  for (int n = 1; n <= f.persons(); ++n) {
    checkTexts(f, n, faults);
    checkLinks(f, n, faults);
  }
  EXPECT_EQ(faults.count(), 0) << faults.text();
}

void expectHeader(const DbFile& f, int persons) {
  ASSERT_EQ(f.bytes().size(), static_cast<std::size_t>(kHeader) + static_cast<std::size_t>(persons) * kRecord);
  EXPECT_EQ(f.bytes().substr(0, 6), "221212");  // 22.12., year 126 cut to its first digit
  EXPECT_EQ(f.bytes()[6], '\0');
  EXPECT_EQ(f.bytes().substr(7, 4), "0008");
  EXPECT_EQ(f.bytes()[11], '\0');
  int word = static_cast<unsigned char>(f.bytes()[12]) | (static_cast<unsigned char>(f.bytes()[13]) << 8);
  EXPECT_EQ(word, persons + 1);
}

// The longest chain of parent and child, in persons, following VATER and MUTTER.
int depthOf(const DbFile& f) {
  std::vector<int> depth(f.persons() + 1, 0);
  std::function<int(int, int)> visit = [&](int n, int guard) -> int {
    if (n <= 0 || n > f.persons() || guard > 64) return 0;
    if (depth[n] == 0) depth[n] = 1 + std::max(visit(f.word(n, kFather), guard + 1), visit(f.word(n, kMother), guard + 1));
    return depth[n];
  };
  int deepest = 0;
  for (int n = 1; n <= f.persons(); ++n) deepest = std::max(deepest, visit(n, 0));
  return deepest;
}

// Couples whose members share a grandparent or a great-grandparent.
int cousinCouples(const DbFile& f) {
  auto above = [&](int n, int up) {
    std::set<int> now{n};
    for (int i = 0; i < up; ++i) {
      std::set<int> next;
      for (int x : now) {
        for (int p : {f.word(x, kFather), f.word(x, kMother)}) {
          if (p > 0) next.insert(p);
        }
      }
      now = next;
    }
    return now;
  };
  int couples = 0;
  for (int n = 1; n <= f.persons(); ++n) {
    for (int p : f.links(n, kPartners, 3)) {
      if (p <= n) continue;
      for (int up : {2, 3}) {
        std::set<int> a = above(n, up), b = above(p, up), shared;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(shared, shared.begin()));
        if (!shared.empty()) {
          ++couples;
          break;
        }
      }
    }
  }
  return couples;
}

void expectSixteenChildren(const DbFile& f, int person) {
  ASSERT_GT(person, 0);
  EXPECT_NE(f.word(person, kFather), 0);
  EXPECT_NE(f.word(person, kMother), 0);
  EXPECT_NE(f.word(person, kPartners), 0);
  std::vector<int> kids = f.links(person, kChildren, 16);
  EXPECT_TRUE(std::all_of(kids.begin(), kids.end(), [](int k) { return k != 0; }));
}

// The first line of the dictionary whose name (11 characters kept, 500 lines loaded) equals
// the first word of NAME gives the sex; 'N' stands for both.
void expectSexesFromDictionary(const DbFile& f, const std::string& dictionary) {
  std::map<std::string, char> table;
  std::istringstream lines(dictionary);
  std::string line;
  for (int loaded = 0; std::getline(lines, line) && loaded < 500;) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 3) continue;
    ++loaded;
    table.emplace(line.substr(2, 11), line[0]);
  }
  Faults faults;
  for (int n = 1; n <= f.persons(); ++n) {
    std::string name = f.text(n, 0, 35);
    auto found = table.find(name.substr(0, name.find(' ')));
    char sex = static_cast<char>(f.byte(n, kSex));
    if (found == table.end()) {
      faults.add(n, "first name unknown to the dictionary: " + name);
    } else if (found->second != sex && found->second != 'N') {
      faults.add(n, "dictionary says " + std::string(1, found->second) + " for " + name);
    }
  }
  EXPECT_EQ(faults.count(), 0) << faults.text();
}

struct SmallCase {
  int persons;
  std::uint64_t seed;
};

class SmallDatabase : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallDatabase, keepsTheFileInvariants) {
  bool haveDictionary = std::filesystem::exists(shippedNames());
  Generated g = generateFile(GetParam().persons, GetParam().seed, shippedNames());
  expectHeader(g.file, GetParam().persons);
  EXPECT_EQ(g.file.persons(), g.summary.persons);
  expectInvariants(g.file);
  expectSixteenChildren(g.file, g.summary.sixteenChildren);
  EXPECT_EQ(g.summary.namesFromFile, haveDictionary);
  if (haveDictionary) {
    std::ifstream in(shippedNames(), std::ios::binary);
    expectSexesFromDictionary(g.file, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(depthOf(g.file), g.summary.generations);
  EXPECT_GE(g.summary.generations, GetParam().persons >= 3000 ? 10 : 7);
  if (GetParam().persons >= 3000) {
    EXPECT_GT(cousinCouples(g.file), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndSeeds, SmallDatabase,
                         ::testing::Values(SmallCase{500, 1}, SmallCase{500, 7}, SmallCase{3000, 1},
                                           SmallCase{3000, 7}),
                         [](const ::testing::TestParamInfo<SmallCase>& p) {
                           return std::to_string(p.param.persons) + "_persons_seed_" +
                                  std::to_string(p.param.seed);
                         });

TEST(FullDatabase, has32000PersonsInTenToTwentyGenerations) {
  Generated g = generateFile(32000, 1, shippedNames());
  expectHeader(g.file, 32000);
  ASSERT_EQ(g.file.bytes().size(), 14u + 32000u * 582u);
  expectInvariants(g.file);
  expectSixteenChildren(g.file, g.summary.sixteenChildren);
  int depth = depthOf(g.file);
  EXPECT_GE(depth, 10);
  EXPECT_LE(depth, 20);
  EXPECT_GT(cousinCouples(g.file), 0);
  // The walk base is a childless descendant of the founder, the founder a person without parents.
  EXPECT_EQ(g.file.word(g.summary.founder, kFather), 0);
  EXPECT_EQ(g.file.word(g.summary.kekuleBase, kChildren), 0);
  std::set<int> ancestors;
  std::vector<int> open{g.summary.kekuleBase};
  while (!open.empty()) {
    int n = open.back();
    open.pop_back();
    for (int p : {g.file.word(n, kFather), g.file.word(n, kMother)}) {
      if (p > 0 && ancestors.insert(p).second) open.push_back(p);
    }
  }
  EXPECT_TRUE(ancestors.count(g.summary.founder));
}

TEST(Generator, isDeterministicForASeed) {
  std::string missing = "/nonexistent/NAMEN";
  Generated a = generateFile(800, 3, missing), b = generateFile(800, 3, missing), c = generateFile(800, 4, missing);
  EXPECT_EQ(a.file.bytes(), b.file.bytes());
  EXPECT_NE(a.file.bytes(), c.file.bytes());
  EXPECT_FALSE(a.summary.namesFromFile);  // the built-in first names stand in for a missing file
  expectInvariants(a.file);
}

TEST(Generator, givesTheSexesADictionaryFileGives) {
  // Sorted within each code, CP437 umlauts, a name for both sexes, one too long to be found.
  std::string dictionary =
      "1 Friedrich\r\n1 Hans\r\n1 J\x81rgen\r\n1 Wilhelm\r\nN Kai\r\nN Toni\r\n"
      "W Anna\r\nW Dorothea\r\nW K\x84the\r\nW Marie-Luise\r\nW Sophie-Charlotte\r\n\x1a";
  std::string path = (std::filesystem::temp_directory_path() / ("gqgen_namen_" + std::to_string(getpid()))).string();
  {
    std::ofstream out(path, std::ios::binary);
    out << dictionary;
  }
  Generated g = generateFile(500, 5, path);
  std::filesystem::remove(path);
  EXPECT_TRUE(g.summary.namesFromFile);
  expectInvariants(g.file);
  expectSexesFromDictionary(g.file, dictionary);
}

TEST(Generator, takesOnlyFirstNamesWhoseDictionaryLineGivesTheSex) {
  // "Maria" first as a woman's name, "Kai" for both, "Alexandrowitsch" too long to be found.
  std::string dictionary =
      "1 Alexandrowitsch\r\n1 Hans\r\n1 Kai\r\n1 Maria\r\nN Kai\r\nW Anna\r\nW Maria\r\n\x1a";
  dictionary = "W Maria\r\n" + dictionary;
  benchgen::FirstNamePool pool = benchgen::firstNamePoolFromText(dictionary);
  EXPECT_TRUE(pool.fromFile);
  EXPECT_EQ(pool.male, (std::vector<std::string>{"Hans", "Kai"}));
  EXPECT_EQ(pool.female, (std::vector<std::string>{"Maria", "Anna"}));
  EXPECT_NE(std::find(pool.maleFurther.begin(), pool.maleFurther.end(), "Alexandrowitsch"), pool.maleFurther.end());
}

}  // namespace
