// exchange.h — exchange with other researchers through the exchange file ("IMPORTnn.IMP"):
// one person a line in 28 fixed columns between bars (byte 179), 595 characters and CR LF.
//   exchange_line.cpp  the line format: formatImportLine, parseImportLine,
//                      nameFromSurnameFirst and the column table behind them
//   import_file.cpp    the import file name, chooseImportFile (command 116), readDisplayLine
//   import_person.cpp  importPerson (command 118): the browser over the file, the summary,
//                      taking a line over into the current person
//   export.cpp         exportPersons (command 115): every person, or a range of names,
//                      sorted by surname and birth date, into an exchange file (a list of
//                      the list engine)
//   convert_command.cpp  command 117: which program made the file (the conversion dialog)
//   ahnen_dbf.cpp      the conversion of the dBASE file "AHNEN.DBF" (ahnen_conversion.h)
//   ahnen_conversion.cpp  its records read in blocks and written as exchange lines
//   dbase_file.cpp     the layout of that dBASE III table; bytes only, no file access
//   contacts_file.cpp  the research-contacts file (command 108, contacts_file.h)
//   gedcom_commands.cpp  the GEDCOM import and export on the screen: file name prompts,
//                      progress, questions and the closing messages
//   gedcom/            the GEDCOM import and export themselves (gedcom/gedcom.h), without a
//                      screen, also used by the command line
// Links, person numbers and the sex never travel in the file. The exchange file is only ever
// read through this area's own reader, for which the byte 0xFF is a character like any other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/person_record.h"
#include "help/help.h"
#include "output/lists.h"

namespace exchange {

constexpr int kLineLength = 595;  // characters of a line, from the first bar to the last
constexpr int kFieldCount = 28;
constexpr std::uint8_t kBar = 179;  // "│": stands before, between and after the columns

// ---- the line format ---------------------------------------------------------------------------
// A NAME value from the "surname, first names" form of a line's first column: the surname
// ends at the first ", " (else at the first comma), so a name that formatImportLine wrote
// comes back as it was, also with commas in it.
std::string nameFromSurnameFirst(std::string_view text);

// The 595-character line of a record (without its line end). The name stands as "surname,
// first names", a name of one word as it is. A byte of a field that would break the line's
// columns is written in a harmless form: 179 as '|', CR and LF as blanks.
std::string formatImportLine(const db::PersonRecord& record);
void formatImportLine(const db::PersonRecord& record, char* line);  // into kLineLength bytes
// The same with the name column's text given (the export has it at hand already).
void formatImportLine(const db::PersonRecord& record, std::string_view nameText, char* line);

enum class LineCheck { accepted, wrongFieldCount, noLineEnd };
// Reads one line from the reader (standing at the line's first byte) up to and including its
// LF. When it holds exactly 28 fields, they replace the 28 fields of the record (links, sex
// and person number stay as they are); otherwise the record is left exactly as it was.
[[nodiscard]] LineCheck parseImportLine(help::FileReader& reader, db::PersonRecord& record);
// The message for a refused line (CP437).
const char* lineRefusal(LineCheck check);

// ---- the import file ---------------------------------------------------------------------------
constexpr int kFileNameSize = 81;  // 80 characters and a terminator

struct ImportState {
  char fileName[kFileNameSize] = {};  // empty at program start, never saved
  help::FileReader reader;            // open only while importPerson runs
};
ImportState& importState();

std::string importFileName();
void setImportFileName(std::string_view name);  // the conversion sets it too

// Command 116: asks for the import file; '0' when one is set, 'N' otherwise.
char chooseImportFile();

constexpr int kDisplaySize = 80;  // CR LF, at most 76 bytes of the line, terminator
constexpr int kDisplayLine = 2;
constexpr int kDisplayEnd = 5;
constexpr int kDisplayInvalid = 27;
// Reads the next line for the browser into buffer (kDisplaySize bytes): CR LF, then the
// line's first 76 bytes at most, terminated; the rest of the line is skipped. Returns
// kDisplayLine, kDisplayEnd (the file has ended) or kDisplayInvalid (the line does not begin
// with a bar).
int readDisplayLine(help::FileReader& reader, char* buffer);

// ---- importing a person --------------------------------------------------------------------------
// Command 118 and the " ■ Importieren" of the creation dialogs: one line of the import file
// chosen in a browser replaces the 28 fields of the current person, which is written at once.
void importPerson();

// ---- the export --------------------------------------------------------------------------------------
// The export is a list of the list engine (output/lists.h): one pass keeps every person's key
// and line, the keys are sorted in memory, and the lines in range are written in that order.
// A range of names: a person is exported when the first characters of its "surname, first
// names" are not below lower and not above upper (as many characters as each bound has).
// Without a range every person is exported.
using ExportRange = output::ListRange;
inline bool inExportRange(std::string_view surnameFirst, const ExportRange& range) {
  return range.admits(surnameFirst);
}

// The export's pass over every stored person in number order: the key is "surname, first
// names" (the part the range looks at) followed by the birth date as stored, the text is the
// person's line with its line end. Empty records are no persons and are left out.
output::PersonScan scanForExport();
// The same pass over records in memory (person n at n - 1).
output::PersonScan scanForExport(const std::vector<db::PersonRecord>& persons);

// The export order of records in memory: the person numbers sorted by the keys, byte by byte,
// equal keys in number order. progress (may be nullptr) is called once for every 150
// comparisons a sort comparing the keys in pairs would make.
struct ExportList {
  std::vector<int> order;
};
ExportList sortForExport(const std::vector<db::PersonRecord>& persons, void (*progress)());

// Writes the lines of a sorted export pass that lie in the range into the open output, in
// the pass's order; feedback (may be nullptr) is asked before each person and can make him the
// last one.
output::ListEnd writeExchangeFile(const output::PersonScan& scan, const ExportRange& range,
                                  output::ListFeedback* feedback);
// The export without a screen: every stored person's line in range, sorted, into the open
// output (scanForExport, the sort, writeExchangeFile).
output::ListEnd writeExport(const ExportRange& range, output::ListFeedback* feedback = nullptr);

// Command 115: the file name and the range are asked, then the persons are written.
void exportPersons();

// ---- conversion and GEDCOM --------------------------------------------------------------------
// Command 117 "KONVERTIEREN": asks for the source program and converts its file.
void convertCommand();

// The conversion of the dBASE file of "Ahnen Version 6.0" into an import file, which then
// becomes the import file (convertAhnen, ahnen_conversion.h).
void convertAhnenDbf();

// The GEDCOM choice of command 117: asks for the file and imports it into the database;
// afterwards the first imported person is the current person.
void gedcomImportCommand();

// The GEDCOM export of the menu: asks for the file name and writes the whole database.
void gedcomExportCommand();
constexpr int kGedcomExportCommand = 122;

}  // namespace exchange
