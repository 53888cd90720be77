// command_line.cpp — the program without a screen: "gq --gedcom-import FILE" and
// "gq --gedcom-export FILE" in the database's folder. Messages go to standard error in UTF-8;
// the exit status is 0 on success, 1 on failure and 2 for a command line it does not know.
// Curses is never started. Kept small: the later command line builds on runCommandLine.
#include <string>
#include <string_view>

#include "db/db.h"
#include "exchange/gedcom/gedcom.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"

namespace shell {

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

void say(std::string_view cp437) { platform::errorWrite(platform::cp437ToUtf8(cp437) + "\n"); }
void sayUtf8(std::string_view utf8) { platform::errorWrite(std::string(utf8) + "\n"); }

// Standard error instead of boxes; the faults are skipped and listed in the report.
class ConsoleReporter : public gedcom::Reporter {
 public:
  bool skipFaults(const std::vector<gedcom::Fault>& faults) override {
    sayUtf8("gq: Die GEDCOM-Datei hat " + std::to_string(faults.size()) +
            " fehlerhafte Stellen; sie werden übersprungen und im Bericht aufgeführt.");
    return true;
  }
};

int usage() {
  sayUtf8(
      "Aufruf: gq --gedcom-import DATEI   GEDCOM-Datei in die Datenbank dieses Ordners einlesen\n"
      "        gq --gedcom-export DATEI   die Datenbank dieses Ordners als GEDCOM-Datei schreiben");
  return kUsage;
}

// Opens "GQ" without any question: a database of an older format must first be updated on
// the screen. A missing database is created only when create is set.
bool openQuietly(bool create) {
  if (!platform::fileExists("GQ")) {
    if (!create) {
      sayUtf8("gq: In diesem Ordner gibt es keine Datenbank 'GQ'.");
      return false;
    }
  } else {
    platform::File f;
    db::DatabaseHeader header{};
    if (!f.open("GQ", platform::OpenMode::ReadWrite) ||
        f.readAt(0, &header, sizeof header) != static_cast<long>(sizeof header)) {
      sayUtf8("gq: Die Datenbank 'GQ' kann nicht geöffnet werden.");
      return false;
    }
    if (f.tryLock() == platform::File::Lock::busy) {
      sayUtf8("gq: Die Datenbank 'GQ' wird gerade von einem anderen GQ benutzt.");
      return false;
    }
    db::VersionField v = db::parseVersionField(header);
    if (!v.valid || v.version != db::kFormatVersion) {
      sayUtf8(
          "gq: Die Datenbank 'GQ' hat einen alten Stand; starten Sie GQ einmal ohne Optionen, "
          "um sie zu aktualisieren.");
      return false;
    }
  }
  return db::openDatabase();
}

int importFile(const std::string& file) {
  if (gedcom::isProgramFile(file)) {
    sayUtf8("gq: Die Datei '" + file + "' gehört zu GQ und ist keine GEDCOM-Datei.");
    return kFailed;
  }
  if (!platform::fileExists(file)) {
    sayUtf8("gq: Die Datei '" + file + "' kann nicht eröffnet werden.");
    return kFailed;
  }
  if (!openQuietly(true)) return kFailed;
  ConsoleReporter reporter;
  gedcom::ImportResult r = gedcom::importGedcom(file, reporter);
  say(r.message);
  db::closeDatabase();
  return r.status == gedcom::Status::ok ? 0 : kFailed;
}

int exportFile(const std::string& file) {
  if (gedcom::isProgramFile(file)) {
    sayUtf8("gq: Die Datei '" + file + "' gehört zu GQ und darf nicht überschrieben werden.");
    return kFailed;
  }
  if (!openQuietly(false)) return kFailed;
  ConsoleReporter reporter;
  gedcom::ExportResult r = gedcom::exportGedcom(file, reporter);
  say(r.message);
  db::closeDatabase();
  return r.status == gedcom::Status::ok ? 0 : kFailed;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]).substr(0, 2) != "--") return -1;
  ui::services().console = &say;
  std::string_view option = argv[1];
  if (argc != 3 || argv[2][0] == 0) return usage();
  if (option == "--gedcom-import") return importFile(argv[2]);
  if (option == "--gedcom-export") return exportFile(argv[2]);
  return usage();
}

}  // namespace shell
