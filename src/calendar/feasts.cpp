// feasts.cpp — Easter Sunday and the movable feasts that hang on it. Up to 1582 the Julian
// computus on the Julian calendar, from 1583 Gauss's rule on the Gregorian calendar.
#include "calendar/calendar.h"

namespace calendar {

const char* const kFeastNames[kFeasts] = {"Aschermittwoch",   "Ostersonntag", "Himmelfahrt",
                                          "Pfingsten",        "Trinitatis",   "1. S. nach Trin.",
                                          "6. S. nach Trin.", "Fronleichnam"};

namespace {

// Days after Easter Sunday, in the order of kFeastNames.
constexpr int kFeastOffset[kFeasts] = {-46, 0, 39, 49, 56, 63, 98, 60};

// Gauss's correction terms by century, k = year / 100 - 15, for 1583 to 2299.
constexpr int kGaussM[8] = {22, 22, 23, 23, 24, 24, 24, 25};
constexpr int kGaussN[8] = {2, 2, 3, 4, 5, 5, 6, 0};

// 22 March plus s days.
DayMonth fromMarch22(int s) { return s < 10 ? DayMonth{22 + s, 3} : DayMonth{s - 9, 4}; }

int dayOfYear(DayMonth d, int year) {
  int n = d.day;
  for (int m = 1; m < d.month; ++m) n += daysInMonth(m, year);
  return n;
}

DayMonth fromDayOfYear(int n, int year) {
  int month = 1;
  while (month < 12 && n > daysInMonth(month, year)) n -= daysInMonth(month++, year);
  return DayMonth{n, month};
}

}  // namespace

DayMonth gregorianEaster(int year) {
  if (year <= kReformYear || year > kLastCalendarYear) return DayMonth{};
  int k = year / 100 - 15;
  int a = year % 19;
  int d = (19 * a + kGaussM[k]) % 30;
  int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + kGaussN[k]) % 7;
  int s = d + e;
  if (s == 35) s = 28;                       // never 26 April: one week earlier
  if (s == 34 && d == 28 && a > 10) s = 27;  // never 25 April in these years
  return fromMarch22(s);
}

DayMonth julianEaster(int year) {
  if (year < 1) return DayMonth{};
  int a = year % 19;
  int d = (19 * a + 15) % 30;
  int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
  return fromMarch22(d + e);
}

DayMonth easterSunday(int year) {
  return year <= kReformYear ? julianEaster(year) : gregorianEaster(year);
}

MovableFeasts computeMovableFeasts(int year) {
  MovableFeasts f;
  f.julian = year <= kReformYear;
  DayMonth easter = easterSunday(year);
  if (easter.month == 0) return f;
  int e = dayOfYear(easter, year);
  for (int i = 0; i < kFeasts; ++i) f.dates[i] = fromDayOfYear(e + kFeastOffset[i], year);
  return f;
}

}  // namespace calendar
