// date_numbers_test.cpp — the date numbers of the reports read exactly as the formatted scan
// "%ld.%ld.%ld" of the C library reads them, on a table of date texts as users type them.
#include "reports/date_numbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

TEST(DateNumbers, ReadAsTheFormattedScanReadsThem) {
  const char* const texts[] = {
      "12.05.1850",  "01.01.1900", "31.12.2000", "??.05.1850",  "12.??.1850",   "12.05.18??",
      "??.??.????",  " 1.05.1850", "12. 5.1850", "12.05. 850",  "  .  .1850",   "12.1850",
      "1850",        "",           "12.05.",     "12..1850",    "-1.05.1850",   "+3.+4.+1900",
      "12.05.1850x", "12-05-1850", "1.2.3",      "12 .05.1850", "00.00.0000",   "99.99.9999",
      "12.05.19 0",  ".05.1850",   "7",          "-.05.1850",   "12.05.1850.1", "\t3.4.1700",
  };
  for (const char* typed : texts) {
    char field[11] = {};  // a date field holds ten characters
    std::strncpy(field, typed, sizeof field - 1);
    const char* text = field;
    long expected[3] = {0, 0, 0};
    int count = std::sscanf(text, "%ld.%ld.%ld", &expected[0], &expected[1], &expected[2]);
    if (count < 0) count = 0;
    reports::DateNumbers d = reports::scanDateNumbers(field, sizeof field);
    EXPECT_EQ(d.count, count) << '"' << text << '"';
    for (int i = 0; i < count; ++i) EXPECT_EQ(d.value[i], expected[i]) << '"' << text << "\" " << i;
    bool plain = std::strlen(text) == 10 && count == 3 && std::strpbrk(text, " ?+-\t") == nullptr;
    EXPECT_EQ(d.plain, plain) << '"' << text << '"';
  }
}

TEST(DateNumbers, FieldWithoutTerminatorEndsAtItsSize) {
  const char field[10] = {'0', '3', '.', '0', '4', '.', '1', '9', '0', '0'};
  reports::DateNumbers d = reports::scanDateNumbers(field, sizeof field);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.value[2], 1900);
  const char shortField[8] = {'0', '3', '.', '0', '4', '.', '1', '9'};
  d = reports::scanDateNumbers(shortField, sizeof shortField);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.value[2], 19);
}

}  // namespace
