// date_rules.h — the rules of the two calendars in one place, header-only so that the line
// editor's date mode can use them too: which dates count on the Julian calendar, which years
// have a 29 February, and the ten days dropped in October 1582. Pure functions, no screen.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace calendar {

// The last Julian day is 4 October 1582; the next day is the Gregorian 15 October 1582.
constexpr int kReformYear = 1582;

// Whether a date lies before 15 October 1582 and so counts on the Julian calendar.
constexpr bool isJulianDate(int day, int month, int year) {
  if (year != kReformYear) return year < kReformYear;
  return month < 10 || (month == 10 && day < 15);
}

// Whether the year has a 29 February as it was kept: up to 1582 every fourth year (the
// Julian rule), from 1583 on every fourth year except the hundreds not divisible by 400.
constexpr bool isLeapYear(int year) {
  if (year <= kReformYear) return year % 4 == 0;
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The number of days of a month (1..12) in a year, with 29 February in a leap year.
constexpr int daysInMonth(int month, int year) {
  constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kLength[month - 1];
}

// The days 5 to 14 October 1582, which were never counted.
constexpr bool inGregorianGap(int day, int month, int year) {
  return year == kReformYear && month == 10 && day >= 5 && day <= 14;
}

// Whether a stored date text TT.MM.JJJJ without unknown digits names one of those days.
inline bool dateTextInGap(std::string_view date) {
  if (date.find('?') != std::string_view::npos) return false;
  std::string text(date);
  int day = 0, month = 0, year = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &day, &month, &year) != 3) return false;
  return inGregorianGap(day, month, year);
}

}  // namespace calendar
