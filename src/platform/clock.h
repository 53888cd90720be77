// clock.h — the local date and time and the PC timer ticks (18.2 per second).
// Tests switch to a fake clock whose time moves only when they say so.
#pragma once

#include <cstdint>

namespace platform {

struct DateTime {
  int day = 1, month = 1, year = 2000;  // full year
  int hour = 0, minute = 0, second = 0;
};

DateTime now();
std::uint32_t ticks();             // timer ticks since an arbitrary start
void waitTicks(std::uint32_t n);   // sleeps; on the fake clock only advances it

// Fake clock for tests.
void useFakeClock(const DateTime& start);
void useRealClock();
void advanceFakeTicks(std::uint32_t n);
void setFakeDateTime(const DateTime& t);

}  // namespace platform
