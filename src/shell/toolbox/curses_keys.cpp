// curses_keys.cpp — the key and mouse translation of the terminal backend: curses key
// numbers, typed characters and mouse flags become PC key codes and raw input.
// Pure tables and functions; knows nothing of curses itself.
#include "shell/toolbox/curses_keys.h"

#include <algorithm>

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

}  // namespace tb::keys
