// date_editor_fuzz.cpp — the line editor in its date mode, on a field of any width and start
// position and a buffer of exactly width + 1 bytes, with keys from the input. Afterwards the
// editor has ended with one of its ending keys, written nothing outside the buffer or the
// field's cells, kept only date characters besides the old text, and — when the date was
// typed from scratch without editing keys — let no impossible day or month through.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "calendar/date_rules.h"
#include "fuzz_support.h"
#include "shell/dialogs/dialogs.h"

namespace {

using gqfuzz::expect;

// The keys a byte stands for: editing keys, ending keys, a right click, characters.
constexpr int kSpecialKeys[] = {tb::kKeyBackspace, tb::kKeyDel,   tb::kKeyHome,      tb::kKeyLeft,
                                tb::kKeyRight,     tb::kKeyEnd,   tb::kKeyIns,       tb::kKeyTab,
                                tb::kKeyEsc,       tb::kKeyEnter, tb::kKeyCtrlEnter, tb::kKeyF1,
                                tb::kKeyUp,        tb::kKeyDown};
constexpr int kRightClick = -1;

int keyOf(std::uint8_t b, bool& editing) {
  constexpr int n = sizeof kSpecialKeys / sizeof kSpecialKeys[0];
  if (b < n) {
    editing = editing || b <= 6;
    return kSpecialKeys[b];
  }
  if (b == n) return kRightClick;
  if (b < 32) return '0' + b % 10;
  return b;
}

int number(const std::string& t, std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); }

// A date of ten digits and two full stops, as the date mode must only let through.
void expectPossible(const std::string& t) {
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (t[i] < '0' || t[i] > '9') return;
  }
  int day = number(t, 0), month = number(t, 3), year = number(t, 6) * 100 + number(t, 8);
  expect(day >= 1 && day <= 31, "an impossible day was typed: " + t);
  expect(month >= 1 && month <= 12, "an impossible month was typed: " + t);
  if (month == 2) {
    expect(day <= 29, "an impossible day of February was typed: " + t);
    expect(day <= 28 || calendar::isLeapYear(year), "29 February of a common year: " + t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const std::uint8_t w = in.byte();
  const int width = w < 160 ? 10 : 1 + w % 80;
  const int start = in.byte() % (width + 3) - 1;
  const int x = in.byte() % tb::kCols;
  const int y = in.byte() % tb::kRows;
  const std::string old = in.until('\0').substr(0, static_cast<std::size_t>(width));

  gqfuzz::Session session;
  bool editing = false;
  int keys = 0;
  while (!in.empty() && keys++ < 80) {
    int key = keyOf(in.byte(), editing);
    if (key == kRightClick) {
      session.term.rightClick(x, y);
    } else {
      session.term.key(key);
    }
  }
  session.term.keys({13, 13, 13});  // the end, and the message about a day that never was

  std::vector<char> buffer(static_cast<std::size_t>(width) + 1, '\0');
  std::memcpy(buffer.data(), old.data(), old.size());
  tb::ScrFuellen(219, 3);
  tb::CurPos(x, y);
  std::vector<tb::Cell> before;
  for (int r = 0; r < tb::kRows; ++r) {
    for (int c = 0; c < tb::kCols; ++c) before.push_back(tb::ScrLesen(c, r));
  }
  int ended = 0;
  expect(session.run([&] {
    ended = ui::zeilenEditor(buffer.data(), width, start, "ZEICHENEINGABE", true);
  }) == gqfuzz::Outcome::returned,
         "the editor did not end");
  expect(ended == 13 || ended == 10 || ended == 9 || ended == 27, "an unknown ending key");
  expect(buffer[static_cast<std::size_t>(width)] == 0, "the buffer's last byte was overwritten");

  const std::set<char> oldBytes(old.begin(), old.end());
  for (int i = 0; i < width; ++i) {
    char c = buffer[static_cast<std::size_t>(i)];
    bool dateChar = (c >= '0' && c <= '9') || c == '?' || c == ' ' || c == '.' || c == 0;
    expect(dateChar || oldBytes.count(c) != 0, "a character that no date holds was typed");
  }
  // The field is the row y from x - start over width cells; nothing else may change.
  const int fieldX = x - std::max(0, std::min(start, width));
  for (int r = 0; r < tb::kRows; ++r) {
    for (int c = 0; c < tb::kCols; ++c) {
      bool inField = r == y && c >= fieldX && c < fieldX + width;
      const tb::Cell& b = before[static_cast<std::size_t>(r * tb::kCols + c)];
      expect(inField || tb::ScrLesen(c, r) == b, "a cell outside the field changed");
    }
  }
  if (!editing && old.empty()) {
    expectPossible(std::string(buffer.data(), strnlen(buffer.data(), buffer.size())));
  }
  return 0;
}
