// menu_bar_test.cpp — the menu bar: opened by F10, Alt+letter and a press on a title; items
// chosen by keys and mouse; the description of the highlighted item on the status line.
#include <gtest/gtest.h>

#include "gq_test.h"
#include "platform/cp437.h"
#include "shell/toolbox/toolbox.h"

namespace {

using gqtest::GqTest;

const tb::MenuEntry kEins[] = {{100, "EINS", "Erstes Menü"_cp},
                               {101, "A) ALPHA", "Beschreibung Alpha"},
                               {102, "B) BETA", "Beschreibung Beta"},
                               {0, nullptr, nullptr}};
const tb::MenuEntry kZwei[] = {{200, "ZWEI", "Zweites"},
                               {201, "G) GAMMA", "Beschreibung Gamma"},
                               {202, "D) DELTA", ""},
                               {0, nullptr, nullptr}};

class MenuBarTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    tb::MausInit();
    tb::MnuEinrichten(0, kEins);
    tb::MnuEinrichten(0, kZwei);
    tb::ScrFuellen(219, 3);
    tb::MnuZeigen(0);
    tb::MnuFreigeben(0, true);
    tb::ScrBereich(0, 24, 80, 1, ' ', 113);
  }
  // Runs EvtWarten and returns the event (the script must end with something it returns).
  tb::ToolboxEvent wait() {
    tb::ToolboxEvent e;
    tb::EvtWarten(e);
    return e;
  }
};

TEST_F(MenuBarTest, BarShowsTheTitles) {
  EXPECT_EQ(screenRow(0).substr(0, 13), " EINS  ZWEI  ");
}

TEST_F(MenuBarTest, F10OpensTheFirstMenuAndEnterChoosesTheHighlightedItem) {
  term.key(tb::kKeyF10).key(tb::kKeyDown).key(tb::kKeyEnter);
  tb::ToolboxEvent e = wait();
  EXPECT_EQ(e.kind, tb::kEvtMenu);
  EXPECT_EQ(e.command, 102);
}

TEST_F(MenuBarTest, DescriptionOfTheHighlightedItemShowsOnTheStatusLine) {
  std::string row24 = screenRow(24);
  term.key(tb::kKeyF10).key(tb::kKeyDown);
  EXPECT_EQ(gqtest::runProgram([&] { wait(); }), -1);  // waits inside the open menu
  EXPECT_NE(screenRow(24).find("Beschreibung Beta"), std::string::npos);
  EXPECT_NE(screenRow(2).find("A) ALPHA"), std::string::npos);
}

TEST_F(MenuBarTest, EscClosesTheMenuAndGivesBackTheScreen) {
  std::string before = screenText();
  term.key(tb::kKeyF10).key(tb::kKeyEsc).key('x');
  tb::ToolboxEvent e = wait();
  EXPECT_EQ(e.kind, tb::kEvtKey);
  EXPECT_EQ(e.key, 'x');
  EXPECT_EQ(screenText(), before);
}

TEST_F(MenuBarTest, AltLetterOpensItsMenuAndRightMovesOn) {
  term.key(tb::altKey('Z')).key(tb::kKeyEnter);
  EXPECT_EQ(wait().command, 201);
  term.key(tb::altKey('E')).key(tb::kKeyRight).key(tb::kKeyDown).key(tb::kKeyEnter);
  EXPECT_EQ(wait().command, 202);
}

TEST_F(MenuBarTest, PressOnATitleAndReleaseOnAnItemChoosesIt) {
  term.press(8, 0).move(8, 3).release(8, 3);  // "ZWEI" at column 7; its second item on row 3
  EXPECT_EQ(wait().command, 202);
}

TEST_F(MenuBarTest, ClickOnTitleThenClickOnItem) {
  term.click(2, 0).click(3, 2);
  EXPECT_EQ(wait().command, 101);
}

TEST_F(MenuBarTest, ClickOutsideClosesTheMenu) {
  term.click(2, 0).click(60, 20).key('y');
  tb::ToolboxEvent e = wait();
  EXPECT_EQ(e.kind, tb::kEvtKey);
  EXPECT_EQ(e.key, 'y');
}

TEST_F(MenuBarTest, DisabledBarPassesF10On) {
  tb::MnuFreigeben(0, false);
  term.key(tb::kKeyF10);
  tb::ToolboxEvent e = wait();
  EXPECT_EQ(e.kind, tb::kEvtKey);
  EXPECT_EQ(e.key, tb::kKeyF10);
}

}  // namespace
