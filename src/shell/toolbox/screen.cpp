// screen.cpp — the virtual PC screen: Scr* and Cur* operations, start and flush.
#include <cstring>

#include "platform/clock.h"
#include "platform/process.h"
#include "shell/toolbox/toolbox_state.h"

namespace tb {
namespace detail {

State& state() {
  static State s;
  return s;
}

void markDirty() { state().dirty = true; }

void flush() {
  State& s = state();
  if (s.term == nullptr) return;
  Frame f;
  std::memcpy(f.cells, s.screen, sizeof f.cells);
  if (s.mousePresent && s.mouseVisible && s.mouseX >= 0 && s.mouseY >= 0 && s.mouseX < kCols &&
      s.mouseY < kRows) {
    Cell& c = f.cells[s.mouseY][s.mouseX];
    std::uint16_t v = static_cast<std::uint16_t>(c.ch | (c.attr << 8));
    v = static_cast<std::uint16_t>((v & s.screenMask) ^ s.cursorMask);
    c.ch = static_cast<std::uint8_t>(v & 0xFF);
    c.attr = static_cast<std::uint8_t>(v >> 8);
  }
  f.cursorX = s.curX;
  f.cursorY = s.curY;
  f.cursorVisible = s.curVisible;
  f.cursorBlock = s.curBlock;
  s.term->show(f);
  s.dirty = false;
  s.lastFlushTick = platform::ticks();
}

}  // namespace detail

using detail::State;
using detail::state;

static void cleanupTerminal() { ToolboxStop(); }

bool ToolboxStart(Terminal* terminal) {
  ToolboxReset();
  State& s = state();
  if (terminal == nullptr || !terminal->start()) return false;
  s.term = terminal;
  s.monochrome = !terminal->hasColour();
  platform::setCleanupHook(&cleanupTerminal);
  return true;
}

void ToolboxStop() {
  State& s = state();
  if (s.term != nullptr) {
    s.term->stop();
    s.term = nullptr;
  }
}

void ToolboxReset() {
  State& s = state();
  s = State{};
}

void ScrAktualisieren() { detail::flush(); }

bool Monochrom() { return state().monochrome; }

static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kCols && y < kRows; }

void ScrZeichen(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  if (!inside(x, y)) return;
  state().screen[y][x] = Cell{ch, attr};
  detail::markDirty();
}

Cell ScrLesen(int x, int y) {
  if (!inside(x, y)) return Cell{};
  return state().screen[y][x];
}

static void maybeFlushProgress() {
  // Long loops write progress lines without waiting for input: show them now and then.
  State& s = state();
  if (s.term != nullptr && platform::ticks() - s.lastFlushTick >= 2) detail::flush();
}

void ScrText(int x, int y, std::string_view text) {
  if (y < 0 || y >= kRows) return;
  for (char c : text) {
    if (x >= kCols) break;
    if (x >= 0) state().screen[y][x].ch = static_cast<std::uint8_t>(c);
    ++x;
  }
  detail::markDirty();
  maybeFlushProgress();
}

void ScrTextAttr(int x, int y, std::string_view text, std::uint8_t attr) {
  if (y < 0 || y >= kRows) return;
  for (char c : text) {
    if (x >= kCols) break;
    if (x >= 0) state().screen[y][x] = Cell{static_cast<std::uint8_t>(c), attr};
    ++x;
  }
  detail::markDirty();
}

void ScrFuellen(std::uint8_t ch, std::uint8_t attr) { ScrBereich(0, 0, kCols, kRows, ch, attr); }

void ScrBereich(int x, int y, int w, int h, std::uint8_t ch, std::uint8_t attr) {
  for (int r = y; r < y + h; ++r) {
    for (int c = x; c < x + w; ++c) {
      if (inside(c, r)) state().screen[r][c] = Cell{ch, attr};
    }
  }
  detail::markDirty();
}

void ScrAttribut(int x, int y, int w, int h, std::uint8_t attr) {
  for (int r = y; r < y + h; ++r) {
    for (int c = x; c < x + w; ++c) {
      if (inside(c, r)) state().screen[r][c].attr = attr;
    }
  }
  detail::markDirty();
}

void CurPos(int x, int y) {
  state().curX = x;
  state().curY = y;
  detail::markDirty();
}

void CurLesen(int& x, int& y) {
  x = state().curX;
  y = state().curY;
}

void CurForm(int start, int end) {
  State& s = state();
  s.curBlock = start <= 1 && end >= 6;
  s.curVisible = start <= end;
  detail::markDirty();
}

void CurAus() {
  state().curVisible = false;
  detail::markDirty();
}

void CurWieder() {
  state().curVisible = true;
  state().curBlock = false;
  detail::markDirty();
}

int altKey(char letter) {
  static const char* kRows1 = "QWERTYUIOP";  // scan codes 16..25
  static const char* kRows2 = "ASDFGHJKL";   // 30..38
  static const char* kRows3 = "ZXCVBNM";     // 44..50
  char u = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  for (int i = 0; kRows1[i]; ++i) {
    if (kRows1[i] == u) return 256 + 16 + i;
  }
  for (int i = 0; kRows2[i]; ++i) {
    if (kRows2[i] == u) return 256 + 30 + i;
  }
  for (int i = 0; kRows3[i]; ++i) {
    if (kRows3[i] == u) return 256 + 44 + i;
  }
  return 0;
}

char altLetter(int key) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (altKey(c) == key) return c;
  }
  return 0;
}

}  // namespace tb
