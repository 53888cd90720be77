// tips_test.cpp — the tips command: next, wrap-around, a chosen number (with the input that
// is not a number, out of range, or cancelled), the random tip and a file without tips.
#include <string>
#include <vector>

#include "gq_test.h"
#include "help/help.h"
#include "platform/clock.h"
#include "shell/dialogs/dialogs.h"

namespace {

class TipsTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    writeFile("HELP",
              "{INFO001} Tip eins\r\na\r\n$\r\n{INFO002} Tip zwei\r\nb\r\n$\r\n"
              "{INFO003} Tip drei\r\nc\r\n$\r\n");
    help::buildHelpIndex();
  }
  // Runs the tips command on the queued script; the tip it waits on, "" when none is shown.
  // A one-line tip's window has its title on row 10, over any left from an earlier run.
  std::string shownTip() {
    if (gqtest::runProgram([] { help::showTips(); }) != -1) return "";
    for (const char* t : {"Tip eins", "Tip zwei", "Tip drei"}) {
      if (screenRow(10).find(t) != std::string::npos) return t;
    }
    return "?";
  }
  void chooseNext() { term.keys({tb::kKeyDown, tb::kKeyEnter}); }
};

TEST_F(TipsTest, NextAfterStartIsTheSecondAndWrapsAfterTheLast) {
  EXPECT_EQ(help::tipCount(), 3);
  EXPECT_EQ(help::currentTip(), 1);
  chooseNext();
  EXPECT_EQ(shownTip(), "Tip zwei");
  EXPECT_EQ(help::currentTip(), 2);

  help::helpState().currentTip = 3;
  chooseNext();
  EXPECT_EQ(shownTip(), "Tip eins");
  EXPECT_EQ(help::currentTip(), 1);
}

TEST_F(TipsTest, AChosenNumber) {
  struct Case {
    std::vector<std::string> inputs;
    const char* tip;
    int current;
  };
  const Case cases[] = {
      {{"2"}, "Tip zwei", 2},
      {{"abc"}, "Tip eins", 1},             // no number counts as 1
      {{"0", "4", "-1", "3"}, "Tip drei", 3},  // out of range asks again
  };
  for (const Case& c : cases) {
    help::helpState().currentTip = 2;
    term.key(tb::kKeyEnter);  // " ■ bestimmten Tip" is preselected
    for (const std::string& in : c.inputs) {
      term.type(in);
      term.key(tb::kKeyEnter);
    }
    EXPECT_EQ(shownTip(), c.tip) << c.inputs.front();
    EXPECT_EQ(help::currentTip(), c.current);
    EXPECT_TRUE(term.scriptDone());
  }
}

TEST_F(TipsTest, EscAtThePromptReturnsWithoutATip) {
  term.keys({tb::kKeyEnter, tb::kKeyEsc});
  EXPECT_EQ(gqtest::runProgram([] { help::showTips(); }), -2);
  EXPECT_EQ(help::currentTip(), 1);
  EXPECT_FALSE(screenContains("Tip"));

  term.key(tb::kKeyEnter);
  EXPECT_EQ(gqtest::runProgram([] { help::showTips(); }), -1);
  EXPECT_TRUE(screenContains("Geben Sie bitte eine Tipnummer ein (1 - 3)"));
}

TEST_F(TipsTest, TheRandomTipFollowsMinuteAndSecond) {
  platform::DateTime t = platform::now();
  t.minute = 1;
  t.second = 5;  // 65 mod 3 + 1
  platform::setFakeDateTime(t);
  ui::zeitHolen();  // the person view's redraw takes the snapshot
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter});
  EXPECT_EQ(shownTip(), "Tip drei");
  EXPECT_EQ(help::currentTip(), 3);
}

TEST_F(TipsTest, CancelShowsNothing) {
  term.keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter});
  EXPECT_EQ(gqtest::runProgram([] { help::showTips(); }), -2);
  EXPECT_EQ(help::currentTip(), 1);
}

TEST_F(TipsTest, AHelpFileWithoutTipsSaysSo) {
  writeFile("HELP", "{NAME} Name\r\nx\r\n$\r\n");
  help::buildHelpIndex();
  EXPECT_EQ(gqtest::runProgram([] { help::showTips(); }), -1);
  EXPECT_TRUE(screenContains("Es sind keine Tips vorhanden!"));
  EXPECT_FALSE(screenContains("Möchten Sie"));
}

}  // namespace
