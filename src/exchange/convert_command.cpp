// convert_command.cpp — command 117 "KONVERTIEREN": the choice of the program that made the
// file to convert, then its conversion.
#include "exchange/exchange.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace exchange {

void convertCommand() {
  int choice = ui::auswahl(ui::konvertWahl, 1, "Von welchem Programm wurde die Datei erzeugt?"_cp,
                           "CONVERT-AUSWAHL");
  if (choice == 0) convertAhnenDbf();
  if (choice == 1) gedcomImportCommand();
}

}  // namespace exchange
