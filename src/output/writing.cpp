// writing.cpp — report lines into the open output, with paging: the screen waits for a key
// every 20 lines, paper gets a form feed every 59 lines; and the end of an output.
#include <string>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace output {

namespace {

bool onScreen() { return outputState().target == kScreen; }

// Text into the output window, which is made active again if a dialog took its place.
void toWindow(std::string_view text) {
  OutputState& s = outputState();
  if (s.window == tb::kNoWindow) return;
  if (tb::WinAktiv() != s.window) tb::WinAktivieren(s.window);
  tb::WinSchreiben(text);
}

void clearWindow() {
  OutputState& s = outputState();
  if (s.window == tb::kNoWindow) return;
  if (tb::WinAktiv() != s.window) tb::WinAktivieren(s.window);
  tb::WinLoeschen();
}

// Closes the stream; a failure is told to the user. The output is idle afterwards. A record
// of the database that could not be read while the output was open (told where it happened)
// came into it as an empty record: such a file is not made, nor printed.
bool closeStream() {
  OutputState& s = outputState();
  OutputStream::Kind kind = s.stream.kind();
  std::string name = s.stream.fileName();
  if (db::database().readFailures != s.readFailuresAtOpen &&
      kind != OutputStream::Kind::descriptor) {
    s.stream.abandon();
    s.open = false;
    ui::meldung(kind == OutputStream::Kind::file
                    ? platform::strprintf("Die Datenbank konnte nicht ganz gelesen werden!\n"
                                          "Die Datei '%s' wurde nicht geschrieben."_cp,
                                          name.c_str())
                    : std::string("Die Datenbank konnte nicht ganz gelesen werden!\n"
                                  "Es wurde nichts gedruckt."_cp));
    return false;
  }
  bool ok = s.stream.close();
  s.open = false;
  if (ok) return true;
  if (kind == OutputStream::Kind::printer) {
    ui::meldung("Der Drucker ist nicht klar oder\ndie Datei läßt sich nicht anlegen!"_cp);
  } else if (kind == OutputStream::Kind::file) {
    ui::meldung(platform::strprintf(
        "Platte / Diskette voll!\nDie Datei '%s' wurde nicht geschrieben."_cp, name.c_str()));
  } else {
    ui::meldung("Die Ausgabe konnte nicht vollständig geschrieben werden!"_cp);
  }
  return false;
}

}  // namespace

void writeText(std::string_view text) {
  OutputState& s = outputState();
  if (!s.open) return;
  if (onScreen()) {
    toWindow(text);
  } else {
    s.stream.write(text);
  }
}

void writeChar(char c) { writeText(std::string_view(&c, 1)); }

void writeLine(std::string_view text) {
  OutputState& s = outputState();
  if (!s.open) return;
  if (onScreen()) {
    if (s.lineCounter % kScreenPageLines == 0) {
      if (s.lineCounter > 0) {
        toWindow("\nDrücken Sie jetzt RETURN!"_cp);
        ui::tasteOderKlick();
      }
      clearWindow();
    }
    toWindow(text);
    toWindow("\n");
  } else {
    if (text.size() == 1 && text[0] == '\f') s.lineCounter = 1;
    if (s.lineCounter > 0 && s.lineCounter % kPaperPageLines == 0) s.stream.write("\f");
    s.stream.write(text);
    s.stream.write("\n");
  }
  ++s.lineCounter;
}

void writeTitle(std::string_view text) {
  int width = outputState().printWidth == kNarrow ? 126 : 72;
  int length = static_cast<int>(text.size());
  std::string line(length < width ? static_cast<std::size_t>((width - length) / 2) : 0, ' ');
  line.append(text);
  writeLine(line);
  writeLine(std::string(static_cast<std::size_t>(width), '='));
}

void writeBlankLines(int n) {
  for (int i = 0; i < n; ++i) writeLine("");
}

int pagePause() {
  OutputState& s = outputState();
  int answer = 2;
  if (s.open && onScreen()) {
    toWindow("\nDruecken Sie bitte eine Taste (ESC / rechte Maustaste = Abbruch)!");
    answer = ui::tasteOderKlick();
    clearWindow();
  }
  s.lineCounter = 0;
  return answer;
}

bool finishOutput() {
  OutputState& s = outputState();
  bool ok = true;
  if (s.open) {
    if (onScreen()) {
      ui::tasteOderKlick();
      closeOutputWindow();
    } else {
      writeText("\f");
      if (!s.bookMode) ok = closeStream();
    }
  }
  s.lineCounter = 0;
  return ok;
}

bool closeOutputFile() {
  OutputState& s = outputState();
  if (!s.open || onScreen()) return true;
  return closeStream();
}

void abandonOutput() {
  OutputState& s = outputState();
  if (!s.open) return;
  if (onScreen()) {
    closeOutputWindow();
    return;
  }
  s.stream.abandon();
  s.open = false;
  s.lineCounter = 0;
}

void closeOutputWindow() {
  OutputState& s = outputState();
  if (s.window != tb::kNoWindow) tb::WinEntfernen(s.window);
  s.window = tb::kNoWindow;
  if (onScreen()) s.open = false;
}

}  // namespace output
