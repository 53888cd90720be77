// colour_command.cpp — command 113: the basic colours, or colours chosen on the person view.
// A colour bar on the status line sets the foreground and background of the chosen colour;
// a click on the edge of a window gives it to the frame and title, a click further inside to
// the interior, a click on the background to the background pattern. Every change shows at
// once. Without a mouse the keyboard pointer does the clicking (arrow keys and Enter).
// At the end the settings are saved and the program restarts through "EDITGQ.BAT".
#include <string>

#include "help/help.h"
#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"

namespace settings {

namespace {

constexpr int kBarRow = 24;
constexpr int kForegroundFirst = 12;  // columns 12, 14, .. 42: the foregrounds 0..15
constexpr int kBackgroundFirst = 58;  // columns 58, 60, .. 72: the backgrounds 0..7
constexpr std::uint8_t kBarAttr = 0x71;
constexpr std::uint16_t kNormalCursorMask = 0x04B2;
constexpr char kRestartFile[] = "EDITGQ.BAT";
constexpr char kRestartWord[] = "FARBEN";  // the first argument, which the program does not read

std::uint8_t chosenColour() {
  const SettingsState& st = settingsState();
  return static_cast<std::uint8_t>(st.chosenForeground + 16 * st.chosenBackground);
}

bool mousePresent() { return hooks().hasMouse == nullptr || hooks().hasMouse(); }

void pointerShape(char shape) {
  if (hooks().pointerLook != nullptr) hooks().pointerLook(shape);
}

void drawColourBar() {
  std::uint8_t chosen = chosenColour();
  tb::ScrBereich(0, kBarRow, tb::kCols, 1, ' ', kBarAttr);
  tb::ScrTextAttr(0, kBarRow, "Vordergrund", chosen);
  tb::ScrTextAttr(46, kBarRow, "Hintergrund", chosen);
  int background = settingsState().chosenBackground;
  for (int i = 0; i < 16; ++i) {
    tb::ScrTextAttr(kForegroundFirst + 2 * i, kBarRow, "██"_cp,
                    static_cast<std::uint8_t>(i + 16 * background));
  }
  for (int i = 0; i < 8; ++i) {
    tb::ScrTextAttr(kBackgroundFirst + 2 * i, kBarRow, "██"_cp, static_cast<std::uint8_t>(i));
  }
}

// The bar, and the pointer as an X in the chosen colour (the keyboard pointer as an X).
void showColourMode() {
  pointerShape(0);
  drawColourBar();
  tb::MausForm(0, static_cast<std::uint16_t>(chosenColour() * 256 + 'X'));
  pointerShape('X');
}

void rebuildScreen() {
  if (hooks().rebuildScreen != nullptr) hooks().rebuildScreen();
}

// A click on the colour bar picks a foreground or background.
void pickFromBar(int x) {
  SettingsState& st = settingsState();
  if (x >= kForegroundFirst && x < kForegroundFirst + 32) {
    st.chosenForeground = (x - kForegroundFirst) / 2;
  } else if (x >= kBackgroundFirst && x < kBackgroundFirst + 16) {
    st.chosenBackground = (x - kBackgroundFirst) / 2;
  }
}

// Gives the chosen colour to every window area under (x, y): an edge cell sets the frame and
// title colour, an inner cell the interior. True when an area was hit.
bool paintAreas(int x, int y, std::uint8_t colour) {
  ColourArea areas[kMaxColourAreas];
  int count = hooks().colourAreas != nullptr ? hooks().colourAreas(areas) : 0;
  bool hit = false;
  for (int i = 0; i < count; ++i) {
    const ColourArea& a = areas[i];
    if (x < a.x1 || x > a.x2 || y < a.y1 || y > a.y2) continue;
    bool edge = x == a.x1 || x == a.x2 || y == a.y1 || y == a.y2;
    (edge ? a.colours->frame : a.colours->interior) = colour;
    hit = true;
  }
  return hit;
}

void leftClick(int x, int y) {
  if (y == kBarRow) pickFromBar(x);
  std::uint8_t colour = chosenColour();
  if (paintAreas(x, y, colour)) {
    rebuildScreen();
  } else if (y != 0 && y != kBarRow) {
    settings().desk = colour;
    rebuildScreen();
  }
  showColourMode();
}

// Until Esc or a right click: clicks choose colours, F1 explains.
void chooseColours() {
  showColourMode();
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    if (e.kind == tb::kEvtKey && e.key == tb::kKeyF1) {
      help::showHelp("    FARBEN");
      help::showHelp("GRUNDFARBEN");
      continue;
    }
    if (e.kind == tb::kEvtKey && !mousePresent() && hooks().pointerKey != nullptr) {
      hooks().pointerKey(e);
      // Moving the pointer shows a hint on the status line, where the bar stands.
      if (e.kind == tb::kEvtKey) showColourMode();
    }
    if ((e.kind == tb::kEvtKey && e.key == tb::kKeyEsc) || e.kind == tb::kEvtRightClick) return;
    if (e.kind == tb::kEvtLeftClick) leftClick(e.x, e.y);
  }
}

// Leaves "EDITGQ.BAT" with the line that starts the program again at the current person.
bool writeRestartFile() {
  int person = hooks().currentPerson != nullptr ? hooks().currentPerson() : 1;
  std::string line = platform::strprintf("GQ %s %d", kRestartWord, person);
  return replaceWholeFile(kRestartFile, line);
}

}  // namespace

void colourCommand() {
  int answer = ui::auswahl(ui::jaNein, 1, "Wollen Sie die Farb-Grundeinstellung haben?",
                           "GRUNDFARBEN");
  if (answer == 1) {
    resetColours(settings());
    rebuildScreen();
    saveSettings();
    return;
  }
  if (answer != 0) return;
  chooseColours();
  saveSettings();
  if (!writeRestartFile()) {
    ui::meldung("Platte / Diskette voll!");
    tb::MausForm(0, kNormalCursorMask);
    pointerShape('_');
    rebuildScreen();
    return;
  }
  if (hooks().endProgram != nullptr) hooks().endProgram(platform::kExitEdit);
}

}  // namespace settings
