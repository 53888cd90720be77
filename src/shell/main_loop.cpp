// main_loop.cpp — the main loop: redraw the person view, wait for an event, turn it into a
// command id, hand the id to the dispatcher. Every command runs to its end inside.
#include "db/db.h"
#include "edit/edit.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace shell {

namespace {

// Waits until an event yields a command id.
int waitForCommand() {
  ShellState& st = shellState();
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtWarten(e);
    st.commandId = 0;
    switch (e.kind) {
      case tb::kEvtMoved:
        view::mausHinweis(e.x, e.y);
        break;
      case tb::kEvtMenu:
        // Like any key but a digit, a menu choice or a click ends a child number being
        // typed; a click on a child line sets its own.
        edit::relativesState().childIndex = -1;
        st.commandId = e.command;
        break;
      case tb::kEvtKey:
        st.commandId = tasteAuswerten(e.key);
        break;
      case tb::kEvtLeftClick:
        edit::relativesState().childIndex = -1;
        st.commandId = view::linksKlick(e.x, e.y, edit::relativesState().childIndex);
        break;
      case tb::kEvtRightClick:
        view::rechtsKlick(e.x, e.y);
        break;
      default:
        break;
    }
    if (st.commandId != 0) return st.commandId;
  }
}

}  // namespace

void mainLoop() {
  for (;;) {
    view::personZeigen();
    if (db::database().badReadNumber != 0 && databaseCheck()) view::personZeigen();
    befehlAusfuehren(waitForCommand());
  }
}

}  // namespace shell
