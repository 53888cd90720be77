// links.cpp — command 106: deletes every link between the current person and another, or
// makes another existing person the mother, the father, a partner or a child. Every link
// stays mutual: a replaced link is taken out of the old counterpart too, a list without room
// refuses the link before anything is written, and the lists are packed after a deletion.
// All records involved are changed in memory first and written together at the end, as one
// change of the database: a failed write or a program killed meanwhile leaves no half link.
#include <cstdio>
#include <cstring>
#include <string>

#include "db/db.h"
#include "edit/edit.h"
#include "edit/first_names.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/view/view.h"

namespace edit {

namespace {

constexpr int kPartnerSlots = 3;
constexpr int kChildSlots = 16;

// The records one command changes (the current person, the other, an old counterpart:
// never more than three), each read once, so that two roles of one person share a record.
class RecordSet {
 public:
  db::PersonRecord& get(int n) {
    for (int i = 0; i < count_; ++i) {
      if (numbers_[i] == n) return records_[i];
    }
    if (count_ == kMaxRecords) return records_[kMaxRecords - 1];
    numbers_[count_] = n;
    records_[count_] = db::PersonRecord{};
    db::readPerson(n, records_[count_]);
    return records_[count_++];
  }
  // Writes them as one change, so that the file holds every record of the command or none
  // (a failure has said so and left the file as it was). A link to a number beyond the file
  // (a damaged record) names no person, so nothing is written there.
  void writeAll() const {
    db::beginChange();
    for (int i = count_ - 1; i >= 0; --i) {
      if (numbers_[i] >= 1 && numbers_[i] < db::database().nextFree) {
        db::writePerson(numbers_[i], records_[i]);
      }
    }
    (void)db::commitChange();
  }

 private:
  static constexpr int kMaxRecords = 3;
  int numbers_[kMaxRecords] = {};
  db::PersonRecord records_[kMaxRecords]{};
  int count_ = 0;
};

bool holds(const std::int16_t* slots, int count, int n) {
  for (int i = 0; i < count; ++i) {
    if (slots[i] == n) return true;
  }
  return false;
}

int firstEmpty(const std::int16_t* slots, int count) {
  for (int i = 0; i < count; ++i) {
    if (slots[i] == 0) return i;
  }
  return -1;
}

// n can be put into the list: it is there already, or a slot is free.
bool hasRoomFor(const std::int16_t* slots, int count, int n) {
  return holds(slots, count, n) || firstEmpty(slots, count) >= 0;
}

// Takes every n out of a list and closes the gaps, keeping the order of the others.
void removeFromList(std::int16_t* slots, int count, int n) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (slots[i] != 0 && slots[i] != n) slots[kept++] = slots[i];
  }
  for (int i = kept; i < count; ++i) slots[i] = 0;
}

void clearMarriage(db::PersonRecord& r, int slot) {
  std::memset(r.GEHEIR[slot], 0, sizeof r.GEHEIR[slot]);
  std::memset(db::marriagePlace(r, slot), 0, sizeof r.HEIORT1);
  std::memset(db::divorceDate(r, slot), 0, sizeof r.DIVORCE1);
}

// Copies the marriage date, place and divorce date of a partner slot (from is only read).
void copyMarriage(db::PersonRecord& to, int toSlot, db::PersonRecord& from, int fromSlot) {
  std::memcpy(to.GEHEIR[toSlot], from.GEHEIR[fromSlot], sizeof to.GEHEIR[toSlot]);
  std::memcpy(db::marriagePlace(to, toSlot), db::marriagePlace(from, fromSlot), sizeof to.HEIORT1);
  std::memcpy(db::divorceDate(to, toSlot), db::divorceDate(from, fromSlot), sizeof to.DIVORCE1);
}

// Moves the partners up over empty slots, each with its marriage date, place and divorce date.
void packPartners(db::PersonRecord& r) {
  int kept = 0;
  for (int i = 0; i < kPartnerSlots; ++i) {
    if (r.PARTNR[i] == 0) continue;
    if (kept != i) {
      r.PARTNR[kept] = r.PARTNR[i];
      copyMarriage(r, kept, r, i);
    }
    ++kept;
  }
  for (int i = kept; i < kPartnerSlots; ++i) {
    r.PARTNR[i] = 0;
    clearMarriage(r, i);
  }
}

// Takes partner n out of r together with the data of that marriage.
void removePartner(db::PersonRecord& r, int n) {
  for (int i = 0; i < kPartnerSlots; ++i) {
    if (r.PARTNR[i] == n) {
      r.PARTNR[i] = 0;
      clearMarriage(r, i);
    }
  }
  packPartners(r);
}

// Every link of r to person n: as parent, partner or child.
void unlinkFrom(db::PersonRecord& r, int n) {
  if (r.MUTTER == n) r.MUTTER = 0;
  if (r.VATER == n) r.VATER = 0;
  removePartner(r, n);
  removeFromList(r.KINDER, kChildSlots, n);
}

// The sex by the first name, as the first-name dictionary gives it; a name the dictionary
// gives to both sexes (or none at all) leaves the sex stored in the record. Works on a copy,
// so that the record is not changed by it.
char sexOf(const db::PersonRecord& r) {
  char name[sizeof r.NAME + 1] = {};
  std::memcpy(name, r.NAME, sizeof r.NAME);
  char (*lookUp)(char*) = view::hooks().sexFromName;
  char sex = lookUp != nullptr ? lookUp(name) : sexFromFirstName(name);
  return sex == '1' || sex == 'W' ? sex : r.GESCHLECHT;
}

std::string nameOf(const db::PersonRecord& r) {
  std::string name(r.NAME, strnlen(r.NAME, sizeof r.NAME));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// A choice dialog with the ja/nein options, starting on " ■ Hilfe"; true only for " ■ ja".
bool confirmed(const std::string& question, const char* keyword) {
  return ui::auswahl(ui::jaNein, 3, question, keyword) == 1;
}

// The question before a link replaces another person in an occupied slot.
bool replaceAgreed() {
  ui::meldung("Achtung! Es ist bereits eine Person eingetragen!\n");
  return confirmed("Wollen Sie wirklich die neue Zuordnung wirksam werden lassen?",
                   "ZUORDNUNG BESETZT");
}

void refuseFull(int other, const char* what) {
  ui::meldung(platform::strprintf(
      "Die Person Nummer %d hat bereits %s!\nDie Zuordnung wurde nicht eingetragen."_cp, other,
      what));
}

// A parent cannot become one's child nor a child one's parent: a person would be its own
// ancestor.
void refuseContradiction(int other, const char* as) {
  ui::meldung(platform::strprintf(
      "Die Person Nummer %d ist bereits %s eingetragen!\nDie Zuordnung wurde nicht eingetragen."_cp,
      other, as));
}

// The number typed at the prompt: -1 after Esc, or when the entry holds no number.
int askNumber(const char* prompt, bool& cancelled) {
  ui::eingabePufferLeeren();
  cancelled = ui::eingabe(prompt, 5, "Z)  ZUORDNEN") == tb::kKeyEsc;
  int n = -1;
  if (cancelled || std::sscanf(ui::eingabePuffer(), "%d", &n) != 1) return -1;
  return n;
}

// Asks until a number of an existing person (for assigning not the current one) is given;
// 0 after Esc.
int askOtherPerson(bool deleting) {
  const db::DatabaseState& d = db::database();
  const char* prompt = deleting ? "Welche Personalnummer soll gelöscht werden?"_cp
                                : "Welche Personalnummer soll neu zugeordnet werden?"_cp;
  for (;;) {
    bool cancelled = false;
    int n = askNumber(prompt, cancelled);
    if (cancelled) return 0;
    if (n < 1 || n >= d.nextFree) {
      ui::meldung("Die Nummer gibt es nicht!");
      continue;
    }
    if (!deleting && n == d.currentPerson) {
      ui::meldung("Man kann sich nicht sich selbst zuordnen!");
      continue;
    }
    return n;
  }
}

// What the choice " ■ der Mutter" … " ■ einem Kind" stands for.
enum Assignment { kMother = 1, kFather = 2, kPartner1 = 3, kPartner3 = 5, kChild = 6 };

// The other person becomes the mother or father (value 1 or 2) of the current one.
bool assignParent(RecordSet& set, int self, int other, int value, char otherSex) {
  db::PersonRecord& me = set.get(self);
  db::PersonRecord& o = set.get(other);
  std::int16_t& slot = value == kMother ? me.MUTTER : me.VATER;
  if (holds(me.KINDER, kChildSlots, other)) {
    refuseContradiction(other, "als Kind");
    return false;
  }
  if (!hasRoomFor(o.KINDER, kChildSlots, self)) {
    refuseFull(other, "16 Kinder");
    return false;
  }
  int old = slot;
  if (!setLink(slot, other)) return false;
  std::string name = nameOf(o);
  if (value == kMother && otherSex == '1' &&
      !confirmed(platform::strprintf("Soll %s wirklich die Mutter sein?", name.c_str()),
                 "MUTTER MAENNLICH")) {
    return false;
  }
  if (value == kFather && otherSex == 'W' &&
      !confirmed(platform::strprintf("Soll %s wirklich der Vater sein?", name.c_str()),
                 "VATER WEIBLICH")) {
    return false;
  }
  if (old != 0) removeFromList(set.get(old).KINDER, kChildSlots, self);
  if (!holds(o.KINDER, kChildSlots, self)) {
    o.KINDER[firstEmpty(o.KINDER, kChildSlots)] = static_cast<std::int16_t>(self);
  }
  return true;
}

// The other person becomes partner i (0..2) of the current one. A new marriage starts
// without a date or place, in both records.
bool assignPartner(RecordSet& set, int self, int other, int i, char mySex, char otherSex) {
  db::PersonRecord& me = set.get(self);
  db::PersonRecord& o = set.get(other);
  for (int j = 0; j < kPartnerSlots; ++j) {
    if (j != i && me.PARTNR[j] == other) {
      ui::meldung(platform::strprintf(
          "Die Person Nummer %d ist bereits als Partner %d eingetragen!\nDie Zuordnung wurde nicht geändert."_cp,
          other, j + 1));
      return false;
    }
  }
  if (!hasRoomFor(o.PARTNR, kPartnerSlots, self)) {
    refuseFull(other, "3 Partner");
    return false;
  }
  int old = me.PARTNR[i];
  if (!setLink(me.PARTNR[i], other)) return false;
  if (mySex == otherSex &&
      !confirmed(platform::strprintf("Soll %s wirklich der Partner sein?", nameOf(o).c_str()),
                 "GLEICHGESCHLECHTLICH")) {
    return false;
  }
  int j = 0;
  while (j < kPartnerSlots && o.PARTNR[j] != self) ++j;
  if (j < kPartnerSlots) {
    copyMarriage(me, i, o, j);  // the other's record already held this marriage
  } else {
    clearMarriage(me, i);
    j = firstEmpty(o.PARTNR, kPartnerSlots);
    o.PARTNR[j] = static_cast<std::int16_t>(self);
    clearMarriage(o, j);
  }
  if (old != 0) removePartner(set.get(old), self);
  packPartners(me);
  packPartners(o);
  return true;
}

// The other person becomes a child of the current one, who is its father if male, else its
// mother. A child with another such parent is taken from that parent after a question.
bool assignChild(RecordSet& set, int self, int other, char mySex) {
  db::PersonRecord& me = set.get(self);
  db::PersonRecord& child = set.get(other);
  if (holds(me.KINDER, kChildSlots, other)) {
    ui::meldung("Das Kind ist ja schon eingetragen!");
    return false;
  }
  if (me.VATER == other || me.MUTTER == other) {
    refuseContradiction(other, me.VATER == other ? "als Vater" : "als Mutter");
    return false;
  }
  if (firstEmpty(me.KINDER, kChildSlots) < 0) {
    ui::meldung(
        "Sorry, nur max. 16 Kinder können erfaßt werden!\nDie Zuordnung wurde nicht eingetragen."_cp);
    return false;
  }
  std::int16_t& parent = mySex == '1' ? child.VATER : child.MUTTER;
  int old = parent;
  if (old != 0 && old != self && !replaceAgreed()) return false;
  if (old != 0 && old != self) removeFromList(set.get(old).KINDER, kChildSlots, other);
  parent = static_cast<std::int16_t>(self);
  me.KINDER[firstEmpty(me.KINDER, kChildSlots)] = static_cast<std::int16_t>(other);
  return true;
}

void assignLink(int other) {
  db::DatabaseState& d = db::database();
  const int self = d.currentPerson;
  int value = ui::auswahl(ui::zuordnung, 1, "Wer soll dieser Nummer entsprechen?", "ZUORDNUNG");
  if (value < kMother || value > kChild) return;
  RecordSet set;
  set.get(self);
  char otherSex = sexOf(set.get(other));
  char mySex = sexOf(set.get(self));
  bool made = false;
  if (value == kMother || value == kFather) {
    made = assignParent(set, self, other, value, otherSex);
  } else if (value <= kPartner3) {
    made = assignPartner(set, self, other, value - kPartner1, mySex, otherSex);
  } else {
    made = assignChild(set, self, other, mySex);
  }
  if (made) set.writeAll();
}

}  // namespace

bool setLink(std::int16_t& slot, int other) {
  if (slot == other) {
    ui::meldung(
        "Vielleicht ist es Ihnen entgangen, aber die Zuordnung,\ndie Sie angeben, ist bereits "
        "genau so eingetragen!");
    return false;
  }
  if (slot != 0 && !replaceAgreed()) return false;
  slot = static_cast<std::int16_t>(other);
  return true;
}

void deleteLinks(int other) {
  db::DatabaseState& d = db::database();
  const int self = d.currentPerson;
  RecordSet set;
  unlinkFrom(set.get(self), other);
  unlinkFrom(set.get(other), self);
  set.writeAll();
  db::readCurrent();
}

void maintainLinks() {
  int answer = ui::auswahl(ui::jaNein, 2, "Wollen Sie eine Zuordnung löschen?"_cp, "LOESCHEN");
  if (answer != 1 && answer != 0) return;
  bool deleting = answer == 1;
  int other = askOtherPerson(deleting);
  if (other != 0) {
    if (deleting) {
      deleteLinks(other);
    } else {
      assignLink(other);
    }
  }
  db::readCurrent();
}

}  // namespace edit
