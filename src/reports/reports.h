// reports.h — the genealogical reports: Kekulé numbering, ancestor and descendant lists,
// statistics, the missing-data list and the genealogy book.
//   kekule.cpp   the Kekulé base (command 111) and the Kekulé number of a person
// Reports read persons through db:: and write through the output area; they never draw on
// the terminal themselves.
#pragma once

#include <cstdint>

namespace reports {

// ---- Kekulé numbers ---------------------------------------------------------------------------
// Command 111: the current person becomes the Kekulé base, with a message naming it.
void storeKekuleBase();
int kekuleBase();  // 1 after start
void setKekuleBase(int person);

// The Kekulé number of person relative to the base: 1 for the base, 2n for the father and
// 2n + 1 for the mother of number n, 0 for anyone else, when the search went too deep, or
// when the number does not fit 31 bits.
// Visited persons pass through the current record; the current person is read back at the end.
std::int32_t kekuleNumberOf(int person);
bool kekuleOverflow();  // the last kekuleNumberOf ended because the search went too deep

}  // namespace reports
