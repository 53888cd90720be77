// book_index.cpp — the page index of the genealogy book, the walk down to a person's
// descendants that fills it, the size estimate of the opening questions, and the index lines.
#include "reports/book_index.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "db/db.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/text.h"
#include "reports/reports.h"

namespace reports {

namespace {

constexpr int kChildSlots = 16;
constexpr std::size_t kIndexTextWidth = 46;

// One person of the walk's path whose children are being taken.
struct Level {
  int person = 0;
  std::int16_t children[kChildSlots] = {};
  int next = 0;  // the next KINDER slot to look at
};

Level levelOf(PersonBlocks& persons, int person) {
  Level level;
  level.person = person;
  if (const db::PersonRecord* r = persons.get(person)) {
    std::memcpy(level.children, r->KINDER, sizeof level.children);
  }
  return level;
}

// "surname, first names (geb. date)"; a name of one word, which has no surname, as it stands.
std::string indexText(const db::PersonRecord& r) {
  std::string_view name(r.NAME, strnlen(r.NAME, sizeof r.NAME));
  std::string text = db::splitName(name, db::NameForm::surnameFirst);
  if (text.empty()) {
    text.assign(name);
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  text += " (geb. ";
  text.append(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT));
  text += ")";
  if (text.size() < kIndexTextWidth) text.append(kIndexTextWidth - text.size(), '.');
  text.resize(kIndexTextWidth);
  return text;
}

}  // namespace

BookIndex::BookIndex()
    : listed_(static_cast<std::size_t>(std::max(db::database().nextFree, 0)) + 1, 0) {
  entries_.reserve(64);
}

bool BookIndex::full() const { return size() >= kMaxBookIndexEntries; }

bool BookIndex::contains(int person) const {
  return person >= 0 && static_cast<std::size_t>(person) < listed_.size() &&
         listed_[static_cast<std::size_t>(person)] != 0;
}

bool BookIndex::add(int person, int page) {
  if (full()) return false;
  entries_.push_back(BookIndexEntry{static_cast<std::int16_t>(person), page});
  if (person >= 0 && static_cast<std::size_t>(person) < listed_.size()) {
    listed_[static_cast<std::size_t>(person)] = 1;
  }
  return true;
}

void BookIndex::addDescendants(PersonBlocks& persons, int root) {
  if (!add(root, 0)) return;
  std::vector<Level> path;
  path.push_back(levelOf(persons, root));
  while (!path.empty() && !full()) {
    Level& top = path.back();
    const int child = top.next < kChildSlots ? top.children[top.next] : 0;
    if (child == 0) {
      path.pop_back();
      continue;
    }
    ++top.next;
    if (!persons.stored(child)) {
      (void)persons.get(child);  // remembered as a bad read
      continue;
    }
    if (contains(child)) {
      if (cyclePerson_ == 0 && std::any_of(path.begin(), path.end(),
                                            [&](const Level& l) { return l.person == child; })) {
        cyclePerson_ = child;
      }
      continue;
    }
    add(child, 0);
    path.push_back(levelOf(persons, child));
  }
}

void writeIndexLines(const BookIndex& index, PersonBlocks& persons) {
  struct Line {
    std::string key;
    int person;
    int page;
  };
  std::vector<Line> lines;
  for (int i = 0; i < index.size(); ++i) {
    const BookIndexEntry& e = index[i];
    const db::PersonRecord* r = persons.get(e.person);
    if (e.page == 0 || r == nullptr) continue;
    lines.push_back(
        {output::fieldText(output::kSurnameFirstField, *r, e.person), e.person, e.page});
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.key < b.key; });
  for (const Line& l : lines) {
    if (output::outputFailed()) return;
    output::writeLine(indexText(*persons.get(l.person)) +
                      platform::strprintf(": Seite %4d", l.page));
  }
}

BookSize estimateBook(int person) {
  BookSize size;
  PersonBlocks persons;
  if (!persons.stored(person)) return size;
  clearAncestorTable();
  collectAncestors(person, 1);
  size.ancestorEntries = ancestorTable().count;
  size.ancestorCycle = ancestorTable().cyclePerson;
  BookIndex index;
  index.addDescendants(persons, person);
  size.indexEntries = index.size();
  size.descendantCycle = index.cyclePerson();
  size.pages = 2 * (size.ancestorEntries + size.indexEntries) + 3;
  return size;
}

}  // namespace reports
