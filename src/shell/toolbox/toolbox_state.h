// toolbox_state.h — all state of the Toolbox in one place (internal to the Toolbox).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "shell/toolbox/terminal.h"
#include "shell/toolbox/toolbox.h"

namespace tb::detail {

struct Window {
  bool used = false;
  bool visible = false;
  bool painted = false;  // content holds the window's cells from an earlier showing
  int x = 0, y = 0, w = 0, h = 0;
  int style = kDefaultFrame;
  std::uint8_t frameAttr = 0x70, titleAttr = 0x70, interiorAttr = 0x70;
  std::string title;
  int titlePos = 1;
  int curX = 0, curY = 0;
  bool cursorOn = false;
  std::vector<Cell> beneath;  // the screen cells under the window while it is shown
  std::vector<Cell> content;  // the window's own cells while it is hidden
};

struct MenuBar {
  std::vector<const MenuEntry*> menus;
  std::vector<int> titleX;  // column of each title on row 0
  bool shown = false;
  bool enabled = false;
};

struct State {
  Terminal* term = nullptr;
  Cell screen[kRows][kCols];
  // hardware cursor
  int curX = 0, curY = 0;
  bool curVisible = false;
  bool curBlock = false;
  // windows, index 1..kMaxWindows
  Window windows[kMaxWindows + 1];
  std::vector<int> stack;  // visible windows, bottom first
  int active = 0;
  // menus
  MenuBar bars[2];
  // mouse
  bool mousePresent = false;
  bool mouseVisible = false;
  std::uint16_t screenMask = 0;
  std::uint16_t cursorMask = 0x04B2;
  int mouseX = -1, mouseY = -1;
  // events
  std::deque<ToolboxEvent> queue;
  bool dropNextLeftRelease = false;  // a press closed the menu: its release is not a click
  bool monochrome = false;
  bool dirty = true;
  bool fullRedraw = true;
  std::uint32_t lastFlushTick = 0;
};

State& state();
void markDirty();
void flush();  // shows the screen when something changed
// Reads raw input into the queue; waits up to timeoutMs for the first item.
void pump(int timeoutMs);
bool nextEvent(ToolboxEvent& e, int timeoutMs);
// Menu bar: runs an opened menu; returns the chosen command id or 0.
int runMenu(int bar, int title, bool byMouse);
int menuTitleAt(int bar, int x);
int menuTitleForLetter(int bar, char letter);

}  // namespace tb::detail
