// ahnen_conversion.h — the person file "AHNEN.DBF" of the program "Ahnen Version 6.0", a
// dBASE III table, turned into an exchange file of the same base name with ".IMP".
//   dbase_file.cpp        the table's layout: header, field descriptors, the record bytes of
//                         a person, its dates and name; pure, no file access
//   ahnen_conversion.cpp  the records read in blocks and written as exchange lines through
//                         the output layer; convertAhnen, the command's dialog around it
// The source is only ever read. The exchange file is written whole or not at all, and holds
// one line for each whole record of the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/person_record.h"
#include "platform/files.h"

namespace exchange {

// ---- the layout of the table ---------------------------------------------------------------
constexpr int kDbaseHeaderSize = 32;
constexpr int kDbaseDescriptorSize = 32;
constexpr int kAhnenDescriptors = 42;
constexpr int kAhnenRecordSize = 917;  // the deletion flag and 916 bytes of fields
// The header, the 42 descriptors and the terminator byte: where the records of a file
// written by "Ahnen" itself begin. Other dBASE tools may store a longer header.
constexpr int kAhnenHeadSize = kDbaseHeaderSize + kAhnenDescriptors * kDbaseDescriptorSize;
constexpr int kAhnenFirstRecord = kAhnenHeadSize + 1;

enum class AhnenCheck {
  good,
  tooShort,     // not even the 32-byte header
  otherFields,  // one of the four tested field names differs or is missing
  otherLayout,  // the stored header length or record length does not fit the layout
};

struct AhnenLayout {
  std::uint32_t announced = 0;                   // the record count the header gives
  std::int64_t firstRecord = kAhnenFirstRecord;  // the header length stored in bytes 8 and 9
  std::uint32_t whole = 0;                       // records the file holds whole, at most announced
};

// Checks the first bytes of a file (its header and descriptors, as far as the file has them)
// against the layout of "Ahnen Version 6.0": descriptor 4 "VORNAMEN", 12 "GEBORT", 24
// "HORT2", 33 "STJAHR", the record length 917 and a header length that leaves room for
// the 42 descriptors. fileSize gives the number of whole records.
AhnenCheck checkAhnenHead(std::string_view head, std::int64_t fileSize, AhnenLayout& layout);

// A date of three dBASE fields as the record stores it, "TT.MM.JJJJ": empty when all three
// are blank; otherwise each blank digit (and a blank day or month as a whole) becomes '?'.
std::string ahnenDate(std::string_view day, std::string_view month, std::string_view year);

// The NAME of a person: the first names, one blank and the surname, the first names cut so
// that both fit in 34 characters; no blank where either is empty.
std::string ahnenName(std::string_view surname, std::string_view firstNames);

// One record (kAhnenRecordSize bytes, the deletion flag first) as a person; every field the
// table does not fill stays empty. surname receives the record's surname (for the sort check).
db::PersonRecord ahnenPerson(const char* record, std::string* surname = nullptr);

// ---- the conversion -------------------------------------------------------------------------
struct AhnenResult {
  std::uint32_t written = 0;  // exchange lines written
  bool sorted = true;         // the surnames came in ascending order (byte by byte)
  bool readFailed = false;    // the source could not be read to the end
};

// Writes one exchange line for each of the layout's whole records (at most announced) into
// the open output, reading the source in blocks. progress (may be nullptr) is called after
// every dotInterval records.
AhnenResult writeAhnenLines(platform::File& source, const AhnenLayout& layout,
                            void (*progress)() = nullptr, std::uint32_t dotInterval = 1);

// The import file name of a source: its name up to the last full stop, then ".IMP".
std::string ahnenImportName(std::string_view source);

// Asks for the AHNEN file and converts it into its ".IMP" file, which then becomes the
// import file. Says why when the file cannot be read or does not have the layout.
void convertAhnen();

}  // namespace exchange
