// kekule.cpp — the Kekulé base and the Kekulé number of a person: a depth-first walk down the
// KINDER links from the person until the base is met, the number built from the sexes on the
// path (father 2n, mother 2n + 1). Reads records through db::; writes nothing to the file.
// The walk keeps its own stack of levels, so its depth is bounded by kMaxDepth, not by the
// machine stack; that bound also ends a walk caught in a cycle of KINDER links.
#include <array>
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

struct KekuleState {
  int base = 1;
  bool overflow = false;
};
KekuleState gState;
const bool kRegistered = platform::registerReset([] { gState = KekuleState{}; });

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
      : target_(target),
        nextFree_(db::database().nextFree),
        finished_(static_cast<std::size_t>(nextFree_ > 0 ? nextFree_ : 0) + 1, false) {}

  // Walks from start; the path position of the target, or 0 when not found or too deep.
  int run(int start) {
    visit(start, true);
    while (foundAt_ == 0 && !overflow_ && !levels_.empty()) {
      Level& top = levels_.back();
      int child = top.next < kChildSlots ? top.children[top.next] : 0;
      if (child == 0) {
        leaveLevel();
        continue;
      }
      ++top.next;
      if (isStored(child) && finished_[static_cast<std::size_t>(child)]) continue;
      visit(child, false);
    }
    return foundAt_;
  }

  bool overflow() const { return overflow_; }

  // 1 at the target, doubled (plus 1 for a woman) for each person above it on the path.
  std::int32_t number() const {
    std::uint32_t result = 1;
    for (int i = foundAt_ - 1; i >= 1; --i) result = 2 * result + (woman_[i] ? 1 : 0);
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

  int target_;
  int nextFree_;
  std::vector<bool> finished_;
  std::vector<Level> levels_;
  std::array<bool, kPathSize> woman_{};
  int length_ = 1;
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
  ui::meldung(
      platform::strprintf("%s als Basis für die Kekulenummern gespeichert"_cp, name.c_str()));
}

std::int32_t kekuleNumberOf(int person) {
  db::DatabaseState& d = db::database();
  db::PersonRecord held = d.current;
  gState.overflow = false;
  Search search(gState.base);
  int foundAt = search.run(person);
  gState.overflow = search.overflow();
  std::int32_t result = 0;
  if (gState.overflow) {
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

bool kekuleOverflow() { return gState.overflow; }

}  // namespace reports
