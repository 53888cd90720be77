// date_numbers.cpp — reading the numbers of a date text without the cost of a formatted scan,
// which the statistics would pay four times for every person.
#include "reports/date_numbers.h"

#include <cstring>

namespace reports {

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DateNumbers scanDateNumbers(const char* field, std::size_t size) {
  DateNumbers d;
  const std::size_t length = strnlen(field, size);
  std::size_t at = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (at >= length || field[at] != '.') break;
      ++at;
    }
    while (at < length && isBlank(field[at])) ++at;
    bool negative = false;
    if (at < length && (field[at] == '+' || field[at] == '-')) {
      negative = field[at] == '-';
      ++at;
    }
    if (at >= length || !isDigit(field[at])) break;
    long value = 0;
    // A date field holds at most ten digits in a row, far below the range of a long; the
    // bound only keeps a damaged field from overflowing.
    for (; at < length && isDigit(field[at]); ++at) {
      if (value < 100000000000L) value = value * 10 + (field[at] - '0');
    }
    d.value[k] = negative ? -value : value;
    d.count = k + 1;
  }
  return d;
}

}  // namespace reports
