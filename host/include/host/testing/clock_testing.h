// Test API of the host clock: a settable clock that every reader of the
// current time (WqGetTimeOfDay, ParseDate mode 7, ssToday, ssNow and the
// modules' timers) sees instead of the system's until the real one is put
// back.
#pragma once

#include <cstdint>

#include "host/api.h"

namespace hosttest {

// The clock stands at this time (seconds since 1970 and microseconds) until
// it is set again or UseRealClock is called; it does not advance by itself.
HOST_API void SetClock(int64_t seconds, int32_t microseconds = 0);
// Sets the clock to a local date and time (month 1-12) and returns the
// seconds since 1970 it stands at.
HOST_API int64_t SetLocalClock(int year, int month, int day, int hour, int minute, int second);
// The system clock again.
HOST_API void UseRealClock();

}  // namespace hosttest
