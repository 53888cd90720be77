// dialogs.h — every talk with the user outside the person view, built on the Toolbox.
//   message_box.cpp   meldung, status, statusSchliessen, umbrechen, tasteOderKlick, dateiDa
//   choice_dialog.cpp auswahl
//   option_tables.cpp the option tables of the program's choice dialogs
//   line_editor.cpp   zeilenEditor, feldNormal, feldAktiv (with the date mode)
//   input_prompt.cpp  eingabe and the shared input buffer
//   services.cpp      seams that later areas fill (the help text of a keyword)
// All texts are CP437. These helpers share the one event of the program and at most one
// open message or status box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/toolbox/toolbox.h"

namespace ui {

// ---- message and status boxes --------------------------------------------------------------
void meldung(std::string_view text);  // waits for a key or click; "\n" separates lines
void status(std::string_view text);   // stays open until statusSchliessen or the next box
void statusSchliessen();
// The text with every line that would make its box wider than the screen broken at its last
// blank that fits (or cut hard where none does); lines that fit stay as they are. For texts
// that hold names or other data of any length.
std::string umbrechen(std::string_view text);
int tasteOderKlick();                  // 2: a key but Esc, or a left click; 9: Esc or right click
int dateiDa(std::string_view name);    // 1 if the file can be opened for reading

// ---- choice dialog ---------------------------------------------------------------------------
struct Option {
  const char* text;  // CP437, begins with " ■ "; nullptr or "" ends a table
  int value;
};
constexpr int kHelp = 31002;
constexpr int kCancel = 9;
constexpr int kImport = 121;

// Shows the options under the question; " ■ Hilfe" shows the help of helpKeyword and asks
// again. Returns the chosen option's value (never 31002), or 0 when no window can be made.
int auswahl(const Option* options, int defaultOption, std::string_view question,
            std::string_view helpKeyword);

// The option tables of the program.
extern const Option ausgabeWahl[];
extern const Option druckerAusgabe[];
extern const Option druckerWahl[];
extern const Option breite[];
extern const Option personAnlegen[];
extern const Option neueDaten[];
extern const Option vaterAnlegen[];
extern const Option mutterAnlegen[];
extern const Option partner1Anlegen[];
extern const Option partner2Anlegen[];
extern const Option partner3Anlegen[];
extern const Option kindAnlegen[];
extern const Option vornameNeu[];
extern const Option vornameNeutral[];
extern const Option zuordnung[];
extern const Option einPartner[];
extern const Option zweiPartner[];
extern const Option dreiPartner[];
extern const Option jaNein[];
extern const Option reihenfolge[];
extern const Option konvertWahl[];
extern const Option fehlWahl[];
extern const Option tipWahl[];

// ---- line editor and input prompt --------------------------------------------------------------
constexpr int kInputSize = 81;
// The shared input buffer of the input prompt; keeps the last entry.
char* eingabePuffer();
void eingabePufferLeeren();
std::string eingabeText();  // the buffer's text up to its terminator

// Edits buffer (at least width + 1 bytes) in place on the screen at the text cursor;
// returns the key that ended editing: 13 or 10 accepted, 9 Tab, 27 cancelled.
int zeilenEditor(char* buffer, int width, int startPosition, std::string_view helpKeyword,
                 bool dateMode);
// A small window with the prompt as title and the line editor on the shared input buffer.
int eingabe(std::string_view prompt, int width, std::string_view helpKeyword);
void feldNormal(int x, int y, int width);
void feldAktiv(int x, int y, int width);

// ---- the date-and-time snapshot ---------------------------------------------------------------
// Refreshed by zeitHolen from the system date and time; read by the person view and the tips.
struct Zeit {
  int day = 1, month = 1, year = 100;  // year - 1900
  int hour = 0, minute = 0, second = 0;
};
void zeitHolen();
const Zeit& zeit();

// ---- seams filled by later areas ------------------------------------------------------------------
struct Services {
  void (*showHelp)(std::string_view keyword) = nullptr;  // the help text of a keyword
  // Without a screen (the command line): message texts (CP437) go here instead of into boxes.
  void (*console)(std::string_view text) = nullptr;
};
Services& services();
void zeigeHilfe(std::string_view keyword);  // through the seam; nothing when unset


}  // namespace ui
