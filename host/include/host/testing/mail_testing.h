// Test API of the mail channel: the limit of one exchange with a slaved
// process (60 s), shortened by tests of the time-out; the old limit back.
#pragma once

#include <chrono>

#include "host/api.h"

namespace hosttest {

HOST_API std::chrono::milliseconds SetMailCallLimit(std::chrono::milliseconds limit);

}  // namespace hosttest
