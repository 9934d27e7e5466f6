// The host clock: the system's time of day, or a test clock that stands
// where a test put it. One atomic word says which; the test time is read
// as one atomic value so a reader never sees half of a change.
#include <atomic>
#include <cstdint>
#include <ctime>

#include "host/testing/clock_testing.h"
#include "host/texts.h"

namespace {

// Microseconds since 1970 of the test clock; kRealClock when none is set.
constexpr int64_t kRealClock = INT64_MIN;
std::atomic<int64_t> testClock{kRealClock};

}  // namespace

extern "C" HOST_API int WqGetTimeOfDay(struct timeval* out) {
  const int64_t t = testClock.load(std::memory_order_acquire);
  if (t == kRealClock) {
    gettimeofday(out, nullptr);
    return 0;
  }
  out->tv_sec = static_cast<time_t>(t / 1000000);
  out->tv_usec = static_cast<suseconds_t>(t % 1000000);
  return 0;
}

namespace hosttest {

HOST_API void SetClock(int64_t seconds, int32_t microseconds) {
  testClock.store(seconds * 1000000 + microseconds, std::memory_order_release);
}

HOST_API int64_t SetLocalClock(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const int64_t seconds = static_cast<int64_t>(std::mktime(&local));
  SetClock(seconds);
  return seconds;
}

HOST_API void UseRealClock() { testClock.store(kRealClock, std::memory_order_release); }

}  // namespace hosttest
