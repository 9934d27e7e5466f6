// The assertion hooks. SSFault does nothing but count; the count is atomic
// because the host runs each task on a thread of its own.
#include "model/fault_hook.h"

#include <atomic>

namespace gridwork {

namespace {
std::atomic<uint64_t> faultCalls{0};
}  // namespace

void SSFault(SSContext*, const char*, int) { faultCalls.fetch_add(1, std::memory_order_relaxed); }

void Check_Assert() {}

uint64_t SSFaultCount() { return faultCalls.load(std::memory_order_relaxed); }

}  // namespace gridwork
