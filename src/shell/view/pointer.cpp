// pointer.cpp — the keyboard pointer: without a mouse the program draws its own pointer,
// moved by the arrow keys, and Enter clicks where it stands.
#include "shell/view/view.h"

namespace view {

void zeigerZeichnen() {
  ViewState& v = viewState();
  if (!v.keyboardPointer || v.drawn) return;
  v.saved = tb::ScrLesen(v.pointerX, v.pointerY);
  tb::ScrZeichen(v.pointerX, v.pointerY, static_cast<std::uint8_t>(v.shape), 151);
  v.drawn = true;
}

void zeigerLoeschen() {
  ViewState& v = viewState();
  if (!v.keyboardPointer || !v.drawn) return;
  tb::CurPos(v.pointerX, v.pointerY);
  tb::ScrZeichen(v.pointerX, v.pointerY, v.saved.ch, v.saved.attr);
  v.drawn = false;
}

bool zeigerVersetzen(int key) {
  ViewState& v = viewState();
  int x = v.pointerX, y = v.pointerY;
  switch (key) {
    case tb::kKeyUp: y = y > 0 ? y - 1 : 0; break;
    case tb::kKeyLeft: x = x > 0 ? x - 1 : 0; break;
    case tb::kKeyRight: x = x < 79 ? x + 1 : 79; break;
    case tb::kKeyDown: y = y < 24 ? y + 1 : 24; break;
    default: return false;
  }
  zeigerLoeschen();
  v.pointerX = x;
  v.pointerY = y;
  return true;
}

void zeigerBewegen(int key) {
  if (!zeigerVersetzen(key)) return;
  ViewState& v = viewState();
  mausHinweis(v.pointerX, v.pointerY);  // before drawing: the hint rewrites row 24, where the pointer may stand
  zeigerZeichnen();
}

}  // namespace view
