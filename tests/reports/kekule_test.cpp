// kekule_test.cpp — the Kekulé base (command 111) and the Kekulé number of a person on a small
// family file built byte by byte: ancestors, non-ancestors, a KINDER cycle, a chain too deep.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "gq_test.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqtest::runProgram;

constexpr std::size_t kRec = 582;
constexpr std::size_t kSex = 55;
constexpr std::size_t kKinder = 298;

struct Person {
  std::string name;
  char sex;
  std::vector<int> children;
};

void putWord(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Header "0008" and one record per person (numbered from 1 in the order given).
std::string familyFile(const std::vector<Person>& persons) {
  std::string f = "221212";
  f += '\0';
  f += "0008";
  f += '\0';
  f += std::string(2, '\0');
  for (const Person& p : persons) {
    std::string r(kRec, '\0');
    r.replace(0, p.name.size(), p.name);
    r[kSex] = p.sex;
    for (std::size_t i = 0; i < p.children.size(); ++i) putWord(r, kKinder + 2 * i, p.children[i]);
    f += r;
  }
  return f;
}

// 1 the base; 2, 3 its parents; 4 (sex unknown), 5 the father's parents; 8 the base's sister
// with her son 9 (walked before the base); 6 a stranger with daughter 7; 10, 11 a cycle on a
// line that leads to the base (11 lists 10 before 2);
// 12 the child of 2 and 8 at once (a line that meets 8 again).
const std::vector<Person> kFamily = {
    {"Paul Basis", '1', {}},          // 1
    {"Karl Vater", '1', {8, 1}},      // 2
    {"Eva Mutter", 'W', {1}},         // 3
    {"Otto Grossvater", '\0', {2}},   // 4
    {"Berta Grossmutter", 'W', {2}},  // 5
    {"Fritz Fremd", '1', {7}},        // 6
    {"Anna Nichts", 'W', {}},         // 7
    {"Lisa Schwester", 'W', {9}},     // 8
    {"Tom Neffe", '1', {}},           // 9
    {"Ring Eins", '1', {11}},         // 10
    {"Ring Zwei", 'W', {10, 2}},      // 11
    {"Urs Doppelt", '1', {8, 2}},     // 12
};

std::string gHelpAsked;

class KekuleTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    gHelpAsked.clear();
    ui::services().showHelp = [](std::string_view keyword) { gHelpAsked = std::string(keyword); };
  }
  void TearDown() override {
    ui::services().showHelp = nullptr;
    GqTest::TearDown();
  }
  void openFamily(const std::vector<Person>& persons) {
    writeFile("GQ", familyFile(persons));
    ASSERT_EQ(runProgram([] { db::openDatabase(); }), -2);
  }
  static std::string currentName() {
    const db::PersonRecord& r = db::database().current;
    return std::string(r.NAME, strnlen(r.NAME, sizeof r.NAME));
  }
};

TEST_F(KekuleTest, NumbersOfAncestorsAndOthers) {
  openFamily(kFamily);
  struct Case {
    int person;
    std::int32_t number;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                        {6, 0}, {7, 0}, {8, 0}, {9, 0}, {12, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(reports::kekuleNumberOf(c.person), c.number) << "person " << c.person;
    EXPECT_FALSE(reports::kekuleOverflow()) << "person " << c.person;
  }
  EXPECT_EQ(gHelpAsked, "");
  EXPECT_EQ(db::database().badReadNumber, 0);
}

TEST_F(KekuleTest, CycleOfChildLinksEndsAsOverflow) {
  openFamily(kFamily);
  term.key(13);  // whatever the help text might wait for
  EXPECT_EQ(reports::kekuleNumberOf(10), 0);
  EXPECT_TRUE(reports::kekuleOverflow());
  EXPECT_EQ(gHelpAsked, "STACKOVERFLOW");

  EXPECT_EQ(reports::kekuleNumberOf(5), 5);  // the next search starts clean
  EXPECT_FALSE(reports::kekuleOverflow());
}

TEST_F(KekuleTest, WalkStopsAsOverflowBeyondAThousandLevels) {
  // Person k's only child is k - 1, down to the base 1.
  std::vector<Person> chain;
  for (int k = 1; k <= 1001; ++k) {
    chain.push_back(
        {"P" + std::to_string(k), '1', k == 1 ? std::vector<int>{} : std::vector<int>{k - 1}});
  }
  openFamily(chain);
  EXPECT_EQ(reports::kekuleNumberOf(20), 1 << 19);
  EXPECT_FALSE(reports::kekuleOverflow());
  reports::kekuleNumberOf(1000);  // the base on level 1000: still found
  EXPECT_FALSE(reports::kekuleOverflow());
  EXPECT_EQ(gHelpAsked, "");
  EXPECT_EQ(reports::kekuleNumberOf(1001), 0);
  EXPECT_TRUE(reports::kekuleOverflow());
  EXPECT_EQ(gHelpAsked, "STACKOVERFLOW");
}

TEST_F(KekuleTest, CurrentPersonIsReadBackAfterTheWalk) {
  openFamily(kFamily);
  db::database().currentPerson = 7;
  db::readCurrent();
  std::strcpy(db::database().current.NAME, "Ungespeichert");
  EXPECT_EQ(reports::kekuleNumberOf(5), 5);
  EXPECT_EQ(currentName(), "Anna Nichts");

  // A person being created (number N) is only in memory and stays as it is.
  db::DatabaseState& d = db::database();
  db::beginChange();
  d.currentPerson = d.nextFree;
  d.current = db::PersonRecord{};
  std::strcpy(d.current.NAME, "Neu Angelegt");
  d.current.KINDER[0] = 1;
  EXPECT_EQ(reports::kekuleNumberOf(d.currentPerson), 2);
  EXPECT_EQ(currentName(), "Neu Angelegt");
  db::abandonChange();
}

TEST_F(KekuleTest, AStoredBaseWithALongNameIsStillTold) {
  // 34 characters: on one line the message would be wider than the screen and show nothing.
  openFamily({{gqtest::cp("Hans-Jürgen Maximilian Müller-Lüdd"), '1', {}}});
  db::database().currentPerson = 1;
  db::readCurrent();
  EXPECT_EQ(runProgram([] { reports::storeKekuleBase(); }), -1);  // the message waits
  EXPECT_TRUE(screenContains("Hans-Jürgen Maximilian Müller-Lüdd als Basis für die Kekulenummern"));
  EXPECT_TRUE(screenContains("gespeichert"));
}

TEST_F(KekuleTest, StoredBaseIsNamedAndUsed) {
  openFamily(kFamily);
  EXPECT_EQ(reports::kekuleBase(), 1);
  db::database().currentPerson = 7;
  db::readCurrent();
  EXPECT_EQ(runProgram([] { reports::storeKekuleBase(); }), -1);
  EXPECT_TRUE(screenContains("Anna Nichts als Basis für die Kekulenummern gespeichert"));
  EXPECT_EQ(reports::kekuleBase(), 7);
  EXPECT_EQ(reports::kekuleNumberOf(7), 1);
  EXPECT_EQ(reports::kekuleNumberOf(6), 2);
  EXPECT_EQ(reports::kekuleNumberOf(1), 0);
}

}  // namespace

namespace {

TEST_F(KekuleTest, NumbersFollowAWrittenLinkAtOnce) {
  openFamily(kFamily);
  EXPECT_EQ(reports::kekuleNumberOf(6), 0);
  db::PersonRecord r{};
  db::readPerson(6, r);
  r.KINDER[1] = 3;  // Fritz becomes a parent of Eva, the base's mother
  db::writePerson(6, r);
  EXPECT_EQ(reports::kekuleNumberOf(6), 6);
}

}  // namespace
