// curses_keys.h — turns what the curses layer reads (key numbers, typed characters, mouse
// reports) into the PC key codes and raw input of the Toolbox. Pure functions without curses:
// the curses key numbers are spelled out here and checked against curses.h in the backend.
#pragma once

#include <functional>
#include <vector>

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

// What the characters read at once after an Escape make of it: Alt + letter; a control
// sequence the terminal description does not name (F10 of a modern terminal under
// TERM=vt100), read through to its final character and dropped; or a lone Escape.
struct AfterEscape {
  enum Kind { kEscape, kAlt, kDropped } kind = kEscape;
  int key = 0;           // kEscape: Esc; kAlt: Alt + letter
  bool haveNext = false; // kEscape: a character was read that is input of its own
  char32_t next = 0;     // that character
};
// How long to wait for the next character of a control sequence once it has begun.
constexpr int kSequenceWaitMs = 25;
// next(c, waitMs) reads the next character, waiting up to waitMs; false when none came (or
// the next input is no character, which the caller keeps for later).
AfterEscape readAfterEscape(const std::function<bool(char32_t&, int)>& next);

// The keys that one typed character gives, with the combining marks typed right after it:
// a mark is put together with the letter (e + U+0301 → é), a character the code page lacks
// becomes its nearest letters (Ł → L, € → E U R, Ж → S c h). Nothing and a beep for a
// character without any (漢, a lone accent); a mark that fits no letter adds a beep.
struct TypedKeys {
  static constexpr int kMax = 8;  // the longest spelling, Щ → "Schtsch", fits
  int keys[kMax] = {};
  int count = 0;
  bool beep = false;
};
TypedKeys keysOfTyped(char32_t c, const char32_t* marks = nullptr, int markCount = 0);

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

// One report as curses queues it.
struct MouseReport {
  unsigned bits = 0;
  int x = 0, y = 0;
};
// Several reports read at once (curses hands them out newest first): appends their raw
// input to out in the order the reports happened, so that no press or release is lost.
void decodeMouseReports(const std::vector<MouseReport>& newestFirst, MouseTracker& tracker,
                        std::vector<RawInput>& out);

}  // namespace tb::keys
