// shell.h — the program shell: start-up, the main loop, the menus, the key map and the
// dispatcher, and the orderly end.
//   startup.cpp      gqMain: the start-up steps in their order
//   main_loop.cpp    the main loop: redraw, wait, turn the event into a command id
//   program_end.cpp  programmBeenden, bildschirmEinrichten
//   menu_tree.cpp    the menu definitions of the menu bar
//   key_map.cpp      tasteAuswerten: keys of the main screen and the typed child numbers
//   dispatcher.cpp   befehlAusfuehren: runs the command of an id; dosShell
//   command_line.cpp runCommandLine: the options, the help text, batch jobs without a screen
//   batch_jobs.cpp   the batch jobs: the same reports and writers as the menu commands
//   batch_persons.cpp persons by number or search text for the batch jobs
//   command_line.h   what command_line.cpp, batch_jobs.cpp and batch_persons.cpp share
//   extra_info_command.cpp  F6) MEHR-INFO (109) and the choice of the editor (119)
//   toolbox/         the windows, menus, events and the terminal backends (toolbox.h)
//   dialogs/         message boxes, choice dialogs, the line editor (dialogs.h)
//   view/            the person view, the main screen (view.h)
#pragma once

#include <cstdint>

#include "shell/toolbox/toolbox.h"

namespace shell {

// State of the shell for the whole run.
struct ShellState {
  int commandId = 0;      // the command being carried out
  bool mouse = false;     // mouse present
  bool screenSetUp = false;
  char endFlag = 'N';     // 'J' when the end command was chosen
};
ShellState& shellState();

int gqMain(int argc, char** argv);
// The command line: with options a batch job runs without a screen and its exit status is
// returned; kStartOnScreen when the program is to start on the screen with argv as it is,
// kStartInFolder when it is to start there without arguments ("gq --db ORDNER").
constexpr int kStartOnScreen = -1;
constexpr int kStartInFolder = -2;
int runCommandLine(int argc, char** argv);
int bildschirmEinrichten();
[[noreturn]] void programmBeenden(int exitCode = 0);
void closeMainScreen();
// Closes the main screen and sets it up again in the colours of now, then redraws it.
void rebuildScreen();

// Menu definitions of the menu bar, in the order of the bar.
extern const tb::MenuEntry kMenuFunktionen[];
extern const tb::MenuEntry kMenuAnwahl[];
extern const tb::MenuEntry kMenuStatistik[];
extern const tb::MenuEntry kMenuHilfe[];
// The menu entry of a command id (nullptr for an id no menu holds).
const tb::MenuEntry* menuEntryOf(int commandId);

// The key map: returns the command id of a key on the main screen (0 = none).
int tasteAuswerten(int key);
// Where the pointer stands: the mouse, or the keyboard pointer without a mouse.
void pointerPosition(int& x, int& y);
// Start-up with a given terminal (tests pass a headless one); gqMain uses the real one.
int startUp(int argc, char** argv, tb::Terminal* terminal);
[[noreturn]] void mainLoop();
void befehlAusfuehren(int commandId);
// Runs the database check after a read outside the file; true when it ran.
bool databaseCheck();
void dosShell();

}  // namespace shell
