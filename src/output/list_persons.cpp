// list_persons.cpp — the records a list works on, read from the database file in blocks, the
// sorted index of persons (every key made once in one pass, then sorted in memory: no
// comparison reads the file), and the range test of the sorted lists.
#include <algorithm>
#include <cstring>

#include "output/lists.h"
#include "platform/cp437.h"

namespace output {

namespace {

const db::PersonRecord kNoRecord{};

// One key in the arena of all keys.
struct KeyRef {
  std::uint32_t offset;
  std::uint32_t length;
  std::int16_t person;
};

// Texts compare byte by byte as unsigned values; a text that ends first is the smaller.
int compareBytes(std::string_view a, std::string_view b) {
  int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

class KeyArena {
 public:
  void add(ListPersons& persons, const SortKeyFunction& key, int person) {
    scratch_.clear();
    key(persons.get(person), person, scratch_);
    refs_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(scratch_.size()),
                     static_cast<std::int16_t>(person)});
    bytes_.append(scratch_);
  }

  SortedIndex sort(bool descending) {
    SortedIndex result;
    long comparisons = 0;
    const std::string_view all(bytes_);
    std::sort(refs_.begin(), refs_.end(), [&](const KeyRef& a, const KeyRef& b) {
      ++comparisons;
      int c = compareBytes(all.substr(a.offset, a.length), all.substr(b.offset, b.length));
      if (c != 0) return descending ? c > 0 : c < 0;
      return a.person < b.person;
    });
    result.persons.reserve(refs_.size());
    for (const KeyRef& r : refs_) result.persons.push_back(r.person);
    result.comparisons = comparisons;
    return result;
  }

  void reserve(std::size_t n) {
    refs_.reserve(n);
    bytes_.reserve(n * 24);
  }

 private:
  std::string bytes_;
  std::string scratch_;
  std::vector<KeyRef> refs_;
};

}  // namespace

// ---- ListPersons --------------------------------------------------------------------------------

ListPersons::ListPersons()
    : nextFree_(db::database().nextFree),
      blocks_(static_cast<std::size_t>(nextFree_ > 1 ? (nextFree_ - 2) / kBlock + 1 : 0)) {}

const db::PersonRecord& ListPersons::get(int person) {
  if (!stored(person)) {
    // A link outside the file is remembered, so that the database check offers itself; N is
    // the person being created, which lives only in memory.
    if (person != 0 && person != nextFree_) db::database().badReadNumber = person;
    return kNoRecord;
  }
  std::size_t index = static_cast<std::size_t>((person - 1) / kBlock);
  if (!blocks_[index]) {
    blocks_[index] = std::make_unique<Block>();
    int first = static_cast<int>(index) * kBlock + 1;
    int got = db::readPersons(first, kBlock, blocks_[index]->data());
    for (int i = std::max(got, 0); i < kBlock; ++i) (*blocks_[index])[static_cast<std::size_t>(i)] = db::PersonRecord{};
  }
  return (*blocks_[index])[static_cast<std::size_t>((person - 1) % kBlock)];
}

void ListPersons::loadAll() {
  for (std::size_t b = 0; b < blocks_.size(); ++b) (void)get(static_cast<int>(b) * kBlock + 1);
}

// ---- sorting --------------------------------------------------------------------------------------

SortedIndex sortedIndex(ListPersons& persons, const SortKeyFunction& key, bool descending) {
  persons.loadAll();
  KeyArena arena;
  arena.reserve(static_cast<std::size_t>(std::max(persons.nextFree() - 1, 0)));
  for (int p = 1; p < persons.nextFree(); ++p) arena.add(persons, key, p);
  return arena.sort(descending);
}

SortedIndex sortedIndexOf(ListPersons& persons, const std::vector<std::int16_t>& among,
                          const SortKeyFunction& key, bool descending) {
  KeyArena arena;
  arena.reserve(among.size());
  for (std::int16_t p : among) arena.add(persons, key, p);
  return arena.sort(descending);
}

SortKeyFunction fieldSortKey(const FieldSet& set) {
  const int first = set.count > 0 ? set.ids[0] : 0;
  const int second = set.count > 1 ? set.ids[1] : 0;
  return [first, second](const db::PersonRecord& r, int person, std::string& key) {
    key = fieldKeyText(first, r, person);
    if (second != 0) key += fieldKeyText(second, r, person);
  };
}

SortKeyFunction chartSortKey(const FieldSet& set) {
  const int second = set.count > 1 ? set.ids[1] : 0;
  return [second](const db::PersonRecord& r, int person, std::string& key) {
    key = fieldKeyText(kSurnameFirstField, r, person);
    if (second != 0) key += fieldKeyText(second, r, person);
  };
}

std::string sortMessage(const FieldSet& set) {
  std::string names;
  const ListField* first = set.count > 0 ? listField(set.ids[0]) : nullptr;
  if (first != nullptr) names = first->name;
  const ListField* second = set.count > 1 ? listField(set.ids[1]) : nullptr;
  if (second != nullptr) names += std::string(" und ") + second->name;
  return "Jetzt wird die Datenbank nach " + names + " sortiert!\n";
}

// ---- the range --------------------------------------------------------------------------------------

bool ListRange::admits(std::string_view text) const {
  if (!set) return true;
  if (compareBytes(text.substr(0, std::min(text.size(), lower.size())), lower) < 0) return false;
  if (compareBytes(text.substr(0, std::min(text.size(), upper.size())), upper) > 0) return false;
  return true;
}

}  // namespace output
