// ahnen_support.h — dBASE III tables of "Ahnen Version 6.0" built byte by byte for the tests
// from the layout written out here: the 32-byte header, 42 field descriptors, the terminator,
// records of 917 bytes with their fields at fixed bytes, and the end mark.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gq_test.h"

namespace ahnentest {

using gqtest::cp;

// The 42 field names; 4, 12, 24 and 33 are the ones that identify the table.
inline std::vector<std::string> fieldNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 42; ++i) names.push_back("FELD" + std::to_string(i));
  names[3] = "VORNAMEN";
  names[11] = "GEBORT";
  names[23] = "HORT2";
  names[32] = "STJAHR";
  return names;
}

struct Table {
  std::vector<std::string> names = fieldNames();
  std::uint32_t count = 0;  // 0: the number of records given
  int headerLength = 32 + 42 * 32 + 1;
  int recordLength = 917;
  std::string terminator = "\x0D";
  std::vector<std::string> records;  // 917 bytes each
  bool endMark = true;               // the 0x1A after the last record
};

inline void putLE(std::string& s, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    s[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

inline std::string tableBytes(const Table& t) {
  std::string h(32, '\0');
  h[0] = 0x03;  // dBASE III without memo
  h[1] = 96;
  h[2] = 5;
  h[3] = 17;
  putLE(h, 4, t.count != 0 ? t.count : static_cast<std::uint32_t>(t.records.size()), 4);
  putLE(h, 8, static_cast<std::uint32_t>(t.headerLength), 2);
  putLE(h, 10, static_cast<std::uint32_t>(t.recordLength), 2);
  for (const std::string& name : t.names) {
    std::string d(32, '\0');
    name.copy(d.data(), std::min<std::size_t>(name.size(), 11));
    d[11] = 'C';
    d[16] = 10;
    h += d;
  }
  h += t.terminator;
  for (const std::string& r : t.records) h += r;
  if (t.endMark) h += '\x1A';
  return h;
}

// A record: the deletion flag, then blanks; fields put at their byte (counted from 1 after
// the flag) in code page 437.
struct Rec {
  std::string bytes = std::string(917, ' ');
  Rec& at(int first, const std::string& utf8) {
    std::string t = cp(utf8);
    bytes.replace(static_cast<std::size_t>(first), t.size(), t);
    return *this;
  }
  Rec& date(int first, const std::string& day, const std::string& month, const std::string& year) {
    return at(first, day).at(first + 2, month).at(first + 4, year);
  }
};
constexpr int kSurname = 36, kFirstNames = 66, kRelig = 97, kBeruf = 99, kGebdat = 209,
              kOrtgeb = 217, kHeirat1 = 362, kHeiort1 = 370, kHeirat2 = 465, kHeiort2 = 473,
              kHeirat3 = 568, kHeiort3 = 576, kStedat = 671, kOrtste = 679, kQuelle = 787;

inline Rec person(const std::string& surname, const std::string& firstNames) {
  return Rec().at(kSurname, surname).at(kFirstNames, firstNames);
}

}  // namespace ahnentest
