// field_entry.cpp — a whole person asked field by field, each field with a prompt on the
// status line, and the marriage date and place of each partner copied into the partner.
#include <cstring>
#include <string>

#include "db/db.h"
#include "edit/edit.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/toolbox/toolbox.h"
#include "shell/view/view.h"

namespace edit {

int enterField(int entry, bool escHint) {
  const view::ScreenField& f = view::screenField(entry);
  std::string prompt = platform::strprintf("Geben Sie bitte %s ein!", f.description);
  if (escHint) prompt += " Felder mit ESC überspringen!"_cp;
  tb::ScrBereich(0, 24, 80, 1, ' ', 0x71);
  tb::ScrText(2, 24, prompt);
  return view::feldBearbeiten(f.x1 + 1, f.y1);
}

void enterPartnerMarriage(int slot) {
  db::DatabaseState& d = db::database();
  int partner = d.current.PARTNR[slot];
  db::PersonRecord p{};
  db::readPerson(partner, p);
  if (enterField(11 + slot, true) != tb::kKeyEsc) enterField(14 + slot, true);
  for (int j = 0; j < 3; ++j) {
    if (p.PARTNR[j] == d.currentPerson) {
      std::memcpy(p.GEHEIR[j], d.current.GEHEIR[slot], 11);
      std::memcpy(db::marriagePlace(p, j), db::marriagePlace(d.current, slot), 31);
      break;
    }
  }
  db::writePerson(partner, p);
}

void enterNewPerson(bool linkToOrigin) {
  db::DatabaseState& d = db::database();
  std::memset(&d.current, 0, sizeof d.current);
  if (linkToOrigin) linkNewPerson();
  view::personZeigen();
  if (relativesState().importChoice && editHooks().importPerson != nullptr) {
    editHooks().importPerson();
    return;
  }
  tb::WinAktivieren(view::viewState().person);
  for (int e : {0, 1, 2}) enterField(e, false);
  db::trimRight(d.current.NAME);
  for (int e : {3, 4, 5, 6, 7, 8, 9, 10}) {
    if (enterField(e, true) == tb::kKeyEsc) break;
  }
  if (db::partnerCount(d.current) > 0) {
    tb::WinAktivieren(view::viewState().partners);
    for (int i = 0; i < 3; ++i) {
      if (d.current.PARTNR[i] != 0) enterPartnerMarriage(i);
    }
  }
  db::writeCurrent();
  tb::ScrBereich(0, 24, 80, 1, ' ', 0x71);
}

}  // namespace edit
