// startup.cpp — the program's start: the launcher check, the screen, help, settings, the
// database, the start person, the first names, field entry of an empty person and the tip
// of the day, in this order; then the main loop.
#include <cstdio>
#include <memory>

#include "db/db.h"
#include "edit/edit.h"
#include "edit/first_names.h"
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
}

void startPerson(int argc, char** argv) {
  db::DatabaseState& d = db::database();
  d.currentPerson = 1;
  db::readCurrent();
  int n = 0;
  if (argc == 3 && std::sscanf(argv[2], "%d", &n) == 1) {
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
  // The configuration file is read here once settings are kept in a file; defaults until then.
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
  if (int status = runCommandLine(argc, argv); status >= 0) return status;
  if (platform::getEnv("GQ") != "XPBR") return startUp(argc, argv, nullptr);
  std::unique_ptr<tb::Terminal> terminal = tb::makeCursesTerminal();
  return startUp(argc, argv, terminal.get());
}

}  // namespace shell
