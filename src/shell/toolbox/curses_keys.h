// curses_keys.h — turns what the curses layer reads (key numbers, typed characters, mouse
// reports) into the PC key codes and raw input of the Toolbox. Pure functions without curses:
// the curses key numbers are spelled out here and checked against curses.h in the backend.
#pragma once

#include "shell/toolbox/terminal.h"

namespace tb::keys {

// ncurses key numbers (unchanged since ncurses 5; curses_terminal.cpp checks them).
constexpr int kCursesDown = 0402;
constexpr int kCursesUp = 0403;
constexpr int kCursesLeft = 0404;
constexpr int kCursesRight = 0405;
constexpr int kCursesHome = 0406;
constexpr int kCursesBackspace = 0407;
constexpr int kCursesF0 = 0410;
constexpr int kCursesDc = 0512;
constexpr int kCursesIc = 0513;
constexpr int kCursesNpage = 0522;
constexpr int kCursesPpage = 0523;
constexpr int kCursesEnter = 0527;
constexpr int kCursesBtab = 0541;
constexpr int kCursesEnd = 0550;
constexpr int cursesF(int n) { return kCursesF0 + n; }

// PC code of a curses function key; 0 for a key the PC keyboard has no code for.
int pcCodeOfFunctionKey(int cursesKey);
// PC code of a typed character (control, ASCII or Unicode); 0 when it has none.
int pcCodeOfChar(char32_t c);
// The key that Escape followed at once by c makes: Alt + letter, or 0 when the two are
// separate keys.
int altKeyAfterEscape(char32_t c);

// One mouse report, as flags.
enum MouseBits : unsigned {
  kLeftPressed = 1u << 0,
  kLeftReleased = 1u << 1,
  kLeftClicked = 1u << 2,
  kRightPressed = 1u << 3,
  kRightReleased = 1u << 4,
  kRightClicked = 1u << 5,
  kMoved = 1u << 6,
};

// Which buttons are held, kept across reports (a drag reports motion, not the button).
struct MouseTracker {
  bool held[2] = {false, false};
};

constexpr int kMaxMouseInputs = 4;
// Writes the raw input of one report into out (in the order it happened) and returns how
// many; the position is clamped to the 80 × 25 screen.
int decodeMouse(unsigned bits, int x, int y, MouseTracker& tracker,
                RawInput (&out)[kMaxMouseInputs]);

}  // namespace tb::keys
