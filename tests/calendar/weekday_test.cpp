// weekday_test.cpp — the weekday of stored date texts, the October 1582 gap (no weekday and
// no message), the Julian leap years before the change, the weekday rule the calendar lays
// years out with, leap years and the short names.
#include <string>

#include "calendar/calendar.h"
#include "gq_test.h"

namespace {

using gqtest::GqTest;

class WeekdayTest : public GqTest {};

struct Case {
  const char* date;
  int weekday;
};

const Case kCases[] = {
    {"01.01.2000", 5},  // Saturday
    {"1.1.2000", 5},   {"15.10.1582", 4},  // Friday, the first Gregorian day
    {"04.10.1582", 3},                     // Thursday, the last Julian day
    {"05.10.1582", 7}, {"10.10.1582", 7}, {"14.10.1582", 7},  // never counted
    {"22.12.2026", 1}, {"29.02.2000", 1}, {"24.12.1900", 0},
    {"31.12.2199", 1},                     // the last date with a weekday
    {"01.01.2200", 7}, {" 5.03.2023", 6},  // a blank before a digit is read over
    {"01.01.1583", 5},
    // Julian leap years: every fourth year, the hundreds too
    {"29.02.1500", 5}, {"01.03.1500", 6}, {"01.03.1100", 3}, {"29.02.1300", 0},
    {"01.03.1400", 0}, {"25.12.1066", 0}, {"01.01.0001", 5},
    {"?1.01.2000", 7}, {"01.?1.2000", 7},
    {"01.01.19?0", 7}, {"01.01", 7},      {"", 7},
    {"Januar", 7},     {"01.13.2000", 7},  // no month term: no weekday
    {"01.00.2000", 7}, {"01.01.0000", 7},
};

TEST_F(WeekdayTest, DateTexts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.date);
    int weekday = -1;
    // Nothing is shown, so nothing waits for a key.
    EXPECT_EQ(gqtest::runProgram([&] { weekday = calendar::weekdayOf(c.date); }), -2);
    EXPECT_EQ(weekday, c.weekday);
  }
  EXPECT_FALSE(screenContains("Dieses Datum existiert nicht!"));
}

TEST_F(WeekdayTest, RuleForTheCalendar) {
  // 1 January of years on both sides of the change, and beyond the limit of weekdayOf.
  EXPECT_EQ(calendar::weekdayRule(1, 1, 2000), 5);
  EXPECT_EQ(calendar::weekdayRule(1, 1, 2200), 2);
  EXPECT_EQ(calendar::weekdayRule(1, 1, 2299), 6);
  EXPECT_EQ(calendar::weekdayRule(1, 1, 1582), 0);
  EXPECT_EQ(calendar::weekdayRule(1, 1, 1500), 2);
  EXPECT_EQ(calendar::weekdayRule(1, 1, 1), 5);
  EXPECT_EQ(calendar::weekdayRule(15, 10, 1582), 4);
  EXPECT_EQ(calendar::weekdayRule(4, 10, 1582), 3);
  EXPECT_EQ(calendar::weekdayRule(1, 13, 2000), 7);
  EXPECT_EQ(calendar::weekdayRule(1, 0, 2000), 7);
}

TEST_F(WeekdayTest, LeapYears) {
  EXPECT_TRUE(calendar::isLeapYear(2000));
  EXPECT_TRUE(calendar::isLeapYear(2024));
  EXPECT_FALSE(calendar::isLeapYear(1900));
  EXPECT_FALSE(calendar::isLeapYear(1700));
  EXPECT_TRUE(calendar::isLeapYear(1600));
  EXPECT_FALSE(calendar::isLeapYear(2023));
  // Julian up to the change: every fourth year.
  EXPECT_TRUE(calendar::isLeapYear(1500));
  EXPECT_TRUE(calendar::isLeapYear(1100));
  EXPECT_TRUE(calendar::isLeapYear(4));
  EXPECT_FALSE(calendar::isLeapYear(1582));
  EXPECT_EQ(calendar::daysInMonth(2, 1500), 29);
  EXPECT_EQ(calendar::daysInMonth(2, 1700), 28);
  EXPECT_EQ(calendar::daysInMonth(13, 2000), 0);
}

TEST_F(WeekdayTest, GapDatesInStoredTexts) {
  EXPECT_TRUE(calendar::dateTextInGap("05.10.1582"));
  EXPECT_TRUE(calendar::dateTextInGap("14.10.1582"));
  EXPECT_FALSE(calendar::dateTextInGap("04.10.1582"));
  EXPECT_FALSE(calendar::dateTextInGap("15.10.1582"));
  EXPECT_FALSE(calendar::dateTextInGap("1?.10.1582"));
  EXPECT_FALSE(calendar::dateTextInGap("10.10"));
}

TEST_F(WeekdayTest, ShortNames) {
  const char* names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So", "  ", "  "};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(calendar::weekdayAbbrev(i == 8 ? -1 : i), names[i]);
}

}  // namespace
