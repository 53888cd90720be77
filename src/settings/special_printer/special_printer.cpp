// special_printer.cpp — command 102: the table of the user-defined printer codes, edited byte
// by byte, the test page on the printer and the saving of the codes. The dialog waits for
// keys only; Esc at the value prompt leaves the byte as it was.
#include <cctype>
#include <charconv>
#include <string>

#include "settings/special_printer/special_printer.h"

#include "help/help.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"

namespace settings {

namespace {

SpecialPrinterState gState;
const bool kRegistered = platform::registerReset([] { gState = SpecialPrinterState{}; });

constexpr const char* kLabels[kPrinterCodes] = {
    "  A) Normale Zeilen ", "  B) Schmale Zeilen ", "  C) 10 Zeichen/Inch",
    "  D) 17 Zeichen/Inch", "  E) Fett-Druck     ", "  F) Normal-Druck   "};
constexpr std::uint8_t kHighlight = 112;

void drawTable() {
  tb::WinLoeschen();
  std::string text =
      "     Steuerung        1.Byte 2.Byte 3.Byte 4.Byte 5.Byte 6.Byte\n"
      "  =============================================================\n";
  for (int c = 0; c < kPrinterCodes; ++c) {
    text += platform::strprintf("%s: ", kLabels[c]);
    for (int b = 0; b < kPrinterCodeSize; ++b) {
      text += platform::strprintf("  %3u  ", static_cast<unsigned>(settings().printerCodes[c][b]));
    }
    text += "\n";
  }
  text += "  =============================================================\n";
  tb::WinSchreiben(text);
}

void drawStep() {
  drawTable();
  if (gState.step == 0) {
    tb::WinSchreiben("  Welche Steuerung (A - F) wollen Sie ändern?\n"_cp);
    tb::ScrAttribut(8, 15, 46, 1, kHighlight);
  } else {
    tb::ScrAttribut(8, gState.control - 57, 18, 1, kHighlight);
    tb::WinSchreiben("  Welches Byte (1 - 6) wollen Sie ändern?\n"_cp);
    tb::ScrAttribut(8, 15, 42, 1, kHighlight);
  }
  tb::WinSchreiben("  Mit dem Buchstaben H (oder F1) erhalten Sie Hilfe.\n");
  if (gState.step == 0) tb::WinSchreiben("  Mit T können Sie einen Testausdruck bekommen.\n"_cp);
  tb::WinSchreiben("  Mit Z beenden Sie die Eingaben.");
}

// A value from 0 to 255 at the start of the input (blanks before it allowed).
bool valueOf(const std::string& input, int& value) {
  std::size_t start = input.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const char* first = input.data() + start;
  auto [end, error] = std::from_chars(first, input.data() + input.size(), value);
  return error == std::errc() && end != first && value >= 0 && value <= 255;
}

// Asks for the new value of the chosen byte until one from 0 to 255 is given; Esc keeps it.
void enterValue() {
  for (;;) {
    ui::eingabePufferLeeren();
    int key = ui::eingabe("Wie soll der neue Inhalt sein (0 - 255)?", 3, "INSTINP");
    if (key == tb::kKeyEsc) break;
    int value = 0;
    if (valueOf(ui::eingabeText(), value)) {
      settings().printerCodes[gState.control - 'A'][gState.byte] = static_cast<std::uint8_t>(value);
      break;
    }
  }
  gState.step = 0;
}

int waitForKey() {
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    if (e.kind != tb::kEvtKey) continue;
    return e.key < 128 ? std::toupper(e.key) : e.key;
  }
}

// One key of steps 0 and 1; false when the setup ends.
bool handleKey(int key) {
  if (key == 'Z') return false;
  if (key == 'T' && gState.step == 0) {
    testPrint();
  } else if (key == 'H' || key == tb::kKeyF1) {
    help::showHelp(gState.step == 0 ? "STEUERUNG" : "BYTENUMMER");
  } else if (gState.step == 0 && key >= 'A' && key <= 'F') {
    gState.control = static_cast<char>(key);
    gState.step = 1;
    drawStep();
  } else if (gState.step == 1 && key >= '1' && key <= '6') {
    gState.byte = key - '1';
    gState.step = 2;
    drawTable();
    enterValue();
    drawStep();
  }
  return true;
}

void sendLine(output::PrinterControl a, output::PrinterControl b, output::PrinterControl c,
              std::string_view text) {
  output::sendPrinterControl(a);
  output::sendPrinterControl(b);
  output::sendPrinterControl(c);
  output::writeText(text);
}

}  // namespace

SpecialPrinterState& specialPrinterState() { return gState; }

void setupSpecialPrinter() {
  tb::WindowHandle w = tb::WinErzeugen(5, 5, 67, 15);
  if (w == tb::kNoWindow) return;
  tb::WinFarben(w, 23, 23, 48);
  tb::WinTitel(w, "Aktuelle Einstellung für Sonderdrucker"_cp, 1);
  tb::WinAktivieren(w);
  gState.step = 0;
  drawStep();
  while (handleKey(waitForKey())) {
    if (tb::WinAktiv() != w) tb::WinAktivieren(w);
  }
  saveSettings();
  tb::WinEntfernen(w);
}

void testPrint() {
  using namespace output;
  tb::WindowHandle w = tb::WinErzeugen(20, 10, 30, 3);
  if (w != tb::kNoWindow) {
    tb::WinFarben(w, 71, 71, 64);
    tb::WinAktivieren(w);
    tb::WinLoeschen();
    tb::WinSchreiben("Testausdruckt entsteht!");
  }
  OutputState& s = outputState();
  s.target = kPrinter;
  s.sendControls = 1;
  s.printerType = kUserDefined;
  s.lineCounter = 0;
  if (!s.stream.openPrinter()) {
    ui::meldung("Der Drucker ist nicht bereit!");
  } else {
    s.open = true;
    sendLine(kNormalLines, kTenPerInch, kBoldOff,
             "Diese Zeile wird normal gedruckt mit 10 Zeichen pro Inch!\n");
    sendLine(kNormalLines, kTenPerInch, kBoldOn, "Diese Zeile ist fett mit 10 Zeichen pro Inch.\n");
    sendLine(kNormalLines, kSeventeenPerInch, kBoldOff,
             "Diese Zeile ist nicht fett mit 17 Zeichen pro Inch.\n");
    sendLine(kNarrowLines, kSeventeenPerInch, kBoldOff, std::string(51, '-') + "\n");
    sendLine(kNormalLines, kSeventeenPerInch, kBoldOff,
             "Zwischen dieser und der vorhergehenden Zeile muss eine Linie sein.");
    bool printed = s.stream.close();
    s.open = false;
    if (!printed) ui::meldung("Der Drucker ist nicht bereit!");
  }
  if (w != tb::kNoWindow) tb::WinEntfernen(w);
}

}  // namespace settings
