// menu_bar.cpp — the menu bar on row 0 and its pull-down menus. Opened by F10, Alt+letter
// or a left press on a title; the description of the highlighted item shows on row 24.
#include <algorithm>
#include <cstring>

#include "shell/toolbox/toolbox_state.h"

namespace tb {

using detail::MenuBar;
using detail::state;

namespace {
constexpr std::uint8_t kBarAttr = 0x70;
constexpr std::uint8_t kBarKeyAttr = 0x74;
constexpr std::uint8_t kSelectedAttr = 0x0F;
constexpr std::uint8_t kStatusAttr = 0x71;

MenuBar* barAt(int bar) { return (bar >= 0 && bar < 2) ? &state().bars[bar] : nullptr; }

int itemCount(const MenuEntry* m) {
  int n = 0;
  while (m[n + 1].id != 0) ++n;
  return n;
}

void drawBar(MenuBar& b, int selected) {
  ScrBereich(0, 0, 50, 1, ' ', kBarAttr);
  for (std::size_t i = 0; i < b.menus.size(); ++i) {
    const char* t = b.menus[i]->text;
    int x = b.titleX[i];
    std::uint8_t a = static_cast<int>(i) == selected ? kSelectedAttr : kBarAttr;
    ScrTextAttr(x - 1, 0, " ", a);
    ScrTextAttr(x, 0, t, a);
    ScrTextAttr(x + static_cast<int>(std::strlen(t)), 0, " ", a);
    if (static_cast<int>(i) != selected) ScrZeichen(x, 0, static_cast<std::uint8_t>(t[0]), kBarKeyAttr);
  }
}

struct PullDown {
  WindowHandle win = kNoWindow;
  int x = 0, width = 0, count = 0;
};

PullDown openPullDown(MenuBar& b, int title) {
  PullDown p;
  const MenuEntry* m = b.menus[static_cast<std::size_t>(title)];
  p.count = itemCount(m);
  int longest = 0;
  for (int i = 1; i <= p.count; ++i) longest = std::max(longest, static_cast<int>(std::strlen(m[i].text)));
  p.width = longest + 4;
  p.x = std::min(b.titleX[static_cast<std::size_t>(title)] - 1, kCols - p.width);
  p.win = WinErzeugen(p.x, 1, p.width, p.count + 2);
  if (p.win != kNoWindow) {
    WinFarben(p.win, kBarAttr, kBarAttr, kBarAttr);
    WinAktivieren(p.win);
  }
  return p;
}

void drawItems(const PullDown& p, const MenuEntry* m, int item) {
  if (p.win == kNoWindow) return;
  for (int i = 0; i < p.count; ++i) {
    std::string line = " ";
    line += m[i + 1].text;
    line.resize(static_cast<std::size_t>(p.width - 2), ' ');
    ScrTextAttr(p.x + 1, 2 + i, line, i == item ? kSelectedAttr : kBarAttr);
  }
  ScrBereich(0, 24, kCols, 1, ' ', kStatusAttr);
  const char* d = m[item + 1].description;
  if (d != nullptr) ScrText(1, 24, d);
}

// A press outside closed the menu: its release must not count as a click elsewhere.
void dropLeftRelease() {
  auto& q = state().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->kind == kEvtLeftClick) {
      q.erase(it);
      return;
    }
  }
  state().dropNextLeftRelease = true;
}

int itemAt(const PullDown& p, int x, int y) {
  if (p.win == kNoWindow) return -1;
  if (x <= p.x || x >= p.x + p.width - 1) return -1;
  int i = y - 2;
  return (i >= 0 && i < p.count) ? i : -1;
}

}  // namespace

namespace detail {

int menuTitleAt(int bar, int x) {
  MenuBar* b = barAt(bar);
  if (b == nullptr || !b->shown) return -1;
  for (std::size_t i = 0; i < b->menus.size(); ++i) {
    int start = b->titleX[i] - 1;
    int end = b->titleX[i] + static_cast<int>(std::strlen(b->menus[i]->text));
    if (x >= start && x <= end) return static_cast<int>(i);
  }
  return -1;
}

int menuTitleForLetter(int bar, char letter) {
  MenuBar* b = barAt(bar);
  if (b == nullptr || !b->shown) return -1;
  for (std::size_t i = 0; i < b->menus.size(); ++i) {
    if (b->menus[i]->text[0] == letter) return static_cast<int>(i);
  }
  return -1;
}

int runMenu(int bar, int title, bool byMouse) {
  MenuBar* b = barAt(bar);
  if (b == nullptr || b->menus.empty()) return 0;
  Cell statusRow[kCols];
  for (int c = 0; c < kCols; ++c) statusRow[c] = ScrLesen(c, 24);
  int menus = static_cast<int>(b->menus.size());
  int cur = title, item = 0, chosen = 0;
  bool done = false, held = byMouse;
  while (!done) {
    drawBar(*b, cur);
    const MenuEntry* m = b->menus[static_cast<std::size_t>(cur)];
    PullDown p = openPullDown(*b, cur);
    int openTitle = cur;
    while (!done && cur == openTitle) {
      drawItems(p, m, item);
      ToolboxEvent e;
      if (!nextEvent(e, -1)) continue;
      int hit = itemAt(p, e.x, e.y);
      int onTitle = e.y == 0 ? menuTitleAt(bar, e.x) : -1;
      switch (e.kind) {
        case kEvtKey:
          if (e.key == kKeyLeft) {
            cur = (cur + menus - 1) % menus;
          } else if (e.key == kKeyRight) {
            cur = (cur + 1) % menus;
          } else if (e.key == kKeyUp) {
            item = (item + p.count - 1) % p.count;
          } else if (e.key == kKeyDown) {
            item = (item + 1) % p.count;
          } else if (e.key == kKeyHome) {
            item = 0;
          } else if (e.key == kKeyEnd) {
            item = p.count - 1;
          } else if (e.key == kKeyEnter) {
            chosen = m[item + 1].id;
            done = true;
          } else if (e.key == kKeyEsc || e.key == kKeyF10) {
            done = true;
          } else if (altLetter(e.key) != 0 && menuTitleForLetter(bar, altLetter(e.key)) >= 0) {
            cur = menuTitleForLetter(bar, altLetter(e.key));
          }
          if (cur != openTitle) item = 0;
          break;
        case kEvtMoved:
          if (hit >= 0) item = hit;
          if (held && onTitle >= 0 && onTitle != cur) {
            cur = onTitle;
            item = 0;
          }
          break;
        case kEvtLeftPress:
          held = true;
          if (onTitle >= 0) {
            if (onTitle != cur) item = 0;
            cur = onTitle;
          } else if (hit >= 0) {
            item = hit;
          } else {
            done = true;
            dropLeftRelease();
          }
          break;
        case kEvtLeftClick:
          held = false;
          if (hit >= 0) {
            chosen = m[hit + 1].id;
            done = true;
          } else if (onTitle < 0) {
            done = true;
          }
          break;
        case kEvtRightPress:
        case kEvtRightClick:
          done = true;
          break;
        default:
          break;
      }
    }
    if (p.win != kNoWindow) WinEntfernen(p.win);
  }
  drawBar(*b, -1);
  for (int c = 0; c < kCols; ++c) ScrZeichen(c, 24, statusRow[c].ch, statusRow[c].attr);
  return chosen;
}

}  // namespace detail

void MnuEinrichten(int bar, const MenuEntry* menu) {
  MenuBar* b = barAt(bar);
  if (b == nullptr || menu == nullptr) return;
  b->menus.push_back(menu);
  int x = 1;
  b->titleX.clear();
  for (const MenuEntry* m : b->menus) {
    b->titleX.push_back(x);
    x += static_cast<int>(std::strlen(m->text)) + 2;
  }
}

void MnuZeigen(int bar) {
  MenuBar* b = barAt(bar);
  if (b == nullptr) return;
  b->shown = true;
  drawBar(*b, -1);
}

void MnuEntfernen(int bar) {
  MenuBar* b = barAt(bar);
  if (b == nullptr) return;
  if (b->shown) ScrBereich(0, 0, kCols, 1, ' ', 0x07);
  *b = MenuBar{};
}

void MnuFreigeben(int bar, bool enabled) {
  MenuBar* b = barAt(bar);
  if (b != nullptr) b->enabled = enabled;
}

}  // namespace tb
