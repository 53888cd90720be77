// relatives.cpp — the relatives overview: the close relatives of a person in nine groups, from
// the grandparents to the great-grandchildren, two names to a line, built from the VATER,
// MUTTER, PARTNR and KINDER links alone. Every list keeps each person once, in the order of
// first appearance, and never the person himself. The lists grow as needed, so the partners'
// families (up to three partners, each with two parents of sixteen children) are never cut.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kin/kin.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace kin {

namespace {

constexpr int kChildSlots = 16;
constexpr int kPartnerSlots = 3;
constexpr int kNameColumns = 35;  // a name and the blanks after it, before the second name
constexpr int kExtendedSiblings = kGroups;  // the siblings and the partners' siblings

class Collector {
 public:
  Collector(Persons& persons, int self)
      : persons_(persons),
        self_(self),
        member_(static_cast<std::size_t>(persons.nextFree()) + 1, 0) {}

  // Appends p to list g unless it is no person, the person himself, or already there.
  void add(int g, int p) {
    if (p == 0 || p == self_) return;
    if (!persons_.stored(p)) {
      (void)persons_.get(p);  // remembered as a bad read
      return;
    }
    std::uint16_t bit = static_cast<std::uint16_t>(1u << g);
    std::uint16_t& m = member_[static_cast<std::size_t>(p)];
    if ((m & bit) != 0) return;
    m |= bit;
    list(g).push_back(static_cast<std::int16_t>(p));
  }

  // All sixteen KINDER slots of p in order; an empty slot is skipped, not taken as the end.
  void addChildrenOf(int g, int p) {
    const Person* r = persons_.get(p);
    if (r == nullptr) return;
    for (int slot = 0; slot < kChildSlots; ++slot) add(g, r->KINDER[slot]);
  }

  // The children of every entry of list from, in list order, into list g.
  void addChildrenOfAll(int g, int from) {
    for (std::size_t i = 0; i < list(from).size(); ++i) addChildrenOf(g, list(from)[i]);
  }

  // Takes out of list g every entry that is also in list other, keeping the order.
  void removeListed(int g, int other) {
    std::uint16_t bit = static_cast<std::uint16_t>(1u << g);
    std::uint16_t otherBit = static_cast<std::uint16_t>(1u << other);
    std::erase_if(list(g), [&](std::int16_t p) {
      std::uint16_t& m = member_[static_cast<std::size_t>(p)];
      if ((m & otherBit) == 0) return false;
      m = static_cast<std::uint16_t>(m & ~bit);
      return true;
    });
  }

  // Takes out of list g every one of the person's own children.
  void removeOwnChildren(int g) {
    const Person* r = persons_.get(self_);
    if (r == nullptr) return;
    std::erase_if(list(g), [&](std::int16_t p) {
      return std::find(r->KINDER, r->KINDER + kChildSlots, p) != r->KINDER + kChildSlots;
    });
  }

  std::vector<std::int16_t>& list(int g) { return g < kGroups ? groups.lists[g] : extended_; }

  RelativeGroups groups;

 private:
  Persons& persons_;
  int self_;
  std::vector<std::uint16_t> member_;  // one bit per list for every person number
  std::vector<std::int16_t> extended_;
};

// A parent, the parent's children as siblings, and the parent's parents with their children.
void collectParentSide(Collector& c, Persons& persons, int parent) {
  if (parent == 0) return;
  c.add(kParents, parent);
  c.addChildrenOf(kSiblings, parent);
  const Person* r = persons.get(parent);
  if (r == nullptr) return;
  const int grandparents[2] = {r->VATER, r->MUTTER};
  for (int grandparent : grandparents) {
    if (grandparent == 0) continue;
    c.add(kGrandparents, grandparent);
    c.addChildrenOf(kUnclesAunts, grandparent);
  }
}

// Every partner's father's and mother's children (the partner and his siblings) join the
// siblings, whose children then are the nephews and nieces.
void collectPartnersFamilies(Collector& c, Persons& persons, const Person& self) {
  for (std::int16_t p : c.groups.lists[kSiblings]) c.add(kExtendedSiblings, p);
  for (int slot = 0; slot < kPartnerSlots; ++slot) {
    const Person* partner = persons.get(self.PARTNR[slot]);
    if (partner == nullptr) continue;
    if (partner->VATER != 0) c.addChildrenOf(kExtendedSiblings, partner->VATER);
    if (partner->MUTTER != 0) c.addChildrenOf(kExtendedSiblings, partner->MUTTER);
  }
}

// "     NAME", blanks up to 35 characters after the name's start, the second NAME; an odd last
// name stands alone.
void writeGroup(Persons& persons, int g, const std::vector<std::int16_t>& list) {
  if (list.empty()) return;
  output::writeLine("");
  output::writeLine(std::string(groupHeading(g)) + ":");
  std::string line;
  for (std::size_t i = 0; i < list.size() && !output::outputFailed(); i += 2) {
    line.assign("     ");
    std::string first = nameOf(persons.record(list[i]));
    line += first;
    if (i + 1 < list.size()) {
      if (first.size() < kNameColumns) line.append(kNameColumns - first.size(), ' ');
      line += nameOf(persons.record(list[i + 1]));
    }
    output::writeLine(line);
  }
}

}  // namespace

RelativeGroups collectRelatives(Persons& persons, int person) {
  Collector c(persons, person);
  const Person* self = persons.get(person);
  if (self == nullptr) return {};
  c.addChildrenOf(kChildren, person);
  c.addChildrenOfAll(kGrandchildren, kChildren);
  c.addChildrenOfAll(kGreatGrandchildren, kGrandchildren);
  collectParentSide(c, persons, self->VATER);
  collectParentSide(c, persons, self->MUTTER);
  // The uncle-and-aunt list still holds the parents here, so their children (the siblings)
  // come into the cousins too and are taken out again with the parents.
  c.addChildrenOfAll(kCousins, kUnclesAunts);
  c.removeListed(kUnclesAunts, kParents);
  c.removeListed(kCousins, kSiblings);
  collectPartnersFamilies(c, persons, *self);
  c.addChildrenOfAll(kNephewsNieces, kExtendedSiblings);
  c.removeOwnChildren(kNephewsNieces);
  return std::move(c.groups);
}

void writeRelatives(int person) {
  Persons persons;
  RelativeGroups groups = collectRelatives(persons, person);
  output::writeTitle(
      platform::strprintf("Verwandschaftsumgebung von %s", nameOf(persons.record(person)).c_str()));
  for (int g = 0; g < kGroups; ++g) writeGroup(persons, g, groups.lists[g]);
}

void listRelatives() {
  const bool book = output::bookMode();
  if (!book) {
    if (output::chooseOutputTarget() == output::kCancelled) return;
    if (output::openOutput("Verwandte") != '0') return;
  }
  writeRelatives(db::database().currentPerson);
  output::finishOutput();
}

}  // namespace kin
