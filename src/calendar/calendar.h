// calendar.h — the calendar area: weekdays of dates, Easter and the movable feasts, and the
// calendar of a year on two pages.
//   date_rules.h          the rules of both calendars: Julian dates, leap years, the 1582 gap
//   weekday.cpp           weekdayOf, weekdayRule and the two-letter weekday names
//   feasts.cpp            Easter Sunday (Gregorian and Julian) and the movable feasts of a year
//   calendar_pages.cpp    calendarPages, writeFeastList: the two pages of a year as a grid of
//                         characters, free of the terminal, so that they can also be printed
//   calendar_command.cpp  showCalendar: command 401, the year prompt and the pages on screen
//   calendar_print.cpp    writeCalendar: both pages as report text through the output
// Weekday numbers run from 0 (Monday) to 6 (Sunday); 7 means "no weekday". Texts are CP437.
#pragma once

#include <string>
#include <string_view>

#include "calendar/date_rules.h"

namespace calendar {

constexpr int kNoWeekday = 7;

// The weekday of a date text TT.MM.JJJJ, or 7 when it has none (unknown digits, missing
// parts, a year after 2199 or before 1, a month outside 1..12, one of the ten days dropped
// in October 1582). Shows nothing.
int weekdayOf(std::string_view date);

// The weekday rule itself, without the checks of weekdayOf: dates before 15.10.1582 count
// on the Julian calendar (every fourth year a leap year). 7 for a month outside 1..12.
int weekdayRule(int day, int month, int year);

// "Mo" .. "So" for 0..6, two blanks for anything else.
std::string_view weekdayAbbrev(int weekday);

// ---- Easter and the movable feasts ------------------------------------------------------------
struct DayMonth {
  int day = 0;
  int month = 0;  // 0: no date
  bool operator==(const DayMonth&) const = default;
};

constexpr int kFirstCalendarYear = 1;
constexpr int kLastCalendarYear = 2299;

// Easter Sunday by Gauss's rule on the Gregorian calendar, for the years 1583 to 2299.
DayMonth gregorianEaster(int year);
// Easter Sunday by the Julian computus, as a date of the Julian calendar (any year from 1).
DayMonth julianEaster(int year);
// Easter Sunday as the church kept it that year: Julian up to 1582, Gregorian from 1583.
DayMonth easterSunday(int year);

constexpr int kFeasts = 8;
// "Aschermittwoch", "Ostersonntag", "Himmelfahrt", "Pfingsten", "Trinitatis",
// "1. S. nach Trin.", "6. S. nach Trin.", "Fronleichnam".
extern const char* const kFeastNames[kFeasts];

struct MovableFeasts {
  DayMonth dates[kFeasts];  // in the order of kFeastNames
  bool julian = false;      // the dates are of the Julian calendar (years up to 1582)
};
// The eight movable feasts of a year from 1 to 2299, counted from Easter Sunday with the
// month lengths of that year.
MovableFeasts computeMovableFeasts(int year);

// ---- the calendar pages -----------------------------------------------------------------------
// A page is the inside of the calendar window: 22 rows of 78 cells.
constexpr int kPageColumns = 78;
constexpr int kPageRows = 22;

struct CalendarPage {
  char text[kPageRows][kPageColumns];     // CP437; a blank where nothing stands
  bool holiday[kPageRows][kPageColumns];  // the digits of a holiday and its "*"
  bool clipped = false;                   // something would have reached past the edge

  // Writes text from column x of row y; what would fall outside the page is left off.
  void put(int x, int y, std::string_view text, bool isHoliday = false);
  std::string row(int y) const;  // the 78 cells of a row
};

struct CalendarPages {
  CalendarPage page[2];  // January to June, July to December
};

// "Kalender des Jahres %d".
std::string calendarTitle(int year);
// Both pages of a year from 1 to 2299: month names, weekday names and days, holidays marked
// with "*", the October 1582 gap, and the feast list at the bottom of each page.
CalendarPages calendarPages(int year);
// The feast list (or the note about the change of calendars) below page 0 or 1 of a year.
void writeFeastList(CalendarPage& page, int pageIndex, int year, const MovableFeasts& feasts);

// Command 401: asks for a year and shows its two pages.
void showCalendar();

// Writes both pages of a year from 1 to 2299 into the open output, each under the title, the
// holidays marked with "*" as on the screen; a form feed between the pages.
void writeCalendar(int year);

}  // namespace calendar
