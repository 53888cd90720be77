// sex_check.cpp — the sex of every person from the first word of NAME, for the database
// check. The dictionary's table is looked up through a hash map built once per check; a name
// it does not know goes to the dictionary's own questions once, and the answer is kept for
// the rest of the check.
#include <cstring>
#include <string>

#include "db/upkeep/upkeep.h"
#include "edit/first_names.h"

namespace upkeep {

namespace {

bool knownSex(char sex) { return sex == '1' || sex == 'W'; }

// The first name as the dictionary lookup takes it: up to the first blank of NAME, with the
// first letter of NAME made a capital (in the record, as the lookup does).
std::string firstNameOf(char* name) {
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  std::size_t length = 0;
  while (length < edit::kNameFieldSize && name[length] != 0 && name[length] != ' ') ++length;
  return std::string(name, length);
}

}  // namespace

SexCheck::SexCheck() { loadDictionary(); }

void SexCheck::loadDictionary() {
  const edit::FirstNameState& table = edit::firstNames();
  dictionary_.clear();
  for (int i = 0; i < table.count; ++i) {
    dictionary_.emplace(table.table[i].name, table.table[i].code);  // the first entry wins
  }
  tableCount_ = table.count;
}

bool SexCheck::update(db::PersonRecord& r) {
  if (r.NAME[0] == 0) return false;
  std::string first = firstNameOf(r.NAME);
  if (first.empty()) return false;
  char sex = r.GESCHLECHT;
  if (auto found = dictionary_.find(first); found != dictionary_.end()) {
    if (found->second == 'N' && knownSex(sex)) return false;
    sex = found->second;
  } else if (auto asked = answered_.find(first); asked != answered_.end()) {
    // Asked for another person of this name: the answer only fills a sex not yet known.
    if (knownSex(sex)) return false;
    sex = asked->second;
  } else {
    sex = edit::sexFromFirstName(r.NAME);
    answered_[first] = sex;
    if (edit::firstNames().count != tableCount_) loadDictionary();  // the name was learned
  }
  if (sex == r.GESCHLECHT) return false;
  r.GESCHLECHT = sex;
  return true;
}

}  // namespace upkeep
