// program_end.cpp — setting up the main screen, and the orderly end of the program.
#include "db/db.h"
#include "platform/process.h"
#include "platform/state_registry.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace shell {

namespace {
ShellState gShell;
const bool kRegistered = platform::registerReset([] { gShell = ShellState{}; });
}  // namespace

ShellState& shellState() { return gShell; }

int bildschirmEinrichten() {
  tb::MnuEinrichten(0, kMenuFunktionen);
  tb::MnuEinrichten(0, kMenuAnwahl);
  tb::MnuEinrichten(0, kMenuStatistik);
  tb::MnuEinrichten(0, kMenuHilfe);
  tb::ScrFuellen(219, settings::settings().desk);
  tb::MnuZeigen(0);
  if (!view::createMainWindows()) platform::endProgram(platform::kExitNormal);
  tb::MnuFreigeben(0, true);
  tb::ScrBereich(0, 24, 80, 1, ' ', 113);
  if (gShell.mouse) {
    tb::MausZeigen();
    tb::MausForm(0, tb::Monochrom() ? 3250 : 1202);
  }
  gShell.screenSetUp = true;
  return 1;
}

void rebuildScreen() {
  view::zeigerLoeschen();
  // The extra panel is made again on top, in the colours of now.
  bool extra = view::extraShown();
  if (extra) view::extraUmschalten();
  closeMainScreen();
  bildschirmEinrichten();
  if (extra) view::extraUmschalten();
  view::personZeigen();
}

void closeMainScreen() {
  view::closeMainWindows();
  tb::MnuEntfernen(0);
  tb::MausVerbergen();
}

void programmBeenden(int exitCode) {
  // Writes the header and closes the database; an accepted backup ends the program there.
  // A restart through "EDITGQ.BAT" comes back at once: the backup waits for the next end.
  if (exitCode == platform::kExitEdit) {
    db::endRunForRestart();
  } else {
    db::sicherungAnbieten();
  }
  closeMainScreen();
  tb::CurWieder();
  tb::ScrFuellen(' ', 0x07);
  tb::CurWieder();
  platform::endProgram(exitCode);
}

void pointerPosition(int& x, int& y) {
  const view::ViewState& v = view::viewState();
  if (v.keyboardPointer) {
    x = v.pointerX;
    y = v.pointerY;
  } else {
    tb::MausPosition(x, y);
  }
}

}  // namespace shell
