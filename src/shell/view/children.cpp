// children.cpp — the children window: reads the children, sorts them by date of birth,
// stores them in that order in KINDER and lists eight of them (two pages beyond eight).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "shell/view/view.h"
#include "shell/view/view_internal.h"

namespace view {

namespace {
struct Child {
  int number;
  db::PersonRecord record;
};

// The sort key from fixed bytes of GEBDAT: year (6..9), ".MM." (2..5), day (0..1),
// compared as a zero-terminated text.
std::string sortKey(const char* gebdat) {
  char key[11] = {};
  std::memcpy(key, gebdat + 6, 4);
  std::memcpy(key + 4, gebdat + 2, 4);
  std::memcpy(key + 8, gebdat, 2);
  return std::string(key, strnlen(key, 10));
}
}  // namespace

void closeChildren() {
  ViewState& v = viewState();
  if (v.children != tb::kNoWindow) tb::WinEntfernen(v.children);
  v.children = tb::kNoWindow;
}

void drawChildren() {
  ViewState& v = viewState();
  db::DatabaseState& d = db::database();
  std::vector<Child> kids;
  kids.reserve(16);
  for (int i = 0; i < 16; ++i) {
    int n = d.current.KINDER[i];
    if (n == 0) continue;
    Child c{n, {}};
    db::readPerson(n, c.record);
    kids.push_back(c);
  }
  closeChildren();
  if (kids.empty()) return;
  int n = static_cast<int>(kids.size());
  int shown = n;
  if (n <= 8) {
    v.childrenPage = 1;
  } else {
    shown = 8;
  }
  ScreenField& area = screenField(43);
  area.y2 = 14 + shown + 1;
  const settings::Settings& s = settings::settings();
  v.children = tb::WinErzeugen(area.x1, area.y1, area.x2 - area.x1 + 1, area.y2 - area.y1 + 1);
  if (v.children == tb::kNoWindow) platform::endProgram(platform::kExitNormal);
  tb::WinFarben(v.children, s.kinderfenster.frame, s.kinderfenster.frame, s.kinderfenster.interior);
  tb::WinAktivieren(v.children);

  bool descending = output::sortDescending();
  std::stable_sort(kids.begin(), kids.end(), [&](const Child& a, const Child& b) {
    std::string ka = sortKey(a.record.GEBDAT), kb = sortKey(b.record.GEBDAT);
    return descending ? kb < ka : ka < kb;
  });
  db::readCurrent();
  std::int16_t sorted[16] = {};
  for (int i = 0; i < n; ++i) sorted[i] = static_cast<std::int16_t>(kids[i].number);
  if (std::memcmp(sorted, d.current.KINDER, sizeof sorted) != 0) {
    std::memcpy(d.current.KINDER, sorted, sizeof sorted);
    db::writeCurrent();
  }

  int first = v.childrenPage == 2 ? n - 8 : 0;
  for (int j = 0; j < shown; ++j) {
    const Child& c = kids[static_cast<std::size_t>(first + j)];
    std::string name(c.record.NAME, strnlen(c.record.NAME, sizeof c.record.NAME));
    std::string born(c.record.GEBDAT, strnlen(c.record.GEBDAT, sizeof c.record.GEBDAT));
    std::string place(c.record.ORTGEB, strnlen(c.record.ORTGEB, sizeof c.record.ORTGEB));
    tb::WinText(0, j, platform::strprintf("%02d:%-35s %10s %s", first + j + 1, name.c_str(),
                                          born.c_str(), place.c_str()));
    char mark = druckMarke(c.number);
    tb::ScrZeichen(78, 15 + j, static_cast<std::uint8_t>(mark),
                   mark == '*' ? 64 : s.kinderfenster.frame);
  }
  std::uint8_t main = s.hauptfenster.frame;
  tb::ScrZeichen(1, 14, 0xC3, main);
  tb::ScrZeichen(78, 14, 0xB4, main);
  tb::ScrTextAttr(4, 14, "─ Nr. ─ Name ──────────────────── geboren ── in"_cp, main);
  if (n > 8) tb::ScrTextAttr(25, 23, "Mehr Kinder vorhanden", main);
}

}  // namespace view
