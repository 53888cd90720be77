// contacts_file.h — the research-contacts file (command 108): one fixed-column line per person
// with a complete date of birth, carrying the user's society code and membership number, the
// surname and first names, religion, birthplace with postcode, and the years of birth and
// death. Code page 437, CR LF, no header; default name "KONTAKTE.DAT".
//   contacts_file.cpp  contactLine, writeContactLines, writeContactsFile
#pragma once

#include <string>
#include <string_view>

#include "db/person_record.h"

namespace exchange {

// The line of one person without its line end; false when the person is left out (the date
// of birth is not complete or its year has an unknown digit).
bool contactLine(const db::PersonRecord& r, std::string_view society, std::string_view member,
                 std::string& line);
// Writes the line of every listed person, in number order, into the open output (a file).
void writeContactLines(std::string_view society, std::string_view member);
// Command 108: asks for the file name, the society code and the membership number, and writes
// the file whole; the program's own files are refused and an existing file is replaced only
// after a question.
void writeContactsFile();

}  // namespace exchange
