// person_view.cpp — personZeigen: redraws the whole main screen for the current person,
// reading every record it shows from the file. Packs the partner slots when one was
// removed, and writes the current record back only when that changed something.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "calendar/calendar.h"
#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"
#include "shell/view/view.h"
#include "shell/view/view_internal.h"

namespace view {

namespace {

const char* const kWeekdays[8] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So", "  "};

std::string padded(const char* text, std::size_t size, int width) {
  std::string s(text, strnlen(text, size));
  if (width < 0) width = 0;
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}

int weekday(const char* date) {
  int w = calendar::weekdayOf(std::string_view(date, strnlen(date, 11)));
  return (w >= 0 && w <= 6) ? w : 7;
}

std::uint8_t mainColour() { return settings::settings().hauptfenster.frame; }
std::uint8_t mainInterior() { return settings::settings().hauptfenster.interior; }

void statusLine() {
  const db::DatabaseState& d = db::database();
  // A hover hint fills the whole row: its ends are blanked too, in the hint's colour.
  tb::ScrBereich(0, 24, 1, 1, ' ', 113);
  tb::ScrBereich(78, 24, 2, 1, ' ', 113);
  tb::ScrBereich(1, 24, 77, 1, ' ', 112);
  std::string s = platform::strprintf("%d Person", d.nextFree - 1);
  if (d.nextFree > 2) s += "en";
  int queued = output::printQueueSize();
  if (queued > 1) {
    s += platform::strprintf(", %d vorgemerkte Druckaufträge"_cp, queued);
  } else if (queued == 1) {
    s += platform::strprintf(", %d vorgemerkter Druckauftrag"_cp, queued);
  }
  tb::ScrText(29, 24, s);
}

void dateInMenuBar() {
  ui::zeitHolen();
  const ui::Zeit& z = ui::zeit();
  int y = z.year;
  int fullYear = y >= 93 ? 1900 + y : 2000 + y;
  tb::ScrTextAttr(50, 0, platform::strprintf(" Datum: %2d.%02d.%4d ", z.day, z.month, fullYear), 23);
}

bool anyExtraField(const db::PersonRecord& r) {
  db::PersonRecord copy = r;
  for (int i = 0; i < 11; ++i) {
    int size = 0;
    if (recordField(copy, i, true, size)[0] != 0) return true;
  }
  return false;
}

void frameTexts(const db::PersonRecord& r, std::int32_t k) {
  std::string kek = k != 0 ? platform::strprintf("(Kekulé %5ld)"_cp, static_cast<long>(k))
                           : std::string(14, static_cast<char>(0xCD));
  tb::ScrTextAttr(18, 5,
                  platform::strprintf("Person Nummer %d %s", db::database().currentPerson, kek.c_str()) +
                      std::string(17, static_cast<char>(0xCD)),
                  mainColour());
  tb::ScrTextAttr(25, 9,
                  db::extraDatei() ? std::string("Mehr Informationen sind vorhanden!")
                                   : std::string(34, static_cast<char>(0xCD)),
                  mainColour());
  tb::ScrTextAttr(2, 9, anyExtraField(r) ? std::string("Extra") : std::string(5, static_cast<char>(0xCD)),
                  mainColour());
}

// Writes field i of the main table at x1 + 1 followed by its label, and marks it as a field.
void writeField(db::PersonRecord& r, int i, const char* label) {
  const ScreenField& f = screenField(i);
  int size = 0;
  const char* value = recordField(r, i, false, size);
  int width = f.x2 - f.x1;
  tb::ScrTextAttr(f.x1 + 1, f.y1, padded(value, static_cast<std::size_t>(size), width) + label,
                  mainInterior());
  tb::ScrAttribut(f.x1 + 1, f.y1, width, 1, 112);
}

void personContent(db::PersonRecord& r) {
  std::uint8_t a = mainInterior();
  tb::ScrTextAttr(2, 6, "Anr.", a);
  writeField(r, 0, " ");
  writeField(r, 1, " verh. ");
  writeField(r, 2, "");
  // The weekday sits in the cells 3 and 4, right of the frame.
  tb::ScrTextAttr(2, 7, std::string("*") + kWeekdays[weekday(r.GEBDAT)] + " ", a);
  writeField(r, 3, " in ");
  writeField(r, 4, " ");
  writeField(r, 5, " Beruf ");
  writeField(r, 6, "");
  tb::ScrTextAttr(2, 8, std::string("+") + kWeekdays[weekday(r.STEDAT)] + " ", a);
  writeField(r, 7, " in ");
  writeField(r, 8, " ");
  writeField(r, 9, "   Rel.  ");
  writeField(r, 10, "");
}

void drawMark(int x, int y, char mark, std::uint8_t colour) {
  if (mark == '*') {
    tb::ScrZeichen(x, y, '*', 64);
  } else {
    tb::ScrZeichen(x, y, static_cast<std::uint8_t>(mark), colour);
  }
}

// The title of a parent's window on its top frame, between the corners left .. right:
// from column `wanted`, or further left when it would run over the frame.
void parentTitle(const std::string& title, int wanted, int left, int right, std::uint8_t colour) {
  int room = right - left - 1;
  std::string t = title.substr(0, static_cast<std::size_t>(room));
  int x = std::min(wanted, right - static_cast<int>(t.size()));
  tb::ScrTextAttr(x, 1, t, colour);
}

// The parent's Kekulé number (2k or 2k + 1); 0 when it is none or does not fit 31 bits.
std::int32_t parentKekule(std::int32_t k, int plus) {
  std::int64_t n = 2 * static_cast<std::int64_t>(k) + plus;
  return k > 0 && n <= INT32_MAX ? static_cast<std::int32_t>(n) : 0;
}

// A parent's window: its corners at columns left and right of row 1.
void parent(tb::WindowHandle w, int number, int left, int right, int titleLong, int titleShort,
            const char* word, std::int32_t kek, const settings::WindowColours& c) {
  if (number == 0) {
    tb::WinVerbergen(w);
    return;
  }
  tb::WinAktivieren(w);
  tb::WinLoeschen();
  // The whole top frame between the corners, so that no piece of a longer title stays.
  tb::ScrTextAttr(left + 1, 1, std::string(static_cast<std::size_t>(right - left - 1), static_cast<char>(0xC4)),
                  c.frame);
  if (kek > 1) {
    parentTitle(platform::strprintf("Nr. %d: %s (Kekulé %ld)"_cp, number, word, static_cast<long>(kek)),
                titleLong, left, right, c.frame);
  } else {
    parentTitle(platform::strprintf("Nr. %d: %s", number, word), titleShort, left, right, c.frame);
  }
  db::PersonRecord p{};
  db::readPerson(number, p);
  tb::WinCursorPos(0, 0);
  tb::WinText(0, 0, std::string(p.NAME, strnlen(p.NAME, sizeof p.NAME)));
}

// Moves partners up into an empty slot before them, with their marriage and divorce data.
bool packPartners(db::PersonRecord& r) {
  bool changed = false;
  for (int i = 1; i < 3; ++i) {
    if (r.PARTNR[i - 1] == 0 && r.PARTNR[i] != 0) {
      r.PARTNR[i - 1] = r.PARTNR[i];
      r.PARTNR[i] = 0;
      std::memcpy(r.GEHEIR[i - 1], r.GEHEIR[i], 11);
      std::memset(r.GEHEIR[i], 0, 11);
      std::memcpy(db::marriagePlace(r, i - 1), db::marriagePlace(r, i), 31);
      std::memset(db::marriagePlace(r, i), 0, 31);
      std::memcpy(db::divorceDate(r, i - 1), db::divorceDate(r, i), 11);
      std::memset(db::divorceDate(r, i), 0, 11);
      changed = true;
    }
  }
  return changed;
}

void partners(db::PersonRecord& r) {
  ViewState& v = viewState();
  int count = db::partnerCount(r);
  if (count == 0) {
    tb::WinVerbergen(v.partners);
    return;
  }
  tb::WinAktivieren(v.partners);
  tb::WinLoeschen();
  tb::ScrTextAttr(35, 10, "Partner", mainColour());
  std::uint8_t interior = settings::settings().partnerfenster.interior;
  std::uint8_t frame = settings::settings().partnerfenster.frame;
  // The right frame of every row first: a mark of the last person's partners may stand there.
  for (int i = 0; i < 3; ++i) drawMark(78, 11 + i, static_cast<char>(0xB3), frame);
  for (int i = 0; i < count; ++i) {
    db::PersonRecord p{};
    db::readPerson(r.PARTNR[i], p);
    tb::ScrTextAttr(2, 11 + i, padded(p.NAME, sizeof p.NAME, 35) + "oo:", interior);
    const ScreenField& d = screenField(11 + i);
    tb::ScrTextAttr(d.x1 + 1, d.y1, padded(r.GEHEIR[i], 11, d.x2 - d.x1) + "in", interior);
    tb::ScrAttribut(d.x1 + 1, d.y1, d.x2 - d.x1, 1, 112);
    const ScreenField& o = screenField(14 + i);
    tb::ScrTextAttr(o.x1 + 1, o.y1, padded(db::marriagePlace(r, i), 31, o.x2 - o.x1), interior);
    tb::ScrAttribut(o.x1 + 1, o.y1, o.x2 - o.x1, 1, 112);
    drawMark(78, 11 + i, druckMarke(r.PARTNR[i]), frame);
  }
}

void extraPanel(db::PersonRecord& r) {
  ViewState& v = viewState();
  tb::WinAktivieren(v.extra);
  tb::WinLoeschen();
  auto val = [&](int i) {
    int size = 0;
    const char* f = recordField(r, i, true, size);
    const ScreenField& e = extraField(i);
    return padded(f, static_cast<std::size_t>(size), e.x2 - e.x1 - 1);
  };
  std::string text = "PLZ " + val(0) + "  Wohnort " + val(1) + "  Straße "_cp + val(2) +
                     "\n           Telefon " + val(3) + "       Quelle " + val(4) +
                     "\nTaufdatum   " + val(5) + "  Taufort " + val(6) + "\n1.Scheidung " + val(7) +
                     "  2. Scheidung " + val(8) + "  3. Scheidung " + val(9) + "\nBemerkungen\n    " +
                     val(10);
  tb::WinCursorPos(0, 0);
  tb::WinSchreiben(text);
  // A value may fill its whole area, one cell more than its place in the text above (the
  // blank that begins the next label): it is written whole over that place.
  for (int i = 0; i < 11; ++i) {
    const ScreenField& e = extraField(i);
    int size = 0;
    const char* f = recordField(r, i, true, size);
    tb::ScrTextAttr(e.x1 + 1, e.y1, padded(f, static_cast<std::size_t>(size), e.x2 - e.x1),
                    mainInterior());
    tb::ScrAttribut(e.x1 + 1, e.y1, e.x2 - e.x1, 1, 112);
  }
  // The whole top line first, so that no cell of the window's own title stays between the
  // caption and the rest of the rule.
  tb::ScrTextAttr(2, 14, std::string(76, static_cast<char>(0xC4)), mainColour());
  tb::ScrTextAttr(4, 14, "───────────────────── Extra-Daten ───────────"_cp, mainColour());
  if (db::partnerCount(r) > 0) {
    tb::ScrZeichen(1, 14, 0xC3, mainColour());
    tb::ScrZeichen(78, 14, 0xB4, mainColour());
  }
}

}  // namespace

char druckMarke(int person) { return output::inPrintQueue(person) ? '*' : static_cast<char>(0xB3); }

void personZeigen() {
  ViewState& v = viewState();
  db::DatabaseState& d = db::database();
  zeigerLoeschen();
  db::readCurrent();
  // The search passes every visited person through the current record; a person being
  // created exists only in memory, so keep it.
  db::PersonRecord kept = d.current;
  std::int32_t k = reports::kekuleNumberOf(d.currentPerson);
  d.current = kept;
  if (reports::kekuleOverflow()) {
    ui::meldung(
        "Speicherüberlauf! \nKontrollieren Sie bitte Ihre Zuordnungen oder führen Sie\ndie Funktion 'DATENBANK-CHECK' aus!"_cp);
    k = 0;
  }
  statusLine();
  tb::WinAktivieren(v.person);
  tb::WinLoeschen();
  dateInMenuBar();
  db::PersonRecord& r = d.current;
  frameTexts(r, k);
  personContent(r);
  const settings::Settings& s = settings::settings();
  parent(v.father, r.VATER, 1, 38, 7, 13, "Vater", parentKekule(k, 0), s.vaterfenster);
  parent(v.mother, r.MUTTER, 40, 78, 47, 53, "Mutter", parentKekule(k, 1), s.mutterfenster);
  if (packPartners(r)) db::writeCurrent();
  partners(r);
  char own = druckMarke(d.currentPerson);
  drawMark(78, 6, own == '*' ? '*' : static_cast<char>(0xBA), mainColour());
  if (extraShown()) {
    // The panel covers the children; a longer children window would still show below it.
    closeChildren();
    extraPanel(r);
  } else {
    drawChildren();
  }
  if (r.VATER != 0) drawMark(38, 2, druckMarke(r.VATER), s.vaterfenster.frame);
  if (r.MUTTER != 0) drawMark(78, 2, druckMarke(r.MUTTER), s.mutterfenster.frame);
  zeigerZeichnen();
}

}  // namespace view
