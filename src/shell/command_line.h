// command_line.h — GQ without a screen: the options of the command line as data, what a
// parsed command line asks for, and the batch jobs that carry it out. Shared by
// command_line.cpp (the parser, the help text, the entry), batch_jobs.cpp (the jobs on the
// database) and batch_persons.cpp (persons given by number or search text).
// Everything here runs without curses and never asks a question.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell::cli {

constexpr int kDone = 0;
constexpr int kFailed = 1;  // the work could not be done; a message says why
constexpr int kUsage = 2;   // the command line is wrong; nothing was touched

// The one thing a command line asks for.
enum class Job {
  none,
  help,
  version,
  ancestors,       // --vorfahren PERSON
  descendants,     // --nachfahren PERSON
  relatives,       // --verwandte PERSON
  relationship,    // --verbindung PERSON --zu PERSON
  statistics,      // --statistik
  calendar,        // --kalender JAHR
  missingData,     // --fehlliste PERSON|alle
  exchangeFile,    // --export DATEI
  contacts,        // --kontakte DATEI
  gedcomImport,    // --gedcom-import DATEI
  gedcomExport,    // --gedcom-export DATEI
  assignmentList,  // --zuordnungsliste
  surnameList,     // --nachnamenliste
  unsortedList,    // --liste FELDER
  sortedList,      // --sortiert FELDER
  chart,           // --stammbaum PERSON
  // BUCH: the genealogy book (--buch PERSON) joins here once it exists; see batch_jobs.cpp.
};

// A parsed command line. Texts are as given (UTF-8); persons and search texts are turned
// into the code page only when they are looked up.
struct CommandLine {
  Job job = Job::none;
  std::string jobOption;     // the option that named the job, for messages
  std::string argument;      // the job's PERSON, JAHR or DATEI
  std::string secondPerson;  // --zu
  int year = 0;
  std::string folder;    // --db; empty: the current folder
  std::string output;    // --ausgabe; empty or "-": standard output
  bool cp437 = false;    // --cp437
  int printerType = -1;  // --drucker; -1: no printer control codes
  int printWidth = -1;   // --breite: 0 breit, 1 schmal; -1: not given
  bool sound = false;    // --klang
  bool rangeGiven = false;
  std::string lower, upper;    // --von, --bis
  std::string society = "GK";  // --verein
  std::string member;          // --mitglied
  std::vector<int> fields;     // the list fields of --liste, --sortiert, --felder (field ids)
  bool descending = false;     // --absteigend
  bool rules = false;          // --trennlinien
  bool onlyFolder = false;     // nothing but --db: the screen starts in that folder
};

struct ParseResult {
  bool screen = false;  // no option at all: the program starts on the screen
  CommandLine line;
  std::string error;  // UTF-8, without "gq: "; set for a usage error
};

// Reads the arguments after the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);

// "gq --hilfe" and "gq --version" (UTF-8).
std::string usageText();
std::string versionText();

// Carries out the job of a parsed command line; the exit status.
int runJob(const CommandLine& line);

// ---- persons ------------------------------------------------------------------------------
// A person given on the command line: a number 1 .. N - 1, or a search text read as the
// search command reads it, which must find exactly one person. 0 when there is none or the
// text is ambiguous; the German message (UTF-8) says why.
int findPerson(std::string_view given, bool sound, std::string& message);

// ---- messages -----------------------------------------------------------------------------
void say(std::string_view utf8);        // "gq: " and the text on standard error
void sayCp437(std::string_view cp437);  // a message of the program's own, as it stands

}  // namespace shell::cli
