// tips.cpp — the tips command: the numbered help texts "INFO001", "INFO002", … shown on
// request as a chosen, the next or a random one. The number of the last tip is kept for
// the whole run.
#include <cctype>
#include <cstdlib>
#include <string>

#include "help/help.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace help {

namespace {
enum TipChoice { kChosenTip = 0, kNextTip = 1, kRandomTip = 2 };

// The typed number: leading blanks, an optional sign and digits; 1 when none can be read.
long readNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t j = i;
  if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
  if (j >= text.size() || !std::isdigit(static_cast<unsigned char>(text[j]))) return 1;
  return std::strtol(text.c_str() + i, nullptr, 10);
}

// Asks for a tip number until one in 1..tipCount is given; false after Esc.
bool askTipNumber(std::uint16_t count, std::uint16_t& tip) {
  std::string prompt =
      platform::strprintf("Geben Sie bitte eine Tipnummer ein (1 - %d)", static_cast<int>(count));
  for (;;) {
    ui::eingabePufferLeeren();
    if (ui::eingabe(prompt, 3, "TIPZAHL") == tb::kKeyEsc) return false;
    long n = readNumber(ui::eingabeText());
    if (n >= 1 && n <= count) {
      tip = static_cast<std::uint16_t>(n);
      return true;
    }
  }
}
}  // namespace

void showTips() {
  HelpState& s = helpState();
  if (s.tipCount == 0) {
    ui::meldung("Es sind keine Tips vorhanden!"_cp);
    return;
  }
  int choice = ui::auswahl(ui::tipWahl, 1, "Möchten Sie ..."_cp, "TIPS");
  switch (choice) {
    case kChosenTip:
      if (!askTipNumber(s.tipCount, s.currentTip)) return;
      break;
    case kNextTip:
      s.currentTip = s.currentTip + 1 > s.tipCount ? 1 : s.currentTip + 1;
      break;
    case kRandomTip: {
      const ui::Zeit& t = ui::zeit();  // the snapshot of the last redraw
      s.currentTip = static_cast<std::uint16_t>((t.minute * 60 + t.second) % s.tipCount + 1);
      break;
    }
    default:
      return;
  }
  showHelp(platform::strprintf("INFO%03d", static_cast<int>(s.currentTip)));
}

}  // namespace help
