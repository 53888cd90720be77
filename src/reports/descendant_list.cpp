// descendant_list.cpp — the descendant list: a person and all of his blood descendants, one
// line each in depth-first order (a person, then his first child with all of its descendants,
// then the second child …), with the generation number and one bar per generation.
// The walk is bounded by kMaxDescendantDepth generations (deeper, it stops as an overflow of
// the shared descendant walk) and never follows a child that already stands on the line above
// it, so a cycle of KINDER links in a damaged database cannot hang or repeat the list.
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/person_blocks.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

namespace {

constexpr int kChildSlots = 16;

class Walk {
 public:
  explicit Walk(PersonBlocks& persons)
      : persons_(persons),
        onPath_(static_cast<std::size_t>(db::database().nextFree) + 1, 0),
        printer_(output::outputTarget() == output::kPrinter),
        withBirth_(output::outputTarget() != output::kScreen) {}

  // The person, his line, then his children in slot order up to the first empty slot.
  void visit(int p) {
    DescendantWalk& walk = descendantWalk();
    if (walk.overflow || output::outputFailed()) return;
    if (walk.depth > kMaxDescendantDepth) {
      walk.overflow = true;
      return;
    }
    const db::PersonRecord* r = persons_.get(p);
    if (r == nullptr) return;
    output::writeLine(line(p, *r, walk.depth));
    std::int16_t children[kChildSlots];
    std::memcpy(children, r->KINDER, sizeof children);
    onPath_[static_cast<std::size_t>(p)] = 1;
    ++walk.depth;
    for (int slot = 0; slot < kChildSlots && children[slot] != 0 && !walk.overflow; ++slot) {
      int child = children[slot];
      if (!persons_.stored(child)) {
        (void)persons_.get(child);  // remembered as a bad read
      } else if (onPath_[static_cast<std::size_t>(child)] != 0) {
        if (cyclePerson_ == 0) cyclePerson_ = child;
      } else {
        visit(child);
      }
    }
    --walk.depth;
    onPath_[static_cast<std::size_t>(p)] = 0;
  }

  int cyclePerson() const { return cyclePerson_; }

 private:
  // "%3d ", the bars, NAME, " (Nr. %d)" and on paper " geb. am " with GEBDAT.
  const std::string& line(int p, const db::PersonRecord& r, int depth) {
    line_.clear();
    appendNumber(depth, 3);
    line_.push_back(' ');
    std::string_view bar = printer_ ? std::string_view("  |  ") : std::string_view(" | ");
    for (int i = 1; i < depth; ++i) line_.append(bar);
    line_.append(r.NAME, strnlen(r.NAME, sizeof r.NAME));
    line_.append(" (Nr. ");
    appendNumber(p, 0);
    line_.push_back(')');
    if (withBirth_) {
      line_.append(" geb. am ");
      line_.append(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT));
    }
    return line_;
  }

  // The number right-aligned in width places (printf's "%*d").
  void appendNumber(int value, int width) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    int length = static_cast<int>(end - digits);
    if (length < width) line_.append(static_cast<std::size_t>(width - length), ' ');
    line_.append(digits, end);
  }

  PersonBlocks& persons_;
  std::vector<char> onPath_;
  bool printer_;
  bool withBirth_;
  int cyclePerson_ = 0;
  std::string line_;
};

}  // namespace

void writeDescendantList(int person) {
  PersonBlocks persons;
  const db::PersonRecord* r = persons.get(person);
  if (r == nullptr) return;
  output::writeTitle(platform::strprintf("Nachfahren von: %s\n", db::personName(*r).c_str()));
  DescendantWalk& walk = descendantWalk();
  walk.overflow = false;
  walk.depth = 1;
  Walk w(persons);
  w.visit(person);
  if (walk.overflow) ui::zeigeHilfe("STACKOVERFLOW");
  if (w.cyclePerson() != 0) {
    const db::PersonRecord* looped = persons.get(w.cyclePerson());
    ui::meldung(platform::strprintf(
        "%s (Nr. %d)\nist unter den eigenen Nachfahren eingetragen und wurde\n"
        "dort nicht noch einmal aufgeführt.\n"
        "Bitte prüfen Sie die Zuordnungen (DATENBANK CHECK)!"_cp,
        looped != nullptr ? db::personName(*looped).c_str() : "", w.cyclePerson()));
  }
}

void listDescendants(ListMode mode) {
  descendantWalk().overflow = false;
  if (mode == ListMode::command) {
    if (output::chooseOutputTarget() == output::kCancelled) return;
    if (output::openOutput("Nachfahrenliste") != '0') return;
  }
  writeDescendantList(db::database().currentPerson);
  if (mode == ListMode::command) output::finishOutput();
}

}  // namespace reports
