// message_box_test.cpp — message and status boxes: their place and size on the screen, the
// one open box, the wait for a key or click, and the file-exists test.
#include <string>

#include "gq_test.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqtest::GqTest;

std::string cellsAt(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(tb::ScrLesen(x + i, y).ch));
  return s;
}

bool screenBlank() {
  for (int y = 0; y < tb::kRows; ++y) {
    for (int x = 0; x < tb::kCols; ++x) {
      if (!(tb::ScrLesen(x, y) == tb::Cell{})) return false;
    }
  }
  return true;
}

class MessageBoxTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    ASSERT_EQ(tb::MausInit(), 1);
  }
  void restart() {
    TearDown();
    term = tb::HeadlessTerminal{};
    SetUp();
  }
  // Expects a window frame with the given corners and nothing just outside it.
  static void expectFrame(int x, int y, int w, int h, const tb::FrameChars& f) {
    int x2 = x + w - 1, y2 = y + h - 1;
    EXPECT_EQ(tb::ScrLesen(x, y).ch, f.topLeft);
    EXPECT_EQ(tb::ScrLesen(x2, y).ch, f.topRight);
    EXPECT_EQ(tb::ScrLesen(x, y2).ch, f.bottomLeft);
    EXPECT_EQ(tb::ScrLesen(x2, y2).ch, f.bottomRight);
    EXPECT_EQ(tb::ScrLesen(x + 1, y2).ch, f.bottom);
    EXPECT_EQ(tb::ScrLesen(x, y + 1).ch, f.left);
    EXPECT_EQ(tb::ScrLesen(x - 1, y), tb::Cell{});
    EXPECT_EQ(tb::ScrLesen(x2 + 1, y2), tb::Cell{});
    EXPECT_EQ(tb::ScrLesen(x, y - 1), tb::Cell{});
    EXPECT_EQ(tb::ScrLesen(x, y2 + 1), tb::Cell{});
  }
  const tb::FrameChars& dialogFrame = tb::frameStyle(2);
};

TEST_F(MessageBoxTest, TwoLineMessage) {
  EXPECT_EQ(gqtest::runProgram([] { ui::meldung("ab\ncd"); }), -1);  // still waiting
  expectFrame(36, 9, 6, 6, dialogFrame);
  EXPECT_EQ(cellsAt(37, 10, 4), "ab  ");
  EXPECT_EQ(cellsAt(37, 11, 4), "cd  ");
}

TEST_F(MessageBoxTest, LongMessageAndStatusBox) {
  const std::string text(58, 'M');
  EXPECT_EQ(gqtest::runProgram([&] { ui::meldung(text); }), -1);
  expectFrame(9, 10, 61, 5, dialogFrame);
  EXPECT_EQ(cellsAt(10, 11, 59), text + " ");
  EXPECT_EQ(cellsAt(12, 13, 11), "<─┘=Eingabe"_cp);

  restart();
  ui::status(text);  // returns at once and stays
  expectFrame(9, 10, 61, 3, tb::frameStyle(tb::kDefaultFrame));
  EXPECT_EQ(cellsAt(10, 11, 58), text);
  ui::statusSchliessen();
  EXPECT_TRUE(screenBlank());
  ui::statusSchliessen();  // nothing open: nothing happens
  EXPECT_TRUE(screenBlank());
}

TEST_F(MessageBoxTest, OnlyOneBoxIsOpen) {
  ui::status("eins");
  ui::status("zwei, drei");
  EXPECT_FALSE(screenContains("eins"));
  EXPECT_TRUE(screenContains("zwei, drei"));
  term.key('x');
  ui::meldung("vier");  // closes the status box first
  EXPECT_TRUE(screenBlank());
  ui::statusSchliessen();
  EXPECT_TRUE(screenBlank());
}

TEST_F(MessageBoxTest, MessageEndsWithAnyKeyOrClick) {
  using Script = void (*)(tb::HeadlessTerminal&);
  const Script scripts[] = {
      [](tb::HeadlessTerminal& t) { t.key('x'); },
      [](tb::HeadlessTerminal& t) { t.key(27); },
      [](tb::HeadlessTerminal& t) { t.key(315); },
      [](tb::HeadlessTerminal& t) { t.click(1, 1); },
      [](tb::HeadlessTerminal& t) { t.rightClick(1, 1); },
      [](tb::HeadlessTerminal& t) { t.move(3, 3).press(40, 12).key(13); },
  };
  for (Script s : scripts) {
    restart();
    s(term);
    EXPECT_EQ(gqtest::runProgram([] { ui::meldung("Falsche Länge gelesen!"_cp); }), -2);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_TRUE(screenBlank());
  }
}

TEST_F(MessageBoxTest, TextIsWrittenAsItIs) {
  EXPECT_EQ(gqtest::runProgram([] { ui::meldung("100% %s %d"); }), -1);
  EXPECT_TRUE(screenContains("100% %s %d"));
}

TEST_F(MessageBoxTest, TextWiderThanTheScreenShowsNothing) {
  term.key('x');
  ui::meldung(std::string(81, 'x'));  // no window: returns at once
  EXPECT_EQ(term.scriptLeft(), 1u);
  ui::status(std::string(90, 'y'));
  EXPECT_TRUE(screenBlank());
  ui::statusSchliessen();
  EXPECT_TRUE(screenBlank());
}

TEST_F(MessageBoxTest, KeyOrClick) {
  struct Case {
    const char* what;
    void (*script)(tb::HeadlessTerminal&);
    int expected;
  };
  const Case cases[] = {
      {"a letter", [](tb::HeadlessTerminal& t) { t.key('a'); }, 2},
      {"Enter", [](tb::HeadlessTerminal& t) { t.key(13); }, 2},
      {"a function key", [](tb::HeadlessTerminal& t) { t.key(319); }, 2},
      {"Esc", [](tb::HeadlessTerminal& t) { t.key(27); }, 9},
      {"left click", [](tb::HeadlessTerminal& t) { t.click(10, 10); }, 2},
      {"right click", [](tb::HeadlessTerminal& t) { t.rightClick(10, 10); }, 9},
      {"moves and presses wait", [](tb::HeadlessTerminal& t) { t.move(1, 1).press(2, 2).key(27); },
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    c.script(term);
    int result = 0;
    EXPECT_EQ(gqtest::runProgram([&] { result = ui::tasteOderKlick(); }), -2);
    EXPECT_EQ(result, c.expected);
    EXPECT_TRUE(term.scriptDone());
  }
}

TEST_F(MessageBoxTest, FileThere) {
  writeFile("GQ", "x");
  EXPECT_EQ(ui::dateiDa("GQ"), 1);
  EXPECT_EQ(ui::dateiDa("FEHLT"), 0);
}

}  // namespace

namespace {

// Texts with names of any length are broken so that their box fits on the screen; a line
// that fits stays as it is.
TEST(UmbrechenTest, LinesTooWideForABoxAreBrokenAtABlank) {
  struct Case {
    std::string text, expected;
  };
  const std::string a(40, 'a'), b(40, 'b'), c(80, 'c');
  const Case cases[] = {
      {"kurz", "kurz"},
      {"zwei\nZeilen", "zwei\nZeilen"},
      {std::string(75, 'x'), std::string(75, 'x')},
      {a + " " + b, a + "\n" + b},                       // 81 characters: at the blank
      {"oben\n" + a + " " + b + "\nunten", "oben\n" + a + "\n" + b + "\nunten"},
      {c, c.substr(0, 75) + "\n" + c.substr(75)},        // no blank: cut hard
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(ui::umbrechen(k.text), k.expected);
  }
}

}  // namespace
