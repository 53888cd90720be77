// edit.h — entering persons and walking the family.
//   field_entry.cpp   enterField, enterNewPerson, enterPartnerMarriage: a person asked field
//                     by field with prompts on the status line
//   relatives.cpp     goToRelative, linkNewPerson: moving to a relative or creating it and
//                     linking it in both directions
//   go_to.cpp         goToChildByNumber, goToNumber
//   links.cpp         maintainLinks, deleteLinks, setLink: correcting links afterwards, always
//                     in both records
//   first_names.h/.cpp the first-name dictionary that gives a person's sex
#pragma once

#include <cstdint>

namespace edit {

// State of moving to and creating relatives.
struct RelativesState {
  int childIndex = -1;  // the KINDER slot the next child command uses; -1 idle
  int origin = 0;       // the person the relative is created from
  char relation = 0;    // how the origin stands to the new person: 'K', 'V', 'M', '1', 'W'
  bool importChoice = false;
};
RelativesState& relativesState();

int enterField(int entry, bool escHint);
void enterNewPerson(bool linkToOrigin);
void enterPartnerMarriage(int slot);

// kind: 'V' father, 'M' mother, 'A'/'B'/'C' partners 1..3, 'K' child (slot = childIndex).
void goToRelative(char kind);
void goToChildByNumber();
void goToNumber();
void linkNewPerson();

// Command 106: deletes every link to another person, or makes another existing person the
// mother, father, a partner or a child of the current person. The current person stays.
void maintainLinks();
// Removes every link between the current person and `other` in both records, packs their
// partner and child lists and clears the data of a dissolved marriage in both.
void deleteLinks(int other);
// Puts `other` into a link slot of a record in memory, after the message for a link that is
// already so and the question before another person is replaced; false when refused.
bool setLink(std::int16_t& slot, int other);

// Seam: importing the new person from the exchange file (until it exists, entry by hand).
struct EditHooks {
  void (*importPerson)() = nullptr;
};
EditHooks& editHooks();

}  // namespace edit
