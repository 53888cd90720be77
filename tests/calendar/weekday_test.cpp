// weekday_test.cpp — the weekday of stored date texts, the October 1582 gap with its message,
// the weekday rule the calendar lays years out with, leap years and the short names.
#include <string>

#include "calendar/calendar.h"
#include "gq_test.h"

namespace {

using gqtest::GqTest;

class WeekdayTest : public GqTest {};

struct Case {
  const char* date;
  int weekday;
  bool message;  // "Dieses Datum existiert nicht!" is shown
};

const Case kCases[] = {
    {"01.01.2000", 5, false},                            // Saturday
    {"1.1.2000", 5, false},   {"15.10.1582", 4, false},  // Friday, the first Gregorian day
    {"04.10.1582", 3, false},                            // Thursday, the last Julian day
    {"05.10.1582", 7, true},  {"10.10.1582", 7, true},  {"14.10.1582", 7, true},
    {"22.12.2026", 1, false}, {"29.02.2000", 1, false}, {"24.12.1900", 0, false},
    {"31.12.2199", 1, false},                            // the last date with a weekday
    {"01.01.2200", 7, false}, {" 5.03.2023", 6, false},  // a blank before a digit is read over
    {"01.01.1583", 5, false}, {"01.03.1500", 5, false},  // one leap rule for all years: 1500 is none
    {"25.12.1066", 0, false}, {"?1.01.2000", 7, false}, {"01.?1.2000", 7, false},
    {"01.01.19?0", 7, false}, {"01.01", 7, false},      {"", 7, false},
    {"Januar", 7, false},     {"01.13.2000", 7, false},  // no month term: no weekday
    {"01.00.2000", 7, false}, {"01.01.0000", 7, false},
};

TEST_F(WeekdayTest, DateTexts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.date);
    TearDown();
    term = tb::HeadlessTerminal{};
    SetUp();
    term.key('x');  // closes a message if one comes
    int weekday = -1;
    EXPECT_EQ(gqtest::runProgram([&] { weekday = calendar::weekdayOf(c.date); }), -2);
    EXPECT_EQ(weekday, c.weekday);
    EXPECT_EQ(term.scriptDone(), c.message);
  }
}

TEST_F(WeekdayTest, GapMessageOnTheScreen) {
  EXPECT_EQ(gqtest::runProgram([] { calendar::weekdayOf("10.10.1582"); }), -1);
  EXPECT_TRUE(screenContains("Dieses Datum existiert nicht!"));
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
  EXPECT_FALSE(calendar::isLeapYear(1500));
  EXPECT_FALSE(calendar::isLeapYear(2023));
}

TEST_F(WeekdayTest, ShortNames) {
  const char* names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So", "  ", "  "};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(calendar::weekdayAbbrev(i == 8 ? -1 : i), names[i]);
}

}  // namespace
