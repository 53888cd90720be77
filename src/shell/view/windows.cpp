// windows.cpp — the windows of the person view: the four permanent ones (person, father,
// mother, partners), the children window made anew on each redraw, and the extra panel.
#include "db/db.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "settings/settings.h"
#include "shell/view/view.h"

namespace view {

namespace {
ViewState gView;
Hooks gHooks;
const bool kRegistered = platform::registerReset([] {
  gView = ViewState{};
  gHooks = Hooks{};
  screenField(43).y2 = 21;
});

tb::WindowHandle windowFromEntry(int entry, const settings::WindowColours& c) {
  const ScreenField& f = screenField(entry);
  tb::WindowHandle h = tb::WinErzeugen(f.x1, f.y1, f.x2 - f.x1 + 1, f.y2 - f.y1 + 1);
  if (h != tb::kNoWindow) tb::WinFarben(h, c.frame, c.frame, c.interior);
  return h;
}
}  // namespace

ViewState& viewState() { return gView; }
Hooks& hooks() { return gHooks; }

bool createMainWindows() {
  const settings::Settings& s = settings::settings();
  gView.person = windowFromEntry(41, s.hauptfenster);
  gView.father = windowFromEntry(17, s.vaterfenster);
  gView.mother = windowFromEntry(18, s.mutterfenster);
  gView.partners = windowFromEntry(42, s.partnerfenster);
  if (gView.person == tb::kNoWindow || gView.father == tb::kNoWindow ||
      gView.mother == tb::kNoWindow || gView.partners == tb::kNoWindow) {
    return false;
  }
  tb::WinRahmen(gView.person, 15);
  return true;
}

void closeMainWindows() {
  for (tb::WindowHandle* h : {&gView.person, &gView.father, &gView.mother, &gView.partners,
                              &gView.children}) {
    if (*h != tb::kNoWindow) tb::WinEntfernen(*h);
    *h = tb::kNoWindow;
  }
}

void extraUmschalten() {
  if (gView.extra != tb::kNoWindow) {
    tb::WinEntfernen(gView.extra);
    gView.extra = tb::kNoWindow;
    return;
  }
  gView.extra = tb::WinErzeugen(1, 14, 78, 8);
  if (gView.extra == tb::kNoWindow) return;
  const settings::WindowColours& c = settings::settings().hauptfenster;
  tb::WinFarben(gView.extra, c.frame, c.frame, c.interior);
  tb::WinTitel(gView.extra, "Extra-Informationen", 1);
}

bool extraShown() { return gView.extra != tb::kNoWindow; }

int colourAreas(settings::ColourArea* areas) {
  settings::Settings& s = settings::settings();
  const db::PersonRecord& r = db::database().current;
  int n = 0;
  auto add = [&](int entry, settings::WindowColours& c) {
    const ScreenField& f = screenField(entry);
    areas[n++] = {f.x1, f.x2, f.y1, f.y2, &c};
  };
  if (extraShown()) {
    areas[n++] = {1, 78, 14, 21, &s.hauptfenster};  // the panel's window, frame included
  } else {
    if (r.VATER != 0) add(17, s.vaterfenster);
    if (r.MUTTER != 0) add(18, s.mutterfenster);
  }
  add(41, s.hauptfenster);
  if (db::partnerCount(r) > 0) add(42, s.partnerfenster);
  if (!extraShown() && gView.children != tb::kNoWindow) add(43, s.kinderfenster);
  return n;
}

}  // namespace view
