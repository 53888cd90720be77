// ancestor_list_test.cpp — the ancestor list on small family files built byte by byte: each
// case written to a file and compared in full with a golden text, the columns of the
// connectors, the implex marks, the limits (30 generations, 1024 entries), damaged links, and
// the command with its dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report_support.h"
#include "reports/reports.h"

namespace {

using gqtest::cp;
using gqtest::runProgram;
using reporttest::expectGolden;
using reporttest::person;

class AncestorList : public reporttest::ReportTest {
 protected:
  // Writes the list of person to "bericht.txt" and returns the bytes.
  std::string listOf(int person, reports::AncestorStatus expected = reports::AncestorStatus::listed) {
    openReportFile();
    EXPECT_EQ(reports::writeAncestorList(person), expected);
    output::finishOutput();
    return readFile("bericht.txt");
  }
};

TEST_F(AncestorList, OnlyAFather) {
  openFamily({person("Karl Sohn", '1', 2), person("Otto Vater", '1')});
  std::string bytes = listOf(1);
  expectGolden("ancestors_only_father", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 5u);  // the form feed at the end stands alone
  EXPECT_EQ(l[0], std::string(14, ' ') + "2 Generationen und 1 Vorfahren von Karl Sohn");
  EXPECT_EQ(l[2], " Otto Vater");
  EXPECT_EQ(l[3], " ╚══Karl Sohn");
}

TEST_F(AncestorList, FatherAndMotherAreJoinedInColumn36) {
  openFamily({person("Karl Sohn", '1', 2, 3), person("Otto Vater", '1'), person("Eva Mutter", 'W')});
  std::string bytes = listOf(1);
  expectGolden("ancestors_father_mother", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 6u);
  std::string father = platform::utf8ToCp437(l[2]), mother = platform::utf8ToCp437(l[3]);
  ASSERT_EQ(father.size(), 37u);
  EXPECT_EQ(father.substr(0, 11), " Otto Vater");
  EXPECT_EQ(father.substr(11, 25), std::string(25, '\xC4'));
  EXPECT_EQ(father[36], '\xBF');
  ASSERT_EQ(mother.size(), 37u);
  EXPECT_EQ(mother[36], '\xD9');
  EXPECT_EQ(l[4], " ╚══Karl Sohn");
}

// 1 is the child of the cousins 2 and 3; their fathers 4 and 6 are brothers, sons of 8 and 9.
TEST_F(AncestorList, CousinMarriageMarksTheSharedGrandparents) {
  openFamily({person("Paul Kind", '1', 2, 3), person("Hans Vetter", '1', 4, 5),
              person("Grete Base", 'W', 6, 7), person("Karl Bruder", '1', 8, 9),
              person("Anna Frau", 'W'), person("Fritz Bruder", '1', 8, 9), person("Lina Frau", 'W'),
              person("Wilhelm Ahn", '1'), person("Sophie Ahnin", 'W')});
  std::string bytes = listOf(1);
  expectGolden("ancestors_cousin_marriage", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  EXPECT_NE(l[0].find("4 Generationen und 8 Vorfahren von Paul Kind"), std::string::npos);
  EXPECT_EQ(l[2], "Mehrfach auftretende Vorfahren sind mit '*' gekennzeichnet.");
  EXPECT_EQ(l[3], "");
  int stars = 0;
  for (std::size_t i = 4; i + 1 < l.size(); ++i) {
    bool ahn = l[i].find("Wilhelm Ahn") != std::string::npos || l[i].find("Sophie Ahnin") != std::string::npos;
    EXPECT_EQ(l[i][0] == '*', ahn) << l[i];
    stars += l[i][0] == '*';
  }
  EXPECT_EQ(stars, 4);
  EXPECT_EQ(l.size(), 4u + 11u + 1u);
  const reports::AncestorTable& t = reports::ancestorTable();
  EXPECT_EQ(t.count, 11);
  EXPECT_EQ(t.generations, 4);
}

TEST_F(AncestorList, WomanWithoutHerHusbandGetsNoConnector) {
  openFamily({person("Karl Sohn", '1', 0, 2), person("Eva Mutter", 'W', 3), person("Otto Opa", '1')});
  std::string bytes = listOf(1);
  expectGolden("ancestors_woman_alone", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[2], " Otto Opa");
  EXPECT_EQ(l[3], " ╚══Eva Mutter");
  EXPECT_EQ(l[4], "    ╚══Karl Sohn");
}

TEST_F(AncestorList, ParentCycleEndsWithAMessageAndNoOutput) {
  // 1's father is 2, 2's mother is 3, and 3's father is 1 again.
  openFamily({person("Karl Sohn", '1', 2), person("Otto Vater", '1', 0, 3), person("Eva Oma", 'W', 1)});
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -1);  // the message waits
  EXPECT_TRUE(screenContains("Die Vorfahrenliste von Karl Sohn")) << screenText();
  EXPECT_TRUE(screenContains("Karl Sohn (Nr. 1)")) << screenText();
  EXPECT_TRUE(screenContains("ist unter den eigenen Vorfahren eingetragen.")) << screenText();
  EXPECT_FALSE(screenContains("Wohin sollen"));
  EXPECT_FALSE(output::outputOpen());
  // Without dialogs nothing is written either.
  std::string bytes = listOf(2, reports::AncestorStatus::cycle);
  expectGolden("ancestors_parent_cycle", readable(bytes));
  EXPECT_EQ(bytes, "\f");
}

TEST_F(AncestorList, PersonWithoutParentsOpensNoOutput) {
  openFamily({person("Karl Allein", '1')});
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -1);
  EXPECT_TRUE(screenContains("Keine Vorfahren vorhanden!")) << screenText();
  EXPECT_FALSE(screenContains("Wohin sollen"));
  term.key(13);
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -2);
  EXPECT_FALSE(output::outputOpen());

  // In the book the message is left out.
  output::setBookMode(true);
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -2);
  output::setBookMode(false);
}

TEST_F(AncestorList, LinkOutsideTheFileIsNoParentAndAsksForTheCheck) {
  openFamily({person("Karl Sohn", '1', 99, 2), person("Eva Mutter", 'W')});
  std::string bytes = listOf(1);
  std::vector<std::string> l = lines(bytes);
  EXPECT_NE(l[0].find("2 Generationen und 1 Vorfahren"), std::string::npos);
  EXPECT_EQ(l[2], " Eva Mutter");
  EXPECT_EQ(db::database().badReadNumber, 99);
}

TEST_F(AncestorList, MoreThanThirtyGenerationsAreCutAndSaidSo) {
  // Person k's father is k + 1, for 40 generations.
  std::vector<reporttest::FixturePerson> chain;
  for (int k = 1; k <= 40; ++k) chain.push_back(person("Mann " + std::to_string(k), '1', k < 40 ? k + 1 : 0));
  openFamily(chain);
  std::string bytes = listOf(1);
  expectGolden("ancestors_thirty_generations", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  EXPECT_NE(l[0].find("30 Generationen und 29 Vorfahren von Mann 1"), std::string::npos) << l[0];
  EXPECT_EQ(l[2], "Die Liste endet nach 30 Generationen, ältere Vorfahren fehlen.");
  EXPECT_EQ(l[4], " Mann 30");  // the outermost has a father but no column to hang from
  EXPECT_EQ(l[5], " ╚══Mann 29");
  EXPECT_EQ(l[l.size() - 2], " " + std::string(3 * 28, ' ') + "╚══Mann 1");
  EXPECT_EQ(reports::ancestorTable().count, 30);
}

TEST_F(AncestorList, AFullTableSaysThatAncestorsAreMissing) {
  // A full tree of 11 generations: person k has the father 2k and the mother 2k + 1.
  std::vector<reporttest::FixturePerson> tree;
  for (int k = 1; k <= 2047; ++k) {
    bool parents = 2 * k + 1 <= 2047;
    tree.push_back(person("P" + std::to_string(k), k % 2 == 0 ? '1' : 'W', parents ? 2 * k : 0,
                          parents ? 2 * k + 1 : 0));
  }
  openFamily(tree);
  std::string bytes = listOf(1);
  std::vector<std::string> l = lines(bytes);
  EXPECT_NE(l[0].find("11 Generationen und 1023 Vorfahren von P1"), std::string::npos) << l[0];
  EXPECT_EQ(l[2], "Die Liste endet nach 1024 Einträgen, weitere Vorfahren fehlen.");
  EXPECT_EQ(l.size(), 4u + 1024u + 1u);
  EXPECT_TRUE(reports::ancestorTable().full);
  for (const std::string& line : l) EXPECT_LE(platform::utf8ToCp437(line).size(), 124u);
}

TEST_F(AncestorList, CommandToAFileThroughTheDialogs) {
  openFamily({person("Karl Sohn", '1', 2, 3), person("Otto Vater", '1'), person("Eva Mutter", 'W')});
  // "In eine Datei", no control characters, the name "Ausgabe.txt"
  term.keys({tb::kKeyDown, tb::kKeyDown, 13, 13, 13});
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -2);
  std::vector<std::string> l = lines(readFile("Ausgabe.txt"));
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], std::string(41, ' ') + "2 Generationen und 2 Vorfahren von Karl Sohn");
  EXPECT_EQ(l[1], std::string(126, '='));
  EXPECT_EQ(l[4], " ╚══Karl Sohn");
  EXPECT_EQ(l[5], "\f");
  EXPECT_EQ(db::database().currentPerson, 1);

  // Abbruch at the target question writes nothing.
  std::filesystem::remove(dir + "/Ausgabe.txt");
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -2);
  EXPECT_FALSE(fileThere("Ausgabe.txt"));
}

TEST_F(AncestorList, OnTheScreen) {
  openFamily({person("Karl Sohn", '1', 2, 3), person("Otto Vater", '1'), person("Eva Mutter", 'W')});
  term.key(13);  // "Auf Bildschirm"
  EXPECT_EQ(runProgram([] { reports::listAncestors(); }), -1);  // waits at the end
  EXPECT_TRUE(screenContains("─ Vorfahrenliste ─")) << screenText();
  EXPECT_EQ(screenAt(0, 4, 40), "│ Otto Vater─────────────────────────┐  ");
  EXPECT_EQ(screenAt(0, 5, 40), "│ Eva Mutter─────────────────────────┘  ");
  EXPECT_EQ(screenAt(0, 6, 15), "│ ╚══Karl Sohn ");
}

}  // namespace
