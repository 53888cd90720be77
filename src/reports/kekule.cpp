// kekule.cpp — the Kekulé base and the Kekulé number of a person: a depth-first walk down the
// KINDER links from the person until the base is met, the number built from the sexes on the
// path (father 2n, mother 2n + 1). Reads records through db::; writes nothing to the file.
// The walk keeps its own stack of levels, so its depth is bounded by kMaxDepth, not by the
// machine stack; that bound also ends a walk caught in a cycle of KINDER links.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

// Path positions run from 1; the path holds 1024 entries, the walk stops well before.
constexpr int kPathSize = 1024;
constexpr int kMaxDepth = 1000;
constexpr int kChildSlots = 16;

// Who can reach the base going down KINDER links: the base's ancestors. Only these persons can
// lie on a path to the base, so the walk takes no other child, and the first path found, with
// its number, stays the same. Kept until a record is written or the base changes.
struct AncestorSet {
  bool valid = false;
  int base = 0, nextFree = 0;
  std::uint32_t writes = 0;
  std::vector<bool> member;
};

struct KekuleState {
  int base = 1;
  DescendantWalk walk;  // shared with the descendant list
  AncestorSet ancestors;
};
KekuleState gState;
const bool kRegistered = platform::registerReset([] { gState = KekuleState{}; });

void collectAncestors(AncestorSet& set, int target) {
  db::DatabaseState& d = db::database();
  const int n = d.nextFree;
  // Parents of each person, from the KINDER lists (up to the first empty slot, as walked).
  std::vector<int> count(static_cast<std::size_t>(n) + 2, 0);
  std::vector<std::pair<int, int>> edges;  // child, parent
  edges.reserve(static_cast<std::size_t>(n) * 2);
  auto addChildren = [&](int parent, const db::PersonRecord& r) {
    for (int slot = 0; slot < kChildSlots && r.KINDER[slot] != 0; ++slot) {
      int child = r.KINDER[slot];
      if (child >= 1 && child <= n) edges.emplace_back(child, parent);
    }
  };
  constexpr int kBlock = 64;
  std::vector<db::PersonRecord> block(kBlock);
  for (int first = 1; first < n;) {
    int got = db::readPersons(first, kBlock, block.data());
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) addChildren(first + i, block[static_cast<std::size_t>(i)]);
    first += got;
  }
  if (d.currentPerson == n) addChildren(n, d.current);  // being created: only in memory
  for (const auto& e : edges) ++count[static_cast<std::size_t>(e.first)];
  std::vector<int> startOf(static_cast<std::size_t>(n) + 2, 0);
  for (int i = 1; i <= n + 1; ++i) {
    startOf[static_cast<std::size_t>(i)] =
        startOf[static_cast<std::size_t>(i - 1)] + count[static_cast<std::size_t>(i - 1)];
  }
  std::vector<int> parents(edges.size());
  std::vector<int> fill(startOf);
  for (const auto& e : edges) parents[static_cast<std::size_t>(fill[static_cast<std::size_t>(e.first)]++)] = e.second;

  set.member.assign(static_cast<std::size_t>(n) + 1, false);
  std::vector<int> todo;
  if (target >= 1 && target <= n) {
    set.member[static_cast<std::size_t>(target)] = true;
    todo.push_back(target);
  }
  while (!todo.empty()) {
    int c = todo.back();
    todo.pop_back();
    for (int i = startOf[static_cast<std::size_t>(c)]; i < startOf[static_cast<std::size_t>(c) + 1]; ++i) {
      int p = parents[static_cast<std::size_t>(i)];
      if (!set.member[static_cast<std::size_t>(p)]) {
        set.member[static_cast<std::size_t>(p)] = true;
        todo.push_back(p);
      }
    }
  }
  set.valid = d.currentPerson != n;  // an in-memory person may still change
  set.base = target;
  set.nextFree = n;
  set.writes = d.writes;
}

const std::vector<bool>& ancestorsOf(int target) {
  AncestorSet& set = gState.ancestors;
  const db::DatabaseState& d = db::database();
  if (!set.valid || set.base != target || set.nextFree != d.nextFree || set.writes != d.writes) {
    collectAncestors(set, target);
  }
  return set.member;
}

// One person on the current path whose children are being walked.
struct Level {
  int person = 0;
  std::int16_t children[kChildSlots] = {};
  int next = 0;  // the next KINDER slot to take
};

// One search from a start person towards the target.
class Search {
 public:
  explicit Search(int target)
      : length_(gState.walk.depth),
        target_(target),
        nextFree_(db::database().nextFree),
        finished_(static_cast<std::size_t>(nextFree_ > 0 ? nextFree_ : 0) + 1, false),
        ancestor_(ancestorsOf(target)) {
    length_ = 1;
  }

  // Walks from start; the path position of the target, or 0 when not found or too deep.
  int run(int start) {
    if (start != target_ && isStored(start) && !ancestor_[static_cast<std::size_t>(start)]) return 0;
    visit(start, true);
    while (foundAt_ == 0 && !overflow_ && !levels_.empty()) {
      Level& top = levels_.back();
      int child = top.next < kChildSlots ? top.children[top.next] : 0;
      if (child == 0) {
        leaveLevel();
        continue;
      }
      ++top.next;
      if (isStored(child) && (finished_[static_cast<std::size_t>(child)] ||
                              !ancestor_[static_cast<std::size_t>(child)])) {
        continue;
      }
      visit(child, false);
    }
    return foundAt_;
  }

  bool overflow() const { return overflow_; }

  // 1 at the target, doubled (plus 1 for a woman) for each person above it on the path;
  // 0 (no number) when it does not fit 31 bits.
  std::int32_t number() const {
    std::uint64_t result = 1;
    for (int i = foundAt_ - 1; i >= 1; --i) {
      result = 2 * result + (woman_[i] ? 1 : 0);
      if (result > static_cast<std::uint64_t>(INT32_MAX)) return 0;
    }
    return static_cast<std::int32_t>(result);
  }

 private:
  bool isStored(int person) const { return person >= 1 && person < nextFree_; }

  // Puts person at the current path position; goes one level down unless it is the target.
  void visit(int person, bool start) {
    if (length_ > kMaxDepth) {
      overflow_ = true;
      return;
    }
    db::PersonRecord& current = db::database().current;
    // The person being created (number N) is only in memory: as the start person it is the
    // current record as it stands, as somebody's child it has no children of its own yet.
    bool inMemoryChild = !start && person == nextFree_;
    if (!inMemoryChild) db::readPerson(person, current);
    woman_[length_] = !inMemoryChild && current.GESCHLECHT == 'W';
    if (person == target_) {
      foundAt_ = length_;
      return;
    }
    if (inMemoryChild) return;
    Level level;
    level.person = person;
    std::memcpy(level.children, current.KINDER, sizeof level.children);
    levels_.push_back(level);
    ++length_;
  }

  // All children of the innermost level were walked without meeting the target.
  void leaveLevel() {
    int person = levels_.back().person;
    // Its descendants are free of the target, so meeting it again on another line needs
    // no second walk.
    if (isStored(person)) finished_[static_cast<std::size_t>(person)] = true;
    levels_.pop_back();
    --length_;
  }

  int& length_;  // the walk's shared depth counter: the path length
  int target_;
  int nextFree_;
  std::vector<bool> finished_;
  const std::vector<bool>& ancestor_;  // the target and its ancestors
  std::vector<Level> levels_;
  std::array<bool, kPathSize> woman_{};
  int foundAt_ = 0;
  bool overflow_ = false;
};

}  // namespace

int kekuleBase() { return gState.base; }

void setKekuleBase(int person) { gState.base = person; }

void storeKekuleBase() {
  db::DatabaseState& d = db::database();
  gState.base = d.currentPerson;
  std::string name(d.current.NAME, strnlen(d.current.NAME, sizeof d.current.NAME));
  ui::meldung(ui::umbrechen(
      platform::strprintf("%s als Basis für die Kekulenummern gespeichert"_cp, name.c_str())));
}

std::int32_t kekuleNumberOf(int person) {
  db::DatabaseState& d = db::database();
  db::PersonRecord held = d.current;
  gState.walk.overflow = false;
  Search search(gState.base);
  int foundAt = search.run(person);
  gState.walk.overflow = search.overflow();
  std::int32_t result = 0;
  if (gState.walk.overflow) {
    ui::zeigeHilfe("STACKOVERFLOW");
  } else if (foundAt > 0) {
    result = search.number();
  }
  // A current person that is not yet in the file cannot be read back: keep it as it was.
  if (d.currentPerson == d.nextFree) {
    d.current = held;
  } else {
    db::readCurrent();
  }
  return result;
}

bool kekuleOverflow() { return gState.walk.overflow; }

DescendantWalk& descendantWalk() { return gState.walk; }

}  // namespace reports
