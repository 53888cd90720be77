// special_printer.h — the user-defined printer ("Benutzerdefinition"): command 102 shows its
// six control codes as a table of bytes, lets the user change any byte, prints a test page on
// the printer and saves the codes in the settings. It writes through output/ like every
// other printing; its own state is the step of the dialog.
//   special_printer.cpp  setupSpecialPrinter, testPrint
#pragma once

namespace settings {

// Where the setup stands: the step (0 choose a control, 1 choose a byte, 2 enter a value),
// the chosen control letter and the chosen byte (0..5).
struct SpecialPrinterState {
  int step = 0;
  char control = 'A';
  int byte = 0;
};
SpecialPrinterState& specialPrinterState();

// Command 102: the table of the user-defined codes; A..F choose a control, 1..6 a byte, T
// prints the test page, H or F1 explains, Z ends and offers to save the settings.
void setupSpecialPrinter();
// The test page: every control in use, on the printer "lpt1". "Der Drucker ist nicht bereit!"
// when it cannot be reached.
void testPrint();

}  // namespace settings
