// date_numbers.h — the numbers of a date text as the reports read them: up to three decimal
// numbers separated by full stops, each after optional white space and an optional sign, the
// way a formatted scan with "%ld.%ld.%ld" reads them ("12.05.1850" gives 12, 5 and 1850;
// "??.05.1850" gives none; " 1.05.1850" gives 1, 5 and 1850). Pure, no screen, no file.
#pragma once

#include <cstddef>

namespace reports {

struct DateNumbers {
  int count = 0;              // how many numbers were read, 0..3
  long value[3] = {0, 0, 0};  // day, month, year when all three were read
};

// Reads the field (up to its terminator or size bytes).
DateNumbers scanDateNumbers(const char* field, std::size_t size);

}  // namespace reports
