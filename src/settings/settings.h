// settings.h — the user's settings: screen colours, the user-defined printer codes, the chart
// fields and the editor. They live in memory for the whole run and in the file "GQCONFIG.",
// which is read once at start-up and written only through saveSettings.
//   settings.cpp        the settings with their defaults, the colour names, the shell's hooks
//   config_file.cpp     readSettings, saveSettings and the lines of "GQCONFIG."
//   colour_command.cpp  colourCommand (command 113): colours chosen on the person view
//   special_printer/    the user-defined printer codes (command 102, special_printer.h)
// This area knows nothing of the shell above it: what it needs from there (the person view's
// windows, the end of the program) comes through settings::hooks().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/toolbox/toolbox.h"

namespace settings {

struct WindowColours {
  std::uint8_t frame = 0x20;     // frame and title
  std::uint8_t interior = 0x1E;  // interior
};

// The six user-defined printer controls A..F: NORMAL, SCHMAL, 10CPI, 17CPI, GANZ_FETT,
// NICHT_FETT; up to 6 bytes each, followed by a zero byte.
constexpr int kPrinterCodes = 6;
constexpr int kPrinterCodeSize = 6;
constexpr int kMaxChartFields = 22;
constexpr int kEditorSize = 60;  // 59 characters and a terminator
constexpr std::uint8_t kDefaultDesk = 3;

struct Settings {
  std::uint8_t desk = kDefaultDesk;  // background pattern colour
  WindowColours hauptfenster, kinderfenster, mutterfenster, partnerfenster, vaterfenster;
  std::uint8_t printerCodes[kPrinterCodes][kPrinterCodeSize + 1]{};  // all zero until set
  std::int16_t chartFields[kMaxChartFields + 1]{};  // list field ids of the chart, ended by 0
  char editor[kEditorSize]{};                       // the editor command, CP437
};

// State of the settings area for the whole run.
struct SettingsState {
  Settings values;
  // The colour the colour command paints with; kept between its runs.
  int chosenForeground = 0;
  int chosenBackground = 2;
};
SettingsState& settingsState();
Settings& settings();  // settingsState().values

// ---- colours ------------------------------------------------------------------------------
// The name of colour 0..15 ("SCHWARZ" .. "HELLWEISS"); colour 11 is "KELLKOBALT".
const char* colourName(int colour);
// The number of a colour name (compared exactly), or -1 for a word that names no colour.
int colourNumber(std::string_view word);
// Back to the colours a new installation has: background 3, every window 0x20 / 0x1E.
void resetColours(Settings& s);

// ---- the chart field set ------------------------------------------------------------------
// A list field id the lists know (301..332 and 407).
bool isListFieldId(int id);
// The selection letter of a list field id: the character (id + 19) mod 256.
char chartFieldLetter(int id);
// The letters of the chart field set, in order.
std::string chartFieldLetters(const Settings& s);

// ---- the configuration file ----------------------------------------------------------------
enum class LineVerdict { Empty, Good, Bad };
// Takes the value of one line of "GQCONFIG." (without its LF; a trailing CR is dropped).
// Bad: no key in it, or a value not in the written form; whatever could be read is taken.
LineVerdict readSettingsLine(std::string_view line, Settings& s);
// The whole text of "GQCONFIG." for these settings, lines ended by LF.
std::string settingsFileText(const Settings& s);

// Start-up: reads "GQCONFIG." when it is there; the defaults hold for everything it does not
// set. Bad lines are reported once in a message box after the file is closed.
void readSettings();
// After a change: asks "Wollen Sie die Einstellungen sichern?" (not while command 101 runs)
// and writes the file whole. 1 when the file was written, 0 when not (declined or failed;
// a failure is reported and leaves the old file as it was).
int saveSettings();

// Replaces the file `name` by one holding `bytes`, written whole beside it, flushed and
// renamed over it; false (the old file as it was) when anything fails.
[[nodiscard]] bool replaceWholeFile(std::string_view name, std::string_view bytes);

// ---- the colour command --------------------------------------------------------------------
// Command 113: the basic colours, or colours chosen by clicks on the person view; then saves
// and restarts the program through "EDITGQ.BAT" (exit code 1).
void colourCommand();

// A window area of the person view that takes colours, with the colour pair it uses.
struct ColourArea {
  int x1, x2, y1, y2;  // inclusive screen coordinates
  WindowColours* colours;
};
constexpr int kMaxColourAreas = 8;

// Services of the shell that this area uses. Unset hooks are skipped.
struct Hooks {
  int (*commandId)() = nullptr;      // the command being carried out
  int (*currentPerson)() = nullptr;  // the current person's number
  // The windows of the person view now shown, in the order a click tries them; returns the
  // number of areas filled (at most kMaxColourAreas).
  int (*colourAreas)(ColourArea* areas) = nullptr;
  void (*rebuildScreen)() = nullptr;  // closes and sets up the main screen again, redraws it
  bool (*hasMouse)() = nullptr;
  // Keyboard pointer: arrow keys move it; Enter becomes a left click at the pointer and Esc
  // a right click.
  void (*pointerKey)(tb::ToolboxEvent& event) = nullptr;
  void (*pointerLook)(char shape) = nullptr;  // keyboard pointer: 0 hides it, else its shape
  void (*endProgram)(int exitCode) = nullptr;  // the orderly end; does not return
};
Hooks& hooks();

}  // namespace settings
