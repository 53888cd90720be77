// date_numbers.h — the numbers of a date text as the reports read them: up to three decimal
// numbers separated by full stops, each after optional white space and an optional sign, the
// way a formatted scan with "%ld.%ld.%ld" reads them ("12.05.1850" gives 12, 5 and 1850;
// "??.05.1850" gives none; " 1.05.1850" gives 1, 5 and 1850). Pure, no screen, no file; kept
// in the header because the statistics read four dates of every person with it.
#pragma once

#include <cstddef>

namespace reports {

struct DateNumbers {
  int count = 0;              // how many numbers were read, 0..3
  long value[3] = {0, 0, 0};  // day, month, year when all three were read
  bool plain = false;         // the text is exactly TT.MM.JJJJ in digits (so it has no '?')
};

namespace detail {

inline bool isDateDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isScanBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline long twoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// The common case, a date with all its digits: read at once. The bytes are looked at in
// order, so that a shorter text ends the check at its terminator.
inline bool readPlainDate(const char* f, std::size_t size, DateNumbers& d) {
  if (size < 10) return false;
  if (!isDateDigit(f[0]) || !isDateDigit(f[1]) || f[2] != '.' || !isDateDigit(f[3]) ||
      !isDateDigit(f[4]) || f[5] != '.' || !isDateDigit(f[6]) || !isDateDigit(f[7]) ||
      !isDateDigit(f[8]) || !isDateDigit(f[9]) || (size > 10 && f[10] != 0)) {
    return false;
  }
  d.count = 3;
  d.value[0] = twoDigits(f);
  d.value[1] = twoDigits(f + 3);
  d.value[2] = twoDigits(f + 6) * 100 + twoDigits(f + 8);
  d.plain = true;
  return true;
}

}  // namespace detail

// Reads the field up to its terminator or size bytes. A terminator ends a number like any
// other character that belongs to none.
inline DateNumbers scanDateNumbers(const char* field, std::size_t size) {
  DateNumbers d;
  if (size == 0 || field[0] == 0 || detail::readPlainDate(field, size, d)) return d;
  std::size_t at = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (at >= size || field[at] != '.') break;
      ++at;
    }
    while (at < size && detail::isScanBlank(field[at])) ++at;
    bool negative = false;
    if (at < size && (field[at] == '+' || field[at] == '-')) {
      negative = field[at] == '-';
      ++at;
    }
    if (at >= size || !detail::isDateDigit(field[at])) break;
    long value = 0;
    // A date field holds at most ten digits in a row, far below the range of a long; the
    // bound only keeps a damaged field from overflowing.
    for (; at < size && detail::isDateDigit(field[at]); ++at) {
      if (value < 100000000000L) value = value * 10 + (field[at] - '0');
    }
    d.value[k] = negative ? -value : value;
    d.count = k + 1;
  }
  return d;
}

}  // namespace reports
