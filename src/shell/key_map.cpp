// key_map.cpp — tasteAuswerten: the keys of the main screen, and the child numbers typed
// as one or two digits (1..16), with the pending digit kept in the child index.
#include "db/db.h"
#include "edit/edit.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace shell {

namespace {

struct KeyCommand {
  int key;
  int command;
};
constexpr KeyCommand kKeys[] = {
    {'E', 120},          {tb::kKeyAltF4, 120}, {'+', 210},          {'-', 211},
    {'?', 31002},        {tb::kKeyF1, 31002},  {tb::kKeyShiftF1, 31001}, {'T', 31004},
    {'A', 203},          {'B', 204},           {'C', 205},          {'D', 101},
    {'F', 401},          {'I', 118},           {'K', 111},          {'L', 409},
    {'M', 202},          {'N', 207},           {'O', 108},          {'P', 103},
    {'S', 208},          {'V', 201},           {'W', 209},          {'Z', 106},
    {tb::kKeyF2, 114},   {tb::kKeyF3, 107},    {tb::kKeyF4, 110},   {tb::kKeyF5, 405},
    {tb::kKeyF6, 109},   {tb::kKeyF7, 112},    {tb::kKeyF8, 104},   {tb::kKeyF9, 105},
};

int childDigit(int digit) {
  int& s = edit::relativesState().childIndex;
  int command = 0;
  if (digit == 0) {
    if (s == -1) {
      s = 0;
    } else if (s == 9) {
      command = 206;
    }
  } else if (digit == 1) {
    if (s == -1) {
      s = 9;
    } else if (s == 9) {
      s = 10;
      command = 206;
    } else {
      s = 0;
      command = 206;
    }
  } else {
    s = (s == -1 || s == 0) ? digit - 1 : s + digit;
    command = 206;
  }
  if (s >= 16) {
    ui::meldung("Sorry, nur max. 16 Kinder können erfaßt werden!"_cp);
    return command;
  }
  if (command == 206) {
    int children = db::childCount(db::database().current);
    if (s >= children) s = children;
    command = 212 + s;
  }
  return command;
}

}  // namespace

int tasteAuswerten(int key) {
  ShellState& st = shellState();
  st.commandId = 0;
  if (key >= 'a' && key <= 'z') key -= 32;
  if (key >= '0' && key <= '9') {
    st.commandId = childDigit(key - '0');
    return st.commandId;
  }
  edit::relativesState().childIndex = -1;
  if (key == tb::kKeyEnter) {
    int x = 0, y = 0;
    pointerPosition(x, y);
    st.commandId = view::linksKlick(x, y, edit::relativesState().childIndex);
    return st.commandId;
  }
  if (key == tb::kKeyEsc) {
    int answer = ui::auswahl(ui::jaNein, 1, "Wollen Sie das Programm wirklich beenden?", "E)  ENDE");
    st.commandId = answer == 1 ? 120 : 0;
    return st.commandId;
  }
  if (key == tb::kKeyUp || key == tb::kKeyDown || key == tb::kKeyLeft || key == tb::kKeyRight) {
    if (view::viewState().keyboardPointer) view::zeigerBewegen(key);
    return 0;
  }
  for (const KeyCommand& k : kKeys) {
    if (k.key == key) st.commandId = k.command;
  }
  return st.commandId;
}

}  // namespace shell
