// output.h — output, lists and printing: every report, list, chart, export and the genealogy
// book writes its text through this area, never to a window, a file or the printer itself.
//   output_state.cpp     the one output state of the program and its reset
//   output_stream.h/.cpp the open stream: a file replaced only when complete, a descriptor
//                        (standard output), or a print job; DOS text mode and the code page
//   open_output.cpp      chooseOutputTarget, openOutput and its dialogs, openOutputTo (no
//                        dialogs), askDeleteExisting / askReplaceExisting
//   program_files.cpp    isProgramFile, refuseProgramFile: names that belong to GQ itself
//   writing.cpp          writeLine, writeText, writeChar, writeTitle, writeBlankLines,
//                        pagePause, finishOutput, closeOutputFile, closeOutputWindow
//   printer_controls.cpp the control sequences of the six printer types, sendPrinterControl,
//                        sendWidthControl
//   print_queue.cpp      the persons queued for chart printing, and the shared sort direction
//                        of the tabular lists (the person view sorts children by it)
//   lists.h              the tabular lists, the family chart and the print queue (list_*.cpp,
//                        field_selection.cpp, chart_canvas.cpp, family_chart.cpp)
//
// The output state: idle → (openOutput / openOutputTo) → open on the screen (a window below
// the menu bar), on the printer (a print job) or in a file (a stream) → (finishOutput /
// closeOutputFile) → idle. Only one output is open at a time. Target, send-controls flag,
// printer type and print width stay set after the output is closed. Paging: the screen
// pauses every 20 lines, paper gets a form feed every 59 lines. A file target is written
// under a temporary name and renamed over an existing file only when it is complete; a failed
// write or close is reported, and then nothing half-written stays. The screen target is the
// only one that needs the Toolbox, so a report runs without a terminal when its output goes
// to a file, a descriptor or the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/output_stream.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace output {

// ---- values ----------------------------------------------------------------------------------
// Where a report goes: the value column of "Wohin sollen die Ergebnisse?".
enum OutputTarget : int { kScreen = 0, kPrinter = 1, kFile = 2, kCancelled = 9 };

// The value column of "Welchen Drucker verwenden Sie?".
enum PrinterType : int {
  kKyocera1200 = 0,
  kCanonBubblejet300 = 1,
  kEpson = 2,
  kLaserJetPcl = 3,
  kDeskJet500 = 4,
  kUserDefined = 5,
};

// The six printer controls, lettered as in the special-printer setup.
enum PrinterControl : char {
  kNormalLines = 'A',
  kNarrowLines = 'B',
  kTenPerInch = 'C',
  kSeventeenPerInch = 'D',
  kBoldOn = 'E',
  kBoldOff = 'F',
};

// Print widths: report lines of 72 ("breit", 10 characters per inch) or 126 characters.
constexpr int kWide = 0;
constexpr int kNarrow = 1;
constexpr int kScreenPageLines = 20;
constexpr int kPaperPageLines = 59;
constexpr int kFileNameSize = 80;

// What an output is for: it decides the file-name prompt and the control-characters question.
enum class OutputPurpose {
  report,      // any report: "Ausgabe.txt", asks about control characters
  exportFile,  // the export: "IMPORT00.IMP", no control characters, Esc cancels
  conversion,  // the conversion: the name is given, nothing is asked
};

// ---- the output state ----------------------------------------------------------------------------
struct OutputState {
  int target = kScreen;
  std::int16_t sendControls = 0;  // 1: printer control sequences go into the output
  std::int16_t printerType = kKyocera1200;
  std::int16_t printWidth = kWide;  // kept between outputs
  int lineCounter = 0;              // lines since the last reset; drives the paging
  tb::WindowHandle window = tb::kNoWindow;  // the screen output's window
  bool bookMode = false;  // the genealogy book writes several reports into its one output
  char fileName[kFileNameSize + 1] = "lpt1";
  bool open = false;  // an output is open (window or stream)
  OutputStream stream;
  std::uint32_t readFailuresAtOpen = 0;  // the database's count when the stream was opened
};
OutputState& outputState();

bool outputOpen();
bool bookMode();
void setBookMode(bool on);
int outputTarget();
void setOutputTarget(int target);  // for callers that choose the target without asking
bool outputFailed();  // a write to the open stream has failed; a report may stop early

// ---- opening ---------------------------------------------------------------------------------------
// Asks "Wohin sollen die Ergebnisse?" (help "AUSGABEWAHL") over table (ui::ausgabeWahl, or
// ui::druckerAusgabe for paper only); stores and returns the chosen OutputTarget, 9 = cancel.
int chooseOutputTarget(const ui::Option* table = ui::ausgabeWahl,
                       std::string_view question = "Wohin sollen die Ergebnisse?");

// Opens the chosen target with its dialogs (file name, existing file, control characters,
// printer, width); '0' when open, 'N' when abandoned (nothing is open then). title is the
// window title on the screen. A report file without printer controls is code page 437 with
// CR LF, or UTF-8 with LF when the environment variable GQ_TEXT is "utf8". For OutputPurpose::conversion, givenName is the file to write.
// In book mode, with the book's output open, it asks nothing and returns '0'.
[[nodiscard]] char openOutput(std::string_view title,
                              OutputPurpose purpose = OutputPurpose::report,
                              std::string_view givenName = {});

// Opening without any dialog, for tests and the command line.
struct OutputRequest {
  int target = kFile;     // kScreen needs the Toolbox; kPrinter and kFile do not
  std::string fileName;   // kFile: the file (CP437 name); replaced only when complete
  int descriptor = -1;    // kFile without a name: an open descriptor, e.g. 1; not closed
  bool sendControls = false;
  int printerType = kKyocera1200;
  int printWidth = kWide;
  bool utf8 = false;  // the file or descriptor gets UTF-8 instead of code page 437
  bool crlf = true;   // line ends CR LF (false: LF alone)
  bool sendWidth = true;  // send the width control at once, as openOutput does
  bool tellFailure = true;  // false: no message when it cannot be opened (the caller has its own)
  std::string title;      // kScreen: the window title
};
// '0' when open; 'N' with a message (program file, cannot be created, printer not ready).
// The target, the flags, the printer type and the width become the output state.
[[nodiscard]] char openOutputTo(const OutputRequest& request);

// "%s existiert schon, soll die Datei gelöscht werden?" (help "DATEI LOESCHEN"); returns
// 1, 0 or 9. askDeleteExisting deletes the file on 1; askReplaceExisting only asks, for
// writers that replace the file once the new one is complete.
int askDeleteExisting(std::string_view name);
int askReplaceExisting(std::string_view name);

// Names that belong to GQ itself, in any case, with or without a trailing dot: the database
// "GQ" and its work and backup files, "GQCONFIG", "HELP", "NAMEN", "NAMNEU.$", the batch files
// and the extra-information files "PRSnnnnn.dat". A folder part counts only when it is the
// current folder. Every command that writes a file under a typed name checks it first.
bool isProgramFile(std::string_view name);
// When name is a program file: shows why it cannot be used and returns true.
bool refuseProgramFile(std::string_view name);

// ---- writing -----------------------------------------------------------------------------------------
void writeLine(std::string_view text);  // one report line, with paging
void writeText(std::string_view text);  // as it is: no line end, not counted
void writeChar(char c);
void writeTitle(std::string_view text);  // centred on 72 or 126 characters and underlined
void writeBlankLines(int n);
// For lists that page themselves: prompt, wait, clear the window, reset the line counter;
// 9 for Esc or the right mouse button, 2 otherwise.
int pagePause();

// Ends a report: paper gets a form feed and the stream is closed (except in book mode); the
// screen waits for a key and closes its window. A failed write is reported here; false then.
bool finishOutput();
// Closes the stream of a printer or file output without a form feed; false after a failure
// (which has then been reported).
bool closeOutputFile();
void closeOutputWindow();  // closes the screen output's window (lists that page themselves)
// Ends an output that is given up before anything of it counts: the screen window is closed,
// a stream dropped (an existing file stays as it was, no print job is made).
void abandonOutput();

// ---- printer controls ----------------------------------------------------------------------------
// The bytes of control for printer type (the user-defined codes from the settings for 5).
std::string printerControlBytes(int printerType, PrinterControl control);
void sendPrinterControl(PrinterControl control);  // only with the send-controls flag set
void sendWidthControl();  // C for "breit", D for "schmal"

// ---- print queue ------------------------------------------------------------------------------------
bool inPrintQueue(int person);
void addToPrintQueue(int person);  // a person already queued is not added twice
int printQueueSize();
bool sortDescending();  // the last sorted list was made in descending order

}  // namespace output
