// curses_keys.cpp — the key and mouse translation of the terminal backend: curses key
// numbers, typed characters (accents put together, nearest letters), what follows an
// Escape (Alt keys, unknown control sequences dropped) and mouse reports (several at once,
// in their order) become PC key codes and raw input.
// Pure tables and functions; knows nothing of curses itself.
#include "shell/toolbox/curses_keys.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"

namespace tb::keys {

namespace {

struct KeyPair {
  int curses;
  int pc;
};

constexpr KeyPair kNamedKeys[] = {
    {kCursesHome, kKeyHome},   {kCursesUp, kKeyUp},         {kCursesPpage, kKeyPgUp},
    {kCursesLeft, kKeyLeft},   {kCursesRight, kKeyRight},   {kCursesEnd, kKeyEnd},
    {kCursesDown, kKeyDown},   {kCursesNpage, kKeyPgDn},    {kCursesIc, kKeyIns},
    {kCursesDc, kKeyDel},      {kCursesBackspace, kKeyBackspace},
    {kCursesEnter, kKeyEnter}, {kCursesBtab, 256 + 15},  // Shift+Tab
};

// Function key families: curses numbers F(first)..F(first + 9) give 256 + scan..scan + 9.
struct FunctionFamily {
  int first;  // curses F number of the family's F1
  int scan;   // BIOS scan code of the family's F1
};

constexpr FunctionFamily kFamilies[] = {
    {1, 59},   // F1..F10        → 315..324
    {13, 84},  // Shift+F1..F10  → 340..349
    {25, 94},  // Ctrl+F1..F10   → 350..359
    {49, 104}, // Alt+F1..F10    → 360..369
};

}  // namespace

int pcCodeOfFunctionKey(int cursesKey) {
  for (const KeyPair& k : kNamedKeys) {
    if (k.curses == cursesKey) return k.pc;
  }
  int n = cursesKey - kCursesF0;
  if (n == 11) return 256 + 133;  // F11
  if (n == 12) return 256 + 134;  // F12
  for (const FunctionFamily& f : kFamilies) {
    if (n >= f.first && n < f.first + 10) return 256 + f.scan + (n - f.first);
  }
  return 0;
}

int pcCodeOfChar(char32_t c) {
  switch (c) {
    case 0:
      return 0;
    case 13:
      return kKeyEnter;
    case 10:
      return kKeyCtrlEnter;  // Enter arrives as 13; a line feed is Ctrl+Enter (Ctrl+J)
    case 8:
    case 127:
      return kKeyBackspace;
    default:
      break;
  }
  if (c < 0x80) return static_cast<int>(c);
  return platform::cp437FromCodePoint(c);
}

int altKeyAfterEscape(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return altKey(static_cast<char>(c));
  return 0;
}

namespace {

// Control sequences: after "ESC [" or "ESC O", parameter and intermediate characters
// (0x20..0x3F) up to one final character (0x40..0x7E).
bool sequenceFinal(char32_t c) { return c >= 0x40 && c <= 0x7E; }
bool sequenceMiddle(char32_t c) { return c >= 0x20 && c <= 0x3F; }
constexpr int kLongestSequence = 32;

}  // namespace

AfterEscape readAfterEscape(const std::function<bool(char32_t&, int)>& next) {
  AfterEscape out;
  out.key = kKeyEsc;
  char32_t c = 0;
  if (!next(c, 0)) return out;
  char32_t first = c;
  if (first == '[' || first == 'O') {
    if (!next(c, 0)) {
      // Nothing follows: Alt + O, or Escape and '['.
      if (first == 'O') {
        out.kind = AfterEscape::kAlt;
        out.key = altKeyAfterEscape(first);
      } else {
        out.haveNext = true;
        out.next = first;
      }
      return out;
    }
    out.kind = AfterEscape::kDropped;
    for (int n = 0; n < kLongestSequence; ++n) {
      if (sequenceFinal(c)) return out;
      if (!sequenceMiddle(c)) {
        // A character that belongs to no sequence ends it; it is input of its own.
        out.haveNext = true;
        out.next = c;
        return out;
      }
      if (!next(c, kSequenceWaitMs)) return out;
    }
    return out;
  }
  int alt = altKeyAfterEscape(first);
  if (alt != 0) {
    out.kind = AfterEscape::kAlt;
    out.key = alt;
    return out;
  }
  out.haveNext = true;
  out.next = first;
  return out;
}

TypedKeys keysOfTyped(char32_t c, const char32_t* marks, int markCount) {
  TypedKeys out;
  if (c < 0x20 || c == 0x7F || (c < 0x80 && markCount == 0)) {
    out.beep = markCount > 0;
    out.keys[0] = pcCodeOfChar(c);
    out.count = out.keys[0] != 0 ? 1 : 0;
    return out;
  }
  if (platform::isCombiningMark(c)) {
    out.beep = true;  // an accent without a letter before it
    return out;
  }
  for (int i = 0; i < markCount; ++i) {
    char32_t composed = platform::composeWithMark(c, marks[i]);
    if (composed != 0) {
      c = composed;
    } else {
      out.beep = true;  // the accent fits no letter: the letter alone
    }
  }
  std::string spelt = platform::nearestCp437(c);
  if (spelt.empty()) {
    out.beep = true;
    return out;
  }
  for (char b : spelt) {
    if (out.count < TypedKeys::kMax) out.keys[out.count++] = static_cast<unsigned char>(b);
  }
  return out;
}

namespace {

RawInput mouseInput(RawInput::Type type, int button, int x, int y) {
  RawInput in;
  in.type = type;
  in.button = button;
  in.x = x;
  in.y = y;
  return in;
}

}  // namespace

int decodeMouse(unsigned bits, int x, int y, MouseTracker& tracker,
                RawInput (&out)[kMaxMouseInputs]) {
  x = std::clamp(x, 0, kCols - 1);
  y = std::clamp(y, 0, kRows - 1);
  int n = 0;
  if (bits & kMoved) {
    // Motion while a button is held may carry that button's flag: still only a move.
    out[n++] = mouseInput(RawInput::Move, 0, x, y);
    return n;
  }
  struct ButtonBits {
    unsigned pressed, released, clicked;
  };
  constexpr ButtonBits kButtons[2] = {{kLeftPressed, kLeftReleased, kLeftClicked},
                                      {kRightPressed, kRightReleased, kRightClicked}};
  for (int b = 0; b < 2; ++b) {
    const ButtonBits& bb = kButtons[b];
    if (bits & bb.clicked) {
      // Press and release read together.
      out[n++] = mouseInput(RawInput::Press, b, x, y);
      out[n++] = mouseInput(RawInput::Release, b, x, y);
      tracker.held[b] = false;
      continue;
    }
    if ((bits & bb.pressed) && !tracker.held[b]) {
      out[n++] = mouseInput(RawInput::Press, b, x, y);
      tracker.held[b] = true;
    }
    if (bits & bb.released) {
      out[n++] = mouseInput(RawInput::Release, b, x, y);
      tracker.held[b] = false;
    }
  }
  return n;
}

void decodeMouseReports(const std::vector<MouseReport>& newestFirst, MouseTracker& tracker,
                        std::vector<RawInput>& out) {
  for (auto r = newestFirst.rbegin(); r != newestFirst.rend(); ++r) {
    RawInput one[kMaxMouseInputs];
    int n = decodeMouse(r->bits, r->x, r->y, tracker, one);
    out.insert(out.end(), one, one + n);
  }
}

}  // namespace tb::keys
