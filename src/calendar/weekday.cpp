// weekday.cpp — the weekday of a date text and the rule behind it, which also lays out the
// calendar of a year. Knows the change from the Julian to the Gregorian calendar in 1582.
// Pure: a date in the October 1582 gap simply has no weekday; saying so is the business of
// the place where the date is typed.
#include <cstdio>
#include <string>

#include "calendar/calendar.h"

namespace calendar {

namespace {
constexpr int kMonthTerm[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
constexpr std::string_view kAbbrev[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
}  // namespace

int weekdayRule(int day, int month, int year) {
  if (month < 1 || month > 12) return kNoWeekday;
  int century = 0;
  // (year - 1) / 4 counts the leap days before the year as the Julian calendar has them; the
  // Gregorian century term takes off those the new calendar dropped. A Julian date is counted
  // eleven days back, which lines the two up at the change: Thursday 4 October 1582 was
  // followed by Friday 15 October.
  if (isJulianDate(day, month, year)) {
    day -= 11;
  } else {
    int h = (year - 1) / 100;
    century = (h - h / 4 + 2) % 7;
  }
  int w = year + (year - 1) / 4 - century + kMonthTerm[month - 1] + day;
  if (month > 2 && isLeapYear(year)) ++w;
  w %= 7;
  return w < 0 ? w + 7 : w;
}

int weekdayOf(std::string_view date) {
  if (date.find('?') != std::string_view::npos) return kNoWeekday;
  std::string text(date);
  int day = 0, month = 0, year = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &day, &month, &year) != 3) return kNoWeekday;
  if (year > 2199 || year < 1 || month < 1 || month > 12) return kNoWeekday;
  if (inGregorianGap(day, month, year)) return kNoWeekday;
  return weekdayRule(day, month, year);
}

std::string_view weekdayAbbrev(int weekday) {
  if (weekday < 0 || weekday > 6) return "  ";
  return kAbbrev[weekday];
}

}  // namespace calendar
