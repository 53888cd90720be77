// relatives.cpp — moving to the father, mother, a partner or a child, and creating the
// relative when it does not exist yet: the new person is entered field by field and linked
// in both directions, together with the links that follow from the family.
#include <cstring>

#include "db/db.h"
#include "edit/edit.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/view/view.h"

namespace edit {

namespace {

struct RelativesWork {
  RelativesState state;
  char kind = 0;
  db::PersonRecord originCopy{};
  EditHooks hooks;
};
RelativesWork gWork;
const bool kRegistered = platform::registerReset([] { gWork = RelativesWork{}; });

// Puts n into the first empty slot of a list, unless it is there already; false when full.
bool addToList(std::int16_t* slots, int count, int n) {
  for (int i = 0; i < count; ++i) {
    if (slots[i] == n) return true;
  }
  for (int i = 0; i < count; ++i) {
    if (slots[i] == 0) {
      slots[i] = static_cast<std::int16_t>(n);
      return true;
    }
  }
  return false;
}

// Puts n into the first empty slot of a list (no check for an earlier entry); false when full.
bool addToFirstEmpty(std::int16_t* slots, int count, int n) {
  for (int i = 0; i < count; ++i) {
    if (slots[i] == 0) {
      slots[i] = static_cast<std::int16_t>(n);
      return true;
    }
  }
  return false;
}

struct Choice {
  const ui::Option* options;
  const char* keyword;
};

// Turns a key into a pointer event while the keyboard pointer stands in for the mouse:
// arrows move it, Enter clicks where it stands. False for a key that ends the marking.
bool keyAsPointer(tb::ToolboxEvent& e) {
  view::ViewState& v = view::viewState();
  if (e.key == tb::kKeyEnter) {
    e.kind = tb::kEvtLeftClick;
  } else if (view::zeigerVersetzen(e.key)) {
    e.kind = tb::kEvtMoved;
  } else {
    return e.key != tb::kKeyEsc;
  }
  e.x = v.pointerX;
  e.y = v.pointerY;
  return true;
}

// The new person stops being the parent of the child in slot `slot` of its list.
void removeChild(int slot) {
  db::DatabaseState& d = db::database();
  int child = d.current.KINDER[slot];
  db::PersonRecord c{};
  db::readPerson(child, c);
  // The new person is the child's father or mother by the slot it fills, whatever its sex.
  if (c.VATER == d.currentPerson) c.VATER = 0;
  if (c.MUTTER == d.currentPerson) c.MUTTER = 0;
  db::writePerson(child, c);
  d.current.KINDER[slot] = 0;
}

void markChildrenNotBelonging() {
  db::DatabaseState& d = db::database();
  view::ViewState& v = view::viewState();
  tb::WinAktivieren(v.children);
  ui::meldung(
      "Mit L-Klick markieren Sie jetzt Kinder,\ndie nicht zur neuen Person gehören.\nMit R-Klick oder RETURN beenden Sie die Eingaben!"_cp);
  int count = db::childCount(d.current);
  // The window lists eight children; on its second page the lines show the last eight.
  int shown = count < 8 ? count : 8;
  int first = count > 8 && v.childrenPage == 2 ? count - 8 : 0;
  tb::WinAktivieren(v.children);
  view::zeigerZeichnen();
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtWarten(e);
    if (e.kind == tb::kEvtNone) continue;
    if (v.keyboardPointer && e.kind == tb::kEvtKey) {
      if (!keyAsPointer(e)) return;
    } else if ((e.kind == tb::kEvtKey && e.key == tb::kKeyEnter) || e.kind == tb::kEvtRightClick) {
      return;
    }
    int line = e.y - 15;
    bool onChild = line >= 0 && line < shown;
    int slot = first + line;
    if (e.kind == tb::kEvtMoved) {
      if (onChild) {
        tb::ScrText(1, 24, platform::strprintf("Hier können Sie die Verbindung zum %d. Kind löschen!      "_cp,
                                               slot + 1));
      } else {
        tb::ScrText(1, 24, "Mit der Taste RETURN beenden Sie diesen Abschnitt!");
      }
      view::zeigerZeichnen();
    } else if (e.kind == tb::kEvtLeftClick) {
      // Without a mouse, RETURN away from the children ends the marking, as the hint says.
      if (!onChild && v.keyboardPointer) return;
      if (!onChild || d.current.KINDER[slot] == 0) continue;
      view::zeigerLoeschen();
      tb::WinZeileLoeschen(line);
      tb::WinZeileEinfuegen(line);
      view::zeigerZeichnen();
      removeChild(slot);
    }
  }
}

// Writes the new person and every link to it in one change; on a failure (already told)
// the origin is shown again and nothing of the new person stays.
void storeNewPerson() {
  db::DatabaseState& d = db::database();
  if (!db::commitChange()) d.currentPerson = gWork.state.origin;
}

void createRelative() {
  db::DatabaseState& d = db::database();
  tb::WinLoeschen();
  gWork.originCopy = d.current;
  enterNewPerson(true);
  if (gWork.state.importChoice && d.current.NAME[0] == 0) {
    // The import was cancelled (Esc in the browser, no import file, "nein"): the user took
    // no one over, so no nameless relative is made and the origin stays as it was.
    db::abandonChange();
    d.currentPerson = gWork.state.origin;
    db::readCurrent();
    return;
  }
  if (db::partnerCount(d.current) > 0 && db::childCount(d.current) > 0) {
    int answer = ui::auswahl(ui::jaNein, 1, "Gehören alle Kinder zu dieser Person?"_cp,
                             "ALL KIDS OF A PERSON");
    if (answer == 0) markChildrenNotBelonging();
  }
  db::writeCurrent();
  storeNewPerson();
}

// The first empty slot of a list, or -1 when it is full.
int firstEmpty(const std::int16_t* slots, int count) {
  for (int i = 0; i < count; ++i) {
    if (slots[i] == 0) return i;
  }
  return -1;
}

}  // namespace

RelativesState& relativesState() { return gWork.state; }
EditHooks& editHooks() { return gWork.hooks; }

void goToRelative(char kind) {
  db::DatabaseState& d = db::database();
  RelativesState& st = gWork.state;
  std::int16_t* slot = nullptr;
  Choice choice{};
  switch (kind) {
    case 'V': slot = &d.current.VATER; st.relation = 'K'; choice = {ui::vaterAnlegen, "VATER ANLEGEN"}; break;
    case 'M': slot = &d.current.MUTTER; st.relation = 'K'; choice = {ui::mutterAnlegen, "MUTTER ANLEGEN"}; break;
    case 'A': slot = &d.current.PARTNR[0]; choice = {ui::partner1Anlegen, "PARTNER ANLEGEN"}; break;
    case 'B': slot = &d.current.PARTNR[1]; choice = {ui::partner2Anlegen, "PARTNER ANLEGEN"}; break;
    case 'C': slot = &d.current.PARTNR[2]; choice = {ui::partner3Anlegen, "PARTNER ANLEGEN"}; break;
    case 'K':
      // Nothing while the extra panel is open; the number typed is used up all the same.
      if (view::extraShown()) {
        st.childIndex = -1;
        return;
      }
      if (st.childIndex < 0 || st.childIndex > 15) {
        st.childIndex = -1;
        return;
      }
      slot = &d.current.KINDER[st.childIndex];
      st.relation = d.current.GESCHLECHT == '1' ? 'V' : 'M';
      choice = {ui::kindAnlegen, "KIND ANLEGEN"};
      break;
    default: return;
  }
  if (kind == 'A' || kind == 'B' || kind == 'C') st.relation = d.current.GESCHLECHT;
  gWork.kind = kind;
  st.origin = d.currentPerson;
  st.childIndex = -1;
  st.importChoice = false;
  if (*slot != 0) {
    // A link to a number that no record holds is not followed: the main loop reports it
    // (the database check), and nothing is changed.
    if (*slot < 1 || *slot >= d.nextFree) {
      d.badReadNumber = *slot;
      return;
    }
    d.currentPerson = *slot;
    return;
  }
  // A new partner or child takes the first empty slot, so that the lists stay packed.
  if (kind == 'K') slot = &d.current.KINDER[firstEmpty(d.current.KINDER, 16)];
  if (kind == 'A' || kind == 'B' || kind == 'C') slot = &d.current.PARTNR[firstEmpty(d.current.PARTNR, 3)];
  if (d.nextFree > db::kMaxPersons) {
    ui::meldung("Die Datenbank ist voll: mehr als 32000 Personen\nkönnen nicht erfaßt werden!"_cp);
    return;
  }
  *slot = static_cast<std::int16_t>(d.nextFree);
  int answer = ui::auswahl(choice.options, 4, "Die Daten der Person gibt es noch nicht!", choice.keyword);
  if (answer == ui::kCancel || answer == 0) {
    *slot = 0;
    return;
  }
  st.importChoice = answer == ui::kImport;
  // From here on every write belongs to the new person's change: nothing reaches the file
  // before the new record is complete.
  db::beginChange();
  db::writeCurrent();
  d.currentPerson = d.nextFree;
  createRelative();
}

// Links are made in pairs: where a relative's list is full and its back-link cannot be made,
// the new person does not link to that relative either.
void linkNewPerson() {
  db::DatabaseState& d = db::database();
  db::PersonRecord& n = d.current;
  const db::PersonRecord& o = gWork.originCopy;
  const int origin = gWork.state.origin;
  const int self = d.currentPerson;
  switch (gWork.state.relation) {
    case 'K': {
      addToList(n.KINDER, 16, origin);
      int other = gWork.kind == 'M' ? o.VATER : o.MUTTER;
      if (other != 0) {
        db::PersonRecord p{};
        db::readPerson(other, p);
        if (addToFirstEmpty(p.PARTNR, 3, self)) {
          addToFirstEmpty(n.PARTNR, 3, other);
          db::writePerson(other, p);
        }
      }
      break;
    }
    case 'V':
    case 'M': {
      if (gWork.state.relation == 'V') {
        n.VATER = static_cast<std::int16_t>(origin);
      } else {
        n.MUTTER = static_cast<std::int16_t>(origin);
      }
      int count = 0;
      for (int i = 0; i < 3; ++i) count += o.PARTNR[i] != 0 ? 1 : 0;
      if (count == 0) break;
      static const Choice kTables[3] = {{ui::einPartner, "EIN PARTNER"},
                                        {ui::zweiPartner, "ZWEI PARTNER"},
                                        {ui::dreiPartner, "DREI PARTNER"}};
      const Choice& c = kTables[count - 1];
      int k = ui::auswahl(c.options, 1, "Wem soll das Kind zugeordnet werden?", c.keyword);
      if (k >= 1 && k <= count && o.PARTNR[k - 1] != 0) {
        int partner = o.PARTNR[k - 1];
        db::PersonRecord p{};
        db::readPerson(partner, p);
        if (addToFirstEmpty(p.KINDER, 16, self)) {
          db::writePerson(partner, p);
          if (gWork.state.relation == 'V') {
            n.MUTTER = static_cast<std::int16_t>(partner);
          } else {
            n.VATER = static_cast<std::int16_t>(partner);
          }
        }
      }
      break;
    }
    case '1':
    case 'W': {
      // The origin's children become the new person's, those that have no parent of the new
      // person's sex yet; a child with another such parent stays off the new person's list.
      std::memset(n.KINDER, 0, sizeof n.KINDER);
      int listed = 0;
      for (int i = 0; i < 16; ++i) {
        int child = o.KINDER[i];
        if (child == 0) continue;
        db::PersonRecord c{};
        db::readPerson(child, c);
        std::int16_t& parent = gWork.state.relation == '1' ? c.MUTTER : c.VATER;
        if (parent != 0) continue;
        parent = static_cast<std::int16_t>(self);
        db::writePerson(child, c);
        n.KINDER[listed++] = static_cast<std::int16_t>(child);
      }
      addToList(n.PARTNR, 3, origin);
      break;
    }
    default:
      // The origin's sex is not known: which parent the new partner would be of the children
      // is open, but the two partners still hold each other.
      if (gWork.kind == 'A' || gWork.kind == 'B' || gWork.kind == 'C') addToList(n.PARTNR, 3, origin);
      break;
  }
}

}  // namespace edit
