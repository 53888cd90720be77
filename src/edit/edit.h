// edit.h — entering persons and walking the family.
//   field_entry.cpp   enterField, enterNewPerson, enterPartnerMarriage: a person asked field
//                     by field with prompts on the status line
//   relatives.cpp     goToRelative, linkNewPerson: moving to a relative or creating it and
//                     linking it in both directions
//   go_to.cpp         goToChildByNumber, goToNumber
//   first_names.h/.cpp the first-name dictionary that gives a person's sex
#pragma once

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

// Seam: importing the new person from the exchange file (until it exists, entry by hand).
struct EditHooks {
  void (*importPerson)() = nullptr;
};
EditHooks& editHooks();

}  // namespace edit
