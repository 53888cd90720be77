// clock.cpp — local time and a monotonic tick counter.
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {
struct ClockState {
  bool fake = false;
  DateTime fakeTime;
  std::uint32_t fakeTicks = 0;
};
ClockState gClock;
}  // namespace

DateTime now() {
  if (gClock.fake) return gClock.fakeTime;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime d;
  d.day = tm.tm_mday;
  d.month = tm.tm_mon + 1;
  d.year = tm.tm_year + 1900;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

std::uint32_t ticks() {
  if (gClock.fake) return gClock.fakeTicks;
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms * 182 / 10000);
}

void waitTicks(std::uint32_t n) {
  if (gClock.fake) {
    gClock.fakeTicks += n;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(n * 10000 / 182));
}

void useFakeClock(const DateTime& start) {
  gClock.fake = true;
  gClock.fakeTime = start;
  gClock.fakeTicks = 1000;
}
void useRealClock() { gClock = ClockState{}; }
void advanceFakeTicks(std::uint32_t n) { gClock.fakeTicks += n; }
void setFakeDateTime(const DateTime& t) { gClock.fakeTime = t; }

}  // namespace platform
