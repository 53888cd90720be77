// upkeep.h — the database check: a backup copy "GQSAV", then every record freed of links that
// cannot be right and given the sex its first name has. It needs the first-name dictionary
// and the output layer's file question, so it sits above the database module.
//   database_check.cpp  datenbankPruefen: the questions, the copy, the walk through the file
//   record_repair.cpp   repairLinks, terminateTexts: the repairs within one record
//   sex_check.cpp       SexCheck: the sex from the first name, each unknown name asked once
#pragma once

#include <string>
#include <unordered_map>

#include "db/db.h"

namespace upkeep {

// How the check was started: by the menu command, or because a read asked for a number
// outside the file (the bad read number).
enum class CheckStart { menu, badRead };

// The whole check with its questions and messages. True when it showed anything, so that
// the caller redraws the person view.
bool datenbankPruefen(CheckStart how);

// Removes the links of record self that cannot be right with persons 1 .. nextFree - 1
// (out of range, to itself, a partner or child that is a parent, a partner or child twice)
// and packs the partner and child lists; a partner's marriage date, place and divorce date
// move with it. True when anything changed.
bool repairLinks(db::PersonRecord& r, int self, int nextFree);

// Ends every text field that lacks its terminating zero at the field's last byte. True when
// any field was ended.
bool terminateTexts(db::PersonRecord& r);

// The sex of each record from its first name, for one run of the check. A name the
// dictionary does not know is asked about once; the answer is given to the person it was
// asked for and to later persons of that name whose sex is not known yet.
class SexCheck {
 public:
  SexCheck();
  // Brings GESCHLECHT of r up to date; true when it changed. A name of both sexes ('N')
  // never replaces a known sex ('1' or 'W'), and a NAME without a first name changes nothing.
  bool update(db::PersonRecord& r);

 private:
  void loadDictionary();
  std::unordered_map<std::string, char> dictionary_;  // the table of the first names
  std::unordered_map<std::string, char> answered_;    // names asked about in this run
  int tableCount_ = 0;
};

}  // namespace upkeep
