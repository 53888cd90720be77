// bulk_append.h — many new persons at once (a GEDCOM import): the records are written in one
// sequential pass at the end of "GQ" and made durable; a failure cuts the file back, so the
// database is exactly as before, and the undo journal "GQ.JRN" covers a program killed in
// the middle. Beside the one open file of database.cpp it uses its own handle on the file.
#pragma once

#include <string>
#include <vector>

#include "db/person_record.h"

namespace db {

// The number the first of a batch of new persons gets: N, or 1 when the database holds only
// its empty person 1 (a new database whose first person was never entered).
int firstNewPerson();

// A file beside the database that belongs to the batch (a new person's extra-information
// file): bytes are added at its end, and it is made when it is not there.
struct SideFile {
  std::string name;  // a plain name in the database's folder
  std::string bytes;
};

// Writes count records as persons first .. first + count - 1 (first is firstNewPerson()) and
// the side files, and flushes them to the disk; then N is first + count. All or nothing: on
// any failure the bytes from the first written offset to the old end get back their old
// contents, the file its old length, each side file its old length (or it is removed when
// the batch made it), N stays, and the result is false; the journal names all of it, so a
// program killed in the middle leaves the old state for the next start. Shows no message.
[[nodiscard]] bool appendPersons(int first, const PersonRecord* records, int count,
                                 const std::vector<SideFile>& sideFiles = {});

}  // namespace db
