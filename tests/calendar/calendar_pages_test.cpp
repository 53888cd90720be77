// calendar_pages_test.cpp — the two pages of a year as a grid of characters: the October
// 1582 gap and its note, the Julian leap year 1500, the feast lists, the holiday marks, and
// no page of any year reaching past the window.
#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "platform/cp437.h"

namespace {

std::string row(const calendar::CalendarPage& page, int y) { return page.row(y); }

// A page row written out to its 78 cells, in the program's code page.
std::string cells(const std::string& utf8) {
  std::string text = platform::utf8ToCp437(utf8);
  text.resize(calendar::kPageColumns, ' ');
  return text;
}

TEST(CalendarPagesTest, October1582JumpsFromThe4thToThe15th) {
  calendar::CalendarPages p = calendar::calendarPages(1582);
  const calendar::CalendarPage& second = p.page[1];
  const char* expected[] = {
      "                  Oktober               November              Dezember",
      " Montag      1  18  25        1   8  15  22  29        6  13  20  27",
      " Dienstag    2  19  26        2   9  16  23  30        7  14  21  28",
      " Mittwoch    3  20  27        3  10  17  24        1   8  15  22  29",
      " Donnerstag  4* 21  28        4  11  18  25        2   9  16  23  30",
      " Freitag    15  22  29        5  12  19  26        3  10  17  24  31",
      " Samstag    16  23  30        6  13  20  27        4  11  18  25*",
      " Sonntag    17  24  31        7  14  21  28        5  12  19  26*",
      " Bewegliche Feiertage nach dem Julianischen Kalender: 22. 7->6. S. nach Trin.",
      "  4.10.->Nach diesem Tag wurde der Gregorianische Kalender eingeführt!",
      "  Deshalb fehlen im Oktober 10 Tage (zwischen 4. und 15.10.)",
      "",
  };
  for (int y = 10; y < calendar::kPageRows; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(row(second, y), cells(expected[y - 10]));
  }
  // The star after the 4th tells of the gap; it is no holiday.
  EXPECT_FALSE(second.holiday[14][15]);
}

TEST(CalendarPagesTest, FirstPageOf1582ListsTheJulianFeasts) {
  calendar::CalendarPages p = calendar::calendarPages(1582);
  const calendar::CalendarPage& first = p.page[0];
  EXPECT_EQ(row(first, 18), cells(" Bewegliche Feiertage nach dem Julianischen Kalender:"));
  EXPECT_EQ(row(first, 19),
            cells(" 28. 2->Aschermittwoch    15. 4->Ostersonntag      24. 5->Himmelfahrt"));
  EXPECT_EQ(row(first, 20),
            cells("  3. 6->Pfingsten         10. 6->Trinitatis        17. 6->1. S. nach Trin."));
  EXPECT_EQ(row(first, 21), cells(" 22. 7->6. S. nach Trin.  14. 6->Fronleichnam"));
}

TEST(CalendarPagesTest, JulianLeapYear1500) {
  calendar::CalendarPages p = calendar::calendarPages(1500);
  const calendar::CalendarPage& first = p.page[0];
  // 29 February 1500 was a Saturday and 1 March a Sunday on the Julian calendar.
  EXPECT_EQ(row(first, 6),
            cells(" Samstag     4  11  18  25        1   8  15  22  29        7  14  21  28"));
  EXPECT_EQ(row(first, 7),
            cells(" Sonntag     5  12  19  26        2   9  16  23        1   8  15  22  29"));
  EXPECT_EQ(row(first, 18), cells(" Bewegliche Feiertage nach dem Julianischen Kalender:"));
  EXPECT_EQ(row(first, 19),
            cells("  4. 3->Aschermittwoch    19. 4->Ostersonntag      28. 5->Himmelfahrt"));
  EXPECT_EQ(p.page[1].row(18), p.page[0].row(18));  // both pages list the feasts
  EXPECT_EQ(p.page[1].row(21), p.page[0].row(21));
}

TEST(CalendarPagesTest, GregorianYearFeastsWithoutHeading) {
  calendar::CalendarPages p = calendar::calendarPages(2038);
  for (const calendar::CalendarPage& page : p.page) {
    EXPECT_EQ(row(page, 18), cells(""));
    EXPECT_EQ(row(page, 19),
              cells(" 10. 3->Aschermittwoch    25. 4->Ostersonntag       3. 6->Himmelfahrt"));
    EXPECT_EQ(row(page, 20),
              cells(" 13. 6->Pfingsten         20. 6->Trinitatis        27. 6->1. S. nach Trin."));
    EXPECT_EQ(row(page, 21), cells("  1. 8->6. S. nach Trin.  24. 6->Fronleichnam"));
  }
}

TEST(CalendarPagesTest, HolidaysAreMarkedInTextAndGrid) {
  calendar::CalendarPages p = calendar::calendarPages(2000);
  const calendar::CalendarPage& first = p.page[0];
  // 1 January 2000, a Saturday, in the first week column.
  EXPECT_EQ(row(first, 6).substr(11, 4), "  1*");
  EXPECT_TRUE(first.holiday[6][13]);  // the number and its star
  EXPECT_TRUE(first.holiday[6][14]);
  EXPECT_FALSE(first.holiday[6][12]);
  EXPECT_FALSE(first.holiday[7][13]);  // 2 January
  int marked = 0;
  for (const calendar::CalendarPage& page : p.page) {
    for (int y = 0; y < calendar::kPageRows; ++y) {
      for (int x = 0; x < calendar::kPageColumns; ++x) marked += page.text[y][x] == '*';
    }
  }
  EXPECT_EQ(marked, 3 + 8);  // New Year, Christmas twice and the eight feasts
  EXPECT_EQ(p.page[1].row(11).substr(73, 4), " 25*");  // Christmas Day, a Monday
}

TEST(CalendarPagesTest, NoPageOfAnyYearReachesPastTheWindow) {
  for (int year = calendar::kFirstCalendarYear; year <= calendar::kLastCalendarYear; ++year) {
    calendar::CalendarPages p = calendar::calendarPages(year);
    EXPECT_FALSE(p.page[0].clipped) << year;
    EXPECT_FALSE(p.page[1].clipped) << year;
  }
}

TEST(CalendarPagesTest, EveryDayOfTheYearIsOnThePages) {
  // Counts the day numbers in the week rows of both bands of both pages.
  for (int year : {1, 4, 1500, 1582, 1700, 1900, 2000, 2024, 2299}) {
    SCOPED_TRACE(year);
    calendar::CalendarPages p = calendar::calendarPages(year);
    int days = 0;
    for (int pageIndex = 0; pageIndex < 2; ++pageIndex) {
      for (int top : {0, 10}) {
        for (int x = 11; x + 2 < calendar::kPageColumns; ++x) {
          for (int y = 1; y <= 7; ++y) {
            const char* c = p.page[pageIndex].text[top + y];
            auto digit = [&](int i) {
              return i < calendar::kPageColumns && c[i] >= '0' && c[i] <= '9';
            };
            bool startsNumber =
                c[x] == ' ' && (c[x + 1] == ' ' || digit(x + 1)) && digit(x + 2) && !digit(x + 3);
            if (startsNumber) ++days;
          }
        }
      }
    }
    EXPECT_EQ(days, year == 1582 ? 355 : calendar::isLeapYear(year) ? 366 : 365);
  }
}

TEST(CalendarPagesTest, TitleAndYearsOutsideTheRange) {
  EXPECT_EQ(calendar::calendarTitle(2000), "Kalender des Jahres 2000");
  calendar::CalendarPages p = calendar::calendarPages(2300);
  EXPECT_EQ(p.page[0].row(0), std::string(78, ' '));
}

}  // namespace
