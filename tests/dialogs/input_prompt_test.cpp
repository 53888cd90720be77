// input_prompt_test.cpp — the input prompt: its window, title and field on the screen, the
// shared input buffer that keeps the last entry, the ending keys.
#include <cstring>
#include <string>

#include "gq_test.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqtest::GqTest;

std::string gHelpAsked;
void recordHelp(std::string_view keyword) { gHelpAsked += std::string(keyword) + ";"; }

// The CP437 characters of n cells from (x, y).
std::string cellsAt(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(tb::ScrLesen(x + i, y).ch));
  return s;
}

class InputPromptTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    gHelpAsked.clear();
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
  // Asks with the queued script; the ending key, or -1 when the script ran out.
  int ask(std::string_view prompt, int width, std::string_view keyword = "JAHR") {
    int result = -1;
    gqtest::runProgram([&] { result = ui::eingabe(prompt, width, keyword); });
    return result;
  }
};

struct Geometry {
  const char* prompt;
  int width;
  int x, w;    // the window (row 8, three rows high)
  int fieldX;  // the input field on row 9
};

const Geometry kGeometries[] = {
    {"Jahr (vierstellig von 1 bis 2299)?", 4, 21, 38, 38},
    {"Laufwerk und Pfad der Sicherung:", 30, 22, 36, 25},
    {"Geben Sie bitte den Pfad und den Dateinamen des Editors ein:", 60, 8, 64, 10},
    {"Nr?", 10, 33, 14, 35},
};

TEST_F(InputPromptTest, WindowTitleAndFieldOnTheScreen) {
  const tb::FrameChars& f = tb::frameStyle(tb::kDefaultFrame);
  for (const Geometry& g : kGeometries) {
    SCOPED_TRACE(g.prompt);
    restart();
    EXPECT_EQ(ask(g.prompt, g.width), -1);
    int right = g.x + g.w - 1;
    EXPECT_EQ(tb::ScrLesen(g.x, 8).ch, f.topLeft);
    EXPECT_EQ(tb::ScrLesen(right, 8).ch, f.topRight);
    EXPECT_EQ(tb::ScrLesen(g.x, 10).ch, f.bottomLeft);
    EXPECT_EQ(tb::ScrLesen(right, 10).ch, f.bottomRight);
    EXPECT_EQ(attrAt(g.x, 8), 48);
    EXPECT_EQ(attrAt(right, 10), 48);
    EXPECT_EQ(attrAt(g.x + 1, 9), 32);
    EXPECT_EQ(attrAt(right - 1, 9), 32);
    EXPECT_EQ(attrAt(g.x - 1, 8), 0x07);  // nothing outside the window
    EXPECT_EQ(attrAt(right + 1, 9), 0x07);
    EXPECT_EQ(attrAt(g.x, 11), 0x07);
    std::string title = " " + std::string(g.prompt) + " ";
    int len = static_cast<int>(title.size());
    EXPECT_EQ(cellsAt(g.x + (g.w - len) / 2, 8, len), title);
    EXPECT_EQ(attrAt(g.x + g.w / 2, 8), 48);
    for (int i = 0; i < g.width; ++i) EXPECT_EQ(attrAt(g.fieldX + i, 9), 23);  // being edited
    EXPECT_EQ(attrAt(g.fieldX + g.width, 9), 32);
    int cx = 0, cy = 0;
    tb::CurLesen(cx, cy);
    EXPECT_EQ(cx, g.fieldX);
    EXPECT_EQ(cy, 9);
    tb::ScrAktualisieren();
    EXPECT_TRUE(term.frame().cursorVisible);
  }
}

TEST_F(InputPromptTest, WindowClosesAndCursorHides) {
  term.type("1950").key(13);
  EXPECT_EQ(ask("Jahr (vierstellig von 1 bis 2299)?", 4), 13);
  EXPECT_EQ(ui::eingabeText(), "1950");
  for (int y = 8; y <= 10; ++y) EXPECT_EQ(screenRow(y), std::string(80, ' '));
  EXPECT_EQ(attrAt(21, 8), 0x07);
  tb::ScrAktualisieren();
  EXPECT_FALSE(term.frame().cursorVisible);
}

TEST_F(InputPromptTest, BufferIsKeptBetweenPrompts) {
  term.type("1950").key(13);
  EXPECT_EQ(ask("Jahr?", 4), 13);
  term.key(13);  // the kept text, cursor behind it: Enter keeps it
  EXPECT_EQ(ask("Jahr?", 4), 13);
  EXPECT_EQ(ui::eingabeText(), "1950");
  term.type("2").key(13);  // typing first replaces it
  EXPECT_EQ(ask("Jahr?", 4), 13);
  EXPECT_EQ(ui::eingabeText(), "2");
  term.type("77").key(27);  // Esc keeps what was typed
  EXPECT_EQ(ask("Jahr?", 4), 27);
  EXPECT_EQ(ui::eingabeText(), "77");
  EXPECT_EQ(ask("Jahr?", 4), -1);  // shown in the field, cursor behind it
  EXPECT_EQ(cellsAt(38, 9, 4), "77  ");
  int cx = 0, cy = 0;
  tb::CurLesen(cx, cy);
  EXPECT_EQ(cx, 40);
}

TEST_F(InputPromptTest, CallerFillsOrEmptiesTheBuffer) {
  std::strcpy(ui::eingabePuffer(), "A:");
  term.key(327).type("\\GQ").key(13);  // Home ends the fresh state at the text's end
  EXPECT_EQ(ask("Laufwerk und Pfad der Sicherung:", 30), 13);
  EXPECT_EQ(ui::eingabeText(), "A:\\GQ");
  ui::eingabePufferLeeren();
  EXPECT_EQ(ui::eingabeText(), "");
  term.key(13);
  EXPECT_EQ(ask("Laufwerk und Pfad der Sicherung:", 30), 13);
  EXPECT_EQ(ui::eingabeText(), "");
}

TEST_F(InputPromptTest, TextLongerThanTheFieldIsCut) {
  std::strcpy(ui::eingabePuffer(), "ABCDEFGH");
  term.key(9);
  EXPECT_EQ(ask("Jahr?", 4), 9);
  EXPECT_EQ(ui::eingabeText(), "ABCD");
}

TEST_F(InputPromptTest, RightClickCancelsAndF1AsksForHelp) {
  ui::services().showHelp = &recordHelp;
  term.key(315).rightClick(5, 5);
  EXPECT_EQ(ask("Jahr?", 4, "JAHR"), 27);
  EXPECT_EQ(gHelpAsked, "JAHR;");
}

TEST_F(InputPromptTest, PromptWiderThanTheScreenShowsNothing) {
  term.key(13);
  EXPECT_EQ(ask(std::string(77, 'x'), 4), 27);
  EXPECT_EQ(term.scriptLeft(), 1u);
  EXPECT_EQ(screenRow(8), std::string(80, ' '));
}

}  // namespace
