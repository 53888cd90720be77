// screen_list_test.cpp — field lists on the screen: every column the user chose is seen whole
// in the window (its header on one row, its texts not cut), or the field is refused when it is
// chosen; on paper and in a file the same fields fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../reports/report_support.h"
#include "output/lists.h"
#include "output/output.h"

namespace {

using gqtest::FixturePerson;
using gqtest::runProgram;

constexpr int kEnter = 13;

class ScreenList : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    std::vector<FixturePerson> family;
    for (int n = 1; n <= 12; ++n) {
      FixturePerson p;
      p.name = "Kind" + std::to_string(n) + " Meier";
      p.gebdat = "01.02.19" + std::to_string(10 + n);
      p.ortgeb = "Lippstadt";
      p.sex = '1';
      family.push_back(p);
    }
    openFamily(family);
  }
  // The unsorted list on the screen with the fields typed; false when it did not wait.
  bool screenList(const std::string& letters) {
    term.key(kEnter);  // " ■ Auf Bildschirm"
    term.type(letters);
    return runProgram([] { output::listCommand(output::kUnsortedList); }) == -1;
  }
};

TEST_F(ScreenList, AFieldThatWouldLeaveTheWindowIsRefused) {
  // Name, birth date, birth place and number: 36 + 12 + 26 + 6 = 80 lies within the screen's
  // 79 + 1, but with the blanks between the columns the numbers would stand beyond the
  // window's 77 characters and be lost.
  ASSERT_TRUE(screenList("ADEY"));
  EXPECT_TRUE(screenContains("Das gibt eine zu große Gesamtlänge!")) << screenText();
  EXPECT_TRUE(screenContains("Auf dem Bildschirm fasst eine Zeile 77 Zeichen,")) << screenText();
}

TEST_F(ScreenList, AfterTheRefusalTheListShowsTheFieldsThatFit) {
  // Both names and the number: 36 + 36 + 6 = 78; the header of 80 characters would wrap.
  term.key(kEnter).type("ABY").key(kEnter).key(kEnter);  // the message, then the end
  ASSERT_EQ(runProgram([] { output::listCommand(output::kUnsortedList); }), -1);
  EXPECT_EQ(screenAt(1, 2, 76),
            "         Vorname und Nachname" + std::string(18, ' ') + "Nachname, Vorname" +
                std::string(12, ' '));
  EXPECT_EQ(screenAt(1, 4, 60), "Kind1 Meier                          Meier, Kind1           ");
  EXPECT_FALSE(screenContains("P-Nr")) << screenText();
}

TEST_F(ScreenList, ChosenColumnsAreShownWholeUnderTheirHeaders) {
  term.key(kEnter).type("ADY").key(kEnter);  // 36 + 12 + 6 and two blanks: 56
  ASSERT_EQ(runProgram([] { output::listCommand(output::kUnsortedList); }), -1);
  EXPECT_EQ(screenAt(1, 2, 56), "         Vorname und Nachname           geboren     P-Nr");
  EXPECT_EQ(screenAt(1, 4, 56), "Kind1 Meier                          1911.02.01      1  ");
  EXPECT_EQ(screenAt(1, 15, 56), "Kind12 Meier                         1922.02.01     12  ");
}

TEST_F(ScreenList, TheLastColumnMayEndAtTheWindowsEdge) {
  // Remarks and number: 71 + 6 and a blank; the number's text ends at the 77th character.
  term.key(kEnter).type("XY").key(kEnter);
  ASSERT_EQ(runProgram([] { output::listCommand(output::kUnsortedList); }), -1);
  EXPECT_FALSE(screenContains("Das gibt eine zu große Gesamtlänge!")) << screenText();
  // The remarks' header is shorter than its column, so the number's header follows it.
  EXPECT_EQ(screenAt(40, 2, 6), "  P-Nr");
  EXPECT_EQ(screenAt(73, 4, 4), "   1");
  EXPECT_EQ(screenAt(73, 15, 4), "  12");
}

TEST_F(ScreenList, OnPaperTheWideSetFits) {
  output::FieldSet set;
  term.type("ADEY").key(kEnter);
  ASSERT_EQ(runProgram([&] { (void)output::selectListFields(set, 999); }), -2);
  EXPECT_EQ(set.letters(), "ADEY");
}

}  // namespace
