// list_persons.cpp — the persons a list works on: records read in blocks for the chart, and
// PersonScan, one pass over the persons that keeps a key and a text of each and sorts them in
// memory (no comparison reads the file); the sort keys and the range test of the lists.
#include <algorithm>
#include <cstring>

#include "output/lists.h"
#include "platform/cp437.h"

namespace output {

namespace {

const db::PersonRecord kNoRecord{};
constexpr int kScanBlock = 256;  // records read at a time by a pass over the whole file

// Texts compare byte by byte as unsigned values; a text that ends first is the smaller.
int compareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  int c = n > 0 ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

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
    for (int i = std::max(got, 0); i < kBlock; ++i)
      (*blocks_[index])[static_cast<std::size_t>(i)] = db::PersonRecord{};
  }
  return (*blocks_[index])[static_cast<std::size_t>((person - 1) % kBlock)];
}

// ---- PersonScan ---------------------------------------------------------------------------------

void PersonScan::keep(int person, const ScanItem& item) {
  Item& it = items_.emplace_back();
  it.keyOffset = static_cast<std::uint32_t>(keys_.size());
  it.keyLength = static_cast<std::uint32_t>(item.key.size());
  it.headLength = static_cast<std::uint32_t>(std::min(item.head, item.key.size()));
  it.textOffset = static_cast<std::uint32_t>(texts_.size());
  it.textLength = static_cast<std::uint32_t>(item.text.size());
  it.person = static_cast<std::int16_t>(person);
  it.flag = item.flag;
  keys_.append(item.key);
  texts_.append(item.text);
}

void PersonScan::reserveLike(const ScanItem& item, int count) {
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  keys_.reserve(n * (item.key.size() + 16));
  texts_.reserve(n * (item.text.size() + 8));
}

int PersonScan::readBlock(int first, std::vector<db::PersonRecord>& block) {
  const int n = db::database().nextFree;
  if (first >= n) return 0;
  block.resize(kScanBlock);
  return std::max(db::readPersons(first, std::min(kScanBlock, n - first), block.data()), 0);
}

PersonScan PersonScan::of(ListPersons& persons, const std::vector<std::int16_t>& among,
                          const ScanFunction& collect) {
  PersonScan scan;
  scan.items_.reserve(among.size());
  for (std::int16_t p : among) {
    scan.scratch_.reset();
    collect(persons.get(p), p, scan.scratch_);
    if (scan.scratch_.keep) scan.keep(p, scan.scratch_);
  }
  return scan;
}

namespace {

using Slot = detail::SortSlot;

// Eight bytes of key from offset as a number that compares as the bytes do (0 past the end).
std::uint64_t wordAt(std::string_view key, std::size_t offset) {
  std::uint64_t v = 0;
  if (offset < key.size())
    std::memcpy(&v, key.data() + offset, std::min<std::size_t>(8, key.size() - offset));
  return __builtin_bswap64(v);  // the first byte the most significant
}

// A stable radix sort of slots [begin, end) by their words, in passes of kBits bits (the counts
// of all passes taken in one go); a pass is skipped where all words agree.
template <int kBits>
void radixSort(Slot* begin, Slot* end, std::vector<Slot>& spare,
               std::vector<std::uint32_t>& counts) {
  constexpr int kPasses = (64 + kBits - 1) / kBits, kBuckets = 1 << kBits;
  const std::size_t n = static_cast<std::size_t>(end - begin);
  counts.assign(static_cast<std::size_t>(kPasses * kBuckets), 0);
  for (const Slot* s = begin; s != end; ++s) {
    for (int p = 0; p < kPasses; ++p)
      ++counts[static_cast<std::size_t>(p * kBuckets) +
               ((s->word >> (p * kBits)) & (kBuckets - 1))];
  }
  if (spare.size() < n) spare.resize(n);
  Slot* from = begin;
  Slot* to = spare.data();
  for (int p = 0; p < kPasses; ++p) {
    std::uint32_t* c = counts.data() + static_cast<std::size_t>(p * kBuckets);
    const int shift = p * kBits;
    if (c[(begin->word >> shift) & (kBuckets - 1)] == n) continue;  // all alike in these bits
    std::uint32_t sum = 0;
    for (int b = 0; b < kBuckets; ++b) {
      std::uint32_t k = c[b];
      c[b] = sum;
      sum += k;
    }
    for (std::size_t i = 0; i < n; ++i) to[c[(from[i].word >> shift) & (kBuckets - 1)]++] = from[i];
    std::swap(from, to);
  }
  if (from != begin) std::copy(from, from + n, begin);
}

// A stable sort of a few slots by their words.
void insertionSort(Slot* begin, Slot* end) {
  for (Slot* i = begin + 1; i < end; ++i) {
    Slot s = *i;
    Slot* j = i;
    for (; j > begin && (j - 1)->word > s.word; --j) *j = *(j - 1);
    *j = s;
  }
}

}  // namespace

// Positions [begin, end) of order hold keys that agree in their first offset bytes: they are
// ordered by the next eight, stably, and each run that still agrees and goes on by the eight
// after. slots and spare are work space of the whole sort.
void PersonScan::refine(std::vector<std::uint32_t>& order, std::vector<Slot>& slots,
                        std::vector<Slot>& spare, std::vector<std::uint32_t>& counts,
                        std::size_t begin, std::size_t end, std::size_t offset,
                        bool descending) const {
  const std::string_view all(keys_);
  for (std::size_t i = begin; i < end; ++i) {
    const Item& it = items_[order[i]];
    std::uint64_t w = wordAt(all.substr(it.keyOffset, it.keyLength), offset);
    slots[i] = {descending ? ~w : w, order[i]};
  }
  Slot* first = slots.data() + begin;
  Slot* last = slots.data() + end;
  if (end - begin <= 32) {
    insertionSort(first, last);
  } else if (end - begin <= 4096) {
    radixSort<8>(first, last, spare, counts);
  } else {
    radixSort<11>(first, last, spare, counts);
  }
  for (std::size_t i = begin; i < end; ++i) order[i] = slots[i].index;
  for (std::size_t a = begin; a < end;) {
    std::size_t b = a + 1;
    bool goesOn = items_[slots[a].index].keyLength > offset + 8;
    for (; b < end && slots[b].word == slots[a].word; ++b)
      goesOn = goesOn || items_[slots[b].index].keyLength > offset + 8;
    // Keys hold no zero byte, so keys that agree here and all end within these eight bytes
    // are equal; when one goes on, the run is ordered by the next eight (where a key that has
    // ended comes first). A deeper step only touches positions a .. b - 1.
    if (b - a > 1 && goesOn) refine(order, slots, spare, counts, a, b, offset + 8, descending);
    a = b;
  }
}

long PersonScan::sort(bool descending) {
  const std::size_t n = items_.size();
  std::vector<std::uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  std::vector<Slot> slots(n), spare;
  std::vector<std::uint32_t> counts;
  if (n > 1) refine(order, slots, spare, counts, 0, n, 0, descending);
  std::vector<Item> sorted;
  sorted.reserve(n);
  for (std::uint32_t i : order) sorted.push_back(items_[i]);
  items_.swap(sorted);
  // The box shows the comparisons a sort that compares keys in pairs would make.
  long comparisons = 0;
  for (std::size_t m = 1; m < n; m *= 2) comparisons += static_cast<long>(n);
  return comparisons;
}

std::string_view PersonScan::key(std::size_t i) const {
  return std::string_view(keys_).substr(items_[i].keyOffset, items_[i].keyLength);
}

std::string_view PersonScan::head(std::size_t i) const {
  return std::string_view(keys_).substr(items_[i].keyOffset, items_[i].headLength);
}

std::string_view PersonScan::text(std::size_t i) const {
  return std::string_view(texts_).substr(items_[i].textOffset, items_[i].textLength);
}

std::vector<std::int16_t> PersonScan::persons() const {
  std::vector<std::int16_t> out;
  out.reserve(items_.size());
  for (const Item& it : items_) out.push_back(it.person);
  return out;
}

// ---- sort keys
// ------------------------------------------------------------------------------------

void fieldSortKey(const FieldSet& set, const db::PersonRecord& r, int person, ScanItem& item) {
  if (set.count > 0) appendFieldText(set.ids[0], r, person, true, item.key);
  item.head = item.key.size();
  if (set.count > 1) appendFieldText(set.ids[1], r, person, true, item.key);
}

void chartSortKey(const FieldSet& set, const db::PersonRecord& r, int person, ScanItem& item) {
  appendFieldText(kSurnameFirstField, r, person, true, item.key);
  item.head = item.key.size();
  if (set.count > 1) appendFieldText(set.ids[1], r, person, true, item.key);
}

std::vector<std::int16_t> sortedIndex(const ScanFunction& collect, bool descending) {
  PersonScan scan = PersonScan::everyone(collect);
  scan.sort(descending);
  return scan.persons();
}

std::string sortMessage(const FieldSet& set) {
  std::string names;
  const ListField* first = set.count > 0 ? listField(set.ids[0]) : nullptr;
  if (first != nullptr) names = first->name;
  const ListField* second = set.count > 1 ? listField(set.ids[1]) : nullptr;
  if (second != nullptr) names += std::string(" und ") + second->name;
  return "Jetzt wird die Datenbank nach " + names + " sortiert!\n";
}

// ---- the range
// --------------------------------------------------------------------------------------

bool ListRange::admits(std::string_view text) const {
  if (!set) return true;
  if (compareBytes(text.substr(0, std::min(text.size(), lower.size())), lower) < 0) return false;
  if (compareBytes(text.substr(0, std::min(text.size(), upper.size())), upper) > 0) return false;
  return true;
}

}  // namespace output
