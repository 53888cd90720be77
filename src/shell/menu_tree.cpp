// menu_tree.cpp — the menu definitions of the menu bar: title first, then the items
// {command id, text, description}; an all-zero entry ends each menu. The part of an item
// text before ")" names the key of the main screen that runs the same command.
#include "platform/cp437.h"
#include "shell/shell.h"

namespace shell {

const tb::MenuEntry kMenuFunktionen[] = {
    {100, "FUNKTIONEN"_cp, "Sonderfunktionen, Ende d. Programms"_cp},
    {101, "D)  STAMMBAUM"_cp, "5-Generationen-Umgebung einer Person drucken"_cp},
    {102, "    DRUINST"_cp, "Sonderdrucker installieren"_cp},
    {103, "P)  VORMERKEN"_cp, "Umgebung einer Person zum Drucken vormerken"_cp},
    {104, "F8) VORFAHREN"_cp, "Liste der Vorfahren einer Person erstellen"_cp},
    {105, "F9) NACHFAHREN"_cp, "Liste der Nachfahren einer Person erstellen"_cp},
    {106, "Z)  ZUORDNEN"_cp, "Verbindungen zwischen Personen ändern"_cp},
    {107, "F3) INFO"_cp, "Informationen zu diesem Programm"_cp},
    {108, "O)  KONTAKTE"_cp, "Erstellen einer Datei für Forscherkontakte"_cp},
    {109, "F6) MEHR-INFO"_cp, "Erstellen und Editieren von Informationen zur aktuellen Person"_cp},
    {110, "F4) BETRIEBSS."_cp, "Aufruf des Betriebssystems"_cp},
    {111, "K)  KEKULÉ"_cp, "Person als Ausgangspunkt der Kekule-Berechnungen speichern"_cp},
    {112, "F7) VERWANDTE"_cp, "Auflistung aller Verwandten einer Person"_cp},
    {113, "    FARBEN"_cp, "Hier können Sie Ihrem Bildschirm die persönliche Note geben."_cp},
    {114, "F2) EXTRA-INFO"_cp, "Hier stehen weitere Daten wie Straße, Telefon oder Quellen."_cp},
    {115, "    EXPORT"_cp, "Hier können Sie Daten für andere Forscher ausgeben"_cp},
    {122, "    GEDCOM-EXPORT"_cp, "Die ganze Datenbank als GEDCOM-Datei für andere Programme ausgeben"_cp},
    {116, "    IMPORT-DATEI"_cp, "Importdatei einstellen zum Einfügen von Daten anderer Forscher"_cp},
    {117, "    KONVERTIEREN"_cp, "Importdatei von anderen Programmen ins GQ-Format umsetzen"_cp},
    {118, "I)  IMPORTIEREN"_cp, "Daten der aktuellen Person direkt aus Importdatei übernehmen"_cp},
    {119, "    EDITOR"_cp, "Hier können Sie Ihren bevorzugten Editor wählen."_cp},
    {120, "E)  ENDE"_cp, "Ende des Programms"_cp},
    {0, nullptr, nullptr}};

const tb::MenuEntry kMenuAnwahl[] = {
    {200, "ANWAHL"_cp, "Anwahl der nächsten Person"_cp},
    {201, "V) VATER"_cp, "Anwahl des Vaters der aktuellen Person"_cp},
    {202, "M) MUTTER"_cp, "Anwahl der Mutter der aktuellen Person"_cp},
    {203, "A) 1.PARTNER"_cp, "Anwahl des ersten Partners der aktuellen Person"_cp},
    {204, "B) 2.PARTNER"_cp, "Anwahl des zweiten Partners der aktuellen Person"_cp},
    {205, "C) 3.PARTNER"_cp, ""},
    {206, "01-16 KIND1-16"_cp, "Anwahl eines Kindes der aktuellen Person"_cp},
    {207, "N) NUMMER"_cp, "Anwahl über eine Personalnummer"_cp},
    {208, "S) NAMEN SUCHEN"_cp, "Anwahl über einen Namen"_cp},
    {209, "W) WEITERSUCHEN"_cp, "Suche nach einem Namen fortsetzen"_cp},
    {210, "+) VORWÄRTS"_cp, "Eine Personalnummer höher"_cp},
    {211, "-) RÜCKWÄRTS"_cp, "eine Personalnummer tiefer"_cp},
    {0, nullptr, nullptr}};

const tb::MenuEntry kMenuStatistik[] = {
    {400, "STATISTIK/AUSGABEN"_cp, "Ausgabe statistischer Daten"_cp},
    {401, "F)  KALENDER"_cp, "Kalender und bewegliche Feiertage eines Jahres"_cp},
    {402, "    ALLGEMEIN"_cp, "Ermittlung statistischer Daten"_cp},
    {403, "    ÄLTESTE PERSON"_cp, "Ermittlung der Person mit dem ältesten Geburtsdatum"_cp},
    {404, "    JÜNGSTE PERSON"_cp, "Ermittlung der Person mit dem jüngsten Geburtsdatum"_cp},
    {405, "F5) VERBINDUNG"_cp, "Wie sind einzelne Personen miteinander verbunden?"_cp},
    {406, "    ZUORDNUNGSLISTE"_cp, "Erstellen einer Liste mit allen Verweisen"_cp},
    {407, "    NACHNAMENLISTE"_cp, "Erstellung einer Liste mit allen vorkommenden Nachnamen"_cp},
    {408, "    SORTIERTE LISTEN"_cp, "Sortierte Listen der gesamten Datenbank erstellen"_cp},
    {409, "L)  UNSORT.LISTEN"_cp, "Unsortierte Liste der gesamten Datenbank erstellen"_cp},
    {410, "    DATENBANK CHECK"_cp, "Überprüfung der Integrität der Datenbank"_cp},
    {411, "    BUCH SCHREIBEN"_cp, "Ausgabe eines Genealogiebuches zur aktuellen Person"_cp},
    {412, "    FEHLLISTE"_cp, "Ausgabe einer Liste fehlender Daten"_cp},
    {0, nullptr, nullptr}};

const tb::MenuEntry kMenuHilfe[] = {
    {31000, "HILFE"_cp, "Hilfsfunktionen"_cp},
    {31001, "SF1)TASTEN"_cp, "Erklärung der Tasten von GQ (shift F1)"_cp},
    {31002, "F1) HILFE"_cp, "Erklärung aller Funktionen und Fenster von GQ"_cp},
    {31003, "    FRAGEN"_cp, "Die häufigsten Fragen zu GQ"_cp},
    {31004, "    TIPS"_cp, "Tips zum Programm"_cp},
    {0, nullptr, nullptr}};

const tb::MenuEntry* menuEntryOf(int commandId) {
  for (const tb::MenuEntry* menu : {kMenuFunktionen, kMenuAnwahl, kMenuStatistik, kMenuHilfe}) {
    for (int i = 1; menu[i].id != 0; ++i) {
      if (menu[i].id == commandId) return &menu[i];
    }
  }
  return nullptr;
}

}  // namespace shell
