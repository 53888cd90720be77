// list_engine.cpp — the one engine of the tabular lists. scanForList makes every person's line
// (and, for the sorted lists, its key) in one pass over the persons; writeList writes the
// lines in the scan's order: on the screen pages of 18 entries below the column headers, each
// ended by the pause of the output layer; on paper a table drawn with box characters, 40
// entries to a page under a page header, with rules, and a form feed at the end.
// Writes through output:: only.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace output {

namespace {

constexpr int kPaperEntries = 40;               // entries on a printed page
constexpr int kScreenPage = 19;                 // the screen pauses after 18 entries
constexpr int kScreenLine = kScreenListLine;    // characters of a screen line
constexpr char kBar = static_cast<char>(0xB3);  // │

bool sortedMode(int mode) {
  return mode != kUnsortedList && mode != kChartPersons && mode != kAssignmentList;
}

// Places text into line, right-aligned so that it ends at column end (inclusive), never left
// of start.
void placeRight(std::string& line, int start, int end, const std::string& text) {
  int at = std::max(start, end + 1 - static_cast<int>(text.size()));
  for (std::size_t i = 0; i < text.size() && at + static_cast<int>(i) <= end; ++i) {
    line[static_cast<std::size_t>(at) + i] = text[i];
  }
}

// Places at most room characters of text into line from column at, within the line.
void placeLeft(std::string& line, int at, int room, std::string_view text) {
  if (at < 0 || static_cast<std::size_t>(at) >= line.size()) return;
  std::size_t n = std::min({text.size(), static_cast<std::size_t>(std::max(room, 0)),
                            line.size() - static_cast<std::size_t>(at)});
  line.replace(static_cast<std::size_t>(at), n, text.substr(0, n));
}

// The lines of one list: paper lines between bars, or screen lines.
class LineMaker {
 public:
  LineMaker(const ListJob& job, bool paper)
      : job_(job),
        paper_(paper),
        assignment_(job.mode == kAssignmentList),
        layout_(assignment_ ? assignmentLayout() : fieldLayout(job.fields)) {
    blank_.assign(static_cast<std::size_t>(std::min(layout_.lineLength(), kLineSize)), ' ');
    for (int o : layout_.offsets) {
      if (o < static_cast<int>(blank_.size())) blank_[static_cast<std::size_t>(o)] = kBar;
    }
  }

  const ColumnLayout& layout() const { return layout_; }

  // A field list's line from the record, written straight into out; lengths receives the
  // length of each field's text.
  void fieldLine(const std::vector<const ListField*>& fields, const db::PersonRecord& r, int person,
                 std::string& out, std::vector<std::size_t>& lengths) const {
    const FieldSet& set = job_.fields;
    if (paper_) {
      paperLine(out);
    } else {
      out.assign(kScreenLine, ' ');
    }
    for (int k = 0; k < set.count; ++k) {
      const std::size_t at = static_cast<std::size_t>(textColumn(k));
      std::size_t room = static_cast<std::size_t>(std::max(set.widths[k] - (paper_ ? 1 : 0), 0));
      room = at < out.size() ? std::min(room, out.size() - at) : 0;
      const ListField* f = fields[static_cast<std::size_t>(k)];
      lengths[static_cast<std::size_t>(k)] =
          f != nullptr && room > 0 ? putFieldText(*f, r, person, false, &out[at], room) : 0;
    }
    finish(out);
  }

  // Where the text of field k begins in a line.
  int textColumn(int k) const {
    return layout_.offsets[static_cast<std::size_t>(k)] + (paper_ ? 2 : 0);
  }

  // The line of a field list from the texts of its fields, in the set's order.
  void fieldLine(const std::vector<std::string>& texts, std::string& out) const {
    const FieldSet& set = job_.fields;
    if (paper_) {
      paperLine(out);
    } else {
      out.assign(kScreenLine, ' ');
    }
    const int shift = paper_ ? 2 : 0;
    for (int k = 0; k < set.count && k < static_cast<int>(texts.size()); ++k) {
      // A text stays inside its column: the bars and the next column are never written over.
      placeLeft(out, layout_.offsets[static_cast<std::size_t>(k)] + shift,
                set.widths[k] - (paper_ ? 1 : 0), texts[static_cast<std::size_t>(k)]);
    }
    finish(out);
  }

  void assignmentLine(const db::PersonRecord& r, int person, std::string& out) const {
    if (paper_) {
      paperAssignmentLine(r, person, out);
      finish(out);
    } else {
      out = screenAssignmentLine(r, person);
    }
  }

 private:
  // Blanks with a bar at every column offset, ending right after the last bar.
  void paperLine(std::string& line) const { line.assign(blank_); }

  // Paper: the trailing blanks go and a line end follows; the screen: CR LF.
  void finish(std::string& line) const {
    if (!paper_) {
      line += "\r\n";
      return;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line.push_back('\n');
  }

  void paperAssignmentLine(const db::PersonRecord& r, int person, std::string& line) const {
    paperLine(line);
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
  }

  static std::string screenAssignmentLine(const db::PersonRecord& r, int person) {
    auto link = [](int value) {
      return value != 0 ? platform::strprintf("%4d ", value) : std::string(5, ' ');
    };
    std::string line = platform::strprintf("%4d: ", person);
    line += link(r.VATER);
    line += link(r.MUTTER);
    for (int c = 0; c < 9; ++c) line += link(r.KINDER[c]);
    line += db::childCount(r) > 9 ? "+" : " ";
    for (int s = 0; s < 3; ++s) line += link(r.PARTNR[s]);
    line += "\n";
    return line;
  }

  const ListJob& job_;
  const bool paper_;
  const bool assignment_;
  const ColumnLayout layout_;
  std::string blank_;  // a paper line without texts
};

// What the pass keeps of each person for job: its line and, in the sorted modes, its key. The
// surname list keeps only the key, for it writes one line per surname from the key itself.
class Collector {
 public:
  Collector(const ListJob& job, bool paper)
      : job_(job), lines_(job, paper), lengths_(static_cast<std::size_t>(job.fields.count)) {
    for (int k = 0; k < job.fields.count; ++k) fields_.push_back(listField(job.fields.ids[k]));
  }

  void operator()(const db::PersonRecord& r, int person, ScanItem& item) {
    item.flag = strnlen(r.NAME, sizeof r.NAME) == sizeof r.NAME;  // a name without terminator
    if (job_.mode == kAssignmentList) {
      lines_.assignmentLine(r, person, item.text);
      return;
    }
    if (job_.mode == kSurnameList) {
      fieldSortKey(job_.fields, r, person, item);
      // Only the first person of a surname can give its line (the later ones sort behind it
      // and repeat it), so the others are not kept at all; nor are names without a surname.
      item.keep = !item.key.empty() && surnames_.insert(item.key).second;
      return;
    }
    if (sortedMode(job_.mode) && r.NAME[0] == 0) {
      // An empty record is no person: the sorted lists leave it out (those in number order
      // show its number).
      item.keep = false;
      return;
    }
    lines_.fieldLine(fields_, r, person, item.text, lengths_);
    if (job_.mode == kChartPersons) {
      appendFieldText(kSurnameFirstField, r, person, true, item.key);
      item.head = item.key.size();
      if (lengths_.size() > 1) keyPiece(1, r, person, item);
    } else if (sortedMode(job_.mode) && !lengths_.empty()) {
      keyPiece(0, r, person, item);
      item.head = item.key.size();
      if (lengths_.size() > 1) keyPiece(1, r, person, item);
    }
  }

 private:
  // The key is made of the texts in the line just made; only the person number reads
  // differently there.
  void keyPiece(std::size_t k, const db::PersonRecord& r, int person, ScanItem& item) const {
    if (job_.fields.ids[k] == kPersonNumberField) {
      appendFieldText(kPersonNumberField, r, person, true, item.key);
    } else {
      item.key.append(item.text, static_cast<std::size_t>(lines_.textColumn(static_cast<int>(k))),
                      lengths_[k]);
    }
  }

  const ListJob& job_;
  LineMaker lines_;
  std::vector<std::size_t> lengths_;
  std::vector<const ListField*> fields_;      // of the set, looked up once
  std::unordered_set<std::string> surnames_;  // the surname list: the surnames met so far
};

class ListWriter {
 public:
  ListWriter(const ListJob& job, const PersonScan& scan)
      : job_(job),
        scan_(scan),
        paper_(outputTarget() != kScreen),
        assignment_(job.mode == kAssignmentList),
        lines_(job, paper_) {}

  ListEnd run();

 private:
  // Paper text is collected and written in pieces of a page or so; the screen gets it at once,
  // and everything is written before a printer control, a pause and the end.
  void put(std::string_view text) {
    if (!paper_) {
      writeText(text);
      return;
    }
    pending_.append(text);
    if (pending_.size() >= 16384) flush();
  }
  void flush() {
    if (pending_.empty()) return;
    writeText(pending_);
    pending_.clear();
  }
  bool listed(std::size_t i);
  void writeEntry(std::size_t i);
  void pageHeader();
  void rule(RuleKind kind);
  ListFeedback& feedback() { return job_.feedback != nullptr ? *job_.feedback : none_; }

  const ListJob& job_;
  const PersonScan& scan_;
  const bool paper_;
  const bool assignment_;
  const LineMaker lines_;
  ListFeedback none_;
  int counter_ = 0;  // entries written (paper), or on the current page (screen)
  bool pageClosed_ = true;
  bool stopped_ = false;
  bool cancelled_ = false;
  bool anyEntry_ = false;
  std::string_view previousSurname_;
  bool havePrevious_ = false;
  std::vector<std::string> lineTexts_;
  std::string line_;
  std::string pending_;
};

// The range test of the sorted lists and the surname list's one line per surname.
bool ListWriter::listed(std::size_t i) {
  if (sortedMode(job_.mode) && !job_.range.admits(scan_.head(i))) return false;
  if (job_.mode != kSurnameList) return true;
  std::string_view surname = scan_.key(i);
  // A name of one word has no surname, so the surname list has no line for it.
  if (surname.empty()) return false;
  if (havePrevious_ && surname == previousSurname_) return false;
  havePrevious_ = true;
  previousSurname_ = surname;
  return true;
}

ListEnd ListWriter::run() {
  for (std::size_t i = 0; i < scan_.size() && !stopped_ && !cancelled_ && !outputFailed(); ++i) {
    if (listed(i)) writeEntry(i);
  }
  if (!anyEntry_ && !cancelled_ && job_.mode != kExportList) {
    // An empty list still shows its headers, so that the user sees it came out empty; an
    // export with nobody in it is an empty file.
    pageHeader();
    pageClosed_ = false;
  }
  if (paper_) {
    if (!pageClosed_ && job_.mode != kExportList) rule(RuleKind::bottom);
    if (job_.mode != kExportList) put("\f");
  } else if (!pageClosed_ && !cancelled_) {
    if (pagePause() == 9) cancelled_ = true;
  }
  flush();
  return cancelled_ ? ListEnd::cancelled : stopped_ ? ListEnd::stopped : ListEnd::complete;
}

void ListWriter::writeEntry(std::size_t i) {
  anyEntry_ = true;
  if (paper_) {
    if (feedback().stopRequested()) {
      feedback().stopped();
      stopped_ = true;
    }
    if (counter_ % kPaperEntries == 0 && job_.mode != kExportList) pageHeader();
  }
  if (scan_.flag(i)) {
    db::PersonRecord r{};
    db::readPerson(scan_.person(i), r);
    feedback().nameTooLong(listName(r), scan_.person(i));
  }
  if (!paper_ && counter_ % kScreenPage == 0) pageHeader();
  ++counter_;
  pageClosed_ = false;
  if (job_.mode == kSurnameList) {
    lineTexts_.assign(1, std::string(scan_.key(i)));
    lines_.fieldLine(lineTexts_, line_);
    put(line_);
  } else {
    put(scan_.text(i));
  }
  if (paper_) {
    if (counter_ % kPaperEntries != 0) {
      if (job_.rules) rule(RuleKind::middle);
    } else {
      if (job_.mode != kExportList && job_.mode != kChartPersons) rule(RuleKind::bottom);
      pageClosed_ = true;
    }
    return;
  }
  if (counter_ % kScreenPage == kScreenPage - 1 || i + 1 == scan_.size()) {
    pageClosed_ = true;
    counter_ = 0;
    if (pagePause() == 9) cancelled_ = true;
  }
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
        "\n  Nummer Vater Mutter Kind 1 Kind 2 Kind 3 Kind 4 Kind 5 Kind 6 Kind 7 Kind 8   Heirat "
        "1   "
        "Part.1   Heirat 2   Part.2   Heirat 3   Part.3\n";
  }
  text += "\n";
  put(text);
  if (paper_) rule(RuleKind::top);
}

void ListWriter::rule(RuleKind kind) {
  flush();
  sendPrinterControl(kNarrowLines);
  writeText(ruleText(lines_.layout(), kind));
  sendPrinterControl(kNormalLines);
  writeText("\n");
}

}  // namespace

PersonScan scanForList(const ListJob& job) {
  Collector collect(job, outputTarget() != kScreen);
  return PersonScan::everyone(collect);
}

PersonScan scanForList(const ListJob& job, ListPersons& persons,
                       const std::vector<std::int16_t>& among) {
  return PersonScan::of(persons, among, Collector(job, outputTarget() != kScreen));
}

ListEnd writeList(const ListJob& job, const PersonScan& scan) {
  ListWriter writer(job, scan);
  return writer.run();
}

}  // namespace output
