// line_editor.cpp — the one line editor of the program: edits a text in place in one row of
// screen cells, starting at the text cursor; its date mode lets only possible dates be typed.
// Also the two colours of an input field. Works on the caller's buffer; talks to the screen
// only through the Toolbox. A date of the ten days dropped in October 1582 is told about once,
// when it has been typed.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/date_rules.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

namespace {

constexpr std::uint8_t kFieldAtRest = 112;
constexpr std::uint8_t kFieldEditing = 23;

// One editing run: the buffer, its field on the screen and the cursor in it.
struct Edit {
  char* buf = nullptr;
  int width = 0;
  int start = 0;     // the start position; Home goes back to it
  int x = 0, y = 0;  // screen cell of the field's first character
  int p = 0;
  bool fresh = true;  // typing a character replaces the whole old text
  bool dateMode = false;
};

void drawField(const Edit& e) {
  std::string cells(static_cast<std::size_t>(e.width), ' ');
  for (int i = 0; i < e.width; ++i) {
    if (e.buf[i] != 0) cells[static_cast<std::size_t>(i)] = e.buf[i];
  }
  tb::ScrText(e.x, e.y, cells);
}

void placeCursor(const Edit& e) { tb::CurPos(e.x + e.p, e.y); }

void beep() {
  tb::Ton(800);
  tb::TonPause(3);
  tb::Ton(0);
}

bool unknownDigit(char c) { return c == '?' || c == ' '; }

// The number at position `from` of the text, read as "%d" reads it; 1 when there is none.
int numberAt(const std::string& text, std::size_t from) {
  if (from >= text.size()) return 1;
  int value = 0;
  return std::sscanf(text.c_str() + from, "%d", &value) == 1 ? value : 1;
}

// Whether the date mode refuses character c at position p after the text `before`.
bool dateRefuses(const std::string& before, int p, char c) {
  bool digit = c >= '0' && c <= '9';
  int d = c - '0';
  int day = numberAt(before, 0);
  switch (p) {
    case 0:
      return digit && d > 3;
    case 1: {
      if (unknownDigit(c) || unknownDigit(before[0])) return false;
      int v = day * 10 + d;
      return v < 1 || v > 31;
    }
    case 3:
      return digit && d > 1;
    case 4: {
      if (unknownDigit(c) || unknownDigit(before[3])) return false;
      int month = numberAt(before, 3) * 10 + d;
      if (month < 1 || month > 12) return true;
      return month == 2 && (before[0] == '3' || day > 29);
    }
    case 9: {
      std::string text = before + c;
      if (text.find_first_of("? ") != std::string::npos) return false;
      int year = numberAt(before, 6) * 10 + d;
      return day > 28 && numberAt(before, 3) == 2 && !calendar::isLeapYear(year);
    }
    default:
      return false;
  }
}

// The text before position p, with the still empty places read as blanks.
std::string textBefore(const Edit& e, int p) {
  std::string s(e.buf, static_cast<std::size_t>(p));
  for (char& c : s) {
    if (c == 0) c = ' ';
  }
  return s;
}

void deleteAt(Edit& e) {
  if (e.p >= e.width) return;
  std::memmove(e.buf + e.p, e.buf + e.p + 1, static_cast<std::size_t>(e.width - e.p - 1));
  e.buf[e.width - 1] = 0;
  drawField(e);
}

void insertAt(Edit& e) {
  if (e.p >= e.width) return;
  std::memmove(e.buf + e.p + 1, e.buf + e.p, static_cast<std::size_t>(e.width - e.p - 1));
  e.buf[e.p] = ' ';
  drawField(e);
}

// Types one character at the cursor, as the mode allows. A character written behind the end
// of the text turns the empty places before it into blanks, so that the text reaches it.
void typeChar(Edit& e, unsigned char c) {
  if (c < 32) return;  // control characters are no text
  bool dateChar = (c >= '0' && c <= '9') || c == '?' || c == ' ';
  if (e.dateMode && !dateChar) return;
  if (e.p >= e.width) e.p = e.width - 1;
  int p = e.fresh ? 0 : e.p;
  if (e.dateMode &&
      dateRefuses(e.fresh ? std::string() : textBefore(e, p), p, static_cast<char>(c))) {
    beep();
    return;
  }
  if (e.fresh) {
    std::memset(e.buf, 0, static_cast<std::size_t>(e.width));
    e.fresh = false;
  }
  for (int i = 0; i < p; ++i) {
    if (e.buf[i] == 0) e.buf[i] = ' ';
  }
  e.buf[p++] = static_cast<char>(c);
  if (e.dateMode && (p == 2 || p == 5) && p < e.width) e.buf[p++] = '.';
  e.p = p;
  drawField(e);
}

// Right: the character under the cursor is typed again. In the date mode the full stops,
// which cannot be typed, are stepped over.
void retype(Edit& e) {
  if (e.p >= e.width || e.buf[e.p] == 0) return;
  unsigned char c = static_cast<unsigned char>(e.buf[e.p]);
  bool dateChar = (c >= '0' && c <= '9') || c == '?' || c == ' ';
  if (e.dateMode && !dateChar) {
    ++e.p;
    return;
  }
  typeChar(e, c);
}

// Handles one key; returns the key that ends editing, or 0 to go on.
int handleKey(Edit& e, int key) {
  switch (key) {
    case tb::kKeyBackspace:
      e.fresh = false;
      if (e.p > 0) {
        --e.p;
        deleteAt(e);
      }
      return 0;
    case tb::kKeyDel:
      e.fresh = false;
      deleteAt(e);
      return 0;
    case tb::kKeyTab:
    case tb::kKeyEsc:
      return key;
    case tb::kKeyEnter:
    case tb::kKeyCtrlEnter:
      e.buf[e.p] = 0;
      return key;
    case tb::kKeyHome:
      e.fresh = false;
      e.p = e.start;
      return 0;
    case tb::kKeyLeft:
      e.fresh = false;
      if (e.p > 0) --e.p;
      return 0;
    case tb::kKeyRight:
      e.fresh = false;
      retype(e);
      return 0;
    case tb::kKeyEnd:
      e.fresh = false;
      e.p = e.width;
      return 0;
    case tb::kKeyIns:
      insertAt(e);
      return 0;
    default:
      if (key >= 0 && key < 256) typeChar(e, static_cast<unsigned char>(key));
      return 0;
  }
}

// A date changed in this run that names a day dropped in October 1582: the user hears it now,
// and the date stays as typed.
void sayIfDateMissing(const Edit& e, const std::string& before) {
  std::string text(e.buf, strnlen(e.buf, static_cast<std::size_t>(e.width)));
  if (text != before && calendar::dateTextInGap(text)) {
    meldung("Dieses Datum existiert nicht!"_cp);
    placeCursor(e);
  }
}

// Prepares the buffer: what follows the text is empty, and the text reaches the start position.
void prepareBuffer(char* buf, int width, int start) {
  std::size_t len = strnlen(buf, static_cast<std::size_t>(width));
  std::memset(buf + len, 0, static_cast<std::size_t>(width) - len);
  for (int i = 0; i < start; ++i) {
    if (buf[i] == 0) buf[i] = ' ';
  }
}

}  // namespace

void feldNormal(int x, int y, int width) { tb::ScrAttribut(x, y, width, 1, kFieldAtRest); }

void feldAktiv(int x, int y, int width) { tb::ScrAttribut(x, y, width, 1, kFieldEditing); }

int zeilenEditor(char* buffer, int width, int startPosition, std::string_view helpKeyword,
                 bool dateMode) {
  if (buffer == nullptr || width < 1) return tb::kKeyEsc;
  Edit e;
  e.buf = buffer;
  e.width = width;
  e.start = startPosition < 0 ? 0 : (startPosition > width ? width : startPosition);
  e.p = e.start;
  e.dateMode = dateMode;
  prepareBuffer(buffer, width, e.start);
  int cx = 0, cy = 0;
  tb::CurLesen(cx, cy);
  e.x = cx - e.start;
  e.y = cy;
  feldAktiv(e.x, e.y, width);
  placeCursor(e);
  const std::string before(buffer, strnlen(buffer, static_cast<std::size_t>(width)));
  for (;;) {
    tb::ToolboxEvent ev;
    tb::EvtHolen(ev);
    if (ev.kind == tb::kEvtRightClick) {
      feldNormal(e.x, e.y, width);
      if (dateMode) sayIfDateMissing(e, before);
      return tb::kKeyEsc;
    }
    if (ev.kind != tb::kEvtKey) continue;
    if (ev.key == tb::kKeyF1) {
      zeigeHilfe(helpKeyword);
      placeCursor(e);
      continue;
    }
    feldNormal(e.x, e.y, width);
    int end = handleKey(e, ev.key);
    placeCursor(e);
    if (end != 0) {
      if (dateMode) sayIfDateMissing(e, before);
      return end;
    }
  }
}

}  // namespace ui
