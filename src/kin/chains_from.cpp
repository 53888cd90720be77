// chains_from.cpp — the chains from one start person to many targets with one walk. The
// depth-first search of findPath enters the persons in the same order whatever the target is,
// and stops at the first person entered to whom the target is linked; so one walk to its end
// gives every target's chain: for each person the entry that first linked to him, and for each
// entry the one it was entered from. The genealogy book asks for the chain of every chapter.
#include <bit>
#include <cstdint>
#include <vector>

#include "kin/kin.h"

namespace kin {

namespace {

constexpr int kPersonNumbers = 32768;  // every number a 16-bit link can name

constexpr int codeOfLink(int position) {
  return position == 0 ? kVater : position == 1 ? kMutter : position < 5 ? kPartner : kKind;
}

}  // namespace

ChainsFrom::ChainsFrom(Persons& persons, int from)
    : finder_(kPersonNumbers, -1), finderCode_(kPersonNumbers, 0) {
  if (!persons.stored(from) || from >= kPersonNumbers) return;
  valid_ = true;
  std::vector<std::uint8_t> visited(kPersonNumbers, 0);
  std::vector<std::int32_t> stack;  // the entries of the current path
  std::vector<std::uint8_t> next;   // per stack place: the link position to try next
  auto enter = [&](int p, int code, std::int32_t parent) {
    entries_.push_back(Entry{static_cast<std::int16_t>(p), static_cast<std::int8_t>(code), parent});
    stack.push_back(static_cast<std::int32_t>(entries_.size() - 1));
    next.push_back(0);
    visited[static_cast<std::size_t>(p)] = 1;
  };
  enter(from, 0, -1);
  while (!stack.empty()) {
    const std::size_t top = stack.size() - 1;
    const std::int32_t entry = stack[top];
    const Links& links = persons.links(entries_[static_cast<std::size_t>(entry)].person);
    int i = next[top];
    if (i == 0) {  // just entered: everybody linked to him who has no finder has found one
      if (stack.size() == static_cast<std::size_t>(kMaxPathEntries)) {
        limitHit_ = true;  // findPath gives up here, for every target not found before
        return;
      }
      for (std::uint32_t used = links.used; used != 0; used &= used - 1) {
        const int position = std::countr_zero(used);
        const int linked = links.person[static_cast<std::size_t>(position)];
        if (linked <= 0 || linked >= kPersonNumbers) continue;
        if (finder_[static_cast<std::size_t>(linked)] >= 0) continue;
        finder_[static_cast<std::size_t>(linked)] = entry;
        finderCode_[static_cast<std::size_t>(linked)] =
            static_cast<std::int8_t>(codeOfLink(position));
      }
    }
    int link = 0;
    for (std::uint32_t used = links.used >> i << i; used != 0; used &= used - 1) {
      i = std::countr_zero(used);
      const int candidate = links.person[static_cast<std::size_t>(i)];
      if (!persons.stored(candidate)) {
        (void)persons.get(candidate);  // remembered as a bad read, as the search does
        continue;
      }
      if (visited[static_cast<std::size_t>(candidate)] == 0) {
        link = candidate;
        break;
      }
    }
    if (link == 0) {
      stack.pop_back();
      next.pop_back();
      continue;
    }
    next[top] = static_cast<std::uint8_t>(i + 1);
    enter(link, codeOfLink(i), entry);
  }
}

SearchResult ChainsFrom::find(Persons& persons, int to, KinshipPath& path) const {
  path = KinshipPath{};
  if (!valid_ || !persons.stored(to) || to >= kPersonNumbers) return SearchResult::none;
  const std::int32_t finder = finder_[static_cast<std::size_t>(to)];
  if (finder < 0) return limitHit_ ? SearchResult::tooLong : SearchResult::none;
  int n = 0;
  for (std::int32_t e = finder; e >= 0; e = entries_[static_cast<std::size_t>(e)].parent) ++n;
  int at = n - 1;
  for (std::int32_t e = finder; e >= 0; e = entries_[static_cast<std::size_t>(e)].parent, --at) {
    path.person[at] = entries_[static_cast<std::size_t>(e)].person;
    path.code[at] = entries_[static_cast<std::size_t>(e)].code;
  }
  path.person[n] = static_cast<std::int16_t>(to);
  path.code[n] = finderCode_[static_cast<std::size_t>(to)];
  path.n = n;
  return SearchResult::found;
}

}  // namespace kin
