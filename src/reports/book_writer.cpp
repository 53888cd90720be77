// book_writer.cpp — the genealogy book of a person (writeBook): the title page, the two
// introductions, the relatives overview, the ancestor tree, one chapter for every ancestor and
// every descendant, and the index by surname. The other reports write into the book's one
// open output in book mode; the book numbers its pages with page marks ("Seite n"), and the
// index gives the mark on which each chapter begins. Asks nothing and draws nothing: what the
// user sees besides the output comes through BookFeedback.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/db.h"
#include "help/help.h"
#include "kin/kin.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/book_index.h"
#include "reports/person_blocks.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

// Lines of an extra-information file on one page: with the page mark they fill the page
// without the automatic form feed after 59 lines.
constexpr int kExtraPageLines = 57;

class Book {
 public:
  Book(int person, const BookOptions& options)
      : person_(person), options_(options), chartFields_(options.chartFields) {
    refresh();
  }

  BookEnd write();

 private:
  BookFeedback& feedback() { return options_.feedback != nullptr ? *options_.feedback : none_; }

  void pageMark(bool afterFormFeed);
  void titlePage();
  void introduction();
  void relatives();
  std::vector<int> ancestorTree();
  void descendantPart();
  void indexPages();

  BookEnd chapter(int p);
  void chart(int p);
  void extraInformation(int p);
  void relationship(int p);

  // The persons the book reads, kept for the whole book unless a record was written meanwhile
  // (the person view redrawn for the printer may tidy a record).
  void refresh();
  PersonBlocks& persons() {
    refresh();
    return persons_;
  }
  kin::Persons& kinPersons() {
    refresh();
    return *kin_;
  }
  // The chains from the book's person to everybody, found in one walk for all chapters.
  const kin::ChainsFrom& chains() {
    refresh();
    if (!chains_) chains_ = std::make_unique<kin::ChainsFrom>(*kin_, person_);
    return *chains_;
  }
  output::ListPersons& chartPersons() {
    refresh();
    return *chart_;
  }

  const int person_;
  const BookOptions& options_;
  BookFeedback none_;
  output::FieldSet chartFields_;
  int page_ = 1;  // the number the next page mark shows
  bool firstChart_ = true;
  bool readFailed_ = false;  // a file the book takes in could not be read (told)
  BookIndex index_;
  std::uint32_t writes_ = 0;
  PersonBlocks persons_;
  std::unique_ptr<kin::Persons> kin_;
  std::unique_ptr<kin::ChainsFrom> chains_;
  std::unique_ptr<output::ListPersons> chart_;
  kin::KinshipPath path_;
};

void Book::refresh() {
  const std::uint32_t writes = db::database().writes;
  if (kin_ && writes == writes_) return;
  writes_ = writes;
  persons_ = PersonBlocks();
  chains_.reset();
  kin_ = std::make_unique<kin::Persons>();
  chart_ = std::make_unique<output::ListPersons>();
}

// A new page: a form-feed line unless the page has just been begun by one, then the mark
// with the page number; the line counter starts at the mark.
void Book::pageMark(bool afterFormFeed) {
  if (!afterFormFeed) output::writeLine("\f");
  output::outputState().lineCounter = 1;
  output::writeLine(platform::strprintf("\n\n    Seite %4d", page_));
  ++page_;
}

void Book::titlePage() {
  const std::string rule = "  ________________________________________________________";
  const std::string indent(20, ' ');
  const platform::DateTime today = platform::now();
  const db::PersonRecord* r = persons().get(person_);
  std::string author = options_.author.substr(0, kMaxAuthorLength);
  output::writeBlankLines(10);
  output::writeLine(rule);
  output::writeLine("");
  output::writeLine(indent + "Genealogisches Buch");
  output::writeLine("");
  output::writeLine(indent + "    für"_cp);
  output::writeLine("");
  output::writeLine(indent + (r != nullptr ? db::personName(*r) : std::string()));
  output::writeLine("");
  output::writeLine(indent + "zusammengestellt von");
  output::writeLine("");
  output::writeLine(indent + author);
  output::writeLine("");
  output::writeLine(indent +
                    platform::strprintf("am %d.%d.%d", today.day, today.month, today.year));
  output::writeLine("");
  output::writeLine(rule);
}

void Book::introduction() {
  output::writeBlankLines(4);
  (void)writeHelpToOutput("BUCHEINFUEHRUNG1", &readFailed_);
  pageMark(false);
  (void)writeHelpToOutput("BUCHEINFUEHRUNG2", &readFailed_);
  pageMark(false);
}

void Book::relatives() {
  clearAncestorTable();
  output::outputState().printWidth = output::kWide;
  kin::writeRelatives(person_);
  output::finishOutput();  // in book mode a form feed; the output stays open
  pageMark(true);
}

// The ancestor tree and the page that opens the ancestors' chapters; returns the persons of
// those chapters in the order of their Kekulé numbers, each at his highest number only.
std::vector<int> Book::ancestorTree() {
  if (explainAncestorList(person_) == AncestorStatus::listed) {
    (void)writeAncestorList(person_);
    output::finishOutput();  // in book mode a form feed; the output stays open
  }
  const AncestorTable& table = ancestorTable();
  std::vector<AncestorEntry> entries(table.entries, table.entries + table.count);
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const AncestorEntry& a, const AncestorEntry& b) { return a.kekule < b.kekule; });
  std::unordered_map<int, std::int32_t> highest;  // person → his highest Kekulé number
  for (const AncestorEntry& e : entries) highest[e.person] = std::max(highest[e.person], e.kekule);
  std::vector<int> chapters;
  for (const AncestorEntry& e : entries) {
    if (e.person != 0 && highest[e.person] == e.kekule) chapters.push_back(e.person);
  }
  const db::PersonRecord* r = persons().get(person_);
  const std::string name = r != nullptr ? db::personName(*r) : std::string();
  if (entries.size() < 2) {
    output::writeBlankLines(10);
    output::writeLine(platform::strprintf("Zu %s sind keine Vorfahren bekannt.", name.c_str()));
    output::writeLine("\f");
  } else {
    pageMark(true);
    output::writeBlankLines(10);
    output::writeLine("Vorstellung aller bisher bekannten Vorfahren von " + name);
    output::writeLine("sortiert nach Kekulé-Nummern (siehe Seite 1)."_cp);
    output::writeLine("\f");
  }
  return chapters;
}

void Book::descendantPart() {
  const db::PersonRecord* r = persons().get(person_);
  pageMark(true);
  output::writeBlankLines(10);
  output::writeLine("Vorstellung aller Nachfahren von " +
                    (r != nullptr ? db::personName(*r) : std::string()));
  pageMark(false);
  writeDescendantList(person_);
  output::writeLine("\f");
}

void Book::indexPages() {
  pageMark(true);
  output::sendPrinterControl(output::kNormalLines);
  output::writeBlankLines(2);
  output::writeLine("          Verzeichnis der beteiligten Personen");
  output::writeLine("          aufsteigend nach  Nachnamen sortiert");
  output::writeLine("         ______________________________________");
  output::writeBlankLines(2);
  writeIndexLines(index_, persons());
}

// One chapter: the chart, the extra-information file, the relationship to the book's person
// and the missing-data form.
BookEnd Book::chapter(int p) {
  feedback().chapterStarted(p);
  output::sendPrinterControl(output::kTenPerInch);
  feedback().pageShown(page_);
  if (options_.charts) chart(p);
  output::sendPrinterControl(output::kNormalLines);
  output::sendPrinterControl(output::kTenPerInch);
  extraInformation(p);
  pageMark(true);
  output::sendPrinterControl(output::kNormalLines);
  if (p != person_) {
    feedback().pageShown(page_);
    relationship(p);
  }
  output::writeBlankLines(2);
  output::sendPrinterControl(output::kTenPerInch);
  feedback().pageShown(page_);
  writeMissingDataForm(p);
  firstChart_ = false;
  if (output::outputFailed() || readFailed_) return BookEnd::failed;
  if (feedback().stopRequested()) return BookEnd::stopped;
  return BookEnd::complete;
}

void Book::chart(int p) {
  if (firstChart_) feedback().firstChart(chartFields_);
  output::ChartOptions options;
  options.kekule = kekuleNumberOf(p);
  options.fields = chartFields_;
  options.bookPageMark = [this] { pageMark(true); };
  options.bookPage = [this] { return page_; };
  // No stop key inside the chart's table: a key pressed ends the book after the chapter.
  output::writeChart(p, chartPersons(), options);
}

// The person's extra-information file, each line as it stands (up to its line end), with a
// page mark before every page.
void Book::extraInformation(int p) {
  const std::string name = db::extraDateiName(p);
  if (ui::dateiDa(name) != 1) return;
  help::FileReader& reader = help::fileReader();
  if (reader.open(name) < 0) return;
  pageMark(true);
  int lines = 0;
  while (reader.nextLine() == help::FileReader::kLine && !output::outputFailed()) {
    std::string_view line(reader.line(), static_cast<std::size_t>(reader.lineLength()));
    line = line.substr(0, line.find_first_of("\r\n"));
    // A page holds the mark and 57 lines; the next line opens a new page.
    if (lines > 0 && lines % kExtraPageLines == 0) pageMark(false);
    output::writeLine(line);
    ++lines;
  }
  const bool failed = reader.failed();
  reader.close();
  if (failed) {
    ui::meldung(platform::strprintf("Die Datei '%s' konnte nicht gelesen werden!", name.c_str()));
    readFailed_ = true;
  }
  output::writeLine("\f");
}

void Book::relationship(int p) {
  path_ = kin::KinshipPath{};
  const kin::ChainsFrom& walk = chains();
  switch (walk.find(kinPersons(), p, path_)) {
    case kin::SearchResult::none:
      ui::meldung("Da gibt es keine Verbindung!!!!");
      return;
    case kin::SearchResult::tooLong:
      ui::meldung(platform::strprintf(
          "Die Verbindung zwischen den beiden Personen hat mehr\nals %d Schritte und kann nicht "
          "ausgegeben werden.\nDie Suche wurde abgebrochen."_cp,
          kin::kMaxPathEntries - 1));
      return;
    case kin::SearchResult::found:
      break;
  }
  kin::shortenPath(kinPersons(), path_);
  kin::applyRules(kinPersons(), path_);
  kin::writeRelationshipLines(path_);
}

BookEnd Book::write() {
  output::sendPrinterControl(output::kTenPerInch);
  titlePage();
  page_ = 1;
  pageMark(false);
  introduction();
  relatives();
  if (readFailed_) return BookEnd::failed;
  const std::vector<int> ancestors = ancestorTree();
  for (int p : ancestors) {
    (void)index_.add(p, page_);
    if (BookEnd end = chapter(p); end != BookEnd::complete) return end;
  }
  descendantPart();
  // The person himself stands at m without a page (his chapter is among the ancestors'),
  // his descendants after him.
  const int m = index_.size();
  index_.addDescendants(persons(), person_);
  for (int i = m + 1; i < index_.size(); ++i) {
    index_.setPage(i, page_);
    if (BookEnd end = chapter(index_[i].person); end != BookEnd::complete) return end;
  }
  indexPages();
  return output::outputFailed() || readFailed_ ? BookEnd::failed : BookEnd::complete;
}

}  // namespace

BookEnd writeBook(int person, const BookOptions& options) {
  const db::DatabaseState& d = db::database();
  if (person < 1 || person >= d.nextFree) return BookEnd::noPerson;
  const int base = kekuleBase();
  const bool wasBookMode = output::bookMode();
  output::setBookMode(true);
  setKekuleBase(person);
  BookEnd end;
  {
    auto book = std::make_unique<Book>(person, options);
    end = book->write();
  }
  setKekuleBase(base);
  output::setBookMode(wasBookMode);
  return end;
}

}  // namespace reports
