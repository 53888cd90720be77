// gedcom.h — GEDCOM import and export: family trees exchanged with other genealogy programs.
//   gedcom_text.cpp      UTF-8 and code page 437: nearest letters for the record (the
//                        program's one table in platform/), <U+XXXX> marks for texts,
//                        combining marks composed
//   charset.cpp          the character sets: UTF-8 (with or without byte-order mark), UTF-16,
//                        ANSEL with its combining marks, Windows-1252, ASCII, IBM PC (CP437)
//   line_reader.cpp      the streaming reader: blocks of the file, decoded, split into lines
//                        of level, cross-reference, tag and value
//   record_reader.cpp    one level-0 record at a time as a small tree, CONC/CONT joined,
//                        unreadable lines collected as faults
//   dates.cpp            GEDCOM dates to TT.MM.JJJJ and back, German wording, other calendars
//   extra_text.cpp       what does not fit the record, as readable German text
//   person_builder.cpp   an INDI record into a PersonRecord; marks what it took
//   family_links.cpp     the links from the FAM records: parents, partners, children
//   importer.cpp         the import: index pass, links, person pass, extra files, one append,
//                        the report; all or nothing
//   writer.cpp           GEDCOM 5.5.1 lines in UTF-8 (CONC/CONT, @@)
//   exporter.cpp         the export of the whole database
//   internal.h           what these files share among themselves
// Runs without a screen: it talks to the user only through a Reporter, which the screen and
// the command line implement. Never calls the Toolbox.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// A line of the file that could not be read, or a link that points nowhere.
struct Fault {
  long line = 0;       // 1-based line number in the file, 0 when not tied to a line
  std::string text;    // the line (UTF-8, shortened) or the reference
  std::string reason;  // German, UTF-8
};

// How the import and export talk to the user: the screen shows boxes, the command line
// writes to standard error.
class Reporter {
 public:
  virtual ~Reporter() = default;
  // Now and then during the work (for a row of dots); phase 1 reads, 2 builds, 3 writes.
  virtual void progress(int /*phase*/) {}
  // The file has faults: true skips them (they are listed in the report), false gives up
  // and leaves the database as it was.
  virtual bool skipFaults(const std::vector<Fault>& faults) = 0;
};

// Result codes of import and export; each has its German message.
enum class Status {
  ok,
  cannotOpen,   // the file cannot be opened or read
  notGedcom,    // it does not begin with "0 HEAD"
  truncated,    // it ends before "0 TRLR"
  declined,     // faults the user did not want to skip
  tooMany,      // more persons than the database can take
  noPersons,    // no INDI record at all
  writeFailed,  // the disk is full or a write failed; nothing was changed
  noDatabase,   // the database is not open
};

struct ImportResult {
  Status status = Status::ok;
  int persons = 0;         // persons taken
  int families = 0;        // FAM records taken
  int firstPerson = 0;     // the number of the first imported person
  int extraFiles = 0;      // extra-information files written
  int shortened = 0;       // persons whose data was shortened or moved to their extra file
  long faults = 0;         // lines skipped
  std::string reportName;  // the report file next to the database ("" when none was written)
  std::string message;     // the German closing message (CP437)
};

// The name of the import report in the database's folder.
inline constexpr const char* kReportName = "GEDIMPORT.TXT";

// Adds every person of the GEDCOM file at path to the open database, after the persons
// already there (a database holding only its empty person 1 starts at 1), with all links
// between them, their extra-information files and the report.
ImportResult importGedcom(const std::string& path, Reporter& reporter);

struct ExportResult {
  Status status = Status::ok;
  int persons = 0;
  int families = 0;
  std::string message;  // CP437
};

// Writes the whole open database to path as GEDCOM 5.5.1 in UTF-8 (whole under a new name,
// flushed, then renamed over an old file of that name).
ExportResult exportGedcom(const std::string& path, Reporter& reporter);

// True for the names of the program's own files (database, help, settings, side files and
// the extra-information files), which import and export must not touch.
bool isProgramFile(std::string_view name);

}  // namespace gedcom
