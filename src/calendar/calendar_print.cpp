// calendar_print.cpp — the calendar of a year as report text: both pages line by line, as
// the screen shows them, each under the title, through output:: (no terminal needed).
#include <string>

#include "calendar/calendar.h"
#include "output/output.h"

namespace calendar {

void writeCalendar(int year) {
  const CalendarPages pages = calendarPages(year);
  for (int p = 0; p < 2; ++p) {
    if (p > 0) output::writeLine("\f");
    output::writeTitle(calendarTitle(year));
    output::writeLine("");
    for (int y = 0; y < kPageRows; ++y) {
      std::string row = pages.page[p].row(y);
      row.erase(row.find_last_not_of(' ') + 1);
      output::writeLine(row);
    }
  }
}

}  // namespace calendar
