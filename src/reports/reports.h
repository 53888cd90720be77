// reports.h — the genealogical reports: Kekulé numbering, ancestor and descendant lists,
// statistics, the missing-data list and the genealogy book.
//   kekule.cpp           the Kekulé base (command 111), the Kekulé number of a person, and the
//                        descendant walk's shared depth counter and overflow indicator
//   ancestor_list.cpp    the ancestor list (F8, command 104): collection, order, drawing
//   descendant_list.cpp  the descendant list (F9, command 105)
//   person_blocks.h/.cpp the persons a report walks through, read in blocks
//   statistics.cpp       the statistics of the whole database (command 402)
//   oldest_youngest.cpp  the earliest- and the latest-born person (commands 403, 404)
//   date_numbers.h       the numbers of a date text as the statistics read them
//   missing_data_list.cpp the missing-data forms (command 412), one form for the book
//   book_index.h/.cpp    the book's page index: its persons and pages, the walk down to the
//                        descendants, the size estimate, the index pages sorted by surname
//   book_writer.cpp      writeBook: the genealogy book of a person, chapter by chapter
//   book_help_text.cpp   writeHelpToOutput: a text of the help file written into the output
//   book_command.cpp     command 411: the opening questions, the status box, the stop key
// Reports read persons through db:: and write through output::; they never draw on the
// terminal themselves. Each list is a function that takes its person and writes (the
// write... functions), and a command around it that asks where the output goes and opens it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "db/person_record.h"
#include "output/lists.h"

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
// Whether person has an ancestor list to write; when not (no ancestors, or a person among
// his own ancestors) a message says why — in book mode only the second.
AncestorStatus explainAncestorList(int person);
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

// ---- statistics ------------------------------------------------------------------------------------
// Gives a person who has no sex recorded one ('1' or 'W'), or leaves it unknown (any other
// value); it may store the sex in the record and the file.
using SexResolver = std::function<char(int person, db::PersonRecord& record)>;
// Reads every person once and writes the statistics of the whole database into the open
// output. Persons without a sex are given one by resolveSex when it is set.
void writeStatistics(const SexResolver& resolveSex = {});
// Command 402: asks where the report goes and writes it. A person without a sex gets it from
// sexFromName (the first-name dictionary) or, for a name of both sexes, from the user; it is
// stored in the record.
void showStatistics(char (*sexFromName)(char* name));

// The value of a date of birth by which births are ordered: year × 372 + month × 31 + day,
// the month taken into 1..12 and the day into 1..31 (a missing part counts as the first), so
// that a later date always has a larger value. A year alone or a month and a year also
// count. gebdat is a GEBDAT field or a shorter zero-terminated text; each '?' is read as
// unknownDigit first. 0 when the date gives no value.
std::int64_t birthValue(const char* gebdat, char unknownDigit);
// The first person with the earliest (latest) birth value; person 1 when nobody has one.
// Unknown digits count as 9 for the earliest and as 0 for the latest.
int earliestBornPerson();
int latestBornPerson();
// Command 403: the earliest-born person's topmost known ancestor becomes the current person.
void gotoOldestPerson();
// Command 404: the latest-born person becomes the current person.
void gotoYoungestPerson();

// ---- the missing-data list ---------------------------------------------------------------------
// Writes the missing-data form of person into the open output: the title with the Kekulé
// number, every data field or a line of underscores, the remarks and a form feed.
void writeMissingDataForm(int person);
// The forms of every person in number order; stopRequested (may be nullptr) is asked after
// each form and ends the list. False when it was stopped.
bool writeAllMissingDataForms(bool (*stopRequested)() = nullptr);
// Command 412: the form of the current person or of every person, on the printer or in a file.
void listMissingData();

// ---- the genealogy book ---------------------------------------------------------------------
constexpr int kMaxBookIndexEntries = 4000;  // persons of the page index
constexpr int kMaxAuthorLength = 34;

// What a running book shows the user besides its output. The defaults do nothing, which is
// what a book written without a screen needs.
class BookFeedback {
 public:
  virtual ~BookFeedback() = default;
  virtual void chapterStarted(int /*person*/) {}  // a chapter about person begins
  virtual void pageShown(int /*page*/) {}         // the book is at page mark "Seite page"
  // Asked after every chapter: true ends the book there.
  virtual bool stopRequested() { return false; }
  // Before the first five-generation chart: the columns of the chart's table of persons.
  virtual void firstChart(output::FieldSet& /*fields*/) {}
};

// The answers of the opening questions.
struct BookOptions {
  std::string author;            // "zusammengestellt von", CP437, at most 34 characters
  bool charts = true;            // a five-generation chart at the start of every chapter
  output::FieldSet chartFields;  // the columns of each chart's table of persons
  BookFeedback* feedback = nullptr;
};

enum class BookEnd {
  complete,  // every chapter and the index are written
  stopped,   // stopRequested ended the book after a chapter; what was written stays
  failed,    // a write to the output failed (reported when the output is closed), or a
             // file the book takes in could not be read (told at once): the book is not whole
  noPerson,  // person is not stored in the database: nothing was written
};

// Writes the genealogy book of person into the open output (printer or file), through
// output:: only: the title page, the two introductions of the help file ("BUCHEINFUEHRUNG1",
// "BUCHEINFUEHRUNG2"; the help index must have been built), the relatives overview, the
// ancestor tree, a chapter for every ancestor (in the order of their Kekulé numbers, each
// person once) and for every descendant (depth first, each person once), each chapter with
// its chart, the extra-information file, the relationship to person and the missing-data
// form; the page marks "Seite n" and the index of all these persons by surname with the page
// where each chapter begins. While it runs the book mode is on and the Kekulé base is
// person; both are as before afterwards. The current person and record are left as they are.
// The output stays open: the caller closes it (output::closeOutputFile). Messages about the
// data (a missing help text, a relationship that cannot be written) go through ui::meldung.
// A later command-line mode calls it as: output::openOutputTo(request); writeBook(p, options);
// output::closeOutputFile().
BookEnd writeBook(int person, const BookOptions& options);

// The estimate of the opening questions: the ancestor entries (the person included, an
// ancestor met on two lines twice), the page-index entries of the person and his descendants,
// and pages = 2 × (ancestor entries + index entries) + 3.
struct BookSize {
  int ancestorEntries = 0;
  int indexEntries = 0;
  int pages = 0;
  int ancestorCycle = 0;    // a person met among his own ancestors (damaged links), or 0
  int descendantCycle = 0;  // a person met among his own descendants, or 0
};
BookSize estimateBook(int person);

// Writes the text of a help keyword into the open output: the rest of its keyword line and
// its lines up to the "$" line, empty lines left out, a "+" line as a form feed. False (after
// the message the help viewer gives) when "HELP" or the keyword is missing, or (after a
// message saying so, and readFailed set) when "HELP" could not be read to the text's end.
bool writeHelpToOutput(std::string_view keyword, bool* readFailed = nullptr);

// Command 411: asks the opening questions, opens the output and writes the book of the
// current person. Of services it uses showPerson (on the printer the person view shows the
// person being printed) and saveSettings (a changed chart field set is stored).
void writeBookCommand(const output::ChartServices& services);

}  // namespace reports
