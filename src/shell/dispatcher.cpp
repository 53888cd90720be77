// dispatcher.cpp — befehlAusfuehren: runs the command of a command id. Ids of commands
// that do not exist yet do nothing.
#include "calendar/calendar.h"
#include "db/db.h"
#include "db/upkeep/upkeep.h"
#include "edit/edit.h"
#include "edit/first_names.h"
#include "exchange/contacts_file.h"
#include "exchange/exchange.h"
#include "help/help.h"
#include "kin/kin.h"
#include "output/lists.h"
#include "reports/reports.h"
#include "search/search.h"
#include "settings/settings.h"
#include "settings/special_printer/special_printer.h"
#include "shell/dialogs/dialogs.h"
#include "shell/extra_info_command.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace shell {

namespace {

void goToChild(int id) {
  edit::relativesState().childIndex = id - 212;
  edit::goToRelative('K');
}

// What the family chart and the genealogy book need from above the output area.
output::ChartServices chartServices() {
  output::ChartServices services;
  services.kekuleNumber = reports::kekuleNumberOf;
  services.showPerson = view::personZeigen;
  services.saveSettings = [] { (void)settings::saveSettings(); };
  return services;
}

void stepPerson(int delta) {
  db::DatabaseState& d = db::database();
  if (delta > 0 && d.currentPerson < d.nextFree - 1) ++d.currentPerson;
  if (delta < 0 && d.currentPerson > 1) --d.currentPerson;
}

}  // namespace

bool databaseCheck() { return upkeep::datenbankPruefen(upkeep::CheckStart::badRead); }

void befehlAusfuehren(int id) {
  ShellState& st = shellState();
  st.endFlag = 'N';
  switch (id) {
    case 101: output::printCharts(chartServices()); break;
    case 102: settings::setupSpecialPrinter(); break;
    case 103: output::queueChart(); break;
    case 104: reports::listAncestors(); break;
    case 105: reports::listDescendants(); break;
    case 106: edit::maintainLinks(); break;
    case 107: ui::zeigeHilfe("F3) INFO"); break;
    case 108: exchange::writeContactsFile(); break;
    case 109: mehrInfo(); break;
    case 110: dosShell(); break;
    case 111: reports::storeKekuleBase(); break;
    case 112: kin::listRelatives(); break;
    case 113: settings::colourCommand(); break;
    case 114: view::extraUmschalten(); break;
    case 115: exchange::exportPersons(); break;
    case 116: (void)exchange::chooseImportFile(); break;
    case 117: exchange::convertCommand(); break;
    case 118: exchange::importPerson(); break;
    case 119: editorWaehlen(); break;
    case 120: st.endFlag = 'J'; break;
    case exchange::kGedcomExportCommand: exchange::gedcomExportCommand(); break;
    case 201: edit::goToRelative('V'); break;
    case 202: edit::goToRelative('M'); break;
    case 203: edit::goToRelative('A'); break;
    case 204: edit::goToRelative('B'); break;
    case 205: edit::goToRelative('C'); break;
    case 206: edit::goToChildByNumber(); break;
    case 207: edit::goToNumber(); break;
    case 208: search::searchPersons(true); break;
    case 209: search::searchPersons(false); break;
    case 210: stepPerson(1); break;
    case 211: stepPerson(-1); break;
    case 401: calendar::showCalendar(); break;
    case 402: reports::showStatistics(&edit::sexFromFirstName); break;
    case 403: reports::gotoOldestPerson(); break;
    case 404: reports::gotoYoungestPerson(); break;
    case 405: kin::relationshipCommand(); break;
    case 406:
    case 407:
    case 408: output::listCommand(id); break;
    case 409: output::listCommand(output::kUnsortedList); break;
    case 410: upkeep::datenbankPruefen(upkeep::CheckStart::menu); break;
    case 411: reports::writeBookCommand(chartServices()); break;
    case 412: reports::listMissingData(); break;
    case 31001: ui::zeigeHilfe("TASTEN"); break;
    case 31002: help::selectiveHelp(); break;
    case 31003: ui::zeigeHilfe("FRAGEN"); break;
    case 31004: help::showTips(); break;
    default:
      if (id >= 212 && id <= 227) goToChild(id);
      break;
  }
  if (st.endFlag == 'J') programmBeenden(0);
}

void dosShell() {
  tb::CurWieder();
  tb::DosShell("\\GQ");
  tb::CurAus();
}

}  // namespace shell
