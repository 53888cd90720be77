// path_search.cpp — a chain of family links between two persons: the depth-first search tries
// the links of a person in the order father, mother, partners 1 to 3, children 1 to 16, enters
// every person once and takes the first chain it meets. It is a loop over its own bounded path,
// never recursion, and its marks cover every person number a link can hold.
#include <bit>
#include <cstdint>
#include <vector>

#include "kin/kin.h"

namespace kin {

namespace {

// Every number a 16-bit link can name, so that no mark is ever looked up outside its table.
constexpr int kPersonNumbers = 32768;

constexpr int codeOfLink(int position) {
  return position == 0 ? kVater : position == 1 ? kMutter : position < 5 ? kPartner : kKind;
}

// A link the searches may follow: a person stored in the file. Any other number is remembered
// as a bad read.
bool inFile(Persons& persons, int link) {
  if (persons.stored(link)) return true;
  (void)persons.get(link);
  return false;
}

void store(KinshipPath& path, int entry, int person, int code) {
  path.person[entry] = static_cast<std::int16_t>(person);
  path.code[entry] = static_cast<std::int16_t>(code);
}

// adjacentRelation over the links table: the positions run in the order of its answers.
int relationIn(const Links& links, int target) {
  for (std::uint32_t used = links.used; used != 0; used &= used - 1) {
    int i = std::countr_zero(used);
    if (links.person[static_cast<std::size_t>(i)] == target) return codeOfLink(i);
  }
  return 0;
}

}  // namespace

int adjacentRelation(const Person& r, int target) {
  if (target == 0) return 0;
  if (r.VATER == target) return kVater;
  if (r.MUTTER == target) return kMutter;
  for (std::int16_t p : r.PARTNR) {
    if (p == target) return kPartner;
  }
  for (std::int16_t c : r.KINDER) {
    if (c == target) return kKind;
  }
  return 0;
}

// The path is the search's stack: entry i holds a person, and next[i] the position in his
// links of the one to try next. A person whose entry would be the 1024th cannot be held: the
// search is abandoned there.
SearchResult findPath(Persons& persons, int from, int to, KinshipPath& path) {
  path = KinshipPath{};
  // A record beyond 32767 (only in a file made by other means) can be named by no link.
  if (!persons.stored(from) || !persons.stored(to) || from >= kPersonNumbers ||
      to >= kPersonNumbers) {
    return SearchResult::none;
  }
  std::vector<std::uint8_t> visited(kPersonNumbers, 0);
  std::vector<std::uint8_t> next(kMaxPathEntries, 0);
  int n = 0;  // entries held
  auto enter = [&](int p, int code) {
    store(path, n, p, code);
    next[static_cast<std::size_t>(n)] = 0;
    ++n;
    visited[static_cast<std::size_t>(p)] = 1;
  };
  enter(from, 0);
  while (n > 0) {
    const int top = n - 1;
    const Links& links = persons.links(path.person[top]);
    int i = next[static_cast<std::size_t>(top)];
    if (i == 0) {  // just entered: is the target linked to him?
      if (n == kMaxPathEntries) {
        path = KinshipPath{};
        return SearchResult::tooLong;
      }
      if (int t = relationIn(links, to); t != 0) {
        store(path, n, to, t);
        path.n = n;
        return SearchResult::found;
      }
    }
    // The links in use from position i on, until one leads to a person not entered yet.
    int link = 0;
    for (std::uint32_t used = links.used >> i << i; used != 0; used &= used - 1) {
      i = std::countr_zero(used);
      int candidate = links.person[static_cast<std::size_t>(i)];
      if (inFile(persons, candidate) && visited[static_cast<std::size_t>(candidate)] == 0) {
        link = candidate;
        break;
      }
    }
    if (link == 0) {
      store(path, top, 0, 0);  // nothing found beyond this person: step back
      --n;
      continue;
    }
    next[static_cast<std::size_t>(top)] = static_cast<std::uint8_t>(i + 1);
    enter(link, codeOfLink(i));
  }
  path = KinshipPath{};
  return SearchResult::none;
}

}  // namespace kin
