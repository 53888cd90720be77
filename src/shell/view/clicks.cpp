// clicks.cpp — what the pointer means on the main screen: a left click edits the field
// under it in place or selects a relative, a right click shows the help of the area, and
// moving shows a hint on the status line.
#include <algorithm>
#include <cstring>
#include <string>

#include "db/db.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/view/view.h"

namespace view {

namespace {

bool inField(const ScreenField& f, int x, int y) {
  return f.x1 < x && x <= f.x2 && f.y1 <= y && y <= f.y2;
}

bool mousePresent() { return !viewState().keyboardPointer; }

// Edits field `entry` (of the main or the extra table) if (x, y) lies on it.
// Returns true when it did; key receives the editor's ending key; on Tab, (x, y) moves to
// the start of the next entry of the same table.
bool tryEdit(int entry, bool extra, int& x, int& y, int& key) {
  const ScreenField& f = extra ? extraField(entry) : screenField(entry);
  if (!(f.x1 < x && x <= f.x2 && y == f.y1)) return false;
  db::DatabaseState& d = db::database();
  int size = 0;
  char* field = recordField(d.current, entry, extra, size);
  int width = std::min(f.x2 - f.x1, size - 1);
  tb::MausVerbergen();
  zeigerLoeschen();
  tb::CurForm(1, 7);
  tb::CurPos(x, y);
  key = ui::zeilenEditor(field, width, x - f.x1 - 1, "ZEICHENEINGABE", isDateField(entry, extra));
  tb::CurAus();
  if (!extra && entry == 1) {
    db::trimLeft(field, static_cast<std::size_t>(size));
    db::trimRight(field);
    // Without a name there is no first name to take the sex from: it stays unknown.
    char sex = field[0] == 0                  ? 0
               : hooks().sexFromName != nullptr ? hooks().sexFromName(field)
                                                : d.current.GESCHLECHT;
    if (sex == 'N') {
      int answer = ui::auswahl(ui::vornameNeutral, 1,
                               "Wie ist der Vorname in diesem Fall zu interpretieren?", "NEUTRAL");
      sex = answer == 1 ? 'W' : '1';
    }
    d.current.GESCHLECHT = sex;
  }
  db::writeCurrent();
  if (mousePresent()) tb::MausZeigen();
  if (key == tb::kKeyTab) {
    int count = extra ? 11 : 17;
    if (entry + 1 < count) {
      const ScreenField& next = extra ? extraField(entry + 1) : screenField(entry + 1);
      x = next.x1 + 1;
      y = next.y1;
    }
  }
  return true;
}

// Tries the fields in the order of a click; returns whether one was edited.
bool editFields(int& x, int& y, int& key) {
  bool edited = false;
  auto run = [&](std::initializer_list<int> entries) {
    bool any = false;
    for (int e : entries) any = tryEdit(e, false, x, y, key) || any;
    return any;
  };
  edited = run({1, 0, 2, 3});
  if (edited) personZeigen();
  bool more = run({4, 5, 6, 7});
  if (more) personZeigen();
  edited = more || edited;
  edited = run({8, 9, 10}) || edited;
  if (extraShown()) {
    for (int e = 0; e < 11; ++e) edited = tryEdit(e, true, x, y, key) || edited;
  }
  db::DatabaseState& d = db::database();
  for (int i = 0; i < 3 && d.current.PARTNR[i] != 0; ++i) {
    char date[11], place[31];
    std::memcpy(date, d.current.GEHEIR[i], sizeof date);
    std::memcpy(place, db::marriagePlace(d.current, i), sizeof place);
    bool a = tryEdit(11 + i, false, x, y, key);
    bool b = tryEdit(14 + i, false, x, y, key);
    edited = edited || a || b;
    if ((a || b) && (std::memcmp(date, d.current.GEHEIR[i], sizeof date) != 0 ||
                     std::memcmp(place, db::marriagePlace(d.current, i), sizeof place) != 0)) {
      db::PersonRecord p{};
      db::readPerson(d.current.PARTNR[i], p);
      for (int j = 0; j < 3; ++j) {
        if (p.PARTNR[j] == d.currentPerson) {
          std::memcpy(p.GEHEIR[j], d.current.GEHEIR[i], 11);
          std::memcpy(db::marriagePlace(p, j), db::marriagePlace(d.current, i), 31);
        }
      }
      db::writePerson(d.current.PARTNR[i], p);
    }
  }
  return edited;
}

}  // namespace

int feldBearbeiten(int x, int y) {
  int key = 0;
  for (int e = 0; e < 17; ++e) {
    int px = x, py = y;
    if (tryEdit(e, false, px, py, key)) return key;
  }
  return 0;
}

int linksKlick(int x, int y, int& childIndex) {
  int key = 0;
  if (editFields(x, y, key)) {
    db::database().editsMade = true;
    return 0;
  }
  ViewState& v = viewState();
  for (int e = extraShown() ? 19 : 17; e <= 32; ++e) {
    const ScreenField& f = screenField(e);
    if (!(f.x1 <= x && x <= f.x2 && f.y1 <= y && y <= f.y2)) continue;
    if (e == 32) {
      v.childrenPage = v.childrenPage == 1 ? 2 : 1;
      personZeigen();
      return 0;
    }
    int id = f.commandId;
    if (id >= 212 && id <= 219) {
      int children = db::childCount(db::database().current);
      if (v.childrenPage == 2) id += children - 8;
      // Only a child's line, or the line right after the last child (a new child), selects.
      if (id - 212 > children) return 0;
    }
    if (id >= 212) childIndex = id - 212;
    return id;
  }
  return 0;
}

void rechtsKlick(int x, int y) {
  bool extra = extraShown();
  if (extra) {
    // The panel lies over the children's rows: its fields, then the panel itself, come
    // before the table, whose children entries would otherwise explain what is hidden.
    for (int e = 0; e <= 10; ++e) {
      if (inField(extraField(e), x, y)) {
        ui::zeigeHilfe(extraField(e).keyword);
        return;
      }
    }
    if (inField(screenField(56), x, y)) {
      ui::zeigeHilfe(screenField(56).keyword);
      return;
    }
  }
  for (int e = 0; e <= 39; ++e) {
    if (extra && (e == 17 || e == 18)) continue;
    if (extra && ((e >= 24 && e <= 32) || (e >= 35 && e <= 38))) continue;  // the children
    if (inField(screenField(e), x, y)) {
      ui::zeigeHilfe(screenField(e).keyword);
      return;
    }
  }
}

void mausHinweis(int x, int y) {
  tb::ScrBereich(0, 24, 80, 1, ' ', 113);
  const char* how = mousePresent() ? "linkem Mausklick" : "Taste <──┘"_cp;
  for (int e = 0; e <= 16; ++e) {
    if (inField(screenField(e), x, y)) {
      tb::ScrText(1, 24, platform::strprintf("Hier kann man %s mit %s ändern."_cp,
                                             screenField(e).description, how));
      return;
    }
  }
  if (extraShown()) {
    for (int e = 0; e < 11; ++e) {
      if (inField(extraField(e), x, y)) {
        tb::ScrText(1, 24, platform::strprintf("Hier kann man %s mit %s ändern. "_cp,
                                               extraField(e).description, how));
        return;
      }
    }
  }
  tb::ScrText(0, 24, platform::strprintf("F10: Kopfmenü, rechte Maustaste: selektive Hilfe, %d Personen erfasst"_cp,
                                         db::database().nextFree - 1));
}

}  // namespace view
