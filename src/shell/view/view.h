// view.h — the person view, the main screen: the current person with parents, partners and
// children in fixed windows, and what a click, a hover or a right click there means.
//   screen_fields.cpp  the screen field table: the 57 screen areas with keywords and ids
//   windows.cpp        the permanent windows, the children window, the extra panel
//   person_view.cpp    personZeigen: the redraw from the database
//   children.cpp       reading, sorting and listing the children
//   clicks.cpp         linksKlick (field edits and relatives), rechtsKlick, mausHinweis
//   pointer.cpp        the keyboard pointer of a terminal without a mouse
//   view_internal.h    what these files share among themselves
// Reads and writes records through db; never talks to the terminal but through the Toolbox.
#pragma once

#include <cstdint>

#include "db/person_record.h"
#include "settings/settings.h"
#include "shell/toolbox/toolbox.h"

namespace view {

// One screen area: inclusive screen coordinates, help keyword, command id, description.
struct ScreenField {
  int x1, x2, y1, y2;
  const char* keyword;      // CP437
  int commandId;            // 0 = none
  const char* description;  // CP437, may be empty
};
constexpr int kScreenFields = 57;
constexpr int kExtraFirst = 45;  // entries 45..55 are the extra table 0..10
ScreenField& screenField(int i);
const ScreenField& extraField(int i);
// The record field of entry i (0..16) or of extra entry i (extra = true), and its size.
char* recordField(db::PersonRecord& r, int entry, bool extra, int& size);
bool isDateField(int entry, bool extra);

// State of the view.
struct ViewState {
  tb::WindowHandle person = tb::kNoWindow, father = tb::kNoWindow, mother = tb::kNoWindow,
                   partners = tb::kNoWindow, children = tb::kNoWindow, extra = tb::kNoWindow;
  int childrenPage = 1;  // 1 = the first eight children, 2 = the last eight
  // keyboard pointer (only without a mouse)
  bool keyboardPointer = false;
  int pointerX = 40, pointerY = 4;
  tb::Cell saved{};
  bool drawn = false;
  char shape = '_';
};
ViewState& viewState();

// Seams the areas above the view fill in.
struct Hooks {
  // The sex code from the first name of a NAME ('1', 'W' or 'N'); may capitalise it.
  char (*sexFromName)(char* name) = nullptr;
};
Hooks& hooks();

// Windows: false when one of the permanent windows cannot be made.
bool createMainWindows();
void closeMainWindows();  // person, father, mother, partners, children, in this order

void personZeigen();
void mausHinweis(int x, int y);
// A left click at (x, y): edits a field, or returns the command id of a relative (0 = none);
// childIndex receives the child slot for the child lines.
int linksKlick(int x, int y, int& childIndex);
void rechtsKlick(int x, int y);
void extraUmschalten();
bool extraShown();
// The windows now shown, each with the colour pair it is drawn in, in the order the colour
// command tries them: the extra panel or the parents, then person, partners, children.
int colourAreas(settings::ColourArea* areas);
// Edits the one field whose area starts at (x, y) (field entry asks fields this way);
// returns the key that ended the editor, 27 also for a right click; 0 when no field is there.
int feldBearbeiten(int x, int y);

void zeigerZeichnen();
void zeigerLoeschen();
void zeigerBewegen(int key);  // arrow keys; other keys do nothing
// Moves the keyboard pointer by an arrow key without drawing it (the caller writes its
// hint, then draws); false for any other key.
bool zeigerVersetzen(int key);
char druckMarke(int person);

}  // namespace view
