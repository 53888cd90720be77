// first_names.h — the first-name dictionary "NAMEN": first names with their sex code
// ('1' male, 'W' female, 'N' both), loaded into a table at start-up. An unknown first name
// is asked about and, on request, merged into the file through "NAMNEU.$".
#pragma once

#include "db/db.h"

namespace edit {

constexpr int kMaxFirstNames = 500;
constexpr int kFirstNameLength = 11;
constexpr int kNameFieldSize = 35;  // the NAME field of a person record

struct FirstNameEntry {
  char code;                        // '1', 'W' or 'N'
  char name[kFirstNameLength + 1];  // the first 11 characters of the name, zero-terminated
};

// The table for the whole run, in file order; a file of more lines fills only the first 500.
struct FirstNameState {
  FirstNameEntry table[kMaxFirstNames]{};
  int count = 0;
};
FirstNameState& firstNames();

// (Re)loads the table from "NAMEN"; a missing file leaves it empty.
void loadFirstNames();

// The sex code of the first word of a NAME field (35 bytes or zero-terminated) — '1', 'W'
// or 'N'. Capitalises the NAME's first letter in place; asks about an unknown name and
// learns it when the user wants.
char sexFromFirstName(char* name);

// The same for NAME of the current record.
inline char sexFromFirstName() { return sexFromFirstName(db::database().current.NAME); }

}  // namespace edit
