// descendant_list_test.cpp — the descendant list on small family files built byte by byte:
// a person without children, a grandchild on the printer, on the screen and in a file, a gap
// in the KINDER slots, a KINDER cycle, a line of descent too deep, and the command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "report_support.h"
#include "reports/reports.h"

namespace {

using gqtest::runProgram;
using reporttest::FixturePerson;
using reporttest::expectGolden;
using reporttest::person;

FixturePerson withChildren(FixturePerson p, std::vector<int> children, std::string born = "") {
  p.children = std::move(children);
  p.gebdat = std::move(born);
  return p;
}

// 1 Karl with the children 2 and 4; 2 Hans with the child 3.
std::vector<FixturePerson> family() {
  return {withChildren(person("Karl Ahn", '1'), {2, 4}, "01.02.1850"),
          withChildren(person("Hans Sohn", '1', 1), {3}, "03.04.1880"),
          withChildren(person("Otto Enkel", '1', 2), {}, "05.06.1910"),
          withChildren(person("Lina Tochter", 'W', 1), {}, "")};
}

class DescendantList : public reporttest::ReportTest {
 protected:
  std::string listOf(int p) {
    openReportFile();
    reports::writeDescendantList(p);
    output::finishOutput();
    return readFile("bericht.txt");
  }
};

TEST_F(DescendantList, PersonWithoutChildren) {
  openFamily({withChildren(person("Lina Allein", 'W'), {}, "07.08.1900")});
  std::string bytes = listOf(1);
  expectGolden("descendants_no_children", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], std::string(22, ' ') + "Nachfahren von: Lina Allein");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], std::string(72, '='));
  EXPECT_EQ(l[3], "  1 Lina Allein (Nr. 1) geb. am 07.08.1900");
}

TEST_F(DescendantList, FamilyInAFile) {
  openFamily(family());
  std::string bytes = listOf(1);
  expectGolden("descendants_family_file", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[3], "  1 Karl Ahn (Nr. 1) geb. am 01.02.1850");
  EXPECT_EQ(l[4], "  2  | Hans Sohn (Nr. 2) geb. am 03.04.1880");
  EXPECT_EQ(l[5], "  3  |  | Otto Enkel (Nr. 3) geb. am 05.06.1910");
  EXPECT_EQ(l[6], "  2  | Lina Tochter (Nr. 4) geb. am ");
}

TEST_F(DescendantList, GrandchildOnThePrinter) {
  setenv("GQ_LPT1", (dir + "/lpt1.out").c_str(), 1);
  openFamily(family());
  output::OutputRequest request;
  request.target = output::kPrinter;
  request.sendControls = true;
  ASSERT_EQ(output::openOutputTo(request), '0');
  reports::writeDescendantList(1);
  output::finishOutput();
  std::string bytes = readFile("lpt1.out");
  ASSERT_EQ(bytes.substr(0, 1), "\x12");  // 10 characters per inch for the Kyocera
  std::vector<std::string> l = lines(bytes.substr(1));
  EXPECT_EQ(l[5], "  3   |    |  Otto Enkel (Nr. 3) geb. am 05.06.1910");
}

TEST_F(DescendantList, GrandchildOnTheScreen) {
  openFamily(family());
  term.key(13);  // "Auf Bildschirm"
  EXPECT_EQ(runProgram([] { reports::listDescendants(); }), -1);  // waits at the end
  EXPECT_TRUE(screenContains("─ Nachfahrenliste ─")) << screenText();
  EXPECT_EQ(screenAt(0, 5, 22), "│  1 Karl Ahn (Nr. 1) ");
  EXPECT_EQ(screenAt(0, 7, 30), "│  3  |  | Otto Enkel (Nr. 3) ");
  EXPECT_EQ(db::database().currentPerson, 1);
}

TEST_F(DescendantList, GapInTheChildSlotsEndsTheChildren) {
  openFamily({withChildren(person("Karl Ahn", '1'), {2, 0, 3}), person("Erst Kind", '1', 1),
              person("Dritt Kind", '1', 1)});
  std::string bytes = listOf(1);
  expectGolden("descendants_gap", readable(bytes));
  EXPECT_EQ(bytes.find(platform::utf8ToCp437("Dritt Kind")), std::string::npos);
  EXPECT_NE(bytes.find("Erst Kind"), std::string::npos);
}

TEST_F(DescendantList, ChildCycleIsListedOnceAndNamed) {
  // 1 → 2 → 3 → 1 again, and 2 also has the child 4.
  openFamily({withChildren(person("Eins Ring", '1'), {2}), withChildren(person("Zwei Ring", '1'), {3, 4}),
              withChildren(person("Drei Ring", '1'), {1}), person("Vier Ende", 'W')});
  openReportFile();
  EXPECT_EQ(runProgram([] { reports::writeDescendantList(1); }), -1);  // the message waits
  EXPECT_TRUE(screenContains("Eins Ring (Nr. 1)")) << screenText();
  EXPECT_TRUE(screenContains("ist unter den eigenen Nachfahren eingetragen")) << screenText();
  output::finishOutput();
  std::string bytes = readFile("bericht.txt");
  expectGolden("descendants_cycle", readable(bytes));
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[5], "  3  |  | Drei Ring (Nr. 3) geb. am ");
  EXPECT_EQ(l[6], "  3  |  | Vier Ende (Nr. 4) geb. am ");
  EXPECT_TRUE(helpAsked().empty());
}

TEST_F(DescendantList, TooDeepALineStopsWithTheHelpText) {
  std::vector<FixturePerson> chain;
  for (int k = 1; k <= 130; ++k) {
    chain.push_back(withChildren(person("Kind " + std::to_string(k), '1', k - 1),
                                 k < 130 ? std::vector<int>{k + 1} : std::vector<int>{}));
  }
  chain[0].vater = 0;
  openFamily(chain);
  std::string bytes = listOf(1);
  std::vector<std::string> l = lines(bytes);
  ASSERT_EQ(l.size(), 3u + 127u + 1u);
  EXPECT_EQ(l[3 + 126].substr(0, 4), "127 ");
  EXPECT_NE(l[3 + 126].find("Kind 127 (Nr. 127)"), std::string::npos);
  EXPECT_EQ(helpAsked(), std::vector<std::string>{"STACKOVERFLOW"});
  EXPECT_TRUE(reports::descendantWalk().overflow);
}

TEST_F(DescendantList, CancelledCommandWritesNothing) {
  openFamily(family());
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, 13});  // "Abbruch"
  EXPECT_EQ(runProgram([] { reports::listDescendants(); }), -2);
  EXPECT_FALSE(output::outputOpen());

  // In the book the output stays open and gets no form feed.
  openReportFile();
  output::setBookMode(true);
  reports::listDescendants(reports::ListMode::book);
  EXPECT_TRUE(output::outputOpen());
  output::setBookMode(false);
  EXPECT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("bericht.txt").back(), '\n');
}

}  // namespace
