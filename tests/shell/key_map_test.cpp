// key_map_test.cpp — the keys of the main screen: letters and function keys to command ids,
// child numbers typed as one or two digits with the pending digit in the child index, the
// question before the end, and the + and - keys at the ends of the file.
#include <string>
#include <vector>

#include "db/db.h"
#include "edit/edit.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::FixturePerson;

class KeyMapTest : public gqtest::GqTest {
 protected:
  // Person 1 has twelve children (2..13); person 14 has three (15..17).
  void SetUp() override {
    GqTest::SetUp();
    std::vector<FixturePerson> p(17);
    for (int n = 1; n <= 17; ++n) {
      p[static_cast<std::size_t>(n - 1)].name = "Person" + std::to_string(n) + " Meier";
    }
    for (int n = 2; n <= 13; ++n) p[0].children.push_back(n);
    p[13].children = {15, 16, 17};
    gqtest::writeDatabase(p);
    tb::MausInit();
    ASSERT_TRUE(db::openDatabase());
    ASSERT_TRUE(view::createMainWindows());
    show(1);
  }
  void show(int person) {
    db::database().currentPerson = person;
    db::readCurrent();
  }
  // The command of the last key of a sequence typed from the idle state.
  int typed(const std::string& keys) {
    edit::relativesState().childIndex = -1;
    int command = -1;
    for (char k : keys) command = shell::tasteAuswerten(static_cast<unsigned char>(k));
    return command;
  }
  int childIndex() { return edit::relativesState().childIndex; }
};

TEST_F(KeyMapTest, ChildNumbersFromTypedDigits) {
  struct Case {
    int person;  // 1: twelve children, 14: three
    const char* keys;
    int command;
    int childIndex;
  };
  const Case cases[] = {
      {1, "12", 223, 11},  // child 12
      {1, "10", 221, 9},   // child 10
      {1, "11", 222, 10},  // child 11
      {1, "01", 212, 0},   // child 1
      {1, "05", 216, 4},   // child 5
      {1, "7", 218, 6},    // at once
      {1, "1", 0, 9},      // a pending tens digit 1
      {1, "0", 0, 0},      // a pending 0
      {1, "00", 0, 0},     // a second 0 changes nothing
      {1, "15", 224, 12},  // beyond the twelve children: the first free slot
      {14, "9", 215, 3},   // three children: a new fourth
      {14, "3", 214, 2},
      {1, "1x", 0, -1},  // a key that is not a digit makes the state idle
      {1, "0v", 201, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    show(c.person);
    EXPECT_EQ(typed(c.keys), c.command);
    EXPECT_EQ(childIndex(), c.childIndex);
    EXPECT_EQ(shell::shellState().commandId, c.command);
  }
}

TEST_F(KeyMapTest, SeventeenShowsTheLimitAndThenTheChildPrompt) {
  edit::relativesState().childIndex = -1;
  EXPECT_EQ(shell::tasteAuswerten('1'), 0);
  EXPECT_EQ(gqtest::runProgram([] { shell::tasteAuswerten('7'); }), -1);  // the message waits
  EXPECT_TRUE(screenContains("Sorry, nur max. 16 Kinder können erfaßt werden!"));
  EXPECT_EQ(childIndex(), 16);

  edit::relativesState().childIndex = 9;  // the pending 1 again
  term.key(tb::kKeyEnter);               // closes the message
  int command = 0;
  EXPECT_EQ(gqtest::runProgram([&] { command = shell::tasteAuswerten('7'); }), -2);
  EXPECT_EQ(command, 206);  // the child prompt follows
  EXPECT_EQ(childIndex(), 16);
}

TEST_F(KeyMapTest, LettersAndFunctionKeys) {
  struct Case {
    int key;
    int command;
  };
  const Case cases[] = {
      {'v', 201},   {'V', 201},   {'m', 202},   {'a', 203},   {'b', 204},   {'c', 205},
      {'d', 101},   {'e', 120},   {'f', 401},   {'i', 118},   {'k', 111},   {'l', 409},
      {'n', 207},   {'o', 108},   {'p', 103},   {'s', 208},   {'t', 31004}, {'w', 209},
      {'z', 106},   {'+', 210},   {'-', 211},   {'?', 31002}, {'g', 0},     {'x', 0},
      {tb::kKeyF1, 31002},  {tb::kKeyShiftF1, 31001}, {tb::kKeyF2, 114}, {tb::kKeyF3, 107},
      {tb::kKeyF4, 110},    {tb::kKeyF5, 405},        {tb::kKeyF6, 109}, {tb::kKeyF7, 112},
      {tb::kKeyF8, 104},    {tb::kKeyF9, 105},        {tb::kKeyAltF4, 120}, {tb::kKeyF10, 0},
      {tb::kKeyPgDn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    edit::relativesState().childIndex = 3;
    EXPECT_EQ(shell::tasteAuswerten(c.key), c.command);
    EXPECT_EQ(childIndex(), -1);
  }
  EXPECT_TRUE(term.scriptDone());
}

TEST_F(KeyMapTest, EscAsksBeforeTheEnd) {
  EXPECT_EQ(gqtest::runProgram([] { shell::tasteAuswerten(tb::kKeyEsc); }), -1);
  EXPECT_TRUE(screenContains("Wollen Sie das Programm wirklich beenden?"));

  struct Case {
    std::vector<int> answer;
    int command;
  };
  for (const Case& c : {Case{{tb::kKeyDown, tb::kKeyEnter}, 0},              // nein
                        Case{{tb::kKeyEnter}, 120},                          // ja, preselected
                        Case{{tb::kKeyDown, tb::kKeyDown, tb::kKeyDown, tb::kKeyEnter}, 0}}) {  // Abbruch
    for (int k : c.answer) term.key(k);
    int command = -1;
    EXPECT_EQ(gqtest::runProgram([&] { command = shell::tasteAuswerten(tb::kKeyEsc); }), -2);
    EXPECT_EQ(command, c.command);
    EXPECT_TRUE(term.scriptDone());
  }
}

TEST_F(KeyMapTest, PlusAndMinusStopAtTheEndsOfTheFile) {
  struct Case {
    int from;
    int command;
    int to;
  };
  for (Case c : {Case{17, 210, 17}, Case{1, 211, 1}, Case{1, 210, 2}, Case{17, 211, 16}}) {
    SCOPED_TRACE(c.from);
    show(c.from);
    shell::befehlAusfuehren(c.command);
    EXPECT_EQ(db::database().currentPerson, c.to);
  }
}

}  // namespace
