// open_output.cpp — choosing and opening the output of a report: the target question, the
// questions of openOutput (control characters, file name, existing file, printer, width), and
// openOutputTo, which opens a given target without any dialog. Nothing is written or replaced
// here: an existing file is replaced only when the new output is closed complete.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"

namespace output {

namespace {

constexpr const char* kNotReady = "Der Drucker ist nicht klar oder\ndie Datei läßt sich nicht anlegen!"_cp;

void setFileName(std::string_view name) {
  OutputState& s = outputState();
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(kFileNameSize));
  std::memset(s.fileName, 0, sizeof s.fileName);
  std::memcpy(s.fileName, name.data(), n);
}

void presetInput(const char* text) {
  ui::eingabePufferLeeren();
  std::strncpy(ui::eingabePuffer(), text, ui::kInputSize - 1);
}

// An output left open by a caller that did not close it is closed before the next opens.
void closeLeftOpen() {
  OutputState& s = outputState();
  if (!s.open) return;
  if (s.target == kScreen) {
    closeOutputWindow();
  } else {
    (void)closeOutputFile();
  }
}

// The form of a report file: the program's code page with CR LF, or UTF-8 with LF for a user
// who reads reports with Linux tools (GQ_TEXT=utf8). A file with printer controls is meant
// for the printer and keeps the printer's bytes.
OutputStream::Format reportFileFormat(OutputPurpose purpose, bool controls) {
  if (purpose != OutputPurpose::report || controls) return OutputStream::Format{};
  std::string text = platform::getEnv("GQ_TEXT");
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "utf8" || text == "utf-8") return OutputStream::Format{true, false};
  return OutputStream::Format{};
}

char openScreen(std::string_view title) {
  OutputState& s = outputState();
  tb::WindowHandle w = tb::WinErzeugen(0, 1, 80, 24);
  if (w == tb::kNoWindow) return 'N';
  tb::WinTitel(w, title, 1);
  tb::WinAktivieren(w);
  s.window = w;
  s.open = true;
  // A list closed without finishOutput may have left its count; the screen pages from 0.
  s.lineCounter = 0;
  return '0';
}

// Step 2 for a file: 1 or 0, or 9 when the question was cancelled.
int askSendControls(OutputPurpose purpose) {
  if (purpose != OutputPurpose::report) return 0;
  int answer = ui::auswahl(ui::jaNein, 2, "Sollen Drucker-Kontrollzeichen in der Datei erscheinen?",
                           "KONTROLLZEICHEN");
  return answer == 1 ? 1 : answer == 0 ? 0 : 9;
}

bool fileExistsForOutput(std::string_view name) {
  return !name.empty() && (ui::dateiDa(name) == 1 || platform::fileExists(name));
}

// The name of a file output, asked as the purpose wants it; false when the output is
// abandoned. A name of the program's own files is refused and asked again.
bool askFileName(OutputPurpose purpose, std::string_view givenName) {
  if (purpose == OutputPurpose::exportFile) {
    presetInput("IMPORT00.IMP");
    ui::meldung(
        "Die Export-Datei,  die Sie jetzt erstellen wollen,  wird ja\n"
        "wieder importiert. Deshalb sollte sie einen Namen bekommen,\n"
        "der daraufhindeutet, wie z. b. 'IMPORTnn.IMP'.  Die Zeichen\n"
        "nn stehen  für eine beliebige  Nummer. Sie können aber auch\n"
        "jeden anderen Namen eingeben."_cp);
  } else if (purpose == OutputPurpose::report) {
    presetInput("Ausgabe.txt");
  }
  std::string name;
  for (;;) {
    bool escaped = false;
    if (purpose == OutputPurpose::conversion) {
      name = std::string(givenName);
    } else if (purpose == OutputPurpose::exportFile) {
      if (ui::eingabe("Geben Sie bitte den Export-Dateinamen ein:", 12, "EXDATEINAMEN") == tb::kKeyEsc) {
        return false;
      }
      name = ui::eingabeText();
    } else {
      // Esc does not cancel here: the name in the field is used.
      escaped = ui::eingabe("Geben Sie bitte den Dateinamen ein:", 13, "DATEINAMEN") == tb::kKeyEsc;
      name = ui::eingabeText();
    }
    setFileName(name);
    if (!refuseProgramFile(name)) break;
    if (purpose == OutputPurpose::conversion || escaped) return false;
  }
  return !fileExistsForOutput(name) || askReplaceExisting(name) == 1;
}

int askExisting(std::string_view name) {
  return ui::auswahl(ui::jaNein, 1,
                     platform::strprintf("%s existiert schon, soll die Datei gelöscht werden?"_cp,
                                         std::string(name).c_str()),
                     "DATEI LOESCHEN");
}

}  // namespace

int chooseOutputTarget(const ui::Option* table, std::string_view question) {
  int target = ui::auswahl(table, 1, question, "AUSGABEWAHL");
  if (target != kCancelled) outputState().target = target;
  return target;
}

char openOutput(std::string_view title, OutputPurpose purpose, std::string_view givenName) {
  OutputState& s = outputState();
  if (s.bookMode && s.open) return '0';
  closeLeftOpen();
  if (s.target == kScreen) return openScreen(title);
  if (s.target != kPrinter && s.target != kFile) return 'N';
  if (s.target == kPrinter) {
    s.sendControls = 1;
  } else {
    int answer = askSendControls(purpose);
    if (answer == 9) return 'N';
    s.sendControls = static_cast<std::int16_t>(answer);
  }
  s.lineCounter = 0;
  setFileName("lpt1");
  s.printerType = kKyocera1200;
  if (s.target == kFile && !askFileName(purpose, givenName)) return 'N';
  if (s.sendControls == 1) {
    int type = ui::auswahl(ui::druckerWahl, 1, "Welchen Drucker verwenden Sie?", "DRUCKERAUSWAHL");
    if (type == kCancelled) return 'N';
    s.printerType = static_cast<std::int16_t>(type);
  }
  bool opened = s.target == kPrinter
                    ? s.stream.openPrinter()
                    : s.stream.openFile(s.fileName, reportFileFormat(purpose, s.sendControls == 1));
  if (!opened) {
    ui::meldung(kNotReady);
    return 'N';
  }
  if (s.sendControls == 1) {
    int width = ui::auswahl(ui::breite, 1, "Wie breit soll gedruckt werden?", "BREITE");
    s.printWidth = width == kNarrow ? kNarrow : kWide;
  } else {
    s.printWidth = kNarrow;
  }
  s.open = true;
  s.readFailuresAtOpen = db::database().readFailures;
  sendWidthControl();
  return '0';
}

char openOutputTo(const OutputRequest& request) {
  closeLeftOpen();
  OutputState& s = outputState();
  s.target = request.target;
  if (request.target == kScreen) return openScreen(request.title);
  if (request.target != kPrinter && request.target != kFile) return 'N';
  s.sendControls = request.sendControls ? 1 : 0;
  s.printerType = static_cast<std::int16_t>(std::clamp(request.printerType, 0, 5));
  s.printWidth = request.printWidth == kNarrow ? kNarrow : kWide;
  s.lineCounter = 0;
  OutputStream::Format format{request.utf8, request.crlf};
  bool opened = false;
  if (request.target == kPrinter) {
    setFileName("lpt1");
    opened = s.stream.openPrinter();
  } else if (request.fileName.empty() && request.descriptor >= 0) {
    setFileName("");
    opened = s.stream.openDescriptor(request.descriptor, format);
  } else {
    setFileName(request.fileName);
    if (request.tellFailure ? refuseProgramFile(request.fileName)
                            : isProgramFile(request.fileName)) {
      return 'N';
    }
    opened = s.stream.openFile(request.fileName, format);
  }
  if (!opened) {
    if (request.tellFailure) ui::meldung(kNotReady);
    return 'N';
  }
  s.open = true;
  s.readFailuresAtOpen = db::database().readFailures;
  if (request.sendWidth) sendWidthControl();
  return '0';
}

int askDeleteExisting(std::string_view name) {
  int answer = askExisting(name);
  if (answer == 1) platform::removeFile(name);
  return answer;
}

int askReplaceExisting(std::string_view name) { return askExisting(name); }

}  // namespace output
