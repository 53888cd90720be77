// kin.h — kinship: the relatives of a person by group, and the relationship between two
// persons in German kinship terms.
//   kin_persons.cpp    Persons: the persons a kinship report looks at, read in blocks
//   kinship_tables.cpp the term table (codes 1 to 39) and the 68 composition rules, as data
//   relatives.cpp      the relatives overview (F7, command 112): nine groups, two names a line
//   path_search.cpp    adjacentRelation and findPath (depth first, the first chain met)
//   path_condense.cpp  shortenPath (detours out) and applyRules (pairs of steps into terms)
//   chains_from.cpp    ChainsFrom: the chains from one start person to many targets, one walk
//   relationship.cpp   the remembered start person, the relationship report and command 405
// Both reports read persons through Persons (never the current record) and write through
// output:: only, so they run without a terminal: the write... functions take their persons,
// and the commands around them ask where the output goes. The genealogy book calls the same
// functions in book mode.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

namespace kin {

// ---- the persons a report looks at --------------------------------------------------------------
// The fields of a person that kinship uses, copied out of the 582-byte record.
struct Person {
  std::int16_t VATER = 0;
  std::int16_t MUTTER = 0;
  std::int16_t PARTNR[3] = {};
  std::int16_t KINDER[16] = {};
  char GESCHLECHT = 0;
  char NAME[35] = {};
  char GEBDAT[11] = {};
};

// The links of a person in the order the searches try them: VATER, MUTTER, PARTNR 1 to 3,
// KINDER 1 to 16 (0 for an empty one), and which of them are not empty.
constexpr int kLinkPositions = 21;
struct Links {
  std::array<std::int16_t, kLinkPositions> person;
  std::uint32_t used;  // bit i set when person[i] is not 0
};

// Persons read from the database file in blocks of 128 records on first use and kept while the
// object lives. A link outside the file (other than 0 and N, the person being created) is
// remembered as the bad read number, so that the database check offers itself.
class Persons {
 public:
  Persons();
  bool stored(int person) const { return person >= 1 && person < nextFree_; }
  int nextFree() const { return nextFree_; }
  // A stored person, nullptr for any other number.
  const Person* get(int person);
  // The person, or an empty one for a number outside the file.
  const Person& record(int person);
  // The links of a stored person (all 0 for any other number). They are kept side by side
  // for all persons, so that a search over many stays within little memory.
  const Links& links(int person);
  void loadAll();  // reads every block at once (for callers that look at everyone)

 private:
  static constexpr int kBlock = 128;
  using Block = std::array<Person, kBlock>;
  void readBlock(std::size_t block);

  int nextFree_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::unique_ptr<std::array<db::PersonRecord, kBlock>> buffer_;  // the records of one read
  std::unique_ptr<Links[]> links_;  // person n at n; only the entries of read blocks are set
};

// The name stored in a record, without its terminator.
std::string nameOf(const Person& r);

// ---- kinship codes and terms --------------------------------------------------------------------
// A code names what a person is to the one before him in a chain; it indexes the term table.
// clang-format off
enum Code : int {
  kBruder = 1, kCousin, kCousine, kEnkel, kEnkelin, kGrossvaterV, kGrossvaterM, kGrossmutterV,
  kGrossmutterM, kGrossonkel, kGrosstante, kHalbbruder, kHalbschwester, kKind, kMutter, kNeffe,
  kNichte, kPartner, kOnkel, kSchwager, kSchwaegerin, kSchwester, kSchwMutter, kSchwiegersohn,
  kSchwTochter, kSchwVater, kStiefbruder, kStiefkind, kStiefmutter, kStiefschwester,
  kStiefvater, kTante, kUrenkel, kUrenkelin, kUrgrossmutter, kUrgrossvater, kUrurgrossmutter,
  kUrurgrossvater, kVater,
};
// clang-format on
constexpr int kCodes = 39;
constexpr int kTermWidth = 13;

// The term of a code (CP437, without trailing blanks); empty for a number outside 1 .. 39.
std::string_view termOf(int code);
// The term filled up with blanks to 13 characters, as the report lines show it.
std::string paddedTerm(int code);

// How a rule chooses its result from the persons around the two steps: P before the first
// step, S after the second.
enum class RuleKind : std::int16_t {
  fixed = 1,         // result A
  parentOrStep = 2,  // A if S is P's father or mother, else B
  bySex = 3,         // A for a man, B for a woman, no change otherwise
  childOrStep = 4,   // A if S is one of P's children, else B
  siblingKind = 5,   // full, half or step brother (A) or sister (B), by S's sex
};
struct KinshipRule {
  std::int16_t first, second;  // the codes of two steps in a row
  std::int16_t resultA, resultB;
  RuleKind kind;
};
constexpr int kRules = 68;
std::span<const KinshipRule> kinshipRules();  // in the order they are applied

// ---- the relatives overview ---------------------------------------------------------------------
// The groups in the order they are printed.
// clang-format off
enum Group : int {
  kGrandparents, kParents, kUnclesAunts, kSiblings, kCousins, kChildren, kNephewsNieces,
  kGrandchildren, kGreatGrandchildren, kGroups,
};
// clang-format on
std::string_view groupHeading(int group);  // "Großeltern" … "Urenkel" (CP437)

// The nine lists of one person, each in the order of first appearance, each person once, the
// person himself never. The sibling list is the written one (full and half siblings); the
// partners' families only lead to more nephews and nieces.
struct RelativeGroups {
  std::vector<std::int16_t> lists[kGroups];
};
RelativeGroups collectRelatives(Persons& persons, int person);

// Writes the overview of person through output:: (title, then every group that is not empty).
void writeRelatives(int person);
// Command 112, or the book's chapter when book mode is on (then nothing is asked and the
// book's output stays open).
void listRelatives();

// ---- chains between two persons -----------------------------------------------------------------
constexpr int kMaxPathEntries = 1024;  // the start, then at most 1023 steps
// Entry 0 is the start person with code 0; entry i (1 .. n) is a person and what he is to the
// person of entry i - 1. Entry n is the target.
struct KinshipPath {
  std::int16_t person[kMaxPathEntries] = {};
  std::int16_t code[kMaxPathEntries] = {};
  int n = 0;
};
enum class SearchResult { found, none, tooLong };

// What the target is to r: 39 if r's father, else 15 if its mother, else 18 if a partner,
// else 14 if a child, else 0.
int adjacentRelation(const Person& r, int target);
// The first chain a depth-first search meets (father, mother, partners, children in slot
// order, each person entered once). tooLong when the search would pass 1024 entries: it is
// abandoned there, nothing is left half-done.
SearchResult findPath(Persons& persons, int from, int to, KinshipPath& path);

// The chains from one start person to many targets with one walk: find gives for every target
// the same result and the same path as findPath(persons, from, to, path), at the cost of
// building the path. For reports that ask for the chains of many persons from one.
class ChainsFrom {
 public:
  ChainsFrom(Persons& persons, int from);
  SearchResult find(Persons& persons, int to, KinshipPath& path) const;

 private:
  struct Entry {
    std::int16_t person;
    std::int8_t code;     // what he is to the entry he was entered from
    std::int32_t parent;  // that entry; -1 for the start
  };
  bool valid_ = false;
  bool limitHit_ = false;                // the walk stopped at the path limit
  std::vector<Entry> entries_;           // in the order the walk entered them
  std::vector<std::int32_t> finder_;     // by person: the first entry linked to him, -1 for none
  std::vector<std::int8_t> finderCode_;  // by person: how that entry is linked to him
};

// Removes detours: wherever a person of the chain is linked directly to a later one, the steps
// between them go. Repeated until nothing changes.
void shortenPath(Persons& persons, KinshipPath& path);
// Merges pairs of steps by the rules, in table order, as long as anything merges.
void applyRules(Persons& persons, KinshipPath& path);

// ---- the relationship report and command --------------------------------------------------------
// The start person remembered by the first call of command 405; 0 when none.
int startPerson();
void setStartPerson(int person);

enum class RelationshipStatus { found, samePerson, noConnection, tooLong };
// The chain the report writes from from to to: the first one found, shortened and condensed.
RelationshipStatus findRelationship(int from, int to, KinshipPath& path);
// Writes a found chain through output:: (title, the two names, one line per step, the notes
// on (m) and (v)).
void writeRelationshipLines(const KinshipPath& path);
// findRelationship, then writeRelationshipLines when a chain was found. Shows nothing.
RelationshipStatus writeRelationship(int from, int to);
// The message for a chain that is not written (CP437); empty for found.
std::string relationshipRefusal(RelationshipStatus status);
// Command 405: the first call remembers the current person, the second finds the way from him
// to the current person and writes it (or says why not); afterwards the start is forgotten.
// In book mode it writes into the book's open output and leaves it open.
void relationshipCommand();

}  // namespace kin
