// startup.cpp — the program's start: the launcher check, the screen, help, settings, the
// database, the start person, the first names, field entry of an empty person and the tip
// of the day, in this order; then the main loop.
#include <memory>

#include "db/db.h"
#include "edit/edit.h"
#include "edit/first_names.h"
#include "exchange/exchange.h"
#include "help/help.h"
#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/toolbox/curses_terminal.h"
#include "shell/view/view.h"

namespace shell {

namespace {

void databaseCreated() {
  tb::ScrFuellen(219, settings::settings().desk);
  ui::zeigeHilfe("   ANFANG");
  bildschirmEinrichten();
}

char sexFromName(char* name) { return edit::sexFromFirstName(name); }

void connectServices() {
  ui::services().showHelp = &help::showHelp;
  db::openHooks().created = &databaseCreated;
  db::openHooks().closeScreen = &closeMainScreen;
  view::hooks().sexFromName = &sexFromName;
  edit::editHooks().importPerson = &exchange::importPerson;
  help::Hooks& h = help::hooks();
  h.hasMouse = [] { return shellState().mouse; };
  h.pointerShape = [](char shape) {
    view::zeigerLoeschen();
    view::viewState().shape = shape;
    view::zeigerZeichnen();
  };
  h.pointerKey = [](tb::ToolboxEvent& e) {
    if (e.kind != tb::kEvtKey) return;
    view::ViewState& v = view::viewState();
    if (e.key == tb::kKeyEnter || e.key == tb::kKeyEsc) {
      e.kind = e.key == tb::kKeyEnter ? tb::kEvtLeftClick : tb::kEvtRightClick;
      if (v.keyboardPointer) {
        e.x = v.pointerX;
        e.y = v.pointerY;
      }
    } else if (v.keyboardPointer) {
      view::zeigerBewegen(e.key);
    }
  };
  h.areaHelp = &view::rechtsKlick;
  h.menuText = [](int id) -> const char* {
    const tb::MenuEntry* m = menuEntryOf(id);
    return m != nullptr ? m->text : nullptr;
  };
  settings::Hooks& s = settings::hooks();
  s.commandId = [] { return shellState().commandId; };
  s.currentPerson = [] { return static_cast<int>(db::database().currentPerson); };
  s.colourAreas = &view::colourAreas;
  s.rebuildScreen = &rebuildScreen;
  s.hasMouse = h.hasMouse;
  s.pointerKey = h.pointerKey;
  s.pointerLook = [](char shape) {
    view::zeigerLoeschen();
    if (shape == 0) return;
    view::viewState().shape = shape;
    view::zeigerZeichnen();
  };
  s.endProgram = [](int code) { programmBeenden(code); };
}

// The leading decimal number of a word (blanks and a sign allowed before it), or 0 when the
// word begins with none or it is too large for any person number.
int leadingNumber(const char* word) {
  const char* p = word;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  long long value = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    value = value * 10 + (*p - '0');
    if (value > db::kMaxPersons + 1) return 0;
  }
  if (digits == 0) return 0;
  return static_cast<int>(negative ? -value : value);
}

void startPerson(int argc, char** argv) {
  db::DatabaseState& d = db::database();
  d.currentPerson = 1;
  db::readCurrent();
  if (argc == 3) {
    int n = leadingNumber(argv[2]);
    d.currentPerson = (n >= 1 && n < d.nextFree) ? n : 1;
  }
}

void tipOfTheDay() {
  ui::zeitHolen();
  int s = ui::zeit().minute * 60 + ui::zeit().second;
  int k = help::tipCount();
  if (k > 0 && s % 7 == 1) ui::zeigeHilfe(platform::strprintf("INFO%03d", s % k + 1));
}

}  // namespace

int startUp(int argc, char** argv, tb::Terminal* terminal) {
  if (platform::getEnv("GQ") != "XPBR") {
    platform::consoleWrite("Starten Sie bitte das Programm mit 'GQ'!\n");
    return platform::kExitNormal;
  }
  if (!tb::ToolboxStart(terminal)) return platform::kExitCannotStart;
  connectServices();
  ShellState& st = shellState();
  st.mouse = tb::MausInit() != 0;
  tb::MausVerbergen();
  tb::CurAus();
  tb::ScrFuellen(219, settings::settings().desk);
  if (!st.mouse) {
    view::ViewState& v = view::viewState();
    v.keyboardPointer = true;
    v.pointerX = 40;
    v.pointerY = 4;
    ui::meldung("Keine Maus vorhanden! Benutzen Sie bitte die Cursortasten!");
    view::zeigerZeichnen();
  }
  help::buildHelpIndex();
  settings::readSettings();
  if (!db::openDatabase()) return platform::kExitCannotStart;
  startPerson(argc, argv);
  if (!st.screenSetUp) bildschirmEinrichten();
  edit::loadFirstNames();
  db::readCurrent();
  if (db::database().current.NAME[0] == 0) {
    edit::enterNewPerson(false);
    ui::zeigeHilfe("NÄCHSTE PERSON"_cp);
  }
  tipOfTheDay();
  mainLoop();
}

int gqMain(int argc, char** argv) {
  int status = runCommandLine(argc, argv);
  if (status >= 0) return status;
  if (status == kStartInFolder) argc = 1;
  if (platform::getEnv("GQ") != "XPBR") return startUp(argc, argv, nullptr);
  std::unique_ptr<tb::Terminal> terminal = tb::makeCursesTerminal();
  return startUp(argc, argv, terminal.get());
}

}  // namespace shell
