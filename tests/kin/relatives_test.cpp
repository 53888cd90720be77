// relatives_test.cpp — the relatives overview on family files built byte by byte: a family that
// fills every group (the whole output compared with a golden file), a person without links,
// partners' families far beyond 32 siblings, the command on the screen, cancelled, and in the
// genealogy book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kin/kin.h"
#include "kin_support.h"

namespace {

using gqtest::runProgram;
using kintest::expectGolden;
using kintest::FixturePerson;
using kintest::person;

// Paul (1) with parents, both pairs of grandparents, an uncle and an aunt with their children,
// a full and a half sister/brother, a wife whose brother and whose son from before have
// children, two children (with an empty KINDER slot between them), three grandchildren and a
// great-grandchild.
std::vector<FixturePerson> family() {
  return {
      person("Paul Mitte", '1', 2, 3, {15}, {19, 0, 20}),   // 1
      person("Karl Mitte", '1', 4, 5, {3}, {1, 13, 14}),    // 2
      person("Anna Sonne", 'W', 6, 7, {2}, {1, 13}),        // 3
      person("Otto Mitte", '1', 0, 0, {5}, {2, 8}),         // 4
      person("Berta Mitte", 'W', 0, 0, {4}, {2, 8}),        // 5
      person("Emil Sonne", '1', 0, 0, {7}, {3, 9}),         // 6
      person("Frieda Sonne", 'W', 0, 0, {6}, {3, 9}),       // 7
      person("Hans Mitte", '1', 4, 5, {}, {10}),            // 8
      person("Grete Sonne", 'W', 6, 7, {}, {11, 12}),       // 9
      person("Max Mitte", '1', 8),                          // 10
      person("Lisa Kahn", 'W', 0, 9),                       // 11
      person("Eva Kahn", 'W', 0, 9),                        // 12
      person("Ute Mitte", 'W', 2, 3, {}, {22}),             // 13
      person("Tom Mitte", '1', 2),                          // 14 (half brother)
      person("Lena Berg", 'W', 16, 17, {1}, {19, 20, 21}),  // 15
      person("Franz Berg", '1', 0, 0, {17}, {15, 18}),      // 16
      person("Maria Berg", 'W', 0, 0, {16}, {15, 18}),      // 17
      person("Jan Berg", '1', 16, 17, {}, {23}),            // 18
      person("Kurt Mitte", '1', 1, 15, {}, {24, 25}),       // 19
      person("Ina Mitte", 'W', 1, 15, {}, {26}),            // 20
      person("Sven Berg", '1', 0, 15),                      // 21 (Lena's son from before)
      person("Mia Roth", 'W', 0, 13),                       // 22
      person("Leo Berg", '1', 18),                          // 23
      person("Kai Mitte", '1', 19, 0, {}, {27}),            // 24
      person("Zoe Mitte", 'W', 19),                         // 25
      person("Ben Wolf", '1', 0, 20),                       // 26
      person("Finn Mitte", '1', 24),                        // 27
  };
}

class Relatives : public kintest::KinTest {
 protected:
  std::string overviewOf(int p) {
    openReportFile();
    kin::writeRelatives(p);
    output::finishOutput();
    return readFile("bericht.txt");
  }
  std::vector<std::string> namesIn(int p, int group) {
    kin::Persons persons;
    std::vector<std::string> out;
    for (int q : kin::collectRelatives(persons, p).lists[group]) {
      out.push_back(platform::cp437ToUtf8(kin::nameOf(persons.record(q))));
    }
    return out;
  }
};

TEST_F(Relatives, EveryGroupOfAFamily) {
  openFamily(family());
  std::string bytes = overviewOf(1);
  expectGolden("relatives_every_group", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 33u);
  EXPECT_EQ(l[0], std::string(17, ' ') + "Verwandschaftsumgebung von Paul Mitte");
  EXPECT_EQ(l[1], std::string(72, '='));
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3], "Großeltern:");
  EXPECT_EQ(l[4], "     Otto Mitte" + std::string(25, ' ') + "Berta Mitte");
  EXPECT_EQ(l[5], "     Emil Sonne" + std::string(25, ' ') + "Frieda Sonne");
  // The parents are not among the uncles and aunts, the siblings (the half brother too) not
  // among the cousins.
  EXPECT_EQ(l[11], "     Hans Mitte" + std::string(25, ' ') + "Grete Sonne");
  EXPECT_EQ(l[14], "     Ute Mitte" + std::string(26, ' ') + "Tom Mitte");
  EXPECT_EQ(l[17], "     Max Mitte" + std::string(26, ' ') + "Lisa Kahn");
  EXPECT_EQ(l[18], "     Eva Kahn");
  // The children across the empty slot; then the nephews and nieces: the sister's daughter, the
  // wife's son from before and her brother's son, but not Paul's own children.
  EXPECT_EQ(l[21], "     Kurt Mitte" + std::string(25, ' ') + "Ina Mitte");
  EXPECT_EQ(l[23], "Nichten und Neffen:");
  EXPECT_EQ(l[24], "     Mia Roth" + std::string(27, ' ') + "Sven Berg");
  EXPECT_EQ(l[25], "     Leo Berg");
  // Three grandchildren: two on a line, the third alone.
  EXPECT_EQ(l[28], "     Kai Mitte" + std::string(26, ' ') + "Zoe Mitte");
  EXPECT_EQ(l[29], "     Ben Wolf");
  EXPECT_EQ(l[32], "     Finn Mitte");
}

TEST_F(Relatives, ListsHoldEachPersonOnceInTheOrderFirstMet) {
  openFamily(family());
  EXPECT_EQ(namesIn(1, kin::kSiblings), (std::vector<std::string>{"Ute Mitte", "Tom Mitte"}));
  EXPECT_EQ(namesIn(1, kin::kParents), (std::vector<std::string>{"Karl Mitte", "Anna Sonne"}));
  // Seen from the uncle: his brother's children are his nephews, his own father's other
  // grandchildren his … nothing more: he has no cousins through these links.
  EXPECT_EQ(namesIn(8, kin::kNephewsNieces),
            (std::vector<std::string>{"Paul Mitte", "Ute Mitte", "Tom Mitte"}));
  EXPECT_EQ(namesIn(8, kin::kUnclesAunts), std::vector<std::string>{});
  // Seen from the wife: Paul's children are hers, her son is her child too.
  EXPECT_EQ(namesIn(15, kin::kChildren),
            (std::vector<std::string>{"Kurt Mitte", "Ina Mitte", "Sven Berg"}));
  EXPECT_EQ(namesIn(15, kin::kNephewsNieces), (std::vector<std::string>{"Leo Berg", "Mia Roth"}));
}

TEST_F(Relatives, PersonWithoutLinksHasOnlyTheTitle) {
  openFamily({person("Lina Allein", 'W'), person("Otto Fremd", '1')});
  std::string bytes = overviewOf(1);
  EXPECT_EQ(readable(bytes), std::string(17, ' ') + "Verwandschaftsumgebung von Lina Allein|\n" +
                                 std::string(72, '=') + "|\n<FF>");
}

TEST_F(Relatives, PartnersFamiliesBeyondThirtySiblingsAreAllListed) {
  // Paul (1) has three wives (2, 3, 4). Each wife's father and mother have fifteen children
  // apart from her (half siblings of hers), each of whom has one child: 90 brothers-in-law and
  // 90 nephews, where the sibling list could hold 32.
  std::vector<FixturePerson> p = {person("Paul Mitte", '1', 0, 0, {2, 3, 4})};
  for (int w = 0; w < 3; ++w) {
    p.push_back(person("Frau" + std::to_string(w) + " Berg", 'W', 0, 0, {1}));
  }
  auto add = [&](FixturePerson q) {
    p.push_back(std::move(q));
    return static_cast<int>(p.size());
  };
  for (int w = 0; w < 3; ++w) {
    int father = add(person("Vater" + std::to_string(w) + " Berg", '1'));
    int mother = add(person("Mutter" + std::to_string(w) + " Berg", 'W'));
    p[static_cast<std::size_t>(1 + w)].vater = father;
    p[static_cast<std::size_t>(1 + w)].mutter = mother;
    p[static_cast<std::size_t>(father - 1)].children.push_back(2 + w);
    p[static_cast<std::size_t>(mother - 1)].children.push_back(2 + w);
    for (int parent : {father, mother}) {
      for (int k = 0; k < 15; ++k) {
        std::string tag =
            std::to_string(w) + "-" + std::to_string(parent) + "-" + std::to_string(k);
        int sibling = add(person("Schwager" + tag + " Berg", '1', parent == father ? father : 0,
                                 parent == mother ? mother : 0));
        p[static_cast<std::size_t>(parent - 1)].children.push_back(sibling);
        int child = add(person("Neffe" + tag + " Berg", '1', sibling));
        p[static_cast<std::size_t>(sibling - 1)].children.push_back(child);
      }
    }
  }
  openFamily(p);
  std::vector<std::string> nephews = namesIn(1, kin::kNephewsNieces);
  ASSERT_EQ(nephews.size(), 90u);
  EXPECT_EQ(nephews.front(), "Neffe0-5-0 Berg");
  const std::string last = std::to_string(p[3].mutter) + "-14 Berg";
  EXPECT_EQ(nephews.back(), "Neffe2-" + last);
  // The in-laws lead only to nephews: the written siblings stay empty.
  EXPECT_TRUE(namesIn(1, kin::kSiblings).empty());
  std::vector<std::string> l = lines(overviewOf(1));
  ASSERT_EQ(l.size(), 2u + 2u + 45u);
  EXPECT_EQ(l[3], "Nichten und Neffen:");
  EXPECT_EQ(l[48], "     Neffe2-" + std::to_string(p[3].mutter) + "-13 Berg" +
                       std::string(17, ' ') + "Neffe2-" + last);
}

TEST_F(Relatives, TheCommandOnTheScreen) {
  openFamily(family(), 13);
  term.key(13);                                             // " ■ Auf Bildschirm"
  EXPECT_EQ(runProgram([] { kin::listRelatives(); }), -1);  // the first page waits for a key
  EXPECT_TRUE(screenContains("─ Verwandte ─")) << screenText();
  EXPECT_TRUE(screenRow(2).starts_with("│                  Verwandschaftsumgebung von Ute Mitte  "))
      << screenText();
  EXPECT_TRUE(screenRow(16).starts_with("│     Paul Mitte                         Tom Mitte  "))
      << screenText();
  EXPECT_TRUE(screenRow(23).starts_with("│Drücken Sie jetzt RETURN!")) << screenText();
  output::closeOutputWindow();

  term.keys({13, 13});                                      // the target, then past the first page
  EXPECT_EQ(runProgram([] { kin::listRelatives(); }), -1);  // the end waits for a key
  EXPECT_TRUE(screenRow(2).starts_with("│Kinder:")) << screenText();
  EXPECT_TRUE(screenContains("│Nichten und Neffen:")) << screenText();
  EXPECT_TRUE(screenContains("│     Mia Roth")) << screenText();
  EXPECT_EQ(db::database().currentPerson, 13);
}

TEST_F(Relatives, CancelledCommandWritesNothingAndTheBookKeepsItsOutput) {
  openFamily(family());
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});  // " ■ Abbruch"
  EXPECT_EQ(runProgram([] { kin::listRelatives(); }), -2);
  EXPECT_FALSE(output::outputOpen());

  openReportFile();
  output::setBookMode(true);
  kin::listRelatives();
  EXPECT_TRUE(output::outputOpen());
  output::writeLine("weiter im Buch");
  output::setBookMode(false);
  ASSERT_TRUE(output::closeOutputFile());
  std::vector<std::string> l = lines(readFile("bericht.txt"));
  EXPECT_EQ(l[0], std::string(17, ' ') + "Verwandschaftsumgebung von Paul Mitte");
  EXPECT_EQ(l.back(), "\fweiter im Buch");
}

}  // namespace
