// line_editor_test.cpp — the line editor: key sequences and the text and ending key they
// leave, the date mode's refusals and beeps (with the Julian leap years), the message for a
// typed date of the October 1582 gap, the field on the screen, the cursor and the help key.
#include <cstring>
#include <string>
#include <vector>

#include "gq_test.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqtest::GqTest;
using Keys = std::vector<int>;

constexpr int kFieldX = 10;
constexpr int kFieldY = 5;

Keys typed(const char* text) {
  Keys k;
  for (const char* c = text; *c != 0; ++c) k.push_back(static_cast<unsigned char>(*c));
  return k;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string gHelpAsked;
void recordHelp(std::string_view keyword) { gHelpAsked += std::string(keyword) + ";"; }

class LineEditorTest : public GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    gHelpAsked.clear();
    std::memset(buf, 0, sizeof buf);
  }
  void TearDown() override {
    ui::services().showHelp = nullptr;
    GqTest::TearDown();
  }
  // Runs the editor on buf in a field at (kFieldX, kFieldY); -1 when the script ran out.
  int edit(int width, int start, bool dateMode, const Keys& keys) {
    for (int k : keys) term.key(k);
    tb::CurPos(kFieldX + start, kFieldY);
    int result = -1;
    gqtest::runProgram(
        [&] { result = ui::zeilenEditor(buf, width, start, "ZEICHENEINGABE", dateMode); });
    return result;
  }
  // Starts again from a clean program and a new script.
  void restart() {
    TearDown();
    term = tb::HeadlessTerminal{};
    SetUp();
  }
  std::string fieldOnScreen(int width) {
    return screenRow(kFieldY).substr(kFieldX, static_cast<std::size_t>(width));
  }

  char buf[82];
};

struct Case {
  const char* what;
  const char* before;
  int width;
  int start;
  bool dateMode;
  Keys keys;
  const char* after;
  int ending;
  int beeps;
};

const Case kCases[] = {
    // the fresh state
    {"Enter at 0 empties", "Anna Meier", 20, 0, false, {13}, "", 13, 0},
    {"Esc keeps", "Anna Meier", 20, 0, false, {27}, "Anna Meier", 27, 0},
    {"Tab keeps", "Anna Meier", 20, 3, false, {9}, "Anna Meier", 9, 0},
    {"End then Enter keeps", "Anna Meier", 20, 0, false, {335, 13}, "Anna Meier", 13, 0},
    {"a letter replaces", "Anna Meier", 20, 0, false, typed("K") + Keys{13}, "K", 13, 0},
    {"a letter replaces from the end", "Anna Meier", 20, 10, false, typed("Kurt") + Keys{13},
     "Kurt", 13, 0},
    {"Ctrl+Enter cuts at the cursor", "Anna Meier", 20, 4, false, {10}, "Anna", 10, 0},
    {"Ins keeps the fresh state", "Anna Meier", 20, 4, false, Keys{338} + typed("Z") + Keys{13},
     "Z", 13, 0},
    {"keys that change nothing",
     "Anna Meier",
     20,
     10,
     false,
     {328, 336, 329, 337, 319, 324, 13},
     "Anna Meier",
     13,
     0},
    {"ignored keys keep the fresh state", "Anna Meier", 20, 10, false,
     Keys{328, 329, 319} + typed("K") + Keys{13}, "K", 13, 0},
    {"F1 without help goes on", "Anna Meier", 20, 0, false, {315, 27}, "Anna Meier", 27, 0},
    {"a control character is no text", "", 10, 0, false, Keys{1} + typed("a") + Keys{13}, "a", 13,
     0},
    // moving and deleting
    {"Del at the cursor", "Anna Meier", 20, 0, false, {339, 335, 13}, "nna Meier", 13, 0},
    {"Backspace before the cursor", "Anna Meier", 20, 5, false, {8, 335, 13}, "AnnaMeier", 13, 0},
    {"Backspace at 0 ends the fresh state", "Anna Meier", 20, 0, false,
     Keys{8} + typed("K") + Keys{335, 13}, "Knna Meier", 13, 0},
    {"Ins puts a blank", "Anna Meier", 20, 4, false, {338, 335, 13}, "Anna  Meier", 13, 0},
    {"Ins loses the last place", "Anna", 4, 0, false, {338, 335, 13}, " Ann", 13, 0},
    {"Home goes back to the start position", "Anna Meier", 20, 5, false,
     Keys{331, 331, 327} + typed("X") + Keys{335, 13}, "Anna Xeier", 13, 0},
    {"Right retypes", "Anna Meier", 20, 0, false, Keys{333, 333} + typed("x") + Keys{335, 13},
     "Anxa Meier", 13, 0},
    {"Right at the end does nothing", "Anna Meier", 20, 10, false,
     Keys{333} + typed("x") + Keys{13}, "Anna Meierx", 13, 0},
    {"Left", "Anna Meier", 20, 10, false, {331, 331, 13}, "Anna Mei", 13, 0},
    {"Left at 0 stays", "Anna", 10, 0, false, Keys{331} + typed("B") + Keys{335, 13}, "Bnna", 13,
     0},
    {"the last place is overwritten", "Anna", 4, 0, false, Keys{335} + typed("xy") + Keys{13},
     "Anny", 13, 0},
    {"a character behind the text", "Ab", 6, 0, false, Keys{335} + typed("x") + Keys{13}, "Ab   x",
     13, 0},
    {"blanks reach the start position", "Ab", 6, 4, false, {13}, "Ab  ", 13, 0},
    {"typing from the start position", "Ab", 6, 4, false, Keys{333} + typed("x") + Keys{13},
     "Ab  x", 13, 0},
    // the date mode
    {"3 1 0 2", "", 10, 0, true, typed("3102") + Keys{27}, "31.0", 27, 1},
    {"29.02.1900 is refused at the last 0", "", 10, 0, true, typed("29021900") + Keys{13},
     "29.02.190", 13, 1},
    {"29.02.2000", "", 10, 0, true, typed("29022000") + Keys{13}, "29.02.2000", 13, 0},
    {"28.02.1900", "", 10, 0, true, typed("28021900") + Keys{13}, "28.02.1900", 13, 0},
    // up to 1582 the Julian leap rule: every fourth year
    {"29.02.1500", "", 10, 0, true, typed("29021500") + Keys{13}, "29.02.1500", 13, 0},
    {"29.02.1100", "", 10, 0, true, typed("29021100") + Keys{13}, "29.02.1100", 13, 0},
    {"29.02.1582 is refused", "", 10, 0, true, typed("29021582") + Keys{13}, "29.02.158", 13, 1},
    {"29.02.1700 is refused", "", 10, 0, true, typed("29021700") + Keys{13}, "29.02.170", 13, 1},
    {"29.02.1600", "", 10, 0, true, typed("29021600") + Keys{13}, "29.02.1600", 13, 0},
    {"a first digit above 3", "", 10, 0, true, typed("4") + Keys{27}, "", 27, 1},
    {"day 32", "", 10, 0, true, typed("32") + Keys{27}, "3", 27, 1},
    {"day 00", "", 10, 0, true, typed("00") + Keys{27}, "0", 27, 1},
    {"a month digit above 1", "", 10, 0, true, typed("152") + Keys{27}, "15.", 27, 1},
    {"month 13", "", 10, 0, true, typed("1513") + Keys{27}, "15.1", 27, 1},
    {"month 00", "", 10, 0, true, typed("1500") + Keys{27}, "15.0", 27, 1},
    {"30 February", "", 10, 0, true, typed("3002") + Keys{27}, "30.0", 27, 1},
    {"unknown digits", "", 10, 0, true, typed("????????") + Keys{13}, "??.??.????", 13, 0},
    {"an unknown year digit skips the leap test", "", 10, 0, true, typed("29021?00") + Keys{13},
     "29.02.1?00", 13, 0},
    {"an unknown day digit skips the day test", "", 10, 0, true, typed("?9") + Keys{27}, "?9.", 27,
     0},
    {"blank digits", "", 10, 0, true, typed(" 5032023") + Keys{13}, " 5.03.2023", 13, 0},
    {"letters are ignored", "", 10, 0, true, typed("1a5.x") + Keys{27}, "15.", 27, 0},
    {"a stored date is replaced", "12.03.1950", 10, 0, true, typed("01011900") + Keys{13},
     "01.01.1900", 13, 0},
    {"a refused first key keeps the stored date", "12.03.1950", 10, 0, true, typed("5") + Keys{27},
     "12.03.1950", 27, 1},
    {"Right steps over the full stops", "12.03.1950", 10, 0, true,
     Keys{333, 333, 333} + typed("4") + Keys{335, 13}, "12.04.1950", 13, 0},
};

TEST_F(LineEditorTest, KeySequences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    restart();
    std::strcpy(buf, c.before);
    int ending = edit(c.width, c.start, c.dateMode, c.keys);
    EXPECT_EQ(ending, c.ending);
    EXPECT_EQ(std::string(buf), c.after);
    EXPECT_EQ(term.beeps, c.beeps);
    EXPECT_TRUE(term.scriptDone());
  }
}

TEST_F(LineEditorTest, FieldIsActiveUntilTheFirstKeyThenShowsTheText) {
  std::strcpy(buf, "Anna");
  EXPECT_EQ(edit(8, 2, false, {}), -1);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(attrAt(kFieldX + x, kFieldY), 23);
  EXPECT_EQ(attrAt(kFieldX + 8, kFieldY), 0x07);
  int cx = 0, cy = 0;
  tb::CurLesen(cx, cy);
  EXPECT_EQ(cx, kFieldX + 2);
  EXPECT_EQ(cy, kFieldY);

  restart();
  EXPECT_EQ(edit(10, 0, true, typed("3102")), -1);
  EXPECT_EQ(fieldOnScreen(10), "31.0      ");
  for (int x = 0; x < 10; ++x) EXPECT_EQ(attrAt(kFieldX + x, kFieldY), 112);
  tb::CurLesen(cx, cy);
  EXPECT_EQ(cx, kFieldX + 4);
}

TEST_F(LineEditorTest, ScreenFollowsDeleteAndInsert) {
  std::strcpy(buf, "Anna Meier");
  EXPECT_EQ(edit(12, 0, false, {339, 333, 338}), -1);
  EXPECT_EQ(fieldOnScreen(12), "n na Meier  ");
  int cx = 0, cy = 0;
  tb::CurLesen(cx, cy);
  EXPECT_EQ(cx, kFieldX + 1);
}

TEST_F(LineEditorTest, FreshTypingClearsTheFieldOnScreen) {
  std::strcpy(buf, "Anna Meier");
  EXPECT_EQ(edit(12, 10, false, typed("K")), -1);
  EXPECT_EQ(fieldOnScreen(12), "K           ");
  int cx = 0, cy = 0;
  tb::CurLesen(cx, cy);
  EXPECT_EQ(cx, kFieldX + 1);
}

TEST_F(LineEditorTest, F1ShowsTheHelpOfTheKeywordAndGoesOn) {
  ui::services().showHelp = &recordHelp;
  std::strcpy(buf, "Anna");
  EXPECT_EQ(edit(8, 0, false, {315, 315}), -1);
  EXPECT_EQ(gHelpAsked, "ZEICHENEINGABE;ZEICHENEINGABE;");
  EXPECT_EQ(attrAt(kFieldX, kFieldY), 23);  // help leaves the field as it was
  restart();
  ui::services().showHelp = &recordHelp;
  std::strcpy(buf, "Anna");
  EXPECT_EQ(edit(8, 0, false, Keys{315} + typed("K") + Keys{13}), 13);
  EXPECT_EQ(std::string(buf), "K");
}

TEST_F(LineEditorTest, RightButtonCancelsLeftButtonIsIgnored) {
  ASSERT_EQ(tb::MausInit(), 1);
  std::strcpy(buf, "Anna");
  term.click(kFieldX + 2, kFieldY).rightClick(kFieldX + 2, kFieldY);
  EXPECT_EQ(edit(8, 0, false, {}), 27);
  EXPECT_EQ(std::string(buf), "Anna");
  EXPECT_EQ(attrAt(kFieldX, kFieldY), 112);
}

TEST_F(LineEditorTest, TypedDateOfTheGapIsToldOnceAndKept) {
  // The message waits for a key; the date stays as typed.
  EXPECT_EQ(edit(10, 0, true, typed("10101582") + Keys{13}), -1);
  EXPECT_TRUE(screenContains("Dieses Datum existiert nicht!"));
  restart();
  EXPECT_EQ(edit(10, 0, true, typed("10101582") + Keys{13, 13}), 13);
  EXPECT_EQ(std::string(buf), "10.10.1582");
  EXPECT_FALSE(screenContains("Dieses Datum existiert nicht!"));
  EXPECT_EQ(fieldOnScreen(10), "10.10.1582");  // the field is back under the message
  EXPECT_EQ(term.beeps, 0);
  // Changed to a gap day by retyping the day of a stored date, then Tab.
  restart();
  std::strcpy(buf, "04.10.1582");
  EXPECT_EQ(edit(10, 0, true, Keys{333} + typed("9") + Keys{9, 13}), 9);
  EXPECT_EQ(std::string(buf), "09.10.1582");
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(LineEditorTest, StoredDateOfTheGapLeftAsItIsSaysNothing) {
  std::strcpy(buf, "10.10.1582");
  EXPECT_EQ(edit(10, 0, true, {335, 13}), 13);
  EXPECT_EQ(std::string(buf), "10.10.1582");
  EXPECT_TRUE(term.scriptDone());
  restart();
  std::strcpy(buf, "10.10.1582");
  EXPECT_EQ(edit(10, 0, true, {27}), 27);
  // Other days of October 1582 and other modes are nothing to tell.
  restart();
  EXPECT_EQ(edit(10, 0, true, typed("15101582") + Keys{13}), 13);
  restart();
  EXPECT_EQ(edit(10, 0, false, typed("10.10.1582") + Keys{13}), 13);
  EXPECT_TRUE(term.scriptDone());
}

}  // namespace
