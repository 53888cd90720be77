// command_line.cpp — the command line of GQ: with no option the program starts on the screen;
// with options it runs one batch job without a screen ("gq --statistik", "gq --vorfahren 12
// --ausgabe vorfahren.txt") and ends with 0 (done), 1 (not possible) or 2 (wrong command line).
// The options are a table; long options as GNU has them ("--name WERT", "--name=WERT", a
// unique beginning of a name, "--" ends the options). A wrong command line touches no file.
#include "shell/command_line.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "output/lists.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "reports/reports.h"
#include "shell/shell.h"

namespace shell {

namespace cli {

namespace {

// What an option sets.
enum class Sets {
  job,
  folder,
  output,
  cp437,
  printer,
  width,
  secondPerson,
  sound,
  lower,
  upper,
  society,
  member,
  fields,
  descending,
  rules,
  author,
  noCharts,
};

struct Option {
  const char* name;  // without "--"
  char shortName;    // 0: none
  bool takesValue;
  Sets sets;
  Job job;  // for Sets::job
};

constexpr Option kOptions[] = {
    {"hilfe", 'h', false, Sets::job, Job::help},
    {"help", 0, false, Sets::job, Job::help},
    {"version", 'V', false, Sets::job, Job::version},
    {"vorfahren", 0, true, Sets::job, Job::ancestors},
    {"nachfahren", 0, true, Sets::job, Job::descendants},
    {"verwandte", 0, true, Sets::job, Job::relatives},
    {"verbindung", 0, true, Sets::job, Job::relationship},
    {"statistik", 0, false, Sets::job, Job::statistics},
    {"kalender", 0, true, Sets::job, Job::calendar},
    {"fehlliste", 0, true, Sets::job, Job::missingData},
    {"export", 0, true, Sets::job, Job::exchangeFile},
    {"kontakte", 0, true, Sets::job, Job::contacts},
    {"gedcom-import", 0, true, Sets::job, Job::gedcomImport},
    {"gedcom-export", 0, true, Sets::job, Job::gedcomExport},
    {"zuordnungsliste", 0, false, Sets::job, Job::assignmentList},
    {"nachnamenliste", 0, false, Sets::job, Job::surnameList},
    {"liste", 0, true, Sets::job, Job::unsortedList},
    {"sortiert", 0, true, Sets::job, Job::sortedList},
    {"stammbaum", 0, true, Sets::job, Job::chart},
    {"buch", 0, true, Sets::job, Job::book},
    {"db", 0, true, Sets::folder, Job::none},
    {"ausgabe", 0, true, Sets::output, Job::none},
    {"cp437", 0, false, Sets::cp437, Job::none},
    {"drucker", 0, true, Sets::printer, Job::none},
    {"breite", 0, true, Sets::width, Job::none},
    {"zu", 0, true, Sets::secondPerson, Job::none},
    {"klang", 0, false, Sets::sound, Job::none},
    {"von", 0, true, Sets::lower, Job::none},
    {"bis", 0, true, Sets::upper, Job::none},
    {"verein", 0, true, Sets::society, Job::none},
    {"mitglied", 0, true, Sets::member, Job::none},
    {"felder", 0, true, Sets::fields, Job::none},
    {"absteigend", 0, false, Sets::descending, Job::none},
    {"trennlinien", 0, false, Sets::rules, Job::none},
    {"verfasser", 0, true, Sets::author, Job::none},
    {"ohne-plaene", 0, false, Sets::noCharts, Job::none},
};

// The jobs that write a report through the output (standard output or --ausgabe).
constexpr Job kReportJobs[] = {Job::ancestors,    Job::descendants,    Job::relatives,
                               Job::relationship, Job::statistics,     Job::calendar,
                               Job::missingData,  Job::assignmentList, Job::surnameList,
                               Job::unsortedList, Job::sortedList,     Job::chart,
                               Job::book};
// The jobs that are given persons.
constexpr Job kPersonJobs[] = {Job::ancestors,    Job::descendants, Job::relatives,
                               Job::relationship, Job::missingData, Job::chart,
                               Job::book};
// The jobs with a range of names.
constexpr Job kRangeJobs[] = {Job::exchangeFile, Job::surnameList, Job::sortedList};

template <std::size_t N>
bool among(Job job, const Job (&jobs)[N]) {
  return std::find(std::begin(jobs), std::end(jobs), job) != std::end(jobs);
}

// Whether a setting belongs to a job.
bool fits(Sets sets, Job job) {
  switch (sets) {
    case Sets::folder:
      return true;
    case Sets::output:
    case Sets::cp437:
    case Sets::printer:
    case Sets::width:
      return among(job, kReportJobs);
    case Sets::secondPerson:
      return job == Job::relationship;
    case Sets::sound:
      return among(job, kPersonJobs);
    case Sets::lower:
    case Sets::upper:
      return among(job, kRangeJobs);
    case Sets::fields:
      return job == Job::chart || job == Job::book;
    case Sets::descending:
    case Sets::rules:
      return job == Job::sortedList;
    case Sets::society:
    case Sets::member:
      return job == Job::contacts;
    case Sets::author:
    case Sets::noCharts:
      return job == Job::book;
    case Sets::job:
      return true;
  }
  return false;
}

// The printer types of "Welchen Drucker verwenden Sie?" by the names the option takes.
struct PrinterName {
  const char* name;
  int type;
};
constexpr PrinterName kPrinters[] = {{"kyocera", 0},  {"canon", 1},   {"epson", 2},
                                     {"laserjet", 3}, {"deskjet", 4}, {"benutzer", 5}};

std::string quoted(std::string_view text) {
  return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

// The option a word names: exactly, or by a beginning that only one option has.
const Option* findLong(std::string_view name, std::string& error) {
  const Option* found = nullptr;
  std::vector<std::string> candidates;
  for (const Option& o : kOptions) {
    if (name == o.name) return &o;
    if (!name.empty() && std::string_view(o.name).substr(0, name.size()) == name) {
      found = &o;
      candidates.push_back(std::string("--") + o.name);
    }
  }
  if (candidates.size() == 1) return found;
  if (candidates.empty()) {
    error = "Die Option " + quoted("--" + std::string(name)) + " gibt es nicht.";
  } else {
    std::string list;
    for (const std::string& c : candidates) list += (list.empty() ? "" : ", ") + c;
    error =
        "Die Option " + quoted("--" + std::string(name)) + " ist nicht eindeutig (" + list + ").";
  }
  return nullptr;
}

const Option* findShort(char c) {
  for (const Option& o : kOptions) {
    if (o.shortName == c && c != 0) return &o;
  }
  return nullptr;
}

// The field ids of a list's letters ("ABY", "a,b,y"); false for a letter no field has (bad
// is that letter), or for no field or more than a list holds (bad is empty).
bool fieldsOf(std::string_view letters, std::vector<int>& ids, std::string& bad) {
  ids.clear();
  for (char c : letters) {
    if (c == ',' || c == ' ') continue;
    const output::ListField* f =
        output::listFieldOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (f == nullptr) {
      bad = std::string(1, c);
      return false;
    }
    if (std::find(ids.begin(), ids.end(), f->id) == ids.end()) ids.push_back(f->id);
  }
  if (ids.empty() || ids.size() > static_cast<std::size_t>(output::kMaxListFields)) {
    bad.clear();
    return false;
  }
  return true;
}

// The year of "--kalender": digits only, 1 to 2299; 0 otherwise.
int yearOf(std::string_view text) {
  if (text.empty() || text.size() > 4) return 0;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    year = year * 10 + (c - '0');
  }
  return year >= 1 && year <= 2299 ? year : 0;
}

class Parser {
 public:
  explicit Parser(ParseResult& result) : r_(result), c_(result.line) {}

  // Takes one option with its value; false after an error.
  bool take(const Option& o, std::string_view shown, const std::string& value) {
    if (o.takesValue && value.empty()) {
      return fail("Die Option " + quoted(shown) + " braucht einen Wert.");
    }
    seen_.push_back({o.sets, std::string(shown)});
    switch (o.sets) {
      case Sets::job:
        return takeJob(o, shown, value);
      case Sets::folder:
        if (!isUtf8(value)) return failName(shown);
        c_.folder = value;
        break;
      case Sets::output:
        if (!isUtf8(value)) return failName(shown);
        c_.output = value;
        break;
      case Sets::cp437:
        c_.cp437 = true;
        break;
      case Sets::printer:
        return takePrinter(value);
      case Sets::width:
        if (value != "breit" && value != "schmal") {
          return fail("Die Breite " + quoted(value) + " gibt es nicht (breit oder schmal).");
        }
        c_.printWidth = value == "schmal" ? 1 : 0;
        break;
      case Sets::secondPerson:
        c_.secondPerson = value;
        break;
      case Sets::sound:
        c_.sound = true;
        break;
      case Sets::lower:
        c_.lower = value;
        c_.rangeGiven = true;
        break;
      case Sets::upper:
        c_.upper = value;
        c_.rangeGiven = true;
        break;
      case Sets::society:
        c_.society = value;
        break;
      case Sets::member:
        c_.member = value;
        break;
      case Sets::fields:
        return takeFields(value);
      case Sets::descending:
        c_.descending = true;
        break;
      case Sets::rules:
        c_.rules = true;
        break;
      case Sets::author:
        return takeAuthor(value);
      case Sets::noCharts:
        c_.charts = false;
        break;
    }
    return true;
  }

  // The checks that need the whole command line.
  bool finish() {
    if (wantsHelp_) {
      c_.job = Job::help;
      return true;
    }
    if (c_.job == Job::none) {
      if (!seen_.empty() && std::all_of(seen_.begin(), seen_.end(),
                                        [](const Seen& s) { return s.sets == Sets::folder; })) {
        c_.onlyFolder = true;
        return true;
      }
      return fail("Es ist keine Aufgabe angegeben (etwa --statistik oder --vorfahren PERSON).");
    }
    for (const Seen& s : seen_) {
      if (!fits(s.sets, c_.job)) {
        return fail("Die Option " + quoted(s.shown) + " passt nicht zu " + quoted(c_.jobOption) +
                    ".");
      }
    }
    if (c_.job == Job::relationship && c_.secondPerson.empty()) {
      return fail("Zu " + quoted("--verbindung PERSON") + " gehört " + quoted("--zu PERSON") + ".");
    }
    if (c_.job == Job::book && !c_.charts && !c_.fields.empty()) {
      // The fields are the columns of the plans' tables: without plans they would go unused.
      return fail("Die Option " + quoted("--felder") + " passt nicht zu " +
                  quoted("--ohne-plaene") + ".");
    }
    if (c_.printWidth >= 0 && c_.printerType < 0) {
      return fail("Die Option " + quoted("--breite") + " gilt nur mit " + quoted("--drucker") +
                  ".");
    }
    if (c_.rangeGiven && !c_.lower.empty() && !c_.upper.empty() &&
        platform::utf8ToCp437Nearest(c_.lower) > platform::utf8ToCp437Nearest(c_.upper)) {
      return fail("Der Anfang des Bereichs (--von) ist größer als sein Ende (--bis).");
    }
    return true;
  }

  // A file or folder name that is not UTF-8 would be read as code page 437, as the program's
  // own names are, and name another file than the one the user meant.
  static bool isUtf8(const std::string& name) {
    std::string again;
    for (std::size_t i = 0; i < name.size();) platform::appendUtf8(again, platform::nextCodePoint(name, i));
    return again == name;
  }
  bool failName(std::string_view shown) {
    return fail("Der Name bei " + quoted(shown) + " ist kein UTF-8; GQ nimmt Datei- und Ordnernamen nur in UTF-8.");
  }

  bool fail(std::string text) {
    r_.error = std::move(text);
    return false;
  }

 private:
  struct Seen {
    Sets sets;
    std::string shown;
  };

  bool takeJob(const Option& o, std::string_view shown, const std::string& value) {
    if (o.job == Job::help || o.job == Job::version) {
      if (o.job == Job::help) wantsHelp_ = true;
      if (c_.job == Job::none || c_.job == Job::version) c_.job = o.job;
      return true;
    }
    if (c_.job != Job::none && c_.job != Job::version) {
      return fail("Es geht nur eine Aufgabe auf einmal: " + quoted(c_.jobOption) + " und " +
                  quoted(shown) + ".");
    }
    if (c_.job == Job::version) return true;
    const bool namesFile = o.job == Job::exchangeFile || o.job == Job::contacts ||
                           o.job == Job::gedcomImport || o.job == Job::gedcomExport;
    if (namesFile && !isUtf8(value)) return failName(shown);
    c_.job = o.job;
    c_.jobOption = std::string(shown);
    c_.argument = value;
    if (o.job == Job::calendar) {
      c_.year = yearOf(value);
      if (c_.year == 0)
        return fail("Das Jahr " + quoted(value) + " gibt es im Kalender nicht (1 bis 2299).");
    }
    if (o.job == Job::unsortedList || o.job == Job::sortedList) return takeFields(value);
    return true;
  }

  bool takeFields(const std::string& value) {
    std::string bad;
    if (fieldsOf(value, c_.fields, bad)) return true;
    if (!bad.empty()) return fail("Ein Listenfeld " + quoted(bad) + " gibt es nicht (A bis Y).");
    return fail("Die Felder " + quoted(value) +
                " sind keine Liste (1 bis 22 der Buchstaben A bis Y).");
  }

  // The author of the book's title page: at most as long as the menu's prompt takes him.
  bool takeAuthor(const std::string& value) {
    if (platform::utf8ToCp437Nearest(value).size() >
        static_cast<std::size_t>(reports::kMaxAuthorLength)) {
      return fail("Der Verfasser " + quoted(value) + " ist zu lang (höchstens " +
                  std::to_string(reports::kMaxAuthorLength) + " Zeichen).");
    }
    c_.author = value;
    return true;
  }

  bool takePrinter(const std::string& value) {
    for (const PrinterName& p : kPrinters) {
      if (value == p.name) {
        c_.printerType = p.type;
        return true;
      }
    }
    return fail("Den Drucker " + quoted(value) +
                " kenne ich nicht (kyocera, canon, epson, laserjet, deskjet, benutzer).");
  }

  ParseResult& r_;
  CommandLine& c_;
  std::vector<Seen> seen_;
  bool wantsHelp_ = false;
};

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  if (args.empty() || args[0].empty() || args[0][0] != '-') {
    result.screen = true;
    return result;
  }
  Parser parser(result);
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (options && word == "--") {
      options = false;
      continue;
    }
    if (!options || word.size() < 2 || word[0] != '-') {
      parser.fail("Das Argument " + quoted(word) + " gehört zu keiner Option.");
      return result;
    }
    const Option* o = nullptr;
    std::string shown = word;
    std::string value;
    bool inlineValue = false;
    if (word[1] == '-') {
      std::string_view body = std::string_view(word).substr(2);
      std::size_t eq = body.find('=');
      std::string error;
      o = findLong(body.substr(0, eq), error);
      if (o == nullptr) {
        parser.fail(error);
        return result;
      }
      shown = std::string("--") + o->name;
      if (eq != std::string_view::npos) {
        value = std::string(body.substr(eq + 1));
        inlineValue = true;
        if (!o->takesValue) {
          parser.fail("Die Option " + quoted(shown) + " nimmt keinen Wert.");
          return result;
        }
      }
    } else {
      o = word.size() == 2 ? findShort(word[1]) : nullptr;
      if (o == nullptr) {
        parser.fail("Die Option " + quoted(word) + " gibt es nicht.");
        return result;
      }
    }
    if (o->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        parser.fail("Die Option " + quoted(shown) + " braucht einen Wert.");
        return result;
      }
      value = args[++i];
    }
    if (!parser.take(*o, shown, value)) return result;
  }
  parser.finish();
  return result;
}

std::string versionText() {
  return "gq (GQ) " GQ_VERSION
         "\n"
         "Genealogie-Datenbank für das Terminal.\n";
}

std::string usageText() {
  return "Aufruf: gq                      GQ im aktuellen Ordner am Bildschirm starten\n"
         "        gq --db ORDNER          GQ in ORDNER am Bildschirm starten\n"
         "        gq AUFGABE [OPTIONEN]   eine Aufgabe ohne Bildschirm erledigen\n"
         "\n"
         "Aufgaben (eine auf einmal) mit der Datenbank 'GQ' des aktuellen Ordners:\n"
         "  --vorfahren PERSON       Vorfahrenliste (wie F8)\n"
         "  --nachfahren PERSON      Nachfahrenliste (wie F9)\n"
         "  --verwandte PERSON       Verwandte nach Gruppen (wie F7)\n"
         "  --verbindung PERSON --zu PERSON\n"
         "                           Verwandtschaft zwischen zwei Personen (wie F5)\n"
         "  --statistik              statistische Daten der Datenbank\n"
         "  --kalender JAHR          Kalender eines Jahres (1 bis 2299), ohne Datenbank\n"
         "  --fehlliste PERSON|alle  Fehlliste: Formulare der fehlenden Daten\n"
         "  --export DATEI           Export-Datei für andere Forscher\n"
         "  --kontakte DATEI         Datei für Forscherkontakte\n"
         "  --gedcom-import DATEI    GEDCOM-Datei in die Datenbank einlesen\n"
         "  --gedcom-export DATEI    die Datenbank als GEDCOM-Datei schreiben\n"
         "  --zuordnungsliste        Zuordnungsliste aller Personen\n"
         "  --nachnamenliste         Liste aller Nachnamen\n"
         "  --liste FELDER           unsortierte Liste mit den Feldern (die Buchstaben\n"
         "                           A bis Y wie im Auswahlbild, etwa ABY)\n"
         "  --sortiert FELDER        Liste nach dem ersten, dann dem zweiten Feld\n"
         "  --stammbaum PERSON       Stammbaum (5 Generationen) mit Personentabelle\n"
         "  --buch PERSON            Genealogiebuch der Person (wie BUCH SCHREIBEN)\n"
         "  -h, --hilfe, --help      diese Hilfe\n"
         "  -V, --version            die Version\n"
         "\n"
         "Optionen:\n"
         "  --db ORDNER              die Datenbank in ORDNER statt im aktuellen Ordner\n"
         "  --ausgabe DATEI          der Bericht in DATEI statt auf die Standardausgabe\n"
         "  --cp437                  Zeichen und Zeilenenden wie in den Dateien von GQ\n"
         "                           (Codepage 437, CR LF) statt UTF-8 mit LF\n"
         "  --drucker TYP            mit den Steuerzeichen des Druckers TYP: kyocera,\n"
         "                           canon, epson, laserjet, deskjet oder benutzer\n"
         "                           (Codepage 437, CR LF)\n"
         "  --breite breit|schmal    Druckbreite mit --drucker (Vorgabe: breit)\n"
         "  --zu PERSON              die zweite Person von --verbindung\n"
         "  --klang                  Suchtexte auch nach ähnlichem Klang\n"
         "  --von TEXT, --bis TEXT   nur die Personen von TEXT bis TEXT: bei --export\n"
         "                           nach \"Nachname, Vornamen\", bei --nachnamenliste\n"
         "                           nach dem Nachnamen, bei --sortiert nach dem ersten\n"
         "                           Feld\n"
         "  --absteigend             --sortiert: absteigend\n"
         "  --trennlinien            --sortiert: Trennlinien zwischen den Einträgen\n"
         "  --felder FELDER          --stammbaum, --buch: die Felder der Personentabelle\n"
         "                           (Vorgabe: wie zuletzt im Menü gewählt)\n"
         "  --verfasser TEXT         --buch: der Verfasser auf dem Titelblatt (Vorgabe:\n"
         "                           der Name der Person 1)\n"
         "  --ohne-plaene            --buch: ohne die 5-Generationspläne\n"
         "  --verein KZ              --kontakte: Kennzeichen des Vereins (Vorgabe: GK)\n"
         "  --mitglied NR            --kontakte: Ihre Mitgliedsnummer\n"
         "  --                       Ende der Optionen\n"
         "\n"
         "PERSON ist eine Personennummer oder ein Suchtext wie bei S) NAMEN SUCHEN\n"
         "(\"Meier\", \"Anna M*\", \"Meier / 12.03.1890 / Berlin\"), der genau eine Person\n"
         "treffen muss. Ein Bericht ist derselbe Text, den der Menüpunkt in eine Datei\n"
         "schreibt.\n"
         "Ende mit 0: erledigt, 1: nicht möglich (Meldung auf der Standardfehlerausgabe),\n"
         "2: falscher Aufruf. Mehr in \"man gq\".\n";
}

}  // namespace cli

int runCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  cli::ParseResult parsed = cli::parseCommandLine(args);
  if (parsed.screen) return kStartOnScreen;
  if (!parsed.error.empty()) {
    cli::say(parsed.error);
    cli::say("\xE2\x80\x9Egq --hilfe\xE2\x80\x9C zeigt alle Optionen.");
    return cli::kUsage;
  }
  if (parsed.line.onlyFolder) {
    if (!platform::changeFolder(parsed.line.folder)) {
      cli::say("Den Ordner '" + parsed.line.folder + "' gibt es nicht.");
      return cli::kFailed;
    }
    return kStartInFolder;
  }
  return cli::runJob(parsed.line);
}

}  // namespace shell
