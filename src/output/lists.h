// lists.h — the tabular person lists, the family chart and its print queue. One list engine
// writes every table (field lists, the surname list, the assignment list, the chart's table
// of persons); its field table is data. The chart is drawn on a plain character grid first and
// written through output:: afterwards.
//   list_fields.cpp      the field table (ids 301..332 and 407), fieldText, fieldWidth,
//                        yearFirstDate, the field set and the column layouts
//   list_persons.cpp     ListPersons (records read in blocks), PersonScan (one pass over the
//                        persons, sorted in memory), the sort keys and the range bounds
//   list_engine.cpp      scanForList (every person's line and key in one pass) and writeList
//                        (page headers, lines, rules and paging on screen and paper)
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
// fill. No list touches the current record: records are read into PersonScan or ListPersons.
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
constexpr int kLineSize = 1000;          // a list line never grows beyond this
constexpr int kSurnameField = 407;       // the surname list's one field
constexpr int kNameField = 302;          // A: the name as stored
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
std::string_view listNameView(const db::PersonRecord& r);
// The surname and the first names of a NAME, exactly as db::splitName forms them, without
// copying (the lists make them for every person).
struct NameParts {
  std::string_view surname, firstNames;
};
NameParts namePartsOf(std::string_view name);
// fieldText and fieldKeyText appended to out.
void appendFieldText(int id, const db::PersonRecord& r, int person, bool asKey, std::string& out);
void appendFieldText(const ListField& field, const db::PersonRecord& r, int person, bool asKey,
                     std::string& out);
// The same written into out, at most room characters; returns how many were written.
std::size_t putFieldText(const ListField& field, const db::PersonRecord& r, int person, bool asKey,
                         char* out, std::size_t room);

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
// The records of the database file, read in blocks on first use and kept for one use (the
// chart and its table look at few persons). Records are copies: the current record is untouched.
class ListPersons {
 public:
  ListPersons();
  int nextFree() const { return nextFree_; }
  bool stored(int person) const { return person >= 1 && person < nextFree_; }
  // The record of a stored person; an all-zero record for any other number.
  const db::PersonRecord& get(int person);

 private:
  static constexpr int kBlock = 256;
  using Block = std::array<db::PersonRecord, kBlock>;
  int nextFree_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

// What one pass over the persons keeps of each: the key it is sorted by, how many leading
// bytes of the key a range is tested on, a text (a list line, an exchange line …) and a flag.
// Keys hold no zero byte.
struct ScanItem {
  std::string key;
  std::size_t head = std::string::npos;  // npos: the whole key
  std::string text;
  bool flag = false;
  bool keep = true;  // false: the person is left out of the scan
  void reset() {
    key.clear();
    head = std::string::npos;
    text.clear();
    flag = false;
    keep = true;
  }
};
// Fills item (empty on entry) for the record of person.
using ScanFunction = std::function<void(const db::PersonRecord& r, int person, ScanItem& item)>;

namespace detail {
struct SortSlot {
  std::uint64_t word;  // eight bytes of a key from the place being sorted on
  std::uint32_t index;
};
}  // namespace detail

// The persons of a list with what the pass kept of each; in list order once sorted. Every
// record is read once; sorting compares the kept keys in memory and never reads the file.
class PersonScan {
 public:
  // Every stored person (1 .. N - 1) in number order, the file read in blocks; collect is
  // called as a ScanFunction.
  template <typename Collect>
  static PersonScan everyone(Collect&& collect) {
    PersonScan scan;
    const int n = db::database().nextFree;
    scan.items_.reserve(static_cast<std::size_t>(n > 1 ? n - 1 : 0));
    std::vector<db::PersonRecord> block;
    for (int first = 1, got; (got = readBlock(first, block)) > 0; first += got) {
      for (int i = 0; i < got; ++i) {
        scan.scratch_.reset();
        collect(block[static_cast<std::size_t>(i)], first + i, scan.scratch_);
        if (first + i == 1) scan.reserveLike(scan.scratch_, n - 1);
        if (scan.scratch_.keep) scan.keep(first + i, scan.scratch_);
      }
    }
    return scan;
  }
  // The given persons in the given order (a person may occur more than once).
  static PersonScan of(ListPersons& persons, const std::vector<std::int16_t>& among,
                       const ScanFunction& collect);
  // Records already in memory, person n at records[n - 1], as everyone() has them.
  template <typename Collect>
  static PersonScan ofRecords(const std::vector<db::PersonRecord>& records, Collect&& collect) {
    PersonScan scan;
    scan.items_.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const int person = static_cast<int>(i) + 1;
      scan.scratch_.reset();
      collect(records[i], person, scan.scratch_);
      if (i == 0) scan.reserveLike(scan.scratch_, static_cast<int>(records.size()));
      if (scan.scratch_.keep) scan.keep(person, scan.scratch_);
    }
    return scan;
  }
  // Sorts by key: bytes compare as unsigned values, a key that ends first is the smaller; equal
  // keys keep their order; descending reverses the order of the keys only. Returns the number of
  // comparisons (the status box shows a dot for every 150).
  long sort(bool descending = false);

  std::size_t size() const { return items_.size(); }
  int person(std::size_t i) const { return items_[i].person; }
  std::string_view key(std::size_t i) const;
  std::string_view head(std::size_t i) const;  // the key's part a range is tested on
  std::string_view text(std::size_t i) const;
  bool flag(std::size_t i) const { return items_[i].flag; }
  std::vector<std::int16_t> persons() const;

 private:
  struct Item {
    std::uint32_t keyOffset, keyLength, headLength, textOffset, textLength;
    std::int16_t person;
    bool flag;
  };
  // The records first, first + 1, … of the next block; how many were read (0 at the end).
  static int readBlock(int first, std::vector<db::PersonRecord>& block);
  void keep(int person, const ScanItem& item);
  void reserveLike(const ScanItem& item, int count);  // room for count items about this size
  using Slot = detail::SortSlot;
  void refine(std::vector<std::uint32_t>& order, std::vector<Slot>& slots, std::vector<Slot>& spare,
              std::vector<std::uint32_t>& counts, std::size_t begin, std::size_t end,
              std::size_t offset, bool descending) const;
  std::string keys_;
  std::string texts_;
  std::vector<Item> items_;
  ScanItem scratch_;
};

// The key of a field list into item: the text of the set's first field followed by that of its
// second; the range is tested on the first field's text.
void fieldSortKey(const FieldSet& set, const db::PersonRecord& r, int person, ScanItem& item);
// The key of the chart's table: "surname, first names" followed by the set's second field.
void chartSortKey(const FieldSet& set, const db::PersonRecord& r, int person, ScanItem& item);
// Every stored person sorted by the key that collect puts into its item, as person numbers.
std::vector<std::int16_t> sortedIndex(const ScanFunction& collect, bool descending = false);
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
  FieldSet fields;                // field lists and the chart's table
  bool rules = false;             // paper: a rule between the entries
  ListRange range;                // tested in the sorted modes; unset admits everybody
  std::function<int()> bookPage;  // book mode: the book's page counter
  ListFeedback* feedback = nullptr;
};

// The pass over the persons for job: each person's line as the open output's target shows it,
// and the sort key of the sorted modes (made after the output is opened).
PersonScan scanForList(const ListJob& job);
PersonScan scanForList(const ListJob& job, ListPersons& persons,
                       const std::vector<std::int16_t>& among);

enum class ListEnd { complete, stopped, cancelled };
// Writes the list of the scan, in the scan's order, into the open output: on the screen pages
// of 18 entries, each ended by pagePause (Esc cancels); on paper a table with a page header
// every 40 entries, rules, a bottom rule and a form feed at the end. Leaves the output open.
ListEnd writeList(const ListJob& job, const PersonScan& scan);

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

// The pass over the persons for a sorted list and the sort, under the status box "Jetzt wird
// die Datenbank nach … sortiert!" with its dots.
PersonScan sortWithStatus(const ListJob& job, bool descending);
// The same for any pass (the export's), under the status box message.
PersonScan sortWithStatus(std::string_view message, const std::function<PersonScan()>& pass,
                          bool descending = false);

// ---- the commands -------------------------------------------------------------------------
// Commands 409 (passed as 1), 408, 407 and 406: asks and writes the list.
void listCommand(int command);
// The widest field set for an output target: 79 on the screen, 130 on the printer, 999 in a file.
int listFieldMaximum(int target);
// The characters of a list line in the screen window.
constexpr int kScreenListLine = 77;
// The field selection screen over set; 9 on Esc (set as it was), '0' otherwise. With a
// screenLine, a field is also refused when the columns would no longer fit a screen line of
// that many characters (texts with a blank between each two) or their headers one row.
int selectListFields(FieldSet& set, int maximum, int screenLine = 0);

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
  std::int32_t kekule = 0;             // the person's Kekulé number, 0 for none
  FieldSet fields;                     // the columns of the table of persons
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
