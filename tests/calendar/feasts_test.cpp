// feasts_test.cpp — Easter Sunday on both calendars against published dates, every Easter a
// Sunday by the weekday rule, and the movable feasts counted from Easter with the month
// lengths of their year.
#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"

namespace {

using calendar::DayMonth;

struct EasterCase {
  int year;
  DayMonth easter;
};

TEST(EasterTest, GregorianYears) {
  const EasterCase cases[] = {
      {1583, {10, 4}},                  // the first Gregorian Easter
      {1700, {11, 4}},                  // Gauss's rule as it stands; not 4 April
      {1724, {16, 4}}, {1744, {5, 4}},  // the years the Protestant calendar kept another Easter
      {1818, {22, 3}},                  // the earliest possible date
      {1886, {25, 4}},                  // the latest possible date
      {1954, {18, 4}},                  // s = 34 with d = 28 and a > 10 becomes 27
      {1981, {19, 4}},                  // s = 35 becomes 28
      {2000, {23, 4}}, {2004, {11, 4}},
      {2008, {23, 3}}, {2038, {25, 4}},  // s = 34 but a is not greater than 10
      {2049, {18, 4}},                   // s = 34 with d = 28 and a > 10 again
      {2285, {22, 3}}, {2299, {16, 4}},
  };
  for (const EasterCase& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(calendar::gregorianEaster(c.year), c.easter);
    EXPECT_EQ(calendar::easterSunday(c.year), c.easter);
  }
}

TEST(EasterTest, JulianYears) {
  // Dates of the Julian calendar, as the published tables of the Julian computus give them
  // (the Orthodox churches still use it: 1994 and 1995 are their Julian dates).
  const EasterCase cases[] = {
      {887, {16, 4}},  {1066, {16, 4}}, {1492, {22, 4}}, {1500, {19, 4}},
      {1517, {12, 4}}, {1582, {15, 4}}, {1994, {18, 4}}, {1995, {10, 4}},
  };
  for (const EasterCase& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(calendar::julianEaster(c.year), c.easter);
    if (c.year <= 1582) {
      EXPECT_EQ(calendar::easterSunday(c.year), c.easter);
    }
  }
}

TEST(EasterTest, EveryEasterIsASundayAndFallsBetween22MarchAnd25April) {
  for (int year = 1; year <= 2299; ++year) {
    SCOPED_TRACE(year);
    DayMonth e = calendar::easterSunday(year);
    EXPECT_EQ(calendar::weekdayRule(e.day, e.month, year), 6);
    EXPECT_TRUE((e.month == 3 && e.day >= 22) || (e.month == 4 && e.day <= 25));
  }
}

TEST(EasterTest, OutsideTheRulesNoDate) {
  EXPECT_EQ(calendar::gregorianEaster(1582), DayMonth{});
  EXPECT_EQ(calendar::gregorianEaster(2300), DayMonth{});
  EXPECT_EQ(calendar::julianEaster(0), DayMonth{});
}

struct FeastCase {
  int year;
  DayMonth dates[calendar::kFeasts];
};

TEST(MovableFeastsTest, OffsetsFromEaster) {
  // Aschermittwoch, Ostersonntag, Himmelfahrt, Pfingsten, Trinitatis, 1. S. nach Trin.,
  // 6. S. nach Trin., Fronleichnam.
  const FeastCase cases[] = {
      // a leap year: 29 February counts before Ash Wednesday
      {2004, {{25, 2}, {11, 4}, {20, 5}, {30, 5}, {6, 6}, {13, 6}, {18, 7}, {10, 6}}},
      {2008, {{6, 2}, {23, 3}, {1, 5}, {11, 5}, {18, 5}, {25, 5}, {29, 6}, {22, 5}}},
      {2038, {{10, 3}, {25, 4}, {3, 6}, {13, 6}, {20, 6}, {27, 6}, {1, 8}, {24, 6}}},
      // Julian years: 1500 is a leap year there
      {1500, {{4, 3}, {19, 4}, {28, 5}, {7, 6}, {14, 6}, {21, 6}, {26, 7}, {18, 6}}},
      {1582, {{28, 2}, {15, 4}, {24, 5}, {3, 6}, {10, 6}, {17, 6}, {22, 7}, {14, 6}}},
  };
  for (const FeastCase& c : cases) {
    SCOPED_TRACE(c.year);
    calendar::MovableFeasts f = calendar::computeMovableFeasts(c.year);
    for (int i = 0; i < calendar::kFeasts; ++i) {
      SCOPED_TRACE(calendar::kFeastNames[i]);
      EXPECT_EQ(f.dates[i], c.dates[i]);
    }
    EXPECT_EQ(f.julian, c.year <= 1582);
  }
}

TEST(MovableFeastsTest, NamesInTheirOrder) {
  const char* names[] = {"Aschermittwoch", "Ostersonntag",     "Himmelfahrt",      "Pfingsten",
                         "Trinitatis",     "1. S. nach Trin.", "6. S. nach Trin.", "Fronleichnam"};
  for (int i = 0; i < calendar::kFeasts; ++i)
    EXPECT_EQ(std::string(calendar::kFeastNames[i]), names[i]);
}

}  // namespace
