// calendar_command.cpp — command 401: asks for a year and shows its calendar on two pages
// in a window over the whole screen below the menu bar. The pages themselves come ready
// made from calendarPages; this file only asks and draws.
#include <cstdint>
#include <string>

#include "calendar/calendar.h"
#include "platform/cp437.h"
#include "shell/dialogs/dialogs.h"

namespace calendar {

namespace {

constexpr std::uint8_t kFrameColour = 23;
constexpr std::uint8_t kInteriorColour = 48;

// The year typed, or -1 unless the whole entry (blanks around it aside) is a number.
int yearTyped(const std::string& text) {
  std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return -1;
  std::size_t b = text.find_last_not_of(' ');
  int year = 0;
  for (std::size_t i = a; i <= b; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    year = year * 10 + (text[i] - '0');
  }
  return year;
}

// Asks until a year from 1 to 2299 is given; 0 after Esc.
int askYear() {
  ui::eingabePufferLeeren();
  for (;;) {
    if (ui::eingabe("Jahr (vierstellig von 1 bis 2299)?", 4, "JAHR") == tb::kKeyEsc) return 0;
    int year = yearTyped(ui::eingabeText());
    if (year >= kFirstCalendarYear && year <= kLastCalendarYear) return year;
    ui::meldung("Dieses Jahr ist ungültig!"_cp);
  }
}

void drawPage(const CalendarPage& page) {
  tb::WinLoeschen();
  for (int y = 0; y < kPageRows; ++y) tb::WinText(0, y, page.row(y));
}

}  // namespace

void showCalendar() {
  int year = askYear();
  if (year == 0) return;
  const CalendarPages pages = calendarPages(year);
  tb::WindowHandle before = tb::WinAktiv();
  tb::WindowHandle h = tb::WinErzeugen(0, 1, 80, 24);
  if (h == tb::kNoWindow) return;
  tb::WinFarben(h, kFrameColour, kFrameColour, kInteriorColour);
  tb::WinTitel(h, calendarTitle(year), 1);
  tb::WinAktivieren(h);
  for (const CalendarPage& page : pages.page) {
    drawPage(page);
    ui::tasteOderKlick();
  }
  tb::WinEntfernen(h);
  if (before != tb::kNoWindow) tb::WinAktivieren(before);
}

}  // namespace calendar
