// toolbox.h — the text-mode window, menu, event and mouse kit, on a virtual 80 × 25 PC screen.
//   screen.cpp            the screen cells (CP437 byte + PC attribute), Scr* and Cur* operations
//   frames.cpp            the frame styles 0..17
//   window.cpp            Win* operations: windows that save and restore the cells beneath
//   events.cpp            the event queue, EvtHolen and EvtWarten
//   menu_bar.cpp          the menu bar on row 0 and its pull-downs
//   mouse_sound_shell.cpp Maus*, Ton, TonPause, DosShell
//   toolbox_state.h       all state of the Toolbox in one place (internal)
//   terminal.h            the backend interface below the Toolbox
//   curses_terminal.cpp   the ncursesw backend (the only file that includes curses)
//   curses_keys.cpp       curses key numbers, typed characters and mouse reports as PC key
//                         codes and raw input; pure, without curses
//   headless_terminal.cpp the scripted backend for tests
// The Toolbox is the only code that talks to the terminal.
#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

class Terminal;

constexpr int kCols = 80;
constexpr int kRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Event kinds. 2 and 3 (button pressed) are delivered by EvtHolen for the dialogs that
// react to a press; the main loop ignores them.
enum EventKind : int {
  kEvtNone = 0,
  kEvtMoved = 1,
  kEvtLeftPress = 2,
  kEvtRightPress = 3,
  kEvtLeftClick = 5,   // left button released
  kEvtRightClick = 6,  // right button released
  kEvtKey = 8,
  kEvtMenu = 11,
};

struct ToolboxEvent {
  int kind = kEvtNone;
  int key = 0;      // character code (CP437) or 256 + BIOS scan code
  int x = 0;        // mouse column
  int y = 0;        // mouse row
  int command = 0;  // menu command id
};

// Key codes: characters, or 256 + the BIOS scan code of an extended key.
enum Key : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyCtrlEnter = 10,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyF1 = 315,
  kKeyF2 = 316,
  kKeyF3 = 317,
  kKeyF4 = 318,
  kKeyF5 = 319,
  kKeyF6 = 320,
  kKeyF7 = 321,
  kKeyF8 = 322,
  kKeyF9 = 323,
  kKeyF10 = 324,
  kKeyHome = 327,
  kKeyUp = 328,
  kKeyPgUp = 329,
  kKeyLeft = 331,
  kKeyRight = 333,
  kKeyEnd = 335,
  kKeyDown = 336,
  kKeyPgDn = 337,
  kKeyIns = 338,
  kKeyDel = 339,
  kKeyShiftF1 = 340,
  kKeyAltF4 = 363,
};
// Alt + letter: 256 + the BIOS scan code of the letter; 0 for a non-letter.
int altKey(char letter);
// The letter of an Alt + letter key, or 0.
char altLetter(int key);

// ---- start and end -------------------------------------------------------------------
// Takes the backend into use (not owned); false when the terminal cannot be used.
[[nodiscard]] bool ToolboxStart(Terminal* terminal);
void ToolboxStop();         // gives the terminal back as it was
void ToolboxReset();        // forgets all state (tests)
void ScrAktualisieren();    // shows the changed screen now
bool Monochrom();           // video mode 7: a terminal without colours

// ---- windows --------------------------------------------------------------------------
using WindowHandle = int;
constexpr WindowHandle kNoWindow = 0;
constexpr int kMaxWindows = 15;

WindowHandle WinErzeugen(int x, int y, int w, int h);
int WinAktivieren(WindowHandle w);
void WinFarben(WindowHandle w, std::uint8_t frame, std::uint8_t title, std::uint8_t interior);
void WinRahmen(WindowHandle w, int style);
void WinTitel(WindowHandle w, std::string_view text, int position);  // 1 = top centre
void WinVerbergen(WindowHandle w);
void WinEntfernen(WindowHandle w);
WindowHandle WinAktiv();  // the active window, kNoWindow if none
void WinLoeschen();
void WinPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WinSchreiben(std::string_view text);  // WinPrintf without formatting
void WinCursorPos(int x, int y);
void WinCursorAn(int on);
void WinText(int x, int y, std::string_view text);
void WinAttribut(int x, int y, int w, int h, std::uint8_t attr);
void WinZeileLoeschen(int row);
void WinZeileEinfuegen(int row);
void DlgRahmen(std::string_view title, WindowHandle w);

// Frame styles 0..17; the characters of a style.
struct FrameChars {
  std::uint8_t topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
};
const FrameChars& frameStyle(int style);
constexpr int kDefaultFrame = 1;

// ---- the screen -------------------------------------------------------------------------
void ScrZeichen(int x, int y, std::uint8_t ch, std::uint8_t attr);
Cell ScrLesen(int x, int y);
void ScrText(int x, int y, std::string_view text);  // colour kept
void ScrTextAttr(int x, int y, std::string_view text, std::uint8_t attr);
void ScrFuellen(std::uint8_t ch, std::uint8_t attr);
void ScrBereich(int x, int y, int w, int h, std::uint8_t ch, std::uint8_t attr);
void ScrAttribut(int x, int y, int w, int h, std::uint8_t attr);

// ---- the text cursor ----------------------------------------------------------------------
void CurPos(int x, int y);
void CurLesen(int& x, int& y);
void CurForm(int start, int end);
void CurAus();     // hides the cursor
void CurWieder();  // shows the cursor again in its normal shape

// ---- menus --------------------------------------------------------------------------------
// One menu: the title first, then the items; an entry with id 0 ends the list.
struct MenuEntry {
  std::uint16_t id;
  const char* text;         // CP437
  const char* description;  // CP437, may be empty
};
void MnuEinrichten(int bar, const MenuEntry* menu);
void MnuZeigen(int bar);
void MnuEntfernen(int bar);
void MnuFreigeben(int bar, bool enabled);

// ---- events ------------------------------------------------------------------------------
void EvtWarten(ToolboxEvent& event);  // waits; runs the menu bar; a menu item gives kind 11
void EvtHolen(ToolboxEvent& event);   // one poll, no menus; kind 0 if nothing is there

// ---- mouse, speaker, shell ----------------------------------------------------------------
int MausInit();  // 1 when a mouse is present
void MausZeigen();
void MausVerbergen();
void MausForm(std::uint16_t screenMask, std::uint16_t cursorMask);
void MausPosition(int& x, int& y);
void Ton(int hertz);  // 0 = off
void TonPause(int ticks);
void DosShell(std::string_view programPath);  // "\GQ": the notice names "GQ"

}  // namespace tb
