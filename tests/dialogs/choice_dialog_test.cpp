// choice_dialog_test.cpp — the choice dialog: its window, the starting option, the keys and
// clicks that move and choose, the help option that asks again, and a table too long for
// the screen.
#include <string>
#include <vector>

#include "gq_test.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqtest::GqTest;
using Script = void (*)(tb::HeadlessTerminal&);

std::vector<std::string> gHelpAsked;
void recordHelp(std::string_view keyword) { gHelpAsked.emplace_back(keyword); }

std::string cellsAt(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(tb::ScrLesen(x + i, y).ch));
  return s;
}

// jaNein has four options: rows 8..11, the hint on row 13, the window rows 5..14.
constexpr int kOptions = 4;

class ChoiceDialogTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    gHelpAsked.clear();
    ui::services().showHelp = &recordHelp;
    ASSERT_EQ(tb::MausInit(), 1);
  }
  void TearDown() override {
    ui::services().showHelp = nullptr;
    GqTest::TearDown();
  }
  void restart() {
    TearDown();
    term = tb::HeadlessTerminal{};
    SetUp();
  }
  // Runs the yes/no question; the chosen value, or -1 when the dialog still waits.
  int ask(int defaultOption) {
    int result = -1;
    gqtest::runProgram(
        [&] { result = ui::auswahl(ui::jaNein, defaultOption, "Wirklich löschen?"_cp, "JA"); });
    return result;
  }
  // The option row shown highlighted: its 52 cells from column 11 differ from the others.
  static int highlightedRow() {
    int found = -1;
    for (int i = 0; i < kOptions; ++i) {
      std::uint8_t a = attrAt(11, 8 + i);
      bool differs =
          a != attrAt(11, 8 + (i + 1) % kOptions) && a != attrAt(11, 8 + (i + 2) % kOptions);
      if (!differs) continue;
      for (int x = 11; x < 63; ++x) EXPECT_EQ(attrAt(x, 8 + i), a);
      EXPECT_NE(attrAt(63, 8 + i), a);
      found = i;
    }
    return found;
  }
};

TEST_F(ChoiceDialogTest, Layout) {
  EXPECT_EQ(ask(1), -1);
  const tb::FrameChars& f = tb::frameStyle(2);
  EXPECT_EQ(tb::ScrLesen(9, 5).ch, f.topLeft);
  EXPECT_EQ(tb::ScrLesen(73, 5).ch, f.topRight);
  EXPECT_EQ(tb::ScrLesen(9, 14).ch, f.bottomLeft);
  EXPECT_EQ(tb::ScrLesen(73, 14).ch, f.bottomRight);
  EXPECT_EQ(tb::ScrLesen(8, 5), tb::Cell{});
  EXPECT_EQ(tb::ScrLesen(9, 15), tb::Cell{});
  std::string title = " Wirklich löschen? "_cp;
  EXPECT_EQ(
      cellsAt(9 + (65 - static_cast<int>(title.size())) / 2, 5, static_cast<int>(title.size())),
      title);
  EXPECT_EQ(cellsAt(11, 8, 6), " ■ ja "_cp);
  EXPECT_EQ(cellsAt(11, 9, 8), " ■ nein "_cp);
  EXPECT_EQ(cellsAt(11, 10, 9), " ■ Hilfe "_cp);
  EXPECT_EQ(cellsAt(11, 11, 11), " ■ Abbruch "_cp);
  EXPECT_EQ(cellsAt(12, 13, 11), "<─┘=Eingabe"_cp);
  EXPECT_EQ(highlightedRow(), 0);
}

TEST_F(ChoiceDialogTest, StartingOption) {
  const int defaults[][2] = {{0, 0},   {1, 0},   {2, 1},   {3, 2},  {4, 3},
                             {102, 1}, {200, 0}, {304, 3}, {-1, 0}, {-205, 0}};
  for (const auto& d : defaults) {
    SCOPED_TRACE(d[0]);
    restart();
    EXPECT_EQ(ask(d[0]), -1);
    EXPECT_EQ(highlightedRow(), d[1]);
  }
}

TEST_F(ChoiceDialogTest, HelpShowsTheKeywordAndAsksAgainWithTheSameDefault) {
  term.key(13);  // default 3 is "Hilfe"
  EXPECT_EQ(ask(3), -1);
  EXPECT_EQ(gHelpAsked, std::vector<std::string>{"JA"});
  EXPECT_EQ(highlightedRow(), 2);

  restart();
  term.keys({13, 13, 328, 328, 13});
  EXPECT_EQ(ask(3), 1);
  EXPECT_EQ(gHelpAsked, (std::vector<std::string>{"JA", "JA"}));

  restart();
  ui::services().showHelp = nullptr;  // no help text yet: the dialog simply comes again
  term.keys({13, 336, 13});
  EXPECT_EQ(ask(3), ui::kCancel);
}

struct Case {
  const char* what;
  int defaultOption;
  Script script;
  int chosen;
};

const Case kCases[] = {
    {"Enter", 1, [](tb::HeadlessTerminal& t) { t.key(13); }, 1},
    {"Down", 1,
     [](tb::HeadlessTerminal& t) {
       t.keys({336, 13});
     },
     0},
    {"Down stops at the last", 1,
     [](tb::HeadlessTerminal& t) {
       t.keys({336, 336, 336, 336, 336, 13});
     },
     9},
    {"Up stops at the first", 2,
     [](tb::HeadlessTerminal& t) {
       t.keys({328, 328, 328, 13});
     },
     1},
    {"Esc, Tab, letters and other keys do nothing", 2,
     [](tb::HeadlessTerminal& t) {
       t.keys({27, 9, 'j', 10, 337, 329, 315, 13});
     },
     0},
    {"the right button does nothing", 1,
     [](tb::HeadlessTerminal& t) { t.rightClick(20, 9).key(13); }, 1},
    {"a click on an option", 1, [](tb::HeadlessTerminal& t) { t.click(20, 9); }, 0},
    {"a click on the last option", 1, [](tb::HeadlessTerminal& t) { t.click(71, 11); }, 9},
    {"a release anywhere chooses the highlighted", 2,
     [](tb::HeadlessTerminal& t) { t.click(0, 24); }, 0},
    {"a press left of the options", 1, [](tb::HeadlessTerminal& t) { t.press(10, 9).key(13); }, 1},
    {"a press right of the options", 1, [](tb::HeadlessTerminal& t) { t.press(72, 9).key(13); }, 1},
    {"a press on the first cell", 1, [](tb::HeadlessTerminal& t) { t.press(11, 9).key(13); }, 0},
    {"a press below the options", 1, [](tb::HeadlessTerminal& t) { t.press(20, 12).key(13); }, 1},
    {"two quick presses choose", 1, [](tb::HeadlessTerminal& t) { t.press(30, 9).press(30, 9); },
     0},
    {"the hint waits for the release", 1,
     [](tb::HeadlessTerminal& t) {
       t.press(12, 13).keys({336, 336}).release(12, 13);
     },
     1},
    {"the hint's last cell", 2,
     [](tb::HeadlessTerminal& t) { t.press(22, 13).key(336).release(40, 20); }, 0},
    {"beside the hint", 1,
     [](tb::HeadlessTerminal& t) {
       t.press(23, 13).keys({336, 13});
     },
     0},
};

TEST_F(ChoiceDialogTest, KeysAndClicks) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    restart();
    c.script(term);
    EXPECT_EQ(ask(c.defaultOption), c.chosen);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_TRUE(gHelpAsked.empty());
    EXPECT_EQ(tb::ScrLesen(9, 5), tb::Cell{});  // the window is gone
  }
}

TEST_F(ChoiceDialogTest, HighlightFollowsThePointerAndKeys) {
  term.press(30, 11);
  EXPECT_EQ(ask(1), -1);
  EXPECT_EQ(highlightedRow(), 3);
  restart();
  term.keys({336, 336});
  EXPECT_EQ(ask(1), -1);
  EXPECT_EQ(highlightedRow(), 2);
}

TEST_F(ChoiceDialogTest, ClosesTheStatusBoxFirst) {
  ui::status("Bitte warten");
  term.key(13);
  EXPECT_EQ(ask(1), 1);
  EXPECT_FALSE(screenContains("Bitte warten"));
  EXPECT_EQ(tb::ScrLesen(32, 10), tb::Cell{});
}

TEST_F(ChoiceDialogTest, TableTooLongForTheScreenGivesZero) {
  std::vector<ui::Option> options(20, ui::Option{" ■ Eintrag"_cp, 5});
  options.push_back(ui::Option{nullptr, 0});
  term.key(13);
  int result = -1;
  EXPECT_EQ(gqtest::runProgram([&] { result = ui::auswahl(options.data(), 1, "Frage", "X"); }), -2);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(term.scriptLeft(), 1u);
}

TEST_F(ChoiceDialogTest, EmptyTableGivesZero) {
  const ui::Option none[] = {{"", 0}};
  term.key(13);
  int result = -1;
  EXPECT_EQ(gqtest::runProgram([&] { result = ui::auswahl(none, 1, "Frage", "X"); }), -2);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(term.scriptLeft(), 1u);
}

}  // namespace
