// go_to.cpp — moving to a child by its number and to a person by number.
#include <cstdio>

#include "db/db.h"
#include "edit/edit.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace edit {

namespace {
// The number in the shared input buffer, or -1 when it holds none.
int numberTyped() {
  int n = -1;
  if (std::sscanf(ui::eingabePuffer(), "%d", &n) != 1) return -1;
  return n;
}
}  // namespace

void goToChildByNumber() {
  int n = -1;
  while (n < 1 || n > 16) {
    if (ui::eingabe("Zu welchem Kind wollen Sie gehen (1 - 16)?", 2, "9) MEHR KINDER") == tb::kKeyEsc) {
      return;
    }
    n = numberTyped();
    if (n > 16) ui::meldung("Sorry, nur max. 16 Kinder können erfaßt werden!"_cp);
  }
  int children = db::childCount(db::database().current);
  relativesState().childIndex = n - 1 < children ? n - 1 : children;
  goToRelative('K');
}

void goToNumber() {
  db::DatabaseState& d = db::database();
  for (;;) {
    ui::eingabePufferLeeren();
    int key = ui::eingabe("Zu welcher Nummer wollen Sie gehen?", 5, "N)  NUMMERN");
    int n = key == tb::kKeyEsc ? -1 : numberTyped();
    if (n >= 1 && n < d.nextFree) {
      d.currentPerson = n;
      return;
    }
    if (ui::auswahl(ui::jaNein, 1, "Die Nummer gibt es nicht! Neuer Versuch?", "FALSCHE NUMMER") != 1) return;
  }
}

}  // namespace edit
