// field_selection.cpp — the field selection screen of the lists: the fields A to Y with their
// widths, chosen or dropped by their letter or a click, under a maximum total width.
// The window holds 18 rows and its text 20 lines, so the two heading lines scroll out of sight
// and the field lines begin on the window's first row (screen row 3); clicks and highlights
// use those rows.
#include <cctype>
#include <cstring>
#include <string>

#include "output/lists.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace output {

namespace {

constexpr int kX = 5, kY = 2, kW = 66, kH = 20;
constexpr int kFirstFieldRow = 3;  // screen row of the line A / B
constexpr int kLastClickRow = 16;
constexpr int kLeftColumn = 7;    // screen column where a left field's line begins
constexpr int kRightColumn = 39;  // … and a right field's
constexpr int kLastClickColumn = 67;
constexpr int kHighlight = 29;  // cells of a chosen field's line
constexpr std::uint8_t kChosen = 112;

constexpr const char* kText =
    "    Feld                  Länge     Feld                 Länge\n"
    " =============================================================\n"
    " A: Vornamen und Nachnamen  36   B: Nachnamen, Vornamen     36\n"
    " C: Beruf                   21   D: Geburtsdatum            12\n"
    " E: Geburtsort              26   F: Geburtstag              12\n"
    " G: Wohnort                 26   H: Straße                  21\n"
    " I: Telefonnummer           21   J: Datenquelle             21\n"
    " K: Sterbedatum             12   L: Sterbetag               12\n"
    " M: Sterbeort               26   N: Heiratsnamen            21\n"
    " O: Postleitzahl Geburtsort  7   P: Postleitzahl Wohnort     7\n"
    " Q: Postleitzahl Sterbeort   7   R: Religion                10\n"
    " S: Heiratsort 1            31   T: Heiratsort 2            31\n"
    " U: Heiratsort 3            31   V: Taufdatum               12\n"
    " W: Taufort                 26   X: Bemerkungen             71\n"
    " Y: Personalnummern          6\n"
    " =============================================================\n"_cp;

void redraw(const FieldSet& set, int maximum) {
  tb::WinLoeschen();
  tb::WinSchreiben(kText);
  tb::WinSchreiben(
      platform::strprintf(" bisher gewählte Felder: %s            \n"_cp, set.letters().c_str()));
  tb::WinSchreiben(
      platform::strprintf(" Gesamtlänge bisher = %d (max. %d) Zeichen.\n"_cp, set.total, maximum));
  tb::WinSchreiben(" F1: Hilfe,  Escape: Abbruch.\n");
  tb::WinSchreiben(" RETURN / ENTER / Maus-Klick-rechts: Ende");
  for (int k = 0; k < set.count; ++k) {
    const int index = set.ids[k] - kNameField;
    if (index < 0 || index > 'Y' - 'A') continue;
    const int x = (index % 2 == 0 ? kLeftColumn : kRightColumn) - (kX + 1);
    const int y = kFirstFieldRow + index / 2 - (kY + 1);
    tb::WinAttribut(x, y, kHighlight, 1, kChosen);
  }
}

// The letter of a left click, or 0 outside the field lines.
char letterAt(int x, int y) {
  if (y < kFirstFieldRow || y > kLastClickRow || x < kLeftColumn || x > kLastClickColumn) return 0;
  return static_cast<char>('A' + 2 * (y - kFirstFieldRow) + (x >= kRightColumn ? 1 : 0));
}

// Whether the set with f added still fits a screen line of line characters: the columns with
// a blank between each two on the line (the last one without its last cell, for every field's
// text is at least one character shorter than its column), the column headers on one row of
// the window (one character more, for the window's row ends only after its last cell). A
// column beyond them would be cut or lost, and a header line wrapped.
bool fitsScreenLine(const FieldSet& set, const ListField& f, int line) {
  if (line <= 0) return true;
  std::size_t headers = std::strlen(f.header);
  for (int k = 0; k < set.count; ++k) {
    if (const ListField* g = listField(set.ids[k])) headers += std::strlen(g->header);
  }
  return set.total + f.width + set.count - 1 <= line &&
         headers <= static_cast<std::size_t>(line) + 1;
}

enum class Toggled { done, tooWide, notOnScreen };

// Adds or drops the field of letter, unless it does not fit.
Toggled toggle(FieldSet& set, char letter, int maximum, int screenLine) {
  const ListField* f = listFieldOfLetter(letter);
  if (f == nullptr) return Toggled::done;
  if (set.contains(f->id)) {
    set.remove(f->id);
    return Toggled::done;
  }
  if (set.total + f->width > maximum + 1 || set.count >= kMaxListFields) return Toggled::tooWide;
  if (!fitsScreenLine(set, *f, screenLine)) return Toggled::notOnScreen;
  set.add(f->id);
  return Toggled::done;
}

}  // namespace

int selectListFields(FieldSet& set, int maximum, int screenLine) {
  const FieldSet before = set;
  tb::WindowHandle w = tb::WinErzeugen(kX, kY, kW, kH);
  if (w == tb::kNoWindow) return 9;
  tb::WinFarben(w, 23, 23, 48);
  tb::WinTitel(w, "Welche Felder wollen Sie gedruckt haben?", 1);
  tb::WinAktivieren(w);
  redraw(set, maximum);
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    char letter = 0;
    if (e.kind == tb::kEvtKey) {
      if (e.key == tb::kKeyEsc) {
        tb::WinEntfernen(w);
        set = before;
        return 9;
      }
      if (e.key == tb::kKeyEnter) break;
      if (e.key == tb::kKeyF1) {
        ui::zeigeHilfe("DRUCKFELD_AUSWAHL");
        tb::WinAktivieren(w);
        continue;
      }
      if (e.key > 0 && e.key < 128) letter = static_cast<char>(std::toupper(e.key));
    } else if (e.kind == tb::kEvtRightClick) {
      break;
    } else if (e.kind == tb::kEvtLeftClick) {
      letter = letterAt(e.x, e.y);
    }
    if (letter < 'A' || letter > 'Y') continue;
    Toggled t = toggle(set, letter, maximum, screenLine);
    if (t == Toggled::tooWide) {
      ui::meldung("Das gibt eine zu große Gesamtlänge!"_cp);
      tb::WinAktivieren(w);
    } else if (t == Toggled::notOnScreen) {
      ui::meldung(platform::strprintf(
          "Das gibt eine zu große Gesamtlänge!\n"
          "Auf dem Bildschirm fasst eine Zeile %d Zeichen,\n"
          "mit einem Leerzeichen zwischen je zwei Feldern."_cp,
          screenLine));
      tb::WinAktivieren(w);
    }
    redraw(set, maximum);
  }
  tb::WinEntfernen(w);
  return '0';
}

}  // namespace output
