// selective_help_test.cpp — the help mode: its opening text and pointer, clicks and Enter
// explaining screen areas through the shell's hook, menu choices explaining the entry
// instead of running it, and leaving with Esc or a right click.
#include <string>
#include <vector>

#include "gq_test.h"
#include "help/help.h"
#include "shell/toolbox/toolbox_state.h"

namespace {

struct Seen {
  std::vector<char> shapes;
  std::vector<std::pair<int, int>> areas;
  int pointerX = 10, pointerY = 6;
  bool mouse = false;
};
Seen gSeen;

const tb::MenuEntry kMenu[] = {{100, "FUNKTIONEN", ""},
                               {113, "    FARBEN", ""},
                               {120, "E)  ENDE", ""},
                               {0, nullptr, nullptr}};

class SelectiveHelpTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    gSeen = Seen{};
    help::hooks() = help::Hooks{};
    help::hooks().hasMouse = [] { return gSeen.mouse; };
    help::hooks().pointerShape = [](char c) { gSeen.shapes.push_back(c); };
    help::hooks().areaHelp = [](int x, int y) { gSeen.areas.emplace_back(x, y); };
    help::hooks().menuText = [](int id) -> const char* {
      for (const tb::MenuEntry& e : kMenu) {
        if (e.id == id) return e.text;
      }
      return nullptr;
    };
    writeFile("HELP",
              "{HELPMAUS} Hilfe mit der Maus\r\nm\r\n$\r\n{HELPCURSOR} Hilfe mit dem Zeiger\r\n"
              "c\r\n$\r\n{    FARBEN} Farben einstellen\r\nf\r\n$\r\n{M} Menuehilfe\r\nx\r\n$\r\n");
    help::buildHelpIndex();
  }
  void TearDown() override {
    help::hooks() = help::Hooks{};
    GqTest::TearDown();
  }
  static int run() { return gqtest::runProgram([] { help::selectiveHelp(); }); }
};

TEST_F(SelectiveHelpTest, WithAMouseTheIntroductionAndTheQuestionMarkPointer) {
  gSeen.mouse = tb::MausInit() == 1;
  ASSERT_TRUE(gSeen.mouse);
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(screenContains(" Hilfe mit der Maus "));

  term.key(tb::kKeyEnter);  // closes the introduction; then the mode waits
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(tb::detail::state().screenMask, 0x3F00);
  EXPECT_EQ(tb::detail::state().cursorMask, 0x3A3F);

  for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
  term.key(tb::kKeyEnter).click(30, 7).rightClick(5, 5);
  EXPECT_EQ(run(), -2);
  EXPECT_EQ(gSeen.areas, (std::vector<std::pair<int, int>>{{30, 7}}));
  EXPECT_EQ(tb::detail::state().screenMask, 0x0000);
  EXPECT_EQ(tb::detail::state().cursorMask, 0x04B2);
  EXPECT_EQ(gSeen.shapes, (std::vector<char>{'_'}));
}

TEST_F(SelectiveHelpTest, WithoutAMouseKeysDriveTheKeyboardPointer) {
  help::hooks().pointerKey = [](tb::ToolboxEvent& e) {
    if (e.key == tb::kKeyDown) ++gSeen.pointerY;
    if (e.key == tb::kKeyEnter) {
      e.kind = tb::kEvtLeftClick;
      e.x = gSeen.pointerX;
      e.y = gSeen.pointerY;
    }
  };
  term.key(tb::kKeyEnter).keys({tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter, tb::kKeyEsc});
  EXPECT_EQ(run(), -2);
  EXPECT_EQ(gSeen.shapes, (std::vector<char>{'?', '_'}));
  EXPECT_EQ(gSeen.areas, (std::vector<std::pair<int, int>>{{10, 8}}));
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(SelectiveHelpTest, WithoutAMouseTheCursorIntroductionComesFirst) {
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(screenContains(" Hilfe mit dem Zeiger "));
}

TEST_F(SelectiveHelpTest, AMenuChoiceShowsItsHelpInsteadOfRunningIt) {
  tb::MnuEinrichten(0, kMenu);
  tb::MnuZeigen(0);
  tb::MnuFreigeben(0, true);
  // Close the introduction, open the menu and choose "    FARBEN".
  term.key(tb::kKeyEnter).keys({tb::kKeyF10, tb::kKeyEnter});
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(screenContains(" Farben einstellen "));

  for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
  term.key(tb::kKeyEnter).keys({tb::kKeyF10, tb::kKeyEnter, tb::kKeyEnter, tb::kKeyEsc});
  EXPECT_EQ(run(), -2);  // back in the mode after the text; Esc leaves
  EXPECT_TRUE(gSeen.areas.empty());
}

TEST_F(SelectiveHelpTest, OnlyTheEntriesOfTheFourMenusHaveHelp) {
  struct Case {
    int id;
    bool help;
  };
  const Case cases[] = {{100, false}, {101, true},   {199, true},   {201, true},   {300, false},
                        {301, false}, {401, true},   {412, true},   {500, false},  {31001, true},
                        {31003, true}, {31004, true}, {31005, false}, {0, false}};
  for (const Case& c : cases) {
    for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
    int id = c.id;
    // A text that is shown waits for a key; none is queued.
    EXPECT_EQ(gqtest::runProgram([id] { EXPECT_EQ(help::menuContextHelp(id, "M"), 0); }),
              c.help ? -1 : -2)
        << c.id;
  }
  EXPECT_EQ(gqtest::runProgram([] { help::menuContextHelp(113, nullptr); }), -2);
  EXPECT_EQ(gqtest::runProgram([] { help::menuContextHelp(113, ""); }), -2);
}

}  // namespace
