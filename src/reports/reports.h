// reports.h — the genealogical reports: Kekulé numbering, ancestor and descendant lists,
// statistics, the missing-data list and the genealogy book.
//   kekule.cpp           the Kekulé base (command 111), the Kekulé number of a person, and the
//                        descendant walk's shared depth counter and overflow indicator
//   ancestor_list.cpp    the ancestor list (F8, command 104): collection, order, drawing
//   descendant_list.cpp  the descendant list (F9, command 105)
//   person_blocks.h/.cpp the persons a report walks through, read in blocks
// Reports read persons through db:: and write through output::; they never draw on the
// terminal themselves. Each list is a function that takes its person and writes (the
// write... functions), and a command around it that asks where the output goes and opens it.
#pragma once

#include <cstdint>

namespace reports {

// ---- Kekulé numbers ---------------------------------------------------------------------------
// Command 111: the current person becomes the Kekulé base, with a message naming it.
void storeKekuleBase();
int kekuleBase();  // 1 after start
void setKekuleBase(int person);

// The Kekulé number of person relative to the base: 1 for the base, 2n for the father and
// 2n + 1 for the mother of number n, 0 for anyone else, when the search went too deep, or
// when the number does not fit 31 bits.
// Visited persons pass through the current record; the current person is read back at the end.
std::int32_t kekuleNumberOf(int person);
bool kekuleOverflow();  // the last kekuleNumberOf ended because the search went too deep

// The descendant walk down the KINDER links, shared by the Kekulé search and the descendant
// list: the depth of the person being visited (1 for the start) and the overflow indicator,
// set when the walk could go no deeper.
struct DescendantWalk {
  int depth = 0;
  bool overflow = false;
};
DescendantWalk& descendantWalk();

// ---- the ancestor list ----------------------------------------------------------------------------
// One collected occurrence of an ancestor; sortKey is -1 after sorting for a person who
// occurs more than once.
struct AncestorEntry {
  std::int32_t sortKey = 0;
  std::int32_t kekule = 0;  // relative to the listed person (1)
  std::int16_t person = 0;
};
constexpr int kMaxAncestorEntries = 1024;
constexpr int kMaxAncestorGenerations = 30;  // the person and 29 generations above

// The ancestor table of the last collection; the genealogy book reads it.
struct AncestorTable {
  AncestorEntry entries[kMaxAncestorEntries];
  std::int16_t count = 0;
  std::int16_t depth = 0;        // of the collection under way (the person is 1)
  std::int16_t generations = 0;  // the greatest depth reached
  bool full = false;         // ancestors were left out because the table was full
  bool cut = false;          // generations beyond kMaxAncestorGenerations were left out
  int cyclePerson = 0;       // a person found among his own ancestors (damaged links)
};
AncestorTable& ancestorTable();
void clearAncestorTable();
// Adds person with its Kekulé number and, depth first, all of its ancestors (the father's
// line before the mother's) to the table.
void collectAncestors(int person, std::int32_t kekule);

enum class AncestorStatus { listed, noAncestors, cycle };
// Writes the ancestor list of person through output:: (title, the '*' note, one line per
// ancestor as a sideways tree); writes nothing unless the result is listed.
AncestorStatus writeAncestorList(int person);
// Command 104, or the book's chapter when book mode is on: the list of the current person.
void listAncestors();

// ---- the descendant list -------------------------------------------------------------------------
constexpr int kMaxDescendantDepth = 127;  // generations the list can show, the person first

// Writes the descendant list of person through output:: (title, one line per descendant in
// depth-first order). A walk too deep shows the help "STACKOVERFLOW"; a person found among
// his own descendants is left out there and named in a message.
void writeDescendantList(int person);
enum class ListMode { command, book };
// Command 105, or the book's chapter (the book's output stays open).
void listDescendants(ListMode mode = ListMode::command);

}  // namespace reports
