// window.cpp — windows on the PC screen. A shown window keeps the cells beneath it and
// gives them back when it is hidden. To hide or raise a window that is not on top, the
// windows above it are taken off (keeping their own cells) and put back afterwards.
#include <cstdarg>
#include <cstdio>

#include "platform/cp437.h"
#include "shell/toolbox/toolbox_state.h"

namespace tb {

using detail::State;
using detail::state;
using detail::Window;

namespace {

Window* win(WindowHandle h) {
  if (h < 1 || h > kMaxWindows || !state().windows[h].used) return nullptr;
  return &state().windows[h];
}

void saveRect(const Window& w, std::vector<Cell>& out) {
  out.resize(static_cast<std::size_t>(w.w * w.h));
  for (int r = 0; r < w.h; ++r) {
    for (int c = 0; c < w.w; ++c) out[r * w.w + c] = state().screen[w.y + r][w.x + c];
  }
}

void putRect(const Window& w, const std::vector<Cell>& in) {
  if (in.size() != static_cast<std::size_t>(w.w * w.h)) return;
  for (int r = 0; r < w.h; ++r) {
    for (int c = 0; c < w.w; ++c) state().screen[w.y + r][w.x + c] = in[r * w.w + c];
  }
  detail::markDirty();
}

void drawFrame(const Window& w) {
  const FrameChars& f = frameStyle(w.style);
  auto put = [&](int x, int y, std::uint8_t ch, std::uint8_t a) {
    state().screen[y][x] = Cell{ch, a};
  };
  int x2 = w.x + w.w - 1, y2 = w.y + w.h - 1;
  put(w.x, w.y, f.topLeft, w.frameAttr);
  put(x2, w.y, f.topRight, w.frameAttr);
  put(w.x, y2, f.bottomLeft, w.frameAttr);
  put(x2, y2, f.bottomRight, w.frameAttr);
  for (int c = w.x + 1; c < x2; ++c) {
    put(c, w.y, f.top, w.frameAttr);
    put(c, y2, f.bottom, w.frameAttr);
  }
  for (int r = w.y + 1; r < y2; ++r) {
    put(w.x, r, f.left, w.frameAttr);
    put(x2, r, f.right, w.frameAttr);
  }
  if (!w.title.empty() && w.w > 4) {
    std::string t = " " + w.title + " ";
    int room = w.w - 2;
    if (static_cast<int>(t.size()) > room) t = w.title.substr(0, static_cast<std::size_t>(room));
    int len = static_cast<int>(t.size());
    int start = w.x + 1;
    int row = w.y;
    if (w.titlePos == 1 || w.titlePos == 3) start = w.x + (w.w - len) / 2;
    if (w.titlePos == 2) start = x2 - len;
    if (w.titlePos == 3) row = y2;
    for (int i = 0; i < len; ++i) {
      put(start + i, row, static_cast<std::uint8_t>(t[static_cast<std::size_t>(i)]), w.titleAttr);
    }
  }
  detail::markDirty();
}

void paintNew(const Window& w) {
  for (int r = w.y + 1; r < w.y + w.h - 1; ++r) {
    for (int c = w.x + 1; c < w.x + w.w - 1; ++c) state().screen[r][c] = Cell{' ', w.interiorAttr};
  }
  drawFrame(w);
}

// Takes windows off the top of the stack down to and including position pos.
std::vector<int> peelTo(std::size_t pos) {
  State& s = state();
  std::vector<int> removed;
  while (s.stack.size() > pos) {
    int h = s.stack.back();
    Window& w = s.windows[h];
    saveRect(w, w.content);
    w.painted = true;
    putRect(w, w.beneath);
    w.visible = false;
    s.stack.pop_back();
    removed.push_back(h);
  }
  return removed;  // top first
}

void showOnTop(int h) {
  State& s = state();
  Window& w = s.windows[h];
  saveRect(w, w.beneath);
  if (w.painted) {
    putRect(w, w.content);
  } else {
    paintNew(w);
    w.painted = true;
  }
  w.visible = true;
  s.stack.push_back(h);
}

std::size_t stackPos(int h) {
  const auto& st = state().stack;
  for (std::size_t i = 0; i < st.size(); ++i) {
    if (st[i] == h) return i;
  }
  return st.size();
}

void placeCursor() {
  State& s = state();
  Window* w = win(s.active);
  if (w == nullptr || !w->visible || !w->cursorOn) return;
  s.curX = w->x + 1 + w->curX;
  s.curY = w->y + 1 + w->curY;
  s.curVisible = true;
  detail::markDirty();
}

Window* activeWin() {
  Window* w = win(state().active);
  return (w != nullptr && w->visible) ? w : nullptr;
}

}  // namespace

WindowHandle WinErzeugen(int x, int y, int w, int h) {
  if (x < 0 || y < 0 || w < 2 || h < 2 || x + w > kCols || y + h > kRows) return kNoWindow;
  State& s = state();
  for (int i = 1; i <= kMaxWindows; ++i) {
    if (!s.windows[i].used) {
      s.windows[i] = Window{};
      Window& n = s.windows[i];
      n.used = true;
      n.x = x;
      n.y = y;
      n.w = w;
      n.h = h;
      return i;
    }
  }
  return kNoWindow;
}

int WinAktivieren(WindowHandle h) {
  Window* w = win(h);
  if (w == nullptr) return 0;
  State& s = state();
  std::size_t pos = stackPos(h);
  if (!w->visible) {
    showOnTop(h);
  } else if (pos + 1 != s.stack.size()) {
    std::vector<int> removed = peelTo(pos);  // removed.back() == h
    removed.pop_back();
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) showOnTop(*it);
    showOnTop(h);
  }
  s.active = h;
  placeCursor();
  return 1;
}

WindowHandle WinAktiv() { return activeWin() != nullptr ? state().active : kNoWindow; }

void WinFarben(WindowHandle h, std::uint8_t frame, std::uint8_t title, std::uint8_t interior) {
  Window* w = win(h);
  if (w == nullptr) return;
  std::uint8_t oldInterior = w->interiorAttr;
  if (frame != 0) w->frameAttr = frame;
  if (title != 0) w->titleAttr = title;
  if (interior != 0) w->interiorAttr = interior;
  if (w->visible) {
    for (int r = w->y + 1; r < w->y + w->h - 1; ++r) {
      for (int c = w->x + 1; c < w->x + w->w - 1; ++c) {
        if (state().screen[r][c].attr == oldInterior) state().screen[r][c].attr = w->interiorAttr;
      }
    }
    drawFrame(*w);
  }
}

void WinRahmen(WindowHandle h, int style) {
  Window* w = win(h);
  if (w == nullptr) return;
  w->style = style;
  if (w->visible) drawFrame(*w);
}

void WinTitel(WindowHandle h, std::string_view text, int position) {
  Window* w = win(h);
  if (w == nullptr) return;
  w->title = std::string(text);
  w->titlePos = position;
  if (w->visible) drawFrame(*w);
}

void WinVerbergen(WindowHandle h) {
  Window* w = win(h);
  if (w == nullptr || !w->visible) return;
  State& s = state();
  std::vector<int> removed = peelTo(stackPos(h));
  removed.pop_back();
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) showOnTop(*it);
  if (s.active == h) s.active = s.stack.empty() ? 0 : s.stack.back();
  if (w->cursorOn) s.curVisible = false;
}

void WinEntfernen(WindowHandle h) {
  Window* w = win(h);
  if (w == nullptr) return;
  WinVerbergen(h);
  if (state().active == h) state().active = 0;
  *w = Window{};
}

void WinLoeschen() {
  Window* w = activeWin();
  if (w == nullptr) return;
  for (int r = w->y + 1; r < w->y + w->h - 1; ++r) {
    for (int c = w->x + 1; c < w->x + w->w - 1; ++c) state().screen[r][c] = Cell{' ', w->interiorAttr};
  }
  w->curX = 0;
  w->curY = 0;
  detail::markDirty();
  placeCursor();
}

static void scrollUp(Window& w, int fromRow) {
  int iw = w.w - 2, ih = w.h - 2;
  for (int r = fromRow; r < ih - 1; ++r) {
    for (int c = 0; c < iw; ++c) {
      state().screen[w.y + 1 + r][w.x + 1 + c] = state().screen[w.y + 2 + r][w.x + 1 + c];
    }
  }
  for (int c = 0; c < iw; ++c) state().screen[w.y + ih][w.x + 1 + c] = Cell{' ', w.interiorAttr};
  detail::markDirty();
}

void WinSchreiben(std::string_view text) {
  Window* w = activeWin();
  if (w == nullptr) return;
  int iw = w->w - 2, ih = w->h - 2;
  for (char ch : text) {
    if (ch == '\n') {
      w->curX = 0;
      ++w->curY;
    } else if (ch == '\r') {
      w->curX = 0;
    } else if (ch == '\t') {
      w->curX = (w->curX / 8 + 1) * 8;
    } else {
      if (w->curX >= iw) {
        w->curX = 0;
        ++w->curY;
      }
      if (w->curY >= ih) {
        scrollUp(*w, 0);
        w->curY = ih - 1;
      }
      state().screen[w->y + 1 + w->curY][w->x + 1 + w->curX] =
          Cell{static_cast<std::uint8_t>(ch), w->interiorAttr};
      ++w->curX;
    }
    if (w->curY >= ih && ch == '\n') {
      scrollUp(*w, 0);
      w->curY = ih - 1;
    }
  }
  detail::markDirty();
  placeCursor();
}

void WinPrintf(const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  WinSchreiben(buf);
}

void WinCursorPos(int x, int y) {
  Window* w = activeWin();
  if (w == nullptr) return;
  w->curX = x;
  w->curY = y;
  placeCursor();
}

void WinCursorAn(int on) {
  Window* w = activeWin();
  if (w == nullptr) return;
  w->cursorOn = on != 0;
  if (w->cursorOn) {
    placeCursor();
  } else {
    state().curVisible = false;
    detail::markDirty();
  }
}

void WinText(int x, int y, std::string_view text) {
  Window* w = activeWin();
  if (w == nullptr) return;
  int iw = w->w - 2, ih = w->h - 2;
  if (y < 0 || y >= ih) return;
  for (char ch : text) {
    if (x >= iw) break;
    if (x >= 0) {
      state().screen[w->y + 1 + y][w->x + 1 + x] = Cell{static_cast<std::uint8_t>(ch), w->interiorAttr};
    }
    ++x;
  }
  detail::markDirty();
}

void WinAttribut(int x, int y, int width, int height, std::uint8_t attr) {
  Window* w = activeWin();
  if (w == nullptr) return;
  int iw = w->w - 2, ih = w->h - 2;
  for (int r = y; r < y + height; ++r) {
    for (int c = x; c < x + width; ++c) {
      if (r >= 0 && c >= 0 && r < ih && c < iw) state().screen[w->y + 1 + r][w->x + 1 + c].attr = attr;
    }
  }
  detail::markDirty();
}

void WinZeileLoeschen(int row) {
  Window* w = activeWin();
  if (w == nullptr || row < 0 || row >= w->h - 2) return;
  scrollUp(*w, row);
}

void WinZeileEinfuegen(int row) {
  Window* w = activeWin();
  if (w == nullptr || row < 0 || row >= w->h - 2) return;
  int iw = w->w - 2, ih = w->h - 2;
  for (int r = ih - 1; r > row; --r) {
    for (int c = 0; c < iw; ++c) {
      state().screen[w->y + 1 + r][w->x + 1 + c] = state().screen[w->y + r][w->x + 1 + c];
    }
  }
  for (int c = 0; c < iw; ++c) state().screen[w->y + 1 + row][w->x + 1 + c] = Cell{' ', w->interiorAttr};
  detail::markDirty();
}

void DlgRahmen(std::string_view title, WindowHandle h) {
  Window* w = win(h);
  if (w == nullptr) return;
  w->style = 2;
  w->title = std::string(title);
  w->titlePos = 1;
  WinAktivieren(h);
  WinText(2, w->h - 3, "<─┘=Eingabe"_cp);
}

}  // namespace tb
