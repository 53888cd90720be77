// calendar_command_test.cpp — command 401 on the headless screen: the year prompt, the
// golden first page of 2000, the second page, the window going away again, and the years
// the prompt refuses.
#include <string>

#include "calendar/calendar.h"
#include "gq_test.h"

namespace {

using gqtest::GqTest;

class CalendarCommandTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    tb::MausInit();
    tb::ScrFuellen(0xB1, 7);  // something beneath the window
  }
  int run() {
    return gqtest::runProgram([] { calendar::showCalendar(); });
  }
  void restart() {
    TearDown();
    term = tb::HeadlessTerminal{};
    SetUp();
  }
  // The screen shows only what was there before the command.
  void expectUntouched() {
    std::string fill;
    for (int x = 0; x < tb::kCols; ++x) fill += "▒";
    for (int y = 0; y < tb::kRows; ++y) EXPECT_EQ(screenRow(y), fill) << "row " << y;
  }
};

TEST_F(CalendarCommandTest, AsksForTheYear) {
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(screenContains("Jahr (vierstellig von 1 bis 2299)?"));
}

TEST_F(CalendarCommandTest, GoldenFirstPageOf2000) {
  term.type("2000").key(tb::kKeyEnter);
  EXPECT_EQ(run(), -1);  // waits on the first page
  gqtest::expectGoldenScreen("calendar_2000_first_page");
  EXPECT_EQ(attrAt(0, 1), 23);   // frame
  EXPECT_EQ(attrAt(30, 1), 23);  // title
  EXPECT_EQ(attrAt(5, 5), 48);   // inside
}

TEST_F(CalendarCommandTest, SecondPageThenTheScreenAsBefore) {
  term.type("2000").key(tb::kKeyEnter).key(' ');
  EXPECT_EQ(run(), -1);  // waits on the second page
  EXPECT_EQ(screenRow(2),
            "│                  Juli                  August                September       │");
  EXPECT_EQ(screenRow(12),
            "│                  Oktober               November              Dezember        │");
  EXPECT_TRUE(screenContains("30. 7->6. S. nach Trin."));

  restart();
  term.type("2000").key(tb::kKeyEnter).click(40, 12).key(tb::kKeyEsc);
  EXPECT_EQ(run(), -2);  // a click and any key page on; then the window is gone
  expectUntouched();
}

TEST_F(CalendarCommandTest, EscAtThePromptShowsNothing) {
  term.key(tb::kKeyEsc);
  EXPECT_EQ(run(), -2);
  expectUntouched();
}

TEST_F(CalendarCommandTest, BadYearsAreRefusedAndAskedAgain) {
  for (const char* typed : {"0", "2300", "9999", "abc", "", "-5", "19a4", " 2 0"}) {
    SCOPED_TRACE(typed);
    restart();
    term.type(typed).key(tb::kKeyEnter);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(screenContains("Dieses Jahr ist ungültig!"));

    restart();
    term.type(typed).key(tb::kKeyEnter).key(tb::kKeyEnter);
    EXPECT_EQ(run(), -1);
    EXPECT_FALSE(screenContains("Dieses Jahr ist ungültig!"));
    EXPECT_TRUE(screenContains("Jahr (vierstellig von 1 bis 2299)?"));

    restart();
    term.type(typed).key(tb::kKeyEnter).key(tb::kKeyEnter).key(tb::kKeyEsc);
    EXPECT_EQ(run(), -2);
    expectUntouched();
  }
}

TEST_F(CalendarCommandTest, YearsAtTheEdgesAndWithBlanks) {
  for (const char* typed : {"1", "2299", " 815", "0815"}) {
    SCOPED_TRACE(typed);
    restart();
    term.type(typed).key(tb::kKeyEnter);
    EXPECT_EQ(run(), -1);
    std::string year = std::to_string(std::stoi(typed));
    EXPECT_TRUE(screenContains("Kalender des Jahres " + year + " "));
  }
}

}  // namespace
