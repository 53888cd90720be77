// weekday.cpp — the weekday of a date text and the rule behind it, which also lays out the
// calendar of a year. Knows the change from the Julian to the Gregorian calendar in 1582.
#include <cstdio>
#include <string>

#include "calendar/calendar.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace calendar {

namespace {
constexpr int kMonthTerm[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
constexpr std::string_view kAbbrev[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Before 15 October 1582 dates count on the Julian calendar.
bool isJulian(int day, int month, int year) {
  if (year != 1582) return year < 1582;
  return month < 10 || (month == 10 && day < 15);
}

bool inGregorianGap(int day, int month, int year) {
  return year == 1582 && month == 10 && day >= 5 && day <= 14;
}
}  // namespace

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int weekdayRule(int day, int month, int year) {
  if (month < 1 || month > 12) return kNoWeekday;
  int century = 0;
  bool julian = isJulian(day, month, year);
  // One leap rule for all years, as the calendar pages use it.
  bool leap = isLeapYear(year);
  if (julian) {
    day -= 11;
  } else {
    int h = (year - 1) / 100;
    century = (h - h / 4 + 2) % 7;
  }
  int w = year + (year - 1) / 4 - century + kMonthTerm[month - 1] + day;
  if (month > 2 && leap) ++w;
  w %= 7;
  return w < 0 ? w + 7 : w;
}

int weekdayOf(std::string_view date) {
  if (date.find('?') != std::string_view::npos) return kNoWeekday;
  std::string text(date);
  int day = 0, month = 0, year = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &day, &month, &year) != 3) return kNoWeekday;
  if (year > 2199 || year < 1 || month < 1 || month > 12) return kNoWeekday;
  if (inGregorianGap(day, month, year)) {
    ui::meldung("Dieses Datum existiert nicht!"_cp);
    return kNoWeekday;
  }
  return weekdayRule(day, month, year);
}

std::string_view weekdayAbbrev(int weekday) {
  if (weekday < 0 || weekday > 6) return "  ";
  return kAbbrev[weekday];
}

}  // namespace calendar
