// curses_keys_test.cpp — the translation of terminal keys, typed characters and mouse
// reports into PC key codes and raw input.
#include "shell/toolbox/curses_keys.h"

#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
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

// Several reports read at once come from curses newest first; they are delivered in the
// order they happened, and none is lost.
TEST(CursesKeys, MouseReportsReadTogetherComeInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<MouseReport> newestFirst;
    std::vector<Got> want;
  };
  const Case cases[] = {
      {"press on a title, move, release",
       {{kLeftReleased, 17, 0}, {kMoved, 17, 0}, {kLeftPressed, 16, 0}},
       {{RawInput::Press, 0, 16, 0}, {RawInput::Move, 0, 17, 0}, {RawInput::Release, 0, 17, 0}}},
      {"move, then a click read together",
       {{kLeftClicked, 16, 1}, {kMoved, 15, 1}},
       {{RawInput::Move, 0, 15, 1}, {RawInput::Press, 0, 16, 1}, {RawInput::Release, 0, 16, 1}}},
      {"two right clicks",
       {{kRightReleased, 5, 5}, {kRightPressed, 5, 5}, {kRightReleased, 3, 3},
        {kRightPressed, 3, 3}},
       {{RawInput::Press, 1, 3, 3},
        {RawInput::Release, 1, 3, 3},
        {RawInput::Press, 1, 5, 5},
        {RawInput::Release, 1, 5, 5}}},
      {"a drag with motion carrying the button",
       {{kLeftReleased, 9, 9}, {kMoved | kLeftPressed, 8, 8}, {kLeftPressed, 7, 7}},
       {{RawInput::Press, 0, 7, 7}, {RawInput::Move, 0, 8, 8}, {RawInput::Release, 0, 9, 9}}},
      {"nothing queued", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseTracker t;
    std::vector<RawInput> out;
    decodeMouseReports(c.newestFirst, t, out);
    std::vector<Got> got;
    for (const RawInput& in : out) got.push_back({in.type, in.button, in.x, in.y});
    expectInputs(got, c.want);
    EXPECT_FALSE(t.held[0] || t.held[1]);
  }
}

// What follows an Escape, read from a string; "|" marks where nothing more came at once.
AfterEscape afterEscape(const std::u32string& rest, std::u32string* left = nullptr) {
  std::size_t at = 0;
  AfterEscape a = readAfterEscape([&](char32_t& c, int) {
    if (at >= rest.size() || rest[at] == U'|') return false;
    c = rest[at++];
    return true;
  });
  if (left != nullptr) *left = rest.substr(at);
  return a;
}

TEST(CursesKeys, UnknownControlSequencesAreReadThroughAndDropped) {
  struct Case {
    std::u32string after;  // what follows the Escape
    AfterEscape::Kind kind;
    int key;
    char32_t next;          // a character handed back as input of its own (0: none)
    std::u32string left;    // what is still unread afterwards
  };
  const Case cases[] = {
      {U"[21~x", AfterEscape::kDropped, 0, 0, U"x"},      // F10 under TERM=vt100
      {U"[1;5Pq", AfterEscape::kDropped, 0, 0, U"q"},     // Ctrl+F1
      {U"[<0;5;6M", AfterEscape::kDropped, 0, 0, U""},    // a mouse report nobody asked for
      {U"[I", AfterEscape::kDropped, 0, 0, U""},          // focus in
      {U"Ox", AfterEscape::kDropped, 0, 0, U""},          // an SS3 key
      {U"[2\x1b[A", AfterEscape::kDropped, 0, 0x1b, U"[A"},  // broken off by a new Escape
      {U"[12|3~", AfterEscape::kDropped, 0, 0, U"|3~"},    // the rest did not come in time
      {U"", AfterEscape::kEscape, kKeyEsc, 0, U""},       // a lone Escape
      {U"|V", AfterEscape::kEscape, kKeyEsc, 0, U"|V"},   // Escape, then V later
      {U"f", AfterEscape::kAlt, altKey('F'), 0, U""},     // Alt+F
      {U"O", AfterEscape::kAlt, altKey('O'), 0, U""},     // Alt+O, nothing after it
      {U"[", AfterEscape::kEscape, kKeyEsc, U'[', U""},   // Escape and '['
      {U"1", AfterEscape::kEscape, kKeyEsc, U'1', U""},   // Escape and '1'
      {U"\x1b", AfterEscape::kEscape, kKeyEsc, 0x1b, U""},  // two Escapes
  };
  for (const Case& c : cases) {
    std::u32string left;
    AfterEscape a = afterEscape(c.after, &left);
    SCOPED_TRACE(std::string(c.after.begin(), c.after.end()));
    EXPECT_EQ(a.kind, c.kind);
    if (c.kind != AfterEscape::kDropped) {
      EXPECT_EQ(a.key, c.key);
    }
    EXPECT_EQ(a.haveNext, c.next != 0);
    if (c.next != 0) {
      EXPECT_EQ(a.next, c.next);
    }
    EXPECT_EQ(left, c.left);
  }
  // A sequence that never ends is given up after a while instead of swallowing all input.
  std::u32string endless(200, U'1');
  std::u32string left;
  EXPECT_EQ(afterEscape(U"[" + endless, &left).kind, AfterEscape::kDropped);
  EXPECT_FALSE(left.empty());
}

// Typed text as the keys it gives (CP437 bytes) and the beeps it makes: accents typed after
// a letter are put together with it, letters the code page lacks become the nearest ones.
struct Typed {
  std::string keys;
  int beeps = 0;
};

Typed typeText(const std::u32string& text) {
  Typed out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = text[i++];
    std::vector<char32_t> marks;
    while (i < text.size() && platform::isCombiningMark(text[i]) && c >= 0x20) {
      marks.push_back(text[i++]);
    }
    TypedKeys k = keysOfTyped(c, marks.data(), static_cast<int>(marks.size()));
    for (int j = 0; j < k.count; ++j) out.keys += static_cast<char>(k.keys[j]);
    if (k.beep) ++out.beeps;
  }
  return out;
}

TEST(CursesKeys, TypedCharactersOutsideTheCodePage) {
  struct Case {
    std::u32string typed;
    std::string keys;  // CP437
    int beeps;
  };
  const Case cases[] = {
      {U"Łukasz Wąs", "Lukasz Was", 0},
      {U"Müller", "M\x81ller", 0},              // in the code page: as it is
      {U"e\u0301", "\x82", 0},                   // e + combining acute → é
      {U"A\u030A", "\x8F", 0},                   // Å
      {U"u\u0308", "\x81", 0},                   // ü
      {U"n\u0303o", "\xA4o", 0},                 // ñ
      {U"u\u0308\u0301", "\x81", 0},             // ǘ: the nearest is ü
      {U"a\u0328", "a", 0},                      // ą
      {U"\u01D8", "\x81", 0},                    // ǘ typed as one character
      {U"€", "E", 0},
      {U"Œuvre", "OEuvre", 0},
      {U"Søren Ødegård", "S\x94ren \x99" "deg\x86rd", 0},  // ø read as ö
      {U"Đorđe", "Dorde", 0},
      {U"„Anna“ – 1900…", "\"Anna\" - 1900...", 0},
      {U"ά", "a", 0},                             // Greek spelt in Latin letters
      {U"α", "\xE0", 0},                          // but a letter the code page has stays
      {U"Ｋａｒｌ", "Karl", 0},                    // full-width letters
      {U"x\u0301", "x", 1},                      // an accent that fits no letter
      {U"\u0301", "", 1},                         // an accent alone
      {U"漢字", "", 2},
      {U"♥♪⌂", "", 3},                            // glyphs of control bytes are no letters
      {U"Жуков", "Schukow", 0},                   // Cyrillic as a German reader spells it
      {U"Щ", "Schtsch", 0},
      {U"ẞ", "SS", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.keys)));
    Typed got = typeText(c.typed);
    EXPECT_EQ(got.keys, c.keys);
    EXPECT_EQ(got.beeps, c.beeps);
  }
}

}  // namespace
