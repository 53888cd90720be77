// list_engine.cpp — writeList, the one engine of the tabular lists: on the screen pages of 18
// entries below the column headers, each ended by the pause of the output layer; on paper a
// table drawn with box characters, 40 entries to a page under a page header, with rules, and
// a form feed at the end. Writes through output:: only; reads records from ListPersons.
#include <algorithm>
#include <cstring>
#include <string>

#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace output {

namespace {

constexpr int kPaperEntries = 40;   // entries on a printed page
constexpr int kScreenPage = 19;     // the screen pauses after 18 entries
constexpr int kScreenLine = 77;     // characters of a screen line
constexpr char kBar = static_cast<char>(0xB3);  // │

bool sortedMode(int mode) {
  return mode != kUnsortedList && mode != kChartPersons && mode != kAssignmentList;
}

// Places text into line at column, right-aligned so that it ends at column end (inclusive),
// never left of start.
void placeRight(std::string& line, int start, int end, const std::string& text) {
  int at = std::max(start, end + 1 - static_cast<int>(text.size()));
  for (std::size_t i = 0; i < text.size() && at + static_cast<int>(i) <= end; ++i) {
    line[static_cast<std::size_t>(at) + i] = text[i];
  }
}

// Places at most room characters of text into line from column at.
void placeLeft(std::string& line, int at, int room, std::string_view text) {
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(room, 0)));
  n = std::min(n, line.size() > static_cast<std::size_t>(at) ? line.size() - static_cast<std::size_t>(at) : 0u);
  line.replace(static_cast<std::size_t>(at), n, text.substr(0, n));
}

class ListWriter {
 public:
  ListWriter(const ListJob& job, ListPersons& persons)
      : job_(job),
        persons_(persons),
        assignment_(job.mode == kAssignmentList),
        paper_(outputTarget() != kScreen),
        layout_(assignment_ ? assignmentLayout() : fieldLayout(job.fields)) {}

  ListEnd run();

 private:
  int entryCount() const {
    if (job_.mode == kChartPersons || sortedMode(job_.mode)) return static_cast<int>(job_.order.size());
    return std::max(persons_.nextFree() - 1, 0);
  }
  int personAt(int i) const {
    return job_.order.empty() ? i + 1 : job_.order[static_cast<std::size_t>(i)];
  }
  bool listed(int person, const db::PersonRecord& r);
  bool writeEntry(int i, int last, int person, const db::PersonRecord& r);
  void pageHeader();
  void rule(RuleKind kind);
  std::string paperLine() const;
  std::string fieldLine(int person, const db::PersonRecord& r) const;
  std::string assignmentLine(int person, const db::PersonRecord& r) const;
  std::string screenAssignmentLine(int person, const db::PersonRecord& r) const;
  ListFeedback& feedback() { return job_.feedback != nullptr ? *job_.feedback : none_; }

  const ListJob& job_;
  ListPersons& persons_;
  const bool assignment_;
  const bool paper_;
  const ColumnLayout layout_;
  ListFeedback none_;
  int counter_ = 0;          // entries written since the last page (screen) or in all (paper)
  bool pageClosed_ = true;
  bool stopped_ = false;
  bool cancelled_ = false;
  bool anyEntry_ = false;
  bool havePrevious_ = false;
  std::string previousSurname_;
};

// The range test of the sorted lists and the surname list's one line per surname.
bool ListWriter::listed(int person, const db::PersonRecord& r) {
  if (sortedMode(job_.mode) && !job_.range.admits(fieldKeyText(job_.mode, r, person))) return false;
  if (job_.mode != kSurnameList) return true;
  std::string surname = db::splitName(listName(r), db::NameForm::surname);
  // A name of one word has no surname, so the surname list has no line for it.
  if (surname.empty()) return false;
  if (havePrevious_ && surname == previousSurname_) return false;
  havePrevious_ = true;
  previousSurname_ = std::move(surname);
  return true;
}

ListEnd ListWriter::run() {
  const int n = entryCount();
  for (int i = 0; i < n && !stopped_ && !cancelled_ && !outputFailed(); ++i) {
    const int person = personAt(i);
    const db::PersonRecord& r = persons_.get(person);
    if (!listed(person, r)) continue;
    writeEntry(i, n - 1, person, r);
  }
  if (!anyEntry_ && !cancelled_) {
    // An empty list still shows its headers, so that the user sees it came out empty.
    pageHeader();
    pageClosed_ = false;
  }
  if (paper_) {
    if (!pageClosed_ && job_.mode != kExportList) rule(RuleKind::bottom);
    if (job_.mode != kExportList) writeText("\f");
  } else if (!pageClosed_ && !cancelled_) {
    if (pagePause() == 9) cancelled_ = true;
  }
  return cancelled_ ? ListEnd::cancelled : stopped_ ? ListEnd::stopped : ListEnd::complete;
}

bool ListWriter::writeEntry(int i, int last, int person, const db::PersonRecord& r) {
  anyEntry_ = true;
  if (paper_) {
    if (feedback().stopRequested()) {
      feedback().stopped();
      stopped_ = true;
    }
    if (counter_ % kPaperEntries == 0 && job_.mode != kExportList) pageHeader();
  }
  bool tooLong = false;
  std::string name = listName(r, &tooLong);
  if (tooLong) feedback().nameTooLong(name, person);
  if (!paper_ && counter_ % kScreenPage == 0) pageHeader();
  ++counter_;
  pageClosed_ = false;
  if (paper_) {
    std::string line = assignment_ ? assignmentLine(person, r) : fieldLine(person, r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line.push_back('\n');
    writeText(line);
    if (counter_ % kPaperEntries != 0) {
      if (job_.rules) rule(RuleKind::middle);
    } else {
      if (job_.mode != kExportList && job_.mode != kChartPersons) rule(RuleKind::bottom);
      pageClosed_ = true;
    }
    return true;
  }
  writeText(assignment_ ? screenAssignmentLine(person, r) : fieldLine(person, r) + "\r\n");
  if (counter_ % kScreenPage == kScreenPage - 1 || i == last) {
    pageClosed_ = true;
    counter_ = 0;
    if (pagePause() == 9) cancelled_ = true;
  }
  return true;
}

void ListWriter::pageHeader() {
  const int page = counter_ / kPaperEntries + 1;
  if (paper_ && !bookMode()) feedback().pageStarted(page);
  const int shown = job_.bookPage ? job_.bookPage() - 1 : page;
  std::string text;
  if (!assignment_) {
    if (paper_) {
      if (page > 1) text += "\f";
      if (job_.mode == kSurnameList) {
        text += " Liste der Nachnamen";
      } else {
        const ListField* first = job_.fields.count > 0 ? listField(job_.fields.ids[0]) : nullptr;
        const ListField* second = job_.fields.count > 1 ? listField(job_.fields.ids[1]) : nullptr;
        text += "\n                 Liste sortiert nach ";
        if (first != nullptr) text += first->name;
        if (second != nullptr) text += std::string(" und ") + second->name;
      }
      text += platform::strprintf("        Seite   %d\n\n", shown);
    }
    for (int k = 0; k < job_.fields.count; ++k) {
      const ListField* f = listField(job_.fields.ids[k]);
      if (f != nullptr) text += f->header;
    }
    if (!paper_) text += "\n";
  } else if (!paper_) {
    text += " Nr.  Vat.  Mut.  K1   K2   K3   K4   K5   K6   K7   K8   K9    P1   P2   P3\n";
  } else {
    text += "\f";
    text += platform::strprintf("\n\n                  Seite %d\n", shown);
    text +=
        "\n  Nummer Vater Mutter Kind 1 Kind 2 Kind 3 Kind 4 Kind 5 Kind 6 Kind 7 Kind 8   Heirat 1   "
        "Part.1   Heirat 2   Part.2   Heirat 3   Part.3\n";
  }
  text += "\n";
  writeText(text);
  if (paper_) rule(RuleKind::top);
}

void ListWriter::rule(RuleKind kind) {
  sendPrinterControl(kNarrowLines);
  writeText(ruleText(layout_, kind));
  sendPrinterControl(kNormalLines);
  writeText("\n");
}

// A paper line: blanks with a bar at every column offset, ending right after the last bar.
std::string ListWriter::paperLine() const {
  std::string line(static_cast<std::size_t>(std::min(layout_.lineLength(), kLineSize)), ' ');
  for (int o : layout_.offsets) {
    if (o < static_cast<int>(line.size())) line[static_cast<std::size_t>(o)] = kBar;
  }
  return line;
}

std::string ListWriter::fieldLine(int person, const db::PersonRecord& r) const {
  const FieldSet& set = job_.fields;
  std::string line = paper_ ? paperLine() : std::string(kScreenLine, ' ');
  const int shift = paper_ ? 2 : 0;
  for (int k = 0; k < set.count; ++k) {
    const int at = layout_.offsets[static_cast<std::size_t>(k)] + shift;
    if (at >= static_cast<int>(line.size())) break;
    // The text stays inside its column: the bars and the next column are never written over.
    placeLeft(line, at, set.widths[k] - (paper_ ? 1 : 0), fieldText(set.ids[k], r, person));
  }
  return line;
}

std::string ListWriter::assignmentLine(int person, const db::PersonRecord& r) const {
  std::string line = paperLine();
  auto number = [&](int column, int value, bool always) {
    if (value == 0 && !always) return;
    const int o = layout_.offsets[static_cast<std::size_t>(column)];
    placeRight(line, o + 1, o + 5, std::to_string(value));
  };
  number(0, person, true);
  number(1, r.VATER, false);
  number(2, r.MUTTER, false);
  for (int c = 0; c < 8; ++c) number(3 + c, r.KINDER[c], false);
  for (int s = 0; s < 3; ++s) {
    const int marriage = 11 + 2 * s;
    std::string date(r.GEHEIR[s], strnlen(r.GEHEIR[s], sizeof r.GEHEIR[s] - 1));
    placeLeft(line, layout_.offsets[static_cast<std::size_t>(marriage)] + 2, 11, date);
    number(marriage + 1, r.PARTNR[s], false);
  }
  return line;
}

std::string ListWriter::screenAssignmentLine(int person, const db::PersonRecord& r) const {
  auto link = [](int value) { return value != 0 ? platform::strprintf("%4d ", value) : std::string(5, ' '); };
  std::string line = platform::strprintf("%4d: ", person);
  line += link(r.VATER);
  line += link(r.MUTTER);
  for (int c = 0; c < 9; ++c) line += link(r.KINDER[c]);
  line += db::childCount(r) > 9 ? "+" : " ";
  for (int s = 0; s < 3; ++s) line += link(r.PARTNR[s]);
  line += "\n";
  return line;
}

}  // namespace

ListEnd writeList(const ListJob& job, ListPersons& persons) {
  ListWriter writer(job, persons);
  return writer.run();
}

}  // namespace output
