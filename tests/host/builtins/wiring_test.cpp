// The host's one wiring place: every hook slot is set at load, and a host
// whose wiring left a slot empty does not start, naming the slot.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "host/tasks.h"
#include "host/testing/hooks_testing.h"

namespace {

TEST(HostWiring, EverySlotIsSetAtLoad) {
  EXPECT_EQ(hosttest::UnwiredHostHook(), nullptr) << hosttest::UnwiredHostHook();
  EXPECT_FALSE(hosttest::UnsetHostHook("HostHooks.noSuchSlot"));
}

TEST(HostWiring, AnEmptySlotFailsTheStartWithItsName) {
  for (const char* slot :
       {"HostHooks.findBuiltin", "HostHooks.ringBell", "HostHooks.ownProgramStart"}) {
    SCOPED_TRACE(slot);
    ASSERT_TRUE(hosttest::UnsetHostHook(slot));
    EXPECT_STREQ(hosttest::UnwiredHostHook(), slot);
    // A thread of its own: one that already is a task gets its id back unchecked.
    TaskId started = -1;
    ::testing::internal::CaptureStderr();
    std::thread([&] { started = WqHostStart("unwired"); }).join();
    const std::string err = ::testing::internal::GetCapturedStderr();
    hosttest::WireHostHooks();
    EXPECT_EQ(started, 0);
    EXPECT_NE(err.find(std::string("unwired: the hook ") + slot + " is not installed"),
              std::string::npos)
        << err;
    EXPECT_EQ(hosttest::UnwiredHostHook(), nullptr);
  }
}

}  // namespace
