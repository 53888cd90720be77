// gedcom_commands.cpp — the GEDCOM import and export as the user meets them on the screen:
// the file name prompt, the status box with its dots, the question about faulty lines and
// the closing message. The work itself is done by gedcom/ without a screen.
#include <algorithm>
#include <cstring>

#include "db/db.h"
#include "exchange/exchange.h"
#include "exchange/gedcom/gedcom.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace exchange {

namespace {

constexpr int kNameWidth = 60;
constexpr std::size_t kMaxDots = 30;

// The names last used in this run, offered again at the next prompt (CP437).
struct CommandState {
  std::string importName = "FAMILIE.GED";
  std::string exportName = "GQ.GED";
};
CommandState gState;
const bool kRegistered = platform::registerReset([] { gState = CommandState{}; });

// Shows the work in a status box, one dot at a time, and asks about faults.
class ScreenReporter : public gedcom::Reporter {
 public:
  explicit ScreenReporter(std::string text) : text_(std::move(text)) {
    ui::status(ui::umbrechen(text_));
  }
  ~ScreenReporter() override { ui::statusSchliessen(); }
  ScreenReporter(const ScreenReporter&) = delete;
  ScreenReporter& operator=(const ScreenReporter&) = delete;

  void progress(int) override {
    if (dots_++ >= kMaxDots) return;
    text_ += '.';
    ui::status(ui::umbrechen(text_));
  }

  bool skipFaults(const std::vector<gedcom::Fault>& faults) override {
    ui::statusSchliessen();
    std::string list =
        platform::strprintf("Die GEDCOM-Datei hat %d fehlerhafte Stellen, zum Beispiel:"_cp,
                            static_cast<int>(faults.size()));
    for (std::size_t i = 0; i < faults.size() && i < 3; ++i) {
      const gedcom::Fault& f = faults[i];
      std::string line =
          f.line > 0 ? "Zeile " + std::to_string(f.line) + ": " + f.reason : f.reason;
      std::string cp = platform::utf8ToCp437(line);
      if (cp.size() > 72) cp.resize(72);
      list += "\n" + cp;
    }
    ui::meldung(list);
    int answer = ui::auswahl(
        ui::jaNein, 1, "Sollen die fehlerhaften Stellen übersprungen werden?"_cp, "GEDCOM-FEHLER");
    ui::status(ui::umbrechen(text_));
    return answer == 1;
  }

 private:
  std::string text_;
  std::size_t dots_ = 0;
};

// Asks for a file name, offering name; false on Esc or an empty answer. name receives the
// answer (CP437).
bool askFileName(const char* prompt, std::string& name) {
  char* buffer = ui::eingabePuffer();
  std::memset(buffer, 0, ui::kInputSize);
  std::memcpy(buffer, name.data(), std::min<std::size_t>(name.size(), kNameWidth));
  if (ui::eingabe(prompt, kNameWidth, "GEDCOM-DATEI") == tb::kKeyEsc) return false;
  std::string answer = ui::eingabeText();
  while (!answer.empty() && answer.back() == ' ') answer.pop_back();
  answer.erase(0, std::min(answer.size(), answer.find_first_not_of(' ')));
  if (answer.empty()) return false;
  name = answer;
  return true;
}

}  // namespace

void gedcomImportCommand() {
  if (!askFileName("Wie heißt die GEDCOM-Datei, die eingelesen werden soll?"_cp, gState.importName))
    return;
  const std::string& shown = gState.importName;
  std::string path = platform::cp437ToUtf8(shown);
  if (gedcom::isProgramFile(path)) {
    ui::meldung(ui::umbrechen(platform::strprintf(
        "Die Datei '%s' gehört zu GQ und ist keine GEDCOM-Datei!"_cp, shown.c_str())));
    return;
  }
  if (ui::dateiDa(path) == 0) {
    ui::meldung(ui::umbrechen(
        platform::strprintf("Die Datei '%s' kann nicht eröffnet werden!"_cp, shown.c_str())));
    return;
  }
  gedcom::ImportResult result;
  {
    ScreenReporter reporter(
        platform::strprintf("Die GEDCOM-Datei '%s' wird eingelesen "_cp, shown.c_str()));
    result = gedcom::importGedcom(path, reporter);
  }
  if (result.status == gedcom::Status::ok) {
    db::database().currentPerson = result.firstPerson;
    db::readCurrent();
  }
  ui::meldung(ui::umbrechen(result.message));
}

void gedcomExportCommand() {
  if (!askFileName("Unter welchem Namen soll die GEDCOM-Datei gespeichert werden?"_cp,
                   gState.exportName))
    return;
  const std::string& shown = gState.exportName;
  std::string path = platform::cp437ToUtf8(shown);
  if (gedcom::isProgramFile(path)) {
    ui::meldung(ui::umbrechen(platform::strprintf(
        "Die Datei '%s' gehört zu GQ und darf nicht überschrieben werden!"_cp, shown.c_str())));
    return;
  }
  if (platform::fileExists(path)) {
    std::string question = platform::strprintf(
        "%s existiert schon, soll die Datei überschrieben werden?"_cp, shown.c_str());
    // The question is the dialog's top line (61 characters): a long name would cut it off.
    if (question.size() > 61) question = "Die Datei gibt es schon. Soll sie überschrieben werden?"_cp;
    if (ui::auswahl(ui::jaNein, 2, question, "GEDCOM-DATEI") != 1) return;
  }
  gedcom::ExportResult result;
  {
    ScreenReporter reporter(
        platform::strprintf("Die GEDCOM-Datei '%s' wird geschrieben "_cp, shown.c_str()));
    result = gedcom::exportGedcom(path, reporter);
  }
  ui::meldung(ui::umbrechen(result.message));
}

}  // namespace exchange
