// selective_help.cpp — the help mode of command 31002: a click (or Enter on the keyboard
// pointer) explains the screen area under the pointer, a menu choice explains the menu entry
// instead of running it, Esc or a right click leaves. The person view and the menu texts
// belong to the shell, which reaches in through help::hooks().
#include "help/help.h"

namespace help {

namespace {
Hooks gHooks;  // wiring set by the shell at start-up; not part of the resettable state

constexpr std::uint16_t kHelpScreenMask = 0x3F00;
constexpr std::uint16_t kHelpCursorMask = 0x3A3F;  // a question mark
constexpr std::uint16_t kNormalScreenMask = 0x0000;
constexpr std::uint16_t kNormalCursorMask = 0x04B2;

// The menus whose entries have help: FUNKTIONEN, ANWAHL, STATISTIK/AUSGABEN, HILFE.
struct IdRange {
  int first, last;
};
constexpr IdRange kMenuRanges[] = {{101, 199}, {201, 299}, {401, 499}, {31001, 31004}};

bool hasMenuHelp(int commandId) {
  for (const IdRange& r : kMenuRanges) {
    if (commandId >= r.first && commandId <= r.last) return true;
  }
  return false;
}

void setPointerShape(char shape) {
  if (gHooks.pointerShape != nullptr) gHooks.pointerShape(shape);
}

// A key in help mode: the keyboard pointer moves; Enter acts as a left click at the pointer,
// Esc as a right click.
void handleKey(tb::ToolboxEvent& e) {
  if (gHooks.pointerKey != nullptr) gHooks.pointerKey(e);
  if (e.kind != tb::kEvtKey) return;
  if (e.key == tb::kKeyEsc) e.kind = tb::kEvtRightClick;
  if (e.key == tb::kKeyEnter) e.kind = tb::kEvtLeftClick;
}
}  // namespace

Hooks& hooks() { return gHooks; }

int menuContextHelp(int commandId, const char* menuText) {
  if (hasMenuHelp(commandId) && menuText != nullptr && menuText[0] != 0) showHelp(menuText);
  return 0;
}

int menuContextHelp(int commandId) {
  const char* text = gHooks.menuText != nullptr ? gHooks.menuText(commandId) : nullptr;
  return menuContextHelp(commandId, text);
}

void selectiveHelp() {
  bool mouse = gHooks.hasMouse != nullptr && gHooks.hasMouse();
  if (mouse) {
    showHelp("HELPMAUS");
    tb::MausForm(kHelpScreenMask, kHelpCursorMask);
  } else {
    showHelp("HELPCURSOR");
    setPointerShape('?');
  }
  for (bool leave = false; !leave;) {
    tb::ToolboxEvent e;
    tb::EvtWarten(e);
    if (e.kind == tb::kEvtKey) handleKey(e);
    switch (e.kind) {
      case tb::kEvtLeftClick:
        if (gHooks.areaHelp != nullptr) gHooks.areaHelp(e.x, e.y);
        break;
      case tb::kEvtMenu:
        menuContextHelp(e.command);
        break;
      case tb::kEvtRightClick:
        leave = true;
        break;
      default:
        break;
    }
  }
  tb::MausForm(kNormalScreenMask, kNormalCursorMask);
  setPointerShape('_');
}

}  // namespace help
