// record_repair.cpp — the repairs the database check makes within one record: links that
// cannot be right are removed, the partner and child lists are packed again, and texts
// without their terminating zero are ended. Never looks into another record.
#include <cstring>
#include <string>

#include "db/upkeep/upkeep.h"

namespace upkeep {

namespace {

// Everything a partner slot holds besides the number.
struct PartnerSlot {
  std::int16_t number = 0;
  char date[11] = {};
  char place[31] = {};
  char divorce[11] = {};
};

// Compared field by field: the struct has a padding byte that memcmp would read.
bool sameSlot(const PartnerSlot& a, const PartnerSlot& b) {
  return a.number == b.number && std::memcmp(a.date, b.date, sizeof a.date) == 0 &&
         std::memcmp(a.place, b.place, sizeof a.place) == 0 &&
         std::memcmp(a.divorce, b.divorce, sizeof a.divorce) == 0;
}

const char* divorceOf(const db::PersonRecord& r, int i) {
  return i == 0 ? r.DIVORCE1 : i == 1 ? r.DIVORCE2 : r.DIVORCE3;
}

PartnerSlot takeSlot(const db::PersonRecord& r, int i) {
  PartnerSlot s;
  s.number = r.PARTNR[i];
  std::memcpy(s.date, r.GEHEIR[i], sizeof s.date);
  std::memcpy(s.place, db::marriagePlace(r, i), sizeof s.place);
  std::memcpy(s.divorce, divorceOf(r, i), sizeof s.divorce);
  return s;
}

void putSlot(db::PersonRecord& r, int i, const PartnerSlot& s) {
  r.PARTNR[i] = s.number;
  std::memcpy(r.GEHEIR[i], s.date, sizeof s.date);
  std::memcpy(db::marriagePlace(r, i), s.place, sizeof s.place);
  std::memcpy(db::divorceDate(r, i), s.divorce, sizeof s.divorce);
}

// A text of the removed duplicate fills the same text of the kept slot when that is empty.
template <std::size_t N>
void fillEmpty(char (&kept)[N], const char (&removed)[N]) {
  if (kept[0] == 0) std::memcpy(kept, removed, N);
}

bool impossible(int p, int self, int nextFree, int father, int mother) {
  return p < 0 || p >= nextFree || p == self || (p != 0 && (p == father || p == mother));
}

void repairPartners(db::PersonRecord& r, int self, int nextFree, int father, int mother,
                    bool& changed) {
  PartnerSlot kept[3];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    PartnerSlot s = takeSlot(r, i);
    if (s.number == 0) continue;
    if (impossible(s.number, self, nextFree, father, mother)) continue;
    bool twice = false;
    for (int k = 0; k < count; ++k) {
      if (kept[k].number != s.number) continue;
      fillEmpty(kept[k].date, s.date);
      fillEmpty(kept[k].place, s.place);
      fillEmpty(kept[k].divorce, s.divorce);
      twice = true;
    }
    if (!twice) kept[count++] = s;
  }
  // The kept partners fill the first slots. A slot behind them that held a partner is
  // emptied; one that held none keeps whatever dates it has.
  for (int i = 0; i < 3; ++i) {
    PartnerSlot before = takeSlot(r, i);
    if (i >= count && before.number == 0) continue;
    PartnerSlot after = i < count ? kept[i] : PartnerSlot{};
    if (!sameSlot(before, after)) changed = true;
    putSlot(r, i, after);
  }
}

void repairChildren(db::PersonRecord& r, int self, int nextFree, int father, int mother,
                    bool& changed) {
  std::int16_t kept[16] = {};
  int count = 0;
  for (std::int16_t c : r.KINDER) {
    if (c == 0 || impossible(c, self, nextFree, father, mother)) continue;
    bool twice = false;
    for (int k = 0; k < count; ++k) twice = twice || kept[k] == c;
    if (!twice) kept[count++] = c;
  }
  if (std::memcmp(kept, r.KINDER, sizeof kept) != 0) {
    std::memcpy(r.KINDER, kept, sizeof kept);
    changed = true;
  }
}

// Ends one text field at its last byte when it holds no zero.
template <std::size_t N>
bool terminate(char (&field)[N]) {
  if (std::memchr(field, 0, N) != nullptr) return false;
  field[N - 1] = 0;
  return true;
}

}  // namespace

bool repairLinks(db::PersonRecord& r, int self, int nextFree) {
  const int father = r.VATER;
  const int mother = r.MUTTER;
  bool changed = false;
  if (father < 0 || father >= nextFree || (father != 0 && (father == self || father == mother))) {
    r.VATER = 0;
    changed = true;
  }
  if (mother < 0 || mother >= nextFree || mother == self) {
    r.MUTTER = 0;
    changed = true;
  }
  repairPartners(r, self, nextFree, father, mother, changed);
  repairChildren(r, self, nextFree, father, mother, changed);
  return changed;
}

bool terminateTexts(db::PersonRecord& r) {
  bool ended = false;
  ended |= terminate(r.NAME);
  ended |= terminate(r.HEINAME);
  ended |= terminate(r.GEBDAT);
  ended |= terminate(r.PLZGEB);
  ended |= terminate(r.ORTGEB);
  ended |= terminate(r.STEDAT);
  ended |= terminate(r.PLZSTE);
  ended |= terminate(r.ORTSTE);
  ended |= terminate(r.BERUFK);
  for (auto& date : r.GEHEIR) ended |= terminate(date);
  ended |= terminate(r.HEIORT1);
  ended |= terminate(r.HEIORT2);
  ended |= terminate(r.HEIORT3);
  ended |= terminate(r.ANREDE);
  ended |= terminate(r.STRASSE);
  ended |= terminate(r.PLZWOHN);
  ended |= terminate(r.WOHNORT);
  ended |= terminate(r.TELEFON);
  ended |= terminate(r.QUELLE);
  ended |= terminate(r.RELIG);
  ended |= terminate(r.TAUFDT);
  ended |= terminate(r.TAUFORT);
  ended |= terminate(r.SPEZIAL);
  ended |= terminate(r.DIVORCE1);
  ended |= terminate(r.DIVORCE2);
  ended |= terminate(r.DIVORCE3);
  return ended;
}

}  // namespace upkeep
