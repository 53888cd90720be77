// batch_jobs.cpp — the batch jobs of the command line. Each opens the database without any
// question, finds its persons, opens the output without dialogs (standard output or the file
// of --ausgabe, UTF-8 with LF unless --cp437 or --drucker) and calls the same report, list or
// file writer that the menu command calls; what the command would ask is given by options.
// Messages that the screen shows in boxes go to standard error. Never starts curses.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "db/db.h"
#include "exchange/contacts_file.h"
#include "exchange/exchange.h"
#include "exchange/gedcom/gedcom.h"
#include "help/help.h"
#include "kin/kin.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/state_registry.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "shell/command_line.h"
#include "shell/dialogs/dialogs.h"

namespace shell::cli {

namespace {

// ---- messages and the help texts a report may show --------------------------------------------

void messageToConsole(std::string_view cp437) { sayCp437(cp437); }

// A help text a report shows (the descendant list's "STACKOVERFLOW"), from the help file of
// the database's folder, on standard error.
void helpToConsole(std::string_view keyword) {
  if (!platform::fileExists("HELP")) {
    say("Hinweis " + platform::cp437ToUtf8(keyword) + " (der Text steht in der Hilfe von GQ).");
    return;
  }
  if (help::helpState().entryCount == 0) help::buildHelpIndex();
  const help::HelpIndexEntry* entry = help::findHelpEntry(keyword);
  help::FileReader& r = help::fileReader();
  if (entry == nullptr || r.open("HELP") < 0) return;
  r.seek(entry->textOffset);
  std::string text;
  for (bool title = true; r.nextLine() == help::FileReader::kLine; title = false) {
    std::string line(r.line(), static_cast<std::size_t>(r.lineLength()));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (title) line.erase(0, line.find_first_not_of(' '));  // the rest of the keyword's line
    if (!line.empty() && line[0] == '$') break;
    if (!line.empty() && line[0] == '+') continue;
    text += line + "\n";
  }
  r.close();
  platform::errorWrite(platform::cp437ToUtf8(text));
}

// The end hook that was set before the job (a test running jobs inside its own process).
struct BatchState {
  void (*outerEnd)(int) = nullptr;
};
BatchState gBatch;
const bool kRegistered = platform::registerReset([] { gBatch = BatchState{}; });

// Any end of the program while a job runs is a failure; the output state's destructor then
// removes a file that was being written. A hook set before the job gets the failure instead.
[[noreturn]] void endAsFailed(int) {
  std::fflush(stdout);
  if (gBatch.outerEnd != nullptr) gBatch.outerEnd(kFailed);
  std::exit(kFailed);
}

// While a job runs, its end is a failure; afterwards the hook set before is back.
class EndOfAJob {
 public:
  EndOfAJob() : outer_(platform::endHook()) {
    gBatch.outerEnd = outer_;
    platform::setEndHook(&endAsFailed);
  }
  ~EndOfAJob() {
    platform::setEndHook(outer_);
    gBatch.outerEnd = nullptr;
  }
  EndOfAJob(const EndOfAJob&) = delete;
  EndOfAJob& operator=(const EndOfAJob&) = delete;

 private:
  void (*outer_)(int);
};

// ---- the folder and the files named
// --------------------------------------------------------------

// The files named on the command line are read from where gq was called, also when --db
// makes another folder current.
class Paths {
 public:
  explicit Paths(std::string called) : called_(std::move(called)) {}
  std::string resolve(const std::string& name) const {
    if (name.empty() || name == "-" || name[0] == '/' || called_.empty()) return name;
    return called_ + "/" + name;
  }

 private:
  std::string called_;  // the folder gq was called in; empty when no --db moved away from it
};

// A file that would replace or overwrite one of GQ's own files of the database's folder.
bool isOwnFile(const std::string& name) {
  if (name.empty() || name == "-") return false;
  return output::isProgramFile(name) ||
         (platform::fileExists("GQ") && platform::sameFile(name, "GQ"));
}

// Opens "GQ" without any question: a database of an older format must first be updated on
// the screen. A missing database is created only when create is set.
bool openQuietly(bool create, const std::string& folder) {
  if (!platform::fileExists("GQ")) {
    if (!create) {
      say(folder.empty() ? std::string("In diesem Ordner gibt es keine Datenbank 'GQ'.")
                         : "Im Ordner '" + folder + "' gibt es keine Datenbank 'GQ'.");
      return false;
    }
  } else {
    platform::File f;
    db::DatabaseHeader header{};
    if (!f.open("GQ", platform::OpenMode::ReadWrite) ||
        f.readAt(0, &header, sizeof header) != static_cast<long>(sizeof header)) {
      say("Die Datenbank 'GQ' kann nicht geöffnet werden.");
      return false;
    }
    if (f.tryLock() == platform::File::Lock::busy) {
      say("Die Datenbank 'GQ' wird gerade von einem anderen GQ benutzt.");
      return false;
    }
    db::VersionField v = db::parseVersionField(header);
    if (!v.valid || v.version != db::kFormatVersion) {
      say("Die Datenbank 'GQ' hat einen alten Stand; starten Sie GQ einmal ohne Optionen, "
          "um sie zu aktualisieren.");
      return false;
    }
  }
  return db::openDatabase();
}

// ---- the report output
// ------------------------------------------------------------------------------

// The output of a report: standard output or a file, as the options say. A device or a pipe
// named by --ausgabe (/dev/null, /dev/stdout) is written directly.
class ReportOutput {
 public:
  ~ReportOutput() { platform::closeDescriptor(device_); }

  bool open(const CommandLine& c, const std::string& path) {
    output::OutputRequest request;
    request.target = output::kFile;
    bool controls = c.printerType >= 0;
    request.sendControls = controls;
    request.printerType = controls ? c.printerType : output::kKyocera1200;
    request.printWidth = controls && c.printWidth != 1 ? output::kWide : output::kNarrow;
    bool programBytes = c.cp437 || controls;
    request.utf8 = !programBytes;
    request.crlf = programBytes;
    request.tellFailure = false;
    if (path.empty() || path == "-") {
      request.descriptor = 1;
    } else if (platform::pathKind(path) == platform::PathKind::other) {
      device_ = platform::openForWriting(path);
      request.descriptor = device_;
    } else {
      request.fileName = path;
    }
    if ((request.fileName.empty() && request.descriptor < 0) ||
        output::openOutputTo(request) != '0') {
      say(path.empty() || path == "-"
              ? std::string("Die Standardausgabe kann nicht beschrieben werden.")
              : "Die Datei '" + path + "' kann nicht angelegt werden.");
      return false;
    }
    return true;
  }

 private:
  int device_ = -1;
};

// ---- the jobs
// --------------------------------------------------------------------------------------

struct Task {
  const CommandLine& c;
  const Paths& paths;
  int person = 0;  // the job's person (0 for all)
  int second = 0;  // the second person of the relationship
};

int finished(bool ok) { return ok ? kDone : kFailed; }

int ancestors(Task& j) {
  if (reports::explainAncestorList(j.person) != reports::AncestorStatus::listed) return kFailed;
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  reports::writeAncestorList(j.person);
  return finished(output::finishOutput());
}

int descendants(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  reports::descendantWalk().overflow = false;
  reports::writeDescendantList(j.person);
  return finished(output::finishOutput());
}

int relatives(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  kin::writeRelatives(j.person);
  return finished(output::finishOutput());
}

int relationship(Task& j) {
  auto path = std::make_unique<kin::KinshipPath>();
  kin::RelationshipStatus status = kin::findRelationship(j.person, j.second, *path);
  if (status != kin::RelationshipStatus::found) {
    sayCp437(kin::relationshipRefusal(status));
    return kFailed;
  }
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  kin::writeRelationshipLines(*path);
  return finished(output::finishOutput());
}

int statistics(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  reports::writeStatistics();  // persons without a sex stay so: nobody is asked
  return finished(output::finishOutput());
}

int calendarOfYear(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  calendar::writeCalendar(j.c.year);
  return finished(output::finishOutput());
}

int missingData(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  if (j.person == 0) {
    reports::writeAllMissingDataForms();
  } else {
    reports::writeMissingDataForm(j.person);
  }
  return finished(output::closeOutputFile());
}

// ---- the lists and the chart
// ----------------------------------------------------------------------

// The feedback of a list without a screen: nobody can press a key to stop it; a name without
// its terminator is told on standard error as the menu tells it in a box.
class QuietListFeedback : public output::StatusBoxFeedback {
 public:
  QuietListFeedback() : StatusBoxFeedback(false) {}
  bool stopRequested() override { return false; }
};

output::ListRange rangeOf(const CommandLine& c) {
  output::ListRange range;
  if (!c.rangeGiven) return range;
  range.set = true;
  range.lower = platform::utf8ToCp437Nearest(c.lower);
  range.upper = platform::utf8ToCp437Nearest(c.upper);
  return range;
}

// The lists of commands 406 to 409, with the answers of their dialogs given by the options.
int list(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  output::ListJob job;
  for (int id : j.c.fields) job.fields.add(id);
  bool sorted = true;
  switch (j.c.job) {
    case Job::assignmentList:
      job.mode = output::kAssignmentList;
      sorted = false;
      break;
    case Job::unsortedList:
      job.mode = output::kUnsortedList;
      sorted = false;
      break;
    case Job::surnameList:
      job.fields.add(output::kSurnameField);
      job.mode = output::kSurnameList;
      break;
    default:
      job.mode = job.fields.ids[0];
      job.rules = j.c.rules;
      break;
  }
  if (sorted) job.range = rangeOf(j.c);
  QuietListFeedback feedback;
  job.feedback = &feedback;
  output::PersonScan scan = output::scanForList(job);
  if (sorted) scan.sort(j.c.descending);
  output::writeList(job, scan);
  return finished(output::closeOutputFile());
}

// The fields of a chart's table of persons: those given by --felder, or those the menu chose
// last (the settings).
output::FieldSet chartFieldsOf(const CommandLine& c) {
  if (c.fields.empty()) {
    return output::FieldSet::fromIds(settings::settings().chartFields, settings::kMaxChartFields);
  }
  output::FieldSet fields;
  for (int id : c.fields) fields.add(id);
  return fields;
}

// The family chart of command 101 for one person.
int chart(Task& j) {
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  output::ChartOptions options;
  options.fields = chartFieldsOf(j.c);
  options.kekule = reports::kekuleNumberOf(j.person);
  QuietListFeedback feedback;
  options.feedback = &feedback;
  output::ListPersons persons;
  output::writeChart(j.person, persons, options);
  return finished(output::closeOutputFile());
}

// The two introductions of the book are texts of the help file in the database's folder. A
// book without them would be incomplete, so without them none is written.
bool introductionsThere() {
  if (!platform::fileExists("HELP")) {
    say("Im Ordner der Datenbank fehlt die Hilfsdatei 'HELP', aus der das Buch seine "
        "Einführungen nimmt. GQ legt sie an, wenn Sie es dort einmal am Bildschirm starten.");
    return false;
  }
  if (help::helpState().entryCount == 0) help::buildHelpIndex();
  for (const char* keyword : {"BUCHEINFUEHRUNG1", "BUCHEINFUEHRUNG2"}) {
    if (help::findHelpEntry(keyword) == nullptr) {
      say(std::string("Die Hilfsdatei 'HELP' im Ordner der Datenbank hat die Einführung ") +
          keyword + " des Buches nicht (sie ist älter als dieses GQ).");
      return false;
    }
  }
  return true;
}

// The genealogy book of command 411 for one person. The answers of its questions come from
// the options: the author (without --verfasser the name of person 1, as the menu presets it),
// the five-generation plans (yes unless --ohne-plaene) and the fields of their tables. The
// questions about the size of the book are not asked: the command line asked for it.
int book(Task& j) {
  if (!introductionsThere()) return kFailed;
  reports::BookOptions options;
  if (j.c.author.empty()) {
    db::PersonRecord first{};
    db::readPerson(1, first);
    options.author.assign(first.NAME, strnlen(first.NAME, reports::kMaxAuthorLength));
  } else {
    options.author = platform::utf8ToCp437Nearest(j.c.author);
  }
  options.charts = j.c.charts;
  options.chartFields = chartFieldsOf(j.c);
  ReportOutput out;
  if (!out.open(j.c, j.paths.resolve(j.c.output))) return kFailed;
  const reports::BookEnd end = reports::writeBook(j.person, options);
  const bool closed = output::closeOutputFile();  // as the menu's book: no form feed after it
  return finished(closed && end == reports::BookEnd::complete);
}

// A file of the program's own formats (exchange file, contacts file): always code page 437
// with CR LF, as other programs expect it.
bool openDataFile(const std::string& path) {
  output::OutputRequest request;
  request.target = output::kFile;
  request.printWidth = output::kNarrow;
  request.sendWidth = false;
  request.tellFailure = false;
  if (path == "-") {
    request.descriptor = 1;
  } else {
    request.fileName = path;
  }
  if (output::openOutputTo(request) == '0') return true;
  say(path == "-" ? std::string("Die Standardausgabe kann nicht beschrieben werden.")
                  : "Die Datei '" + path + "' kann nicht angelegt werden.");
  return false;
}

int exchangeFile(Task& j) {
  if (!openDataFile(j.paths.resolve(j.c.argument))) return kFailed;
  exchange::ExportRange range;
  if (j.c.rangeGiven) {
    range = {true, platform::utf8ToCp437Nearest(j.c.lower),
             platform::utf8ToCp437Nearest(j.c.upper)};
  }
  (void)exchange::writeExport(range);
  return finished(output::closeOutputFile());
}

int contacts(Task& j) {
  if (!openDataFile(j.paths.resolve(j.c.argument))) return kFailed;
  std::string society = platform::utf8ToCp437Nearest(j.c.society).substr(0, 3);
  std::string member = platform::utf8ToCp437Nearest(j.c.member).substr(0, 4);
  exchange::writeContactLines(society, member);
  return finished(output::closeOutputFile());
}

// Standard error instead of boxes; the faults are skipped and listed in the report.
class ConsoleReporter : public gedcom::Reporter {
 public:
  bool skipFaults(const std::vector<gedcom::Fault>& faults) override {
    say("Die GEDCOM-Datei hat " + std::to_string(faults.size()) +
        " fehlerhafte Stellen; sie werden übersprungen und im Bericht aufgeführt.");
    return true;
  }
};

int gedcomImport(const std::string& file) {
  ConsoleReporter reporter;
  gedcom::ImportResult r = gedcom::importGedcom(file, reporter);
  sayCp437(r.message);
  db::closeDatabase();
  return r.status == gedcom::Status::ok ? kDone : kFailed;
}

int gedcomExport(const std::string& file) {
  ConsoleReporter reporter;
  gedcom::ExportResult r = gedcom::exportGedcom(file, reporter);
  sayCp437(r.message);
  db::closeDatabase();
  return r.status == gedcom::Status::ok ? kDone : kFailed;
}

// The checks of the files a job names, before the database is opened; kDone when they pass.
int checkFiles(const CommandLine& c, const Paths& paths) {
  const std::string argument = paths.resolve(c.argument);
  switch (c.job) {
    case Job::gedcomImport:
      if (gedcom::isProgramFile(argument)) {
        say("Die Datei '" + c.argument + "' gehört zu GQ und ist keine GEDCOM-Datei.");
        return kFailed;
      }
      if (!platform::fileExists(argument)) {
        say("Die Datei '" + c.argument + "' kann nicht eröffnet werden.");
        return kFailed;
      }
      return kDone;
    case Job::gedcomExport:
      if (gedcom::isProgramFile(argument)) {
        say("Die Datei '" + c.argument + "' gehört zu GQ und darf nicht überschrieben werden.");
        return kFailed;
      }
      return kDone;
    case Job::exchangeFile:
    case Job::contacts:
      if (isOwnFile(argument)) {
        say("Die Datei '" + c.argument + "' gehört zu GQ und darf nicht überschrieben werden.");
        return kFailed;
      }
      return kDone;
    default:
      if (isOwnFile(paths.resolve(c.output))) {
        say("Die Datei '" + c.output +
            "' gehört zu GQ und kann nicht für eine Ausgabe verwendet werden.");
        return kFailed;
      }
      return kDone;
  }
}

// The persons of a job; false (after the message) when one is not there.
bool findPersons(Task& j) {
  std::string message;
  auto find = [&](const std::string& given, int& person) {
    person = findPerson(given, j.c.sound, message);
    if (person == 0) say(message);
    return person != 0;
  };
  switch (j.c.job) {
    case Job::ancestors:
    case Job::descendants:
    case Job::relatives:
    case Job::chart:
    case Job::book:
      return find(j.c.argument, j.person);
    case Job::relationship:
      return find(j.c.argument, j.person) && find(j.c.secondPerson, j.second);
    case Job::missingData:
      if (j.c.argument == "alle") return true;
      return find(j.c.argument, j.person);
    default:
      return true;
  }
}

int runOnDatabase(Task& j) {
  switch (j.c.job) {
    case Job::ancestors:
      return ancestors(j);
    case Job::descendants:
      return descendants(j);
    case Job::relatives:
      return relatives(j);
    case Job::relationship:
      return relationship(j);
    case Job::statistics:
      return statistics(j);
    case Job::calendar:
      return calendarOfYear(j);
    case Job::missingData:
      return missingData(j);
    case Job::exchangeFile:
      return exchangeFile(j);
    case Job::contacts:
      return contacts(j);
    case Job::assignmentList:
    case Job::surnameList:
    case Job::unsortedList:
    case Job::sortedList:
      return list(j);
    case Job::chart:
      return chart(j);
    case Job::book:
      return book(j);
    case Job::gedcomImport:
      return gedcomImport(j.paths.resolve(j.c.argument));
    case Job::gedcomExport:
      return gedcomExport(j.paths.resolve(j.c.argument));
    default:
      return kUsage;
  }
}

}  // namespace

void say(std::string_view utf8) { platform::errorWrite("gq: " + std::string(utf8) + "\n"); }

void sayCp437(std::string_view cp437) {
  if (cp437.empty()) return;
  platform::errorWrite(platform::cp437ToUtf8(cp437) + "\n");
}

int runJob(const CommandLine& c) {
  if (c.job == Job::help) {
    platform::consoleWrite(usageText());
    return kDone;
  }
  if (c.job == Job::version) {
    platform::consoleWrite(versionText());
    return kDone;
  }
  ui::services().console = &messageToConsole;
  ui::services().showHelp = &helpToConsole;
  const EndOfAJob ending;
  std::string called;
  if (!c.folder.empty()) {
    called = platform::currentFolder();
    if (!platform::changeFolder(c.folder)) {
      say("Den Ordner '" + c.folder + "' gibt es nicht.");
      return kFailed;
    }
  }
  Paths paths(called);
  if (int status = checkFiles(c, paths); status != kDone) return status;
  Task job{c, paths};
  if (c.job == Job::calendar) return runOnDatabase(job);  // needs no database
  // An import into a folder without a database makes one; when the import then fails, the
  // new and empty database goes again, so that a failed job leaves the folder as it was.
  const bool madeDatabase = c.job == Job::gedcomImport && !platform::fileExists("GQ");
  if (!openQuietly(c.job == Job::gedcomImport, c.folder)) return kFailed;
  settings::readSettings();
  db::database().currentPerson = 1;  // as at a start on the screen
  db::readCurrent();
  if (!findPersons(job)) return kFailed;
  const int status = runOnDatabase(job);
  if (madeDatabase && status != kDone) {
    db::closeDatabase();
    (void)platform::removeFile("GQ");
    return status;
  }
  // A link to a number the file does not have: the screen offers the database check here.
  if (const int bad = db::database().badReadNumber; bad != 0) {
    say("Die Datenbank verweist auf die Person Nr. " + std::to_string(bad) +
        ", die es nicht gibt; bitte prüfen Sie die Zuordnungen mit DATENBANK CHECK "
        "(gq ohne Optionen starten).");
  }
  return status;
}

}  // namespace shell::cli
