// db.h — the database file "GQ": a 14-byte header and fixed 582-byte person records.
//   person_record.h  the record and header layout (static_asserts on every offset)
//   database.cpp     openDatabase (with its lock and journal recovery), seekPerson, readPerson,
//                    writePerson, the changes of several records, N, the bad read number
//   format_upgrade.cpp formatAnpassen, umstellen: older formats 1 to 7 converted to format 8
//   backup.cpp       sicherungAnbieten, endRunForRestart: the header at the end of a run, the
//                    offer of a backup and the batch file "SAVEBAT.BAT"
//   name_forms.cpp   trimRight, trimLeft, splitName, partnerCount, childCount
//   extra_info.cpp   extraDatei: whether a person's extra-information file exists; a new
//                    one with its heading; the batch file "EDITGQ.BAT" for the editor
//   bulk_append.cpp  many new persons in one pass at the end of the file, undone whole on
//                    a failure (bulk_append.h)
//   upkeep/          the database check (410) with its backup copy "GQSAV" (upkeep.h)
//
// Invariants of the file: record n (n >= 1) lies at 14 + (n - 1) * 582; records are never
// removed, so the file only grows; N (the next free number) is always recomputed from the
// file size and never taken from the header. Nothing is cached: whoever needs a person
// reads its record, and whoever changes it writes the whole record back at once.
// Nothing is written above N; record N only as the new person of a change (below), which
// reaches the file whole or not at all. GQ holds a lock on the file while it runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/person_record.h"

namespace db {

// State of the database module.
struct DatabaseState {
  int nextFree = 1;        // N: number of records + 1
  int badReadNumber = 0;   // the last read outside 1 .. N, 0 = none
  int currentPerson = 1;   // the person on the main screen
  PersonRecord current{};  // its record
  DatabaseHeader header{};
  int backupCounter = 0;   // from the header's version field
  int storedVersion = 0;   // the format version found in the file
  bool editsMade = false;  // a field was edited by a click during this run
  std::uint32_t writes = 0;  // counts record writes, so that derived data knows when to renew
  std::uint32_t readFailures = 0;  // record reads that failed (the record came back empty)
};
DatabaseState& database();

// Services of the shell that opening needs (the later parts plug in here).
struct OpenHooks {
  void (*created)() = nullptr;           // a new file was made: background, "   ANFANG", screen set-up
  void (*closeScreen)() = nullptr;       // before ending for a declined upgrade or a backup
};
OpenHooks& openHooks();

// Opens and locks "GQ" (or creates it in an empty folder), checks the format version and
// converts an older format after asking, undoes a change a dying run left (format 8 only),
// and computes N. Ends the program when the user declines the upgrade of an old format or
// the file cannot be used. Returns true when the database is open.
bool openDatabase();
void closeDatabase();
bool databaseOpen();

std::int64_t seekPerson(int n);  // the record's offset, or -1 after a message
// Reads record n; a number outside 1 .. N - 1 gives an empty record and sets the bad read
// number. During a change its records are read as written, and N keeps the buffer as it is.
void readPerson(int n, PersonRecord& buffer);
// Writes record n (1 .. N - 1); during a change the record is kept for the commit instead,
// and N may be written too (the new person).
void writePerson(int n, const PersonRecord& buffer);

// A change of several records (a new person and the links to it) that reaches the file
// whole or not at all. Begin it before the first write; commit writes every record with an
// undo journal, so that a program killed in between leaves the old state for the next
// start, and lets N grow when the new person is in the file. A failed commit has said so
// and left the file as it was; abandon forgets the records.
void beginChange();
bool changeOpen();
[[nodiscard]] bool commitChange();
void abandonChange();
// Reads the existing records first .. first + count - 1 (all within 1 .. N - 1) in one go;
// returns how many were read. Scans over the whole file use it; a short read falls back to
// readPerson record by record, with its messages.
int readPersons(int first, int count, PersonRecord* out);
void readCurrent();   // readPerson(currentPerson, current)
void writeCurrent();  // writePerson(currentPerson, current)
// Writes the 14-byte header at offset 0; false when it could not be written.
bool writeHeader(const DatabaseHeader& header);
// Flushes everything written to "GQ" to the disk; false on an error.
bool flushDatabase();

// Converts "GQ" from the stored format (1 to 7) to the current one, keeping each earlier
// file under its backup name. On failure it has said so, and "GQ" is as it was. The caller
// opens the file afterwards.
bool formatAnpassen(int storedVersion);
// The bytes of a format-k file (header and records) converted to format k + 1 (k = 1 .. 7);
// an incomplete last record is left out.
std::string umstellen(int k, std::string_view file);

// The end of a run: counts the run when it wrote records, offers the backup after more
// than ten such runs, writes the header (date, counter, N), flushes and closes "GQ". After an
// accepted backup it writes "SAVEBAT.BAT" and ends the program with exit code 2; otherwise it
// returns and the caller ends the program.
void sicherungAnbieten();
// The end of a run that the launcher starts again at once (exit code 1, "EDITGQ.BAT"): counts
// the run and writes the header like sicherungAnbieten, flushes and closes "GQ", but offers
// no backup, so that the restart is not lost; the offer comes at the next real end.
void endRunForRestart();
// The bytes of "SAVEBAT.BAT" (CR LF lines) that copy the database and the extra-information
// files to target, a drive with an optional path.
std::string saveBatText(std::string_view target);

// The header's version field read as "counter,version" or as one number for both;
// valid is false when the field holds no number at all.
struct VersionField {
  bool valid = false;
  int backupCounter = 0;
  int version = 0;
};
VersionField parseVersionField(const DatabaseHeader& header);

int partnerCount(const PersonRecord& r);  // leading non-zero PARTNR slots, 0..3
// The NAME as stored, up to its terminator (all 35 bytes when it has none).
std::string personName(const PersonRecord& r);
int childCount(const PersonRecord& r);    // leading non-zero KINDER slots, 0..16

// Removes trailing blanks in place (turning them into terminators).
void trimRight(char* text);
// Removes leading blanks of a field of size bytes in place; the bytes freed at its end
// become zeros.
void trimLeft(char* text, std::size_t size);
enum class NameForm { surname, firstNames, surnameFirst };
std::string splitName(std::string_view name, NameForm form);

// 1 if the extra-information file "PRS%05d.dat" of the current person exists.
int extraDatei();
std::string extraDateiName(int person);
// The heading of a new extra-information file (CR LF lines): the person's NAME and GEBDAT
// and the day it was made, with the full year.
std::string extraHeading(const PersonRecord& person, int day, int month, int year);
// Creates the extra-information file of person number with its heading; false when it could
// not be created and written whole (nothing is left behind then).
[[nodiscard]] bool createExtraFile(int number, const PersonRecord& person, int day, int month,
                                   int year);
// The bytes of "EDITGQ.BAT": "<editor> PRSnnnnn.dat" CR LF, then "GQ <word> <number>" without
// a line end, which starts GQ again at the person.
std::string editBatchText(std::string_view editor, int number);
// Writes "EDITGQ.BAT" anew (an old one is deleted first), flushed to the disk and closed;
// false when it could not be written whole (nothing is left behind then).
[[nodiscard]] bool writeEditBatch(std::string_view editor, int number);

}  // namespace db
