// calendar_pages.cpp — the two pages of a year's calendar as a grid of characters: months in
// two bands of three, the days in week columns beside the weekday names, holidays marked with
// "*", and the feast list at the bottom. Pure: the screen command and a printout draw it.
#include <cstring>

#include "calendar/calendar.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace calendar {

namespace {

const char* const kMonthNames[12] = {"Januar",    "Februar", "März"_cp,  "April",
                                     "Mai",       "Juni",    "Juli",     "August",
                                     "September", "Oktober", "November", "Dezember"};
const char* const kWeekdayNames[7] = {"Montag    ", "Dienstag  ", "Mittwoch  ", "Donnerstag",
                                      "Freitag   ", "Samstag   ", "Sonntag   "};

constexpr int kLowerBandTop = 10;
constexpr int kFirstDayColumn = 11;  // right after the weekday names (columns 1 to 10)
constexpr int kMonthGap = 5;         // from the last week column of a month to the next month
constexpr int kWeekColumn = 4;
constexpr int kFeastRow = 19;
constexpr int kFeastColumns[3] = {1, 26, 51};

bool isHoliday(int day, int month, const MovableFeasts& feasts) {
  if ((day == 1 && month == 1) || (month == 12 && (day == 25 || day == 26))) return true;
  for (const DayMonth& f : feasts.dates) {
    if (f.day == day && f.month == month) return true;
  }
  return false;
}

std::string feastEntry(const MovableFeasts& feasts, int i) {
  return platform::strprintf("%2d.%2d->%s", feasts.dates[i].day, feasts.dates[i].month,
                             kFeastNames[i]);
}

// The eight feasts, three to a row.
void writeAllFeasts(CalendarPage& page, const MovableFeasts& feasts) {
  for (int i = 0; i < kFeasts; ++i) {
    page.put(kFeastColumns[i % 3], kFeastRow + i / 3, feastEntry(feasts, i));
  }
}

const char* const kJulianHeading = "Bewegliche Feiertage nach dem Julianischen Kalender:";

// 1582, second page: the feasts that still fall in it (they are all Julian) and the note on
// the days the change of calendars left out.
void writeReformPage(CalendarPage& page, const MovableFeasts& feasts) {
  std::string line = kJulianHeading;
  bool any = false;
  for (int i = 0; i < kFeasts; ++i) {
    if (feasts.dates[i].month < 7) continue;
    line += " " + feastEntry(feasts, i);
    any = true;
  }
  if (any) page.put(1, kFeastRow - 1, line);
  page.put(1, kFeastRow,
           " 4.10.->Nach diesem Tag wurde der Gregorianische Kalender eingeführt!"_cp);
  page.put(0, kFeastRow + 1, "  Deshalb fehlen im Oktober 10 Tage (zwischen 4. und 15.10.)");
}

// One month in its band: the name above, then the days down the weekday rows and across the
// week columns. weekday and row run on through the year; x is the month's first column.
void layOutMonth(CalendarPage& page, int month, int year, int top, int x, int& weekday, int& row,
                 int& column, const MovableFeasts& feasts) {
  int place = (month - 1) % 3;
  page.put(18 + 22 * place, top, kMonthNames[month - 1]);
  column = x;
  for (int day = 1; day <= daysInMonth(month, year); ++day) {
    if (weekday > 6) weekday = 0;
    page.put(1, top + row, kWeekdayNames[weekday]);
    bool holiday = isHoliday(day, month, feasts);
    bool lastJulianDay = year == kReformYear && month == 10 && day == 4;
    std::string number = platform::strprintf(" %2d", day);
    if (holiday || lastJulianDay) number += '*';
    page.put(column, top + row, number, holiday);
    if (++row > 7) {
      row = 1;
      column += kWeekColumn;
    }
    if (lastJulianDay) day = 14;  // the next day is the 15th
    ++weekday;
  }
}

}  // namespace

void CalendarPage::put(int x, int y, std::string_view s, bool isHoliday) {
  if (y < 0 || y >= kPageRows) {
    clipped = true;
    return;
  }
  for (char c : s) {
    if (x >= 0 && x < kPageColumns) {
      text[y][x] = c;
      holiday[y][x] = isHoliday && c != ' ';
    } else {
      clipped = true;
    }
    ++x;
  }
}

std::string CalendarPage::row(int y) const {
  if (y < 0 || y >= kPageRows) return std::string();
  return std::string(text[y], kPageColumns);
}

std::string calendarTitle(int year) { return platform::strprintf("Kalender des Jahres %d", year); }

void writeFeastList(CalendarPage& page, int pageIndex, int year, const MovableFeasts& feasts) {
  if (year == kReformYear && pageIndex == 1) {
    writeReformPage(page, feasts);
    return;
  }
  if (feasts.julian) page.put(1, kFeastRow - 1, kJulianHeading);
  writeAllFeasts(page, feasts);
}

CalendarPages calendarPages(int year) {
  CalendarPages pages;
  for (CalendarPage& p : pages.page) {
    std::memset(p.text, ' ', sizeof p.text);
    std::memset(p.holiday, 0, sizeof p.holiday);
  }
  if (year < kFirstCalendarYear || year > kLastCalendarYear) return pages;
  MovableFeasts feasts = computeMovableFeasts(year);
  int weekday = weekdayRule(1, 1, year);
  int row = weekday + 1;
  int column = 0;
  for (int month = 1; month <= 12; ++month) {
    CalendarPage& page = pages.page[month <= 6 ? 0 : 1];
    int top = (month - 1) % 6 < 3 ? 0 : kLowerBandTop;
    int x = (month - 1) % 3 == 0 ? kFirstDayColumn : column + kMonthGap;
    layOutMonth(page, month, year, top, x, weekday, row, column, feasts);
  }
  for (int i = 0; i < 2; ++i) writeFeastList(pages.page[i], i, year, feasts);
  return pages;
}

}  // namespace calendar
