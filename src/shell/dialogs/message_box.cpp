// message_box.cpp — the message box that waits, the status box that stays, the wait for a
// key or click, and the file-exists test.
#include <algorithm>
#include <cstdint>

#include "platform/files.h"
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

namespace {
struct BoxState {
  tb::WindowHandle box = tb::kNoWindow;
};
BoxState gBox;
const bool kRegistered = platform::registerReset([] { gBox = BoxState{}; });

// Measures the text: L = number of "\n"; W = the widest line, later lines counting one more.
void measure(std::string_view text, int& width, int& lines) {
  lines = 0;
  width = 0;
  int len = 0;
  for (char c : text) {
    if (c == '\n') {
      width = std::max(width, lines == 0 ? len : len + 1);
      ++lines;
      len = 0;
    } else {
      ++len;
    }
  }
  width = std::max(width, lines == 0 ? len : len + 1);
}

tb::WindowHandle openBox(std::string_view text, bool message) {
  statusSchliessen();
  int w = 0, l = 0;
  measure(text, w, l);
  // The differences are unsigned 16-bit values: a text wider than the screen gives no window.
  auto x = static_cast<std::uint16_t>(static_cast<std::uint16_t>(80 - w) / 2 - 2);
  auto y = static_cast<std::uint16_t>(static_cast<std::uint16_t>(24 - l) / 2 - 2);
  tb::WindowHandle h = tb::WinErzeugen(x, y, w + 3, l + (message ? 5 : 3));
  if (h == tb::kNoWindow) return h;
  if (message) {
    tb::DlgRahmen("", h);
  } else {
    tb::WinAktivieren(h);
  }
  tb::WinCursorPos(0, 0);
  tb::WinSchreiben(text);
  return h;
}
}  // namespace

void meldung(std::string_view text) {
  if (services().console != nullptr) {
    services().console(text);
    return;
  }
  tb::WindowHandle h = openBox(text, true);
  if (h == tb::kNoWindow) return;
  tasteOderKlick();
  tb::WinEntfernen(h);
}

void status(std::string_view text) {
  if (services().console != nullptr) return;
  gBox.box = openBox(text, false);
}

void statusSchliessen() {
  if (gBox.box != tb::kNoWindow) tb::WinEntfernen(gBox.box);
  gBox.box = tb::kNoWindow;
}

std::string umbrechen(std::string_view text) {
  // A box is W + 3 cells wide at column (80 - W) / 2 - 2, W counting later lines one more.
  constexpr std::size_t kWidest = 75;
  std::string out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    while (line.size() > kWidest) {
      std::size_t cut = line.rfind(' ', kWidest);
      if (cut == std::string_view::npos || cut == 0) {
        out.append(line.substr(0, kWidest)).push_back('\n');
        line.remove_prefix(kWidest);
      } else {
        out.append(line.substr(0, cut)).push_back('\n');
        line.remove_prefix(cut + 1);
      }
    }
    out.append(line);
    if (end == std::string_view::npos) return out;
    out.push_back('\n');
    start = end + 1;
  }
}

int tasteOderKlick() {
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    if (e.kind == tb::kEvtKey) return e.key == tb::kKeyEsc ? 9 : 2;
    if (e.kind == tb::kEvtLeftClick) return 2;
    if (e.kind == tb::kEvtRightClick) return 9;
  }
}

int dateiDa(std::string_view name) {
  platform::File f;
  if (!f.open(name, platform::OpenMode::Read)) return 0;
  f.close();
  return 1;
}

}  // namespace ui
