// calendar.h — the calendar area: weekdays of dates and the calendar of a year.
//   weekday.cpp  weekdayOf (the weekday of a stored date text), the weekday rule behind it,
//                the leap-year rule and the two-letter weekday names of the person view
// Weekday numbers run from 0 (Monday) to 6 (Sunday); 7 means "no weekday".
#pragma once

#include <string_view>

namespace calendar {

constexpr int kNoWeekday = 7;

// Leap year of the calendar pages, for every year alike: divisible by 4, and not by 100
// unless by 400.
bool isLeapYear(int year);

// The weekday of a date text TT.MM.JJJJ, or 7 when it has none (unknown digits, missing
// parts, a year after 2199 or before 1, a month outside 1..12). A date in the ten days
// dropped in October 1582 shows "Dieses Datum existiert nicht!" and gives 7.
int weekdayOf(std::string_view date);

// The weekday rule itself, without the checks of weekdayOf: dates before 15.10.1582 count
// on the Julian calendar (every fourth year a leap year). 7 for a month outside 1..12.
int weekdayRule(int day, int month, int year);

// "Mo" .. "So" for 0..6, two blanks for anything else.
std::string_view weekdayAbbrev(int weekday);

}  // namespace calendar
