// choice_dialog.cpp — the choice dialog: a question over a table of options, chosen with
// Up/Down and Enter or with the mouse; " ■ Hilfe" shows the help and asks again.
#include <cstring>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

namespace {
constexpr std::uint8_t kDialogAttr = 0x70;
constexpr std::uint8_t kHighlightAttr = 0x1F;
constexpr int kHintLength = 11;  // "<─┘=Eingabe"

int countOptions(const Option* options) {
  int n = 0;
  while (options[n].text != nullptr && options[n].text[0] != 0) ++n;
  return n;
}

void drawRows(int n, int selected) {
  for (int i = 0; i < n; ++i) {
    tb::WinAttribut(1, i + 2, 52, 1, i == selected ? kHighlightAttr : kDialogAttr);
  }
}

int showDialog(const Option* options, int defaultOption, std::string_view question) {
  int n = countOptions(options);
  if (n == 0) return 0;  // nothing to choose from
  int selected = defaultOption % 100 == 0 ? 0 : defaultOption % 100 - 1;
  if (selected >= n) selected = n - 1;
  if (selected < 0) selected = 0;  // a negative default starts on the first option
  tb::WindowHandle h = tb::WinErzeugen(9, 5, 65, n + 6);
  if (h == tb::kNoWindow) return 0;
  tb::WinFarben(h, kDialogAttr, kDialogAttr, kDialogAttr);
  tb::DlgRahmen(question, h);
  for (int i = 0; i < n; ++i) tb::WinText(1, i + 2, options[i].text);
  drawRows(n, selected);
  std::uint32_t lastPress = 0;
  bool havePress = false;
  int chosen = -1;
  while (chosen < 0) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    if (e.kind == tb::kEvtKey) {
      if (e.key == tb::kKeyEnter) {
        chosen = selected;
      } else if (e.key == tb::kKeyUp && selected > 0) {
        --selected;
      } else if (e.key == tb::kKeyDown && selected < n - 1) {
        ++selected;
      }
    } else if (e.kind == tb::kEvtLeftClick) {
      chosen = selected;
    } else if (e.kind == tb::kEvtLeftPress) {
      if (e.y == n + 9 && e.x >= 12 && e.x < 12 + kHintLength) {
        // the "<─┘=Eingabe" field: wait for the release, then choose
        for (;;) {
          tb::ToolboxEvent r;
          tb::EvtHolen(r);
          if (r.kind == tb::kEvtLeftClick) break;
        }
        chosen = selected;
      } else if (e.y >= 8 && e.y <= n + 7 && e.x >= 11 && e.x <= 71) {
        int row = e.y - 8;
        std::uint32_t nowTicks = platform::ticks();
        if (row == selected && havePress && nowTicks - lastPress < 6) {
          chosen = selected;
        } else {
          lastPress = nowTicks;
          havePress = true;
          selected = row;
        }
      }
    }
    drawRows(n, selected);
  }
  tb::WinEntfernen(h);
  return options[chosen].value;
}
}  // namespace

int auswahl(const Option* options, int defaultOption, std::string_view question,
            std::string_view helpKeyword) {
  statusSchliessen();
  int result = showDialog(options, defaultOption, question);
  while (result == kHelp) {
    zeigeHilfe(helpKeyword);
    result = showDialog(options, defaultOption, question);
  }
  return result;
}

}  // namespace ui
