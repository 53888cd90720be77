// option_tables.cpp — the option tables of the program's choice dialogs.
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

#define HILFE {" ■ Hilfe"_cp, kHelp}
#define ABBRUCH {" ■ Abbruch"_cp, kCancel}
#define END {nullptr, 0}

const Option ausgabeWahl[] = {{" ■ Auf Bildschirm"_cp, 0}, {" ■ Auf Drucker"_cp, 1},
                              {" ■ In eine Datei"_cp, 2}, HILFE, ABBRUCH, END};
const Option druckerAusgabe[] = {{" ■ Auf Drucker"_cp, 1}, {" ■ In eine Datei"_cp, 2}, HILFE,
                                 ABBRUCH, END};
const Option druckerWahl[] = {{" ■ Canon Bubblejet 300"_cp, 1}, {" ■ Kyocera 1200"_cp, 0},
                              {" ■ Epson-kompatible"_cp, 2},    {" ■ HP LaserJet PCL"_cp, 3},
                              {" ■ HP DeskJet 500"_cp, 4},      {" ■ Benutzerdefinition"_cp, 5},
                              HILFE, ABBRUCH, END};
const Option breite[] = {{" ■ breit  (10 Zeichen / Zoll"_cp, 0},
                         {" ■ schmal (17 Zeichen / Zoll"_cp, 1}, HILFE, END};
const Option personAnlegen[] = {{" ■ Die Daten für diese Person sollen angelegt werden"_cp, 1},
                                {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option neueDaten[] = {{" ■ Die Daten für diese Person sollen angelegt werden"_cp, 1}, HILFE,
                            {" ■ Abbruch, keine Daten anlegen"_cp, kCancel}, END};
const Option vaterAnlegen[] = {{" ■ Die Daten für den Vater sollen angelegt werden"_cp, 1},
                               {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option mutterAnlegen[] = {{" ■ Die Daten für die Mutter sollen angelegt werden"_cp, 1},
                                {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option partner1Anlegen[] = {
    {" ■ Die Daten für den ersten Partner sollen angelegt werden"_cp, 1},
    {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option partner2Anlegen[] = {
    {" ■ Die Daten für den zweiten Partner sollen angelegt werden"_cp, 1},
    {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option partner3Anlegen[] = {
    {" ■ Die Daten für den dritten Partner sollen angelegt werden"_cp, 1},
    {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option kindAnlegen[] = {{" ■ Die Daten für das Kind sollen angelegt werden"_cp, 1},
                              {" ■ Importieren"_cp, kImport}, HILFE, ABBRUCH, END};
const Option vornameNeu[] = {HILFE, {" ■ Ist dies ein weiblicher Vorname"_cp, 1},
                             {" ■ oder ist es ein männlicher?"_cp, 2}, END};
const Option vornameNeutral[] = {HILFE, {" ■ als weiblicher Vorname"_cp, 1},
                                 {" ■ als männlicher Vorname"_cp, 2}, END};
const Option zuordnung[] = {{" ■ der Mutter"_cp, 1}, {" ■ dem Vater"_cp, 2},  {" ■ Partner 1"_cp, 3},
                            {" ■ Partner 2"_cp, 4},  {" ■ Partner 3"_cp, 5},  {" ■ einem Kind"_cp, 6},
                            HILFE,                   ABBRUCH,                 END};
const Option einPartner[] = {{" ■ Partner 1"_cp, 1}, {" ■ keinem Partner"_cp, 4}, HILFE, END};
const Option zweiPartner[] = {{" ■ Partner 1"_cp, 1}, {" ■ Partner 2"_cp, 2},
                              {" ■ keinem Partner"_cp, 4}, HILFE, END};
const Option dreiPartner[] = {{" ■ Partner 1"_cp, 1}, {" ■ Partner 2"_cp, 2}, {" ■ Partner 3"_cp, 3},
                              {" ■ keinem Partner"_cp, 4}, HILFE, END};
const Option jaNein[] = {{" ■ ja"_cp, 1}, {" ■ nein"_cp, 0}, HILFE, ABBRUCH, END};
const Option reihenfolge[] = {{" ■ aufsteigend"_cp, 0}, {" ■ absteigend"_cp, 1}, HILFE, ABBRUCH, END};
const Option konvertWahl[] = {{" ■ Ahnen Version 6.0"_cp, 0},
                              {" ■ GEDCOM-Datei"_cp, 1}, HILFE, ABBRUCH, END};
const Option fehlWahl[] = {{" ■ Fehlliste für die aktuelle Person"_cp, 1},
                           {" ■ Fehlliste für alle Personen"_cp, 2}, HILFE, ABBRUCH, END};
const Option tipWahl[] = {{" ■ bestimmten Tip"_cp, 0}, {" ■ nächsten Tip"_cp, 1},
                          {" ■ zufälligen Tip"_cp, 2}, HILFE, ABBRUCH, END};

#undef HILFE
#undef ABBRUCH
#undef END

}  // namespace ui
