// import_person.cpp — command 118 and the " ■ Importieren" of the creation dialogs: a browser
// over the import file, sixteen lines a page, the top line chosen with Enter; its summary,
// the question, and its 28 fields taken into the current person, written at once.
// Reads the import file only; writes nothing but the current person's record.
#include <algorithm>
#include <cstring>
#include <string>

#include "db/db.h"
#include "edit/first_names.h"
#include "exchange/exchange.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/view/view.h"

namespace exchange {

namespace {

constexpr int kPageLines = 16;
constexpr int kHighlight = 112;

// One run of the browser. Line positions are byte offsets of the file; every line is taken
// to be as long as the first one, line end included.
struct Browser {
  help::FileReader& reader;
  std::int64_t size = 0;
  std::int64_t lineLength = 1;
  std::int64_t top = 0;
  tb::WindowHandle hints = tb::kNoWindow;
  tb::WindowHandle list = tb::kNoWindow;
};

// The length of the first line with its line end. Measuring stops at the first LF, so a file
// whose lines end in LF alone is browsed as well as one with CR LF.
std::int64_t measureLineLength(help::FileReader& reader) {
  reader.seek(0);
  std::int64_t count = 0;
  for (int b = reader.nextChar(); b != help::FileReader::kEndOfFile; b = reader.nextChar()) {
    ++count;
    if (b == '\n') break;
  }
  reader.seek(0);
  return count > 0 ? count : 1;
}

// The start of the line that holds the last byte of the file.
std::int64_t lastLineStart(const Browser& b) {
  return b.size > 0 ? (b.size - 1) / b.lineLength * b.lineLength : 0;
}

// A new top position: never before the file, never past its last line.
void moveTo(Browser& b, std::int64_t position) {
  b.top = std::clamp<std::int64_t>(position, 0, lastLineStart(b));
}

int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

void openWindows(Browser& b) {
  b.hints = tb::WinErzeugen(0, 1, 80, 7);
  if (b.hints == tb::kNoWindow) return;
  tb::WinFarben(b.hints, 71, 71, 64);
  tb::WinTitel(b.hints, "Hinheise", 1);
  tb::WinAktivieren(b.hints);
  static const char* const kHints[] = {
      "Wählen Sie jetzt die zu importierenden Daten an. Es ist jeweils die in"_cp,
      "der obersten Zeile stehende Person. Benutzen Sie die Cursor-Tasten, um"_cp,
      "in der Datei zu blättern. Mit ENTER <-| wählen Sie die oberste Person aus."_cp,
      "Mit Buchstabentasten können Sie an den Anfang des entsprechenden Namens"_cp,
      "gehen und mit Escape brechen Sie die ganze Aktion ab."_cp};
  for (int i = 0; i < 5; ++i) tb::WinText(0, i, kHints[i]);
  b.list = tb::WinErzeugen(0, 7, 80, 18);
  if (b.list == tb::kNoWindow) return;
  tb::WinFarben(b.list, 71, 71, 23);
  tb::WinTitel(b.list, "Import-Daten", 1);
  tb::WinAktivieren(b.list);
}

void closeWindows(Browser& b) {
  if (b.list != tb::kNoWindow) tb::WinEntfernen(b.list);
  if (b.hints != tb::kNoWindow) tb::WinEntfernen(b.hints);
  tb::WinAktivieren(view::viewState().person);
}

// Shows up to sixteen lines from the top position, the first one highlighted. Returns false
// when a line is no exchange line: the browser then ends.
bool showPage(Browser& b) {
  tb::WinAktivieren(b.list);
  tb::WinLoeschen();
  b.reader.seek(static_cast<std::uint32_t>(b.top));
  char buffer[kDisplaySize];
  for (int i = 0; i < kPageLines; ++i) {
    int result = readDisplayLine(b.reader, buffer);
    if (result == kDisplayInvalid) {
      ui::meldung("Das ist scheinbar keine gültige Import-Datei (2. Zeichen)!"_cp);
      return false;
    }
    std::string text(buffer + 2);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    tb::WinText(0, i, text);
    if (result == kDisplayEnd) break;
  }
  tb::WinAttribut(0, 0, 77, 1, kHighlight);
  return true;
}

// The letter search: from the top line, or from the beginning when the top line's name
// already begins with the letter or a later one, to the first name with that initial.
void letterSearch(Browser& b, int letter) {
  const int wanted = upper(letter);
  b.reader.seek(static_cast<std::uint32_t>(b.top + 2));
  int initial = upper(b.reader.nextChar());
  std::int64_t from = initial != help::FileReader::kEndOfFile && initial >= wanted ? 0 : b.top;
  b.reader.seek(static_cast<std::uint32_t>(from));
  std::int64_t last = from;
  for (;;) {
    std::int64_t start = b.reader.position();
    int c = b.reader.nextChar();
    if (c == help::FileReader::kEndOfFile) break;
    int name = help::FileReader::kEndOfFile;
    for (int i = 0; c != help::FileReader::kEndOfFile && c != '\n'; ++i, c = b.reader.nextChar()) {
      if (i == 2) name = c;
    }
    last = start;
    if (upper(name) == wanted) {
      b.top = start;
      return;
    }
    if (c == help::FileReader::kEndOfFile) break;
  }
  ui::meldung("Keinen Namen mit dem Anfangsbuchstaben gefunden!");
  b.top = last;
}

// Waits for the user's choice on the page shown: 13 take the top line, 27 cancel, 0 show
// the page again from the (new) top position.
int browseInput(Browser& b) {
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    if (e.kind == tb::kEvtLeftClick) return tb::kKeyEnter;
    if (e.kind != tb::kEvtKey) continue;
    const std::int64_t L = b.lineLength;
    switch (e.key) {
      case tb::kKeyEnter: return tb::kKeyEnter;
      case tb::kKeyEsc: return tb::kKeyEsc;
      case tb::kKeyF1: ui::zeigeHilfe("    IMPORT"); return 0;  // the same page again
      case tb::kKeyHome: moveTo(b, 0); return 0;
      case tb::kKeyUp: moveTo(b, b.top - L); return 0;
      case tb::kKeyDown: moveTo(b, b.top + L); return 0;
      case tb::kKeyPgUp: moveTo(b, b.top - kPageLines * L); return 0;
      case tb::kKeyPgDn: moveTo(b, b.top + kPageLines * L); return 0;
      case tb::kKeyEnd: moveTo(b, lastLineStart(b) - (kPageLines - 1) * L); return 0;
      default:
        if ((e.key >= 'A' && e.key <= 'Z') || (e.key >= 'a' && e.key <= 'z')) {
          letterSearch(b, e.key);
          return 0;
        }
        break;
    }
  }
}

std::string fieldText(const char* field, std::size_t size) { return {field, strnlen(field, size)}; }

// The sex from the new first name, as after entering a name; a name of both sexes is asked.
void setSexFromName() {
  db::PersonRecord& r = db::database().current;
  char sex = view::hooks().sexFromName != nullptr ? view::hooks().sexFromName(r.NAME)
                                                  : edit::sexFromFirstName(r.NAME);
  if (sex == 'N') {
    int answer = ui::auswahl(ui::vornameNeutral, 1,
                             "Wie ist der Vorname in diesem Fall zu interpretieren?", "NEUTRAL");
    sex = answer == 1 ? 'W' : '1';
  }
  r.GESCHLECHT = sex;
}

// Takes the line at the top position into the current person after the summary and the
// question; a refused line, "nein" or Abbruch leave the person exactly as it was.
void takeLineOver(Browser& b) {
  db::PersonRecord& r = db::database().current;
  const db::PersonRecord copy = r;
  b.reader.seek(static_cast<std::uint32_t>(b.top));
  LineCheck check = parseImportLine(b.reader, r);
  if (check != LineCheck::accepted) {
    r = copy;
    ui::meldung(lineRefusal(check));
    return;
  }
  std::string summary = platform::strprintf(
      "Ausgewählte Person: %s, verh. %s\ngeboren: %s in %s\n"_cp, fieldText(r.NAME, sizeof r.NAME).c_str(),
      fieldText(r.HEINAME, sizeof r.HEINAME).c_str(), fieldText(r.GEBDAT, sizeof r.GEBDAT).c_str(),
      fieldText(r.ORTGEB, sizeof r.ORTGEB).c_str());
  if (r.STEDAT[0] != 0) {
    summary += platform::strprintf("gestorben: %s in %s", fieldText(r.STEDAT, sizeof r.STEDAT).c_str(),
                                   fieldText(r.ORTSTE, sizeof r.ORTSTE).c_str());
  }
  ui::meldung(ui::umbrechen(summary));
  if (ui::auswahl(ui::jaNein, 1, "Wollen Sie diese Daten übernehmen?"_cp, "IMPORTFRAGE") != 1) {
    r = copy;
    return;
  }
  setSexFromName();
  db::writeCurrent();
}

// The browser's page loop; returns 13 (take the top line) or 27.
int browse(Browser& b) {
  for (;;) {
    if (!showPage(b)) return tb::kKeyEsc;
    int key = browseInput(b);
    if (key != 0) return key;
  }
}

// The browser with the checks before it; every way out leaves the person window active, as
// the main screen expects after a command.
void browseImportFile() {
  ImportState& s = importState();
  if (ui::dateiDa(importFileName()) == 0) {
    if (chooseImportFile() == 'N') return;
    if (ui::dateiDa(importFileName()) == 0) {
      ui::meldung(
          " Sie müssen erst eine Importdatei bestimmen!\n Wählen Sie diese mit dem Menüpunkt IMPORT-DATEI aus!"_cp);
      return;
    }
  }
  std::string name = importFileName();
  if (s.reader.open(name) < 0) {
    ui::meldung(platform::strprintf("Die Importdatei '%s' kann nicht eröffnet werden!"_cp, name.c_str()));
    return;
  }
  Browser b{s.reader};
  b.size = s.reader.size();
  if (b.size <= 0) {
    s.reader.close();
    ui::meldung(platform::strprintf("Die Importdatei '%s' ist leer!"_cp, name.c_str()));
    return;
  }
  b.lineLength = measureLineLength(s.reader);
  openWindows(b);
  if (b.hints != tb::kNoWindow && b.list != tb::kNoWindow && browse(b) == tb::kKeyEnter) {
    takeLineOver(b);
  }
  closeWindows(b);
  s.reader.close();
}

}  // namespace

void importPerson() {
  browseImportFile();
  tb::WinAktivieren(view::viewState().person);
}

}  // namespace exchange
