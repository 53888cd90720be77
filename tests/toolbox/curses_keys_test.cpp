// curses_keys_test.cpp — the translation of terminal keys, typed characters and mouse
// reports into PC key codes and raw input.
#include "shell/toolbox/curses_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tb;
using namespace tb::keys;

TEST(CursesKeys, FunctionKeysGivePcScanCodes) {
  struct Case {
    int curses;
    int pc;
  };
  const Case cases[] = {
      {cursesF(1), kKeyF1},       {cursesF(10), kKeyF10},     {cursesF(13), kKeyShiftF1},
      {cursesF(52), kKeyAltF4},   {cursesF(11), 256 + 133},   {cursesF(12), 256 + 134},
      {cursesF(25), 256 + 94},    {cursesF(34), 256 + 103},   {kCursesHome, kKeyHome},
      {kCursesUp, kKeyUp},        {kCursesPpage, kKeyPgUp},   {kCursesLeft, kKeyLeft},
      {kCursesRight, kKeyRight},  {kCursesEnd, kKeyEnd},      {kCursesDown, kKeyDown},
      {kCursesNpage, kKeyPgDn},   {kCursesIc, kKeyIns},       {kCursesDc, kKeyDel},
      {kCursesBackspace, kKeyBackspace}, {kCursesEnter, kKeyEnter}, {kCursesBtab, 256 + 15},
      {cursesF(0), 0},            {cursesF(23), 0},           {cursesF(64), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pcCodeOfFunctionKey(c.curses), c.pc) << "curses key " << c.curses;
  }
}

TEST(CursesKeys, TypedCharactersBecomeCp437) {
  struct Case {
    char32_t typed;
    int pc;
  };
  const Case cases[] = {
      {U'a', 'a'},      {U'Z', 'Z'},     {U' ', ' '},      {13, kKeyEnter},
      {10, kKeyCtrlEnter}, {8, kKeyBackspace}, {127, kKeyBackspace}, {9, kKeyTab},
      {27, kKeyEsc},    {3, 3},          {U'ä', 0x84},     {U'Ä', 0x8E},
      {U'ö', 0x94},     {U'Ö', 0x99},    {U'ü', 0x81},     {U'Ü', 0x9A},
      {U'ß', 0xE1},     {U'é', 0x82},    {U'€', 0},        {U'漢', 0},
      {0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pcCodeOfChar(c.typed), c.pc) << "code point " << static_cast<int>(c.typed);
  }
}

TEST(CursesKeys, EscapeThenLetterIsAltLetter) {
  EXPECT_EQ(altKeyAfterEscape(U'f'), altKey('F'));
  EXPECT_EQ(altKeyAfterEscape(U'A'), altKey('A'));
  EXPECT_EQ(altKeyAfterEscape(U'h'), 256 + 35);
  EXPECT_EQ(altKeyAfterEscape(U'1'), 0);
  EXPECT_EQ(altKeyAfterEscape(27), 0);
  EXPECT_EQ(altKeyAfterEscape(U'ä'), 0);
}

struct Got {
  RawInput::Type type;
  int button;
  int x, y;
};

std::vector<Got> decode(unsigned bits, int x, int y, MouseTracker& t) {
  RawInput out[kMaxMouseInputs];
  int n = decodeMouse(bits, x, y, t, out);
  std::vector<Got> got;
  for (int i = 0; i < n; ++i) got.push_back({out[i].type, out[i].button, out[i].x, out[i].y});
  return got;
}

void expectInputs(const std::vector<Got>& got, const std::vector<Got>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << i;
    EXPECT_EQ(got[i].button, want[i].button) << i;
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
  }
}

TEST(CursesKeys, MouseReportsBecomePressMoveRelease) {
  MouseTracker t;
  // A drag: press, motion (still reporting the held button), release.
  expectInputs(decode(kLeftPressed, 10, 0, t), {{RawInput::Press, 0, 10, 0}});
  EXPECT_TRUE(t.held[0]);
  expectInputs(decode(kLeftPressed, 10, 0, t), {});  // the same press again
  expectInputs(decode(kMoved | kLeftPressed, 12, 3, t), {{RawInput::Move, 0, 12, 3}});
  expectInputs(decode(kLeftReleased, 12, 4, t), {{RawInput::Release, 0, 12, 4}});
  EXPECT_FALSE(t.held[0]);
  // Press and release read together.
  expectInputs(decode(kLeftClicked, 5, 6, t),
               {{RawInput::Press, 0, 5, 6}, {RawInput::Release, 0, 5, 6}});
  expectInputs(decode(kRightClicked, 7, 8, t),
               {{RawInput::Press, 1, 7, 8}, {RawInput::Release, 1, 7, 8}});
  expectInputs(decode(kRightPressed, 1, 1, t), {{RawInput::Press, 1, 1, 1}});
  expectInputs(decode(kRightReleased, 1, 1, t), {{RawInput::Release, 1, 1, 1}});
  // Outside the 80 × 25 screen of a larger terminal: clamped to its edge.
  expectInputs(decode(kMoved, 120, 40, t), {{RawInput::Move, 0, 79, 24}});
  expectInputs(decode(0, 3, 3, t), {});  // wheel and other buttons: nothing
}

}  // namespace
