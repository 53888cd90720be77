// events.cpp — the event queue: raw terminal input becomes Toolbox events.
#include "platform/process.h"
#include "shell/toolbox/toolbox_state.h"

namespace tb {

using detail::State;
using detail::state;

namespace detail {

void pump(int timeoutMs) {
  State& s = state();
  if (s.term == nullptr) return;
  if (s.dirty) flush();
  for (int n = 0;; ++n) {
    RawInput in = s.term->poll(n == 0 ? timeoutMs : 0);
    if (in.type == RawInput::None) return;
    ToolboxEvent e;
    e.x = in.x;
    e.y = in.y;
    switch (in.type) {
      case RawInput::Key:
        e.kind = kEvtKey;
        e.key = in.key;
        e.x = s.mouseX;
        e.y = s.mouseY;
        break;
      case RawInput::Press:
        e.kind = in.button == 0 ? kEvtLeftPress : kEvtRightPress;
        break;
      case RawInput::Release:
        e.kind = in.button == 0 ? kEvtLeftClick : kEvtRightClick;
        if (in.button == 0 && s.dropNextLeftRelease) {
          s.dropNextLeftRelease = false;
          s.mouseX = in.x;
          s.mouseY = in.y;
          continue;
        }
        break;
      case RawInput::Move:
        e.kind = kEvtMoved;
        break;
      case RawInput::Resize:
        s.fullRedraw = true;
        flush();
        continue;
      default:
        continue;
    }
    if (in.type != RawInput::Key) {
      bool moved = in.x != s.mouseX || in.y != s.mouseY;
      s.mouseX = in.x;
      s.mouseY = in.y;
      if (moved && s.mouseVisible) markDirty();
      if (!s.mousePresent) continue;  // without a mouse the pointer is the program's own
    }
    s.queue.push_back(e);
    if (n > 64) return;
  }
}

bool nextEvent(ToolboxEvent& e, int timeoutMs) {
  State& s = state();
  // Waiting for input without a terminal could never end.
  if (s.term == nullptr && s.queue.empty()) platform::endProgram(platform::kExitCannotStart);
  if (s.queue.empty()) pump(timeoutMs);
  if (s.queue.empty()) {
    e = ToolboxEvent{};
    return false;
  }
  e = s.queue.front();
  s.queue.pop_front();
  return true;
}

}  // namespace detail

void EvtHolen(ToolboxEvent& e) { detail::nextEvent(e, 10); }

void EvtWarten(ToolboxEvent& e) {
  State& s = state();
  for (;;) {
    if (!detail::nextEvent(e, -1)) continue;
    detail::MenuBar& bar = s.bars[0];
    if (!bar.shown || !bar.enabled) return;
    int command = 0;
    bool menu = false;
    if (e.kind == kEvtKey && e.key == kKeyF10) {
      command = detail::runMenu(0, 0, false);
      menu = true;
    } else if (e.kind == kEvtKey && altLetter(e.key) != 0 &&
               detail::menuTitleForLetter(0, altLetter(e.key)) >= 0) {
      command = detail::runMenu(0, detail::menuTitleForLetter(0, altLetter(e.key)), false);
      menu = true;
    } else if (e.kind == kEvtLeftPress && e.y == 0 && detail::menuTitleAt(0, e.x) >= 0) {
      command = detail::runMenu(0, detail::menuTitleAt(0, e.x), true);
      menu = true;
    }
    if (!menu) return;
    if (command != 0) {
      e = ToolboxEvent{};
      e.kind = kEvtMenu;
      e.command = command;
      e.x = s.mouseX;
      e.y = s.mouseY;
      return;
    }
  }
}

}  // namespace tb
