// lists.h — the tabular person lists, the family chart and its print queue. One list engine
// writes every table (field lists, the surname list, the assignment list, the chart's table
// of persons); its field table is data. The chart is drawn on a plain character grid first and
// written through output:: afterwards.
//   list_fields.cpp      the field table (ids 301..332 and 407), fieldText, fieldWidth,
//                        yearFirstDate, the field set and the column layouts
//   list_persons.cpp     ListPersons (the records read in blocks), the sorted index and the
//                        range bounds
//   list_engine.cpp      writeList: page headers, lines, rules and paging on screen and paper
//   field_selection.cpp  selectListFields: the field selection screen
//   list_command.cpp     listCommand (406..409): target, fields, order, rules, range, sorting
//   chart_canvas.cpp     the five-generation chart drawn as text (ChartCanvas, drawChartCanvas)
//   family_chart.cpp     writeChart (title, canvas, table of persons), printCharts (101),
//                        chooseChartFields
//   print_queue.cpp      the print queue (103) and the remembered sort direction
//
// The writers (writeList, writeChart) take their persons and write through output:: only;
// they draw nothing and ask nothing, so they run without a screen. What the user sees besides
// the output (the status box, a stop by a key) comes through ListFeedback, which the commands
// fill. No list touches the current record: records are read into ListPersons.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

namespace output {

// ---- the list fields --------------------------------------------------------------------------
constexpr int kMaxListFields = 22;
constexpr int kLineSize = 1000;        // a list line never grows beyond this
constexpr int kSurnameField = 407;     // the surname list's one field
constexpr int kNameField = 302;        // A: the name as stored
constexpr int kSurnameFirstField = 303;  // B: "surname, first names"
constexpr int kPersonNumberField = 326;  // Y

// What a field shows of a record.
enum class FieldContent : std::uint8_t {
  text,          // the record field as stored
  yearFirst,     // a date turned to JJJJ.MM.TT
  name,          // NAME as stored (at most 34 characters)
  surnameFirst,  // splitName(NAME, surnameFirst)
  surname,       // splitName(NAME, surname)
  number,        // the person number
};

struct ListField {
  std::int16_t id;
  char letter;         // on the selection screen; 0 for fields without one
  const char* name;    // in the page header and the sort message (CP437); "" when none
  const char* header;  // the column header (CP437); "" when none
  int width;           // the column width
  FieldContent content;
  std::uint16_t offset;  // of the record field (text and yearFirst)
  std::uint16_t size;
};
// The field of an id; nullptr for an id outside the table.
const ListField* listField(int id);
// The field of a selection letter 'A'..'Y'; nullptr for any other character.
const ListField* listFieldOfLetter(char letter);
// The width of a field; 0 for an unknown id.
int fieldWidth(int id);
// The field's content for the record of person, as the list lines show it (the person number
// as "%4d").
std::string fieldText(int id, const db::PersonRecord& r, int person);
// The same as sort keys and range tests compare it (the person number as "%d ").
std::string fieldKeyText(int id, const db::PersonRecord& r, int person);
// TT.MM.JJJJ → JJJJ.MM.TT from the positions 6..9, 2..5 and 0..1 of the 11-byte field; bytes
// behind the field's terminator count as its end, so a short date gives a short text.
std::string yearFirstDate(const char* date);
// NAME as the lists use it: at most 34 characters; sets *tooLong when the field has no
// terminator within its 35 bytes.
std::string listName(const db::PersonRecord& r, bool* tooLong = nullptr);

// The chosen fields of a list, in order, with their widths.
struct FieldSet {
  std::int16_t ids[kMaxListFields]{};
  std::int16_t widths[kMaxListFields]{};
  int count = 0;
  int total = 0;  // the sum of the widths

  bool contains(int id) const;
  bool add(int id);  // false when the id is unknown or the set is full
  void remove(int id);
  std::string letters() const;  // the selection letters in order
  // A set from ids ended by 0 (at most max of them); unknown ids are left out.
  static FieldSet fromIds(const std::int16_t* ids, int max);
};

// Column start offsets from a width list: o(0) = 0, o(k + 1) = o(k) + w(k) + 1; the bars of a
// paper line stand at every offset, the last one closes the line.
struct ColumnLayout {
  std::vector<int> widths;
  std::vector<int> offsets;  // widths.size() + 1 entries
  int lineLength() const { return offsets.empty() ? 0 : offsets.back() + 1; }
};
ColumnLayout fieldLayout(const FieldSet& set);
ColumnLayout assignmentLayout();  // number, father, mother, children 1..8, 3 × (marriage, partner)

enum class RuleKind { top = 6, middle = 4, bottom = 5 };
// The box-drawing rule of a layout (CP437), without printer controls and line end.
std::string ruleText(const ColumnLayout& layout, RuleKind kind);

// ---- the persons of a list ------------------------------------------------------------------
// The records of the database file, read in blocks on first use and kept for one list; loadAll
// reads the whole file once, in order. Records are copies: the current record is untouched.
class ListPersons {
 public:
  ListPersons();
  int nextFree() const { return nextFree_; }
  bool stored(int person) const { return person >= 1 && person < nextFree_; }
  // The record of a stored person; an all-zero record for any other number.
  const db::PersonRecord& get(int person);
  void loadAll();

 private:
  static constexpr int kBlock = 512;
  using Block = std::array<db::PersonRecord, kBlock>;
  int nextFree_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

// A sort key for person; appended to key (which is empty on entry).
using SortKeyFunction = std::function<void(const db::PersonRecord& r, int person, std::string& key)>;

// Person numbers in list order and the comparisons the sort made (the status box shows a dot
// for every 150 of them).
struct SortedIndex {
  std::vector<std::int16_t> persons;
  long comparisons = 0;
};
// Every stored person (1 .. N - 1), read in one pass, sorted by key: texts compare byte by
// byte as unsigned values, a shorter text before a longer one that begins with it; equal keys
// stay in number order; descending reverses the keys' order only.
SortedIndex sortedIndex(ListPersons& persons, const SortKeyFunction& key, bool descending = false);
// The same over the given persons only (each may occur more than once).
SortedIndex sortedIndexOf(ListPersons& persons, const std::vector<std::int16_t>& among,
                          const SortKeyFunction& key, bool descending = false);
// The key of a field list: the text of the set's first field followed by that of its second.
SortKeyFunction fieldSortKey(const FieldSet& set);
// The chart's table: "surname, first names" followed by the text of the set's second field.
SortKeyFunction chartSortKey(const FieldSet& set);
// "Jetzt wird die Datenbank nach %s sortiert!\n" with the names of the first two fields.
std::string sortMessage(const FieldSet& set);

// The range of a list: the persons whose key text lies between two bounds. A range the user
// did not set admits every person; a set range compares the first L bytes of a text with the
// lower bound (L its length) and the first U bytes with the upper bound, the end of a text
// below any byte.
struct ListRange {
  bool set = false;
  std::string lower = "00000";
  std::string upper = "zzzzz";
  bool admits(std::string_view text) const;
};
// "Wollen Sie nur einen Bereich der Liste haben?" and the two bounds (help "EINSCHRAENKUNG");
// any answer but "ja", and Esc at a bound, give the range of every person.
ListRange askListRange();

// ---- the list engine --------------------------------------------------------------------------
enum ListMode : int {
  kUnsortedList = 1,
  kChartPersons = 101,
  kExportList = 115,
  kAssignmentList = 406,
  kSurnameList = 407,
  // any other mode: a sorted field list, named by its first field id
};

// What a running list shows the user besides its output. The defaults do nothing.
class ListFeedback {
 public:
  virtual ~ListFeedback() = default;
  virtual bool stopRequested() { return false; }  // paper: a key was pressed
  virtual void stopped() {}                       // "Ausgabe abgebrochen!"
  virtual void pageStarted(int /*page*/) {}       // paper: "Seite %d wird ausgegeben"
  virtual void nameTooLong(std::string_view /*name*/, int /*person*/) {}
};

struct ListJob {
  int mode = kUnsortedList;
  FieldSet fields;                  // field lists and the chart's table
  bool rules = false;               // paper: a rule between the entries
  ListRange range;                  // tested in the sorted modes; unset admits everybody
  std::vector<std::int16_t> order;  // sorted modes and the chart's table: the persons in order
  std::function<int()> bookPage;    // book mode: the book's page counter
  ListFeedback* feedback = nullptr;
};

enum class ListEnd { complete, stopped, cancelled };
// Writes the list into the open output: on the screen pages of 18 entries, each ended by
// pagePause (Esc cancels); on paper a table with a page header every 40 entries, rules, a
// bottom rule and a form feed at the end. Leaves the output open.
ListEnd writeList(const ListJob& job, ListPersons& persons);

// The feedback of a list run from the menu. On paper (outside book mode) the status box
// "Die Ausgabe können Sie mit einer beliebigen Taste abbrechen!" with the page being written;
// a key pressed stops the list; a name without its terminator is told in a message box.
class StatusBoxFeedback : public ListFeedback {
 public:
  explicit StatusBoxFeedback(bool showBox);
  ~StatusBoxFeedback() override;
  bool stopRequested() override;
  void stopped() override;
  void pageStarted(int page) override;
  void nameTooLong(std::string_view name, int person) override;

 private:
  void show();
  bool box_;
  int page_ = 0;
  bool stopped_ = false;
  bool polled_ = false;
  std::uint32_t lastPoll_ = 0;
};

// Sorts with the status box "Jetzt wird die Datenbank nach … sortiert!" and its dots.
SortedIndex sortWithStatus(ListPersons& persons, const FieldSet& set, bool descending);

// ---- the commands -------------------------------------------------------------------------
// Commands 409 (passed as 1), 408, 407 and 406: asks and writes the list.
void listCommand(int command);
// The widest field set for an output target: 79 on the screen, 130 on the printer, 999 in a file.
int listFieldMaximum(int target);
// The field selection screen over set; 9 on Esc (set as it was), '0' otherwise.
int selectListFields(FieldSet& set, int maximum);

// ---- the family chart -------------------------------------------------------------------------
constexpr int kChartRows = 60;
constexpr int kChartColumns = 128;
constexpr int kChartRowLimit = 80;  // rows the canvas may grow to for many grandchildren

// A character grid of at least 60 rows × 127 usable columns; writes beyond the right edge are
// cut, rows below row 59 are added as needed (up to kChartRowLimit).
class ChartCanvas {
 public:
  ChartCanvas();
  void put(int row, int column, std::string_view text);
  void put(int row, int column, char c) { put(row, column, std::string_view(&c, 1)); }
  char at(int row, int column) const;
  int rows() const { return static_cast<int>(rows_.size()); }
  std::string row(int r) const;  // without trailing blanks
  // The marks of column 67, turned into box characters by connect().
  enum Mark : std::uint8_t { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
  void mark(int row, Mark m);
  void connect(int top, int bottom);

 private:
  std::vector<std::string> rows_;
  std::vector<std::uint8_t> marks_;
};

struct ChartDrawing {
  ChartCanvas canvas;
  std::vector<std::int16_t> persons;  // drawn, in drawing order (the grandchildren included)
};
// The chart of person: grandparents, parents, the person with partners, children and
// grandchildren, with their connectors.
ChartDrawing drawChartCanvas(int person, ListPersons& persons);

struct ChartOptions {
  std::int32_t kekule = 0;  // the person's Kekulé number, 0 for none
  FieldSet fields;          // the columns of the table of persons
  std::function<void()> bookPageMark;  // book mode: the book's page mark
  std::function<int()> bookPage;       // book mode: the book's page counter
  ListFeedback* feedback = nullptr;
};
// One chart into the open output: the title, the canvas, the table of its persons (a second
// sheet when they are more than the sheet holds). Leaves the output open.
void writeChart(int person, ListPersons& persons, const ChartOptions& options);

// Services of the areas above that the chart command uses; unset ones are skipped.
struct ChartServices {
  std::int32_t (*kekuleNumber)(int person) = nullptr;
  void (*showPerson)() = nullptr;    // redraws the person view
  void (*saveSettings)() = nullptr;  // after the chart field set changed
};
// The table's field set at the first chart of a run: the help "DRUCKFELD_AUSWAHL" and the
// selection screen over the stored set; a changed set is stored and saved. Returns the set.
FieldSet chooseChartFields(const ChartServices& services);
// Command 101: one chart for every queued person, or for the current person.
void printCharts(const ChartServices& services);

// ---- the print queue --------------------------------------------------------------------------
constexpr int kMaxPrintQueue = 50;
// Command 103: queues the current person (once); a full queue gives a message.
void queueChart();
const std::vector<int>& printQueue();
void clearPrintQueue();
void setSortDescending(bool descending);  // the direction the person view sorts children by

}  // namespace output
