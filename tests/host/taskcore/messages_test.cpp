// Message waits, exchanges between tasks, body ownership and the baton.
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "task_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Received {
  int result = -2;
  std::string body;
  int32_t second = 0, type = 0, msg_id = 0, sender = 0;
};

Received Wait(int32_t timeout_ms) {
  Received got;
  void* data = nullptr;
  got.result =
      WqTimedGetMessage(timeout_ms, &data, &got.second, &got.type, &got.msg_id, &got.sender);
  if (got.result == 0 && data) got.body.assign(static_cast<char*>(data), got.second);
  return got;
}

TEST_F(TaskTest, WaitWakesOnMessageWithEveryOutParameter) {
  Received got;
  TaskId waiter = Start("waiter", [&] { got = Wait(10000); });
  ASSERT_NE(waiter, 0);
  WqDelay(20);  // the waiter is blocked by now
  ASSERT_EQ(WqSendMes(waiter, "hello", 5, 112), 0);
  EXPECT_EQ(EndOf(waiter).status, 0);
  EXPECT_EQ(got.result, 0);
  EXPECT_EQ(got.body, "hello");
  EXPECT_EQ(got.second, 5);
  EXPECT_EQ(got.type, 112);
  EXPECT_NE(got.msg_id, 0);
  EXPECT_EQ(got.sender, self_);
}

TEST_F(TaskTest, PeekingFindsAWaitingMessageAndLeavesIt) {
  ASSERT_EQ(WqSendMes(self_, "one", 3, 200), 0);
  ASSERT_EQ(WqSendMes(self_, "two", 3, 201), 0);
  const auto isTwo = [](const void* body, int32_t length, void*) {
    return length == 3 && std::memcmp(body, "two", 3) == 0 ? 1 : 0;
  };
  EXPECT_EQ(WqPeekMessages(200, isTwo, nullptr), 0);  // "two" is of another type
  EXPECT_EQ(WqPeekMessages(201, isTwo, nullptr), 1);
  EXPECT_EQ(Wait(0).body, "one");  // nothing was taken
  EXPECT_EQ(Wait(0).body, "two");
  EXPECT_EQ(WqPeekMessages(201, isTwo, nullptr), 0);
}

TEST_F(TaskTest, WaitTimesOutAndPollReturnsAtOnce) {
  Received timed, polled;
  Clock::duration waited{};
  TaskId waiter = Start("waiter", [&] {
    polled = Wait(0);
    auto start = Clock::now();
    timed = Wait(60);
    waited = Clock::now() - start;
  });
  EndOf(waiter);
  EXPECT_NE(polled.result, 0);
  EXPECT_NE(timed.result, 0);
  EXPECT_GE(waited, std::chrono::milliseconds(60));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(TaskTest, TwoTasksExchangeMessagesBothWays) {
  constexpr int kRounds = 5;
  std::vector<std::string> seen_by_a, seen_by_b;
  TaskId b = Start("b", [&] {
    for (int i = 0; i < kRounds; ++i) {
      Received got = Wait(10000);
      if (got.result != 0) return;
      seen_by_b.push_back(got.body);
      std::string reply = "re:" + got.body;
      WqSendMes(got.sender, reply.data(), static_cast<int32_t>(reply.size()), 113);
    }
  });
  TaskId a = Start("a", [&] {
    for (int i = 0; i < kRounds; ++i) {
      std::string text = "ping" + std::to_string(i);
      WqSendMes(b, text.data(), static_cast<int32_t>(text.size()), 112);
      Received got = Wait(10000);
      if (got.result != 0 || got.type != 113) return;
      seen_by_a.push_back(got.body);
    }
  });
  EXPECT_EQ(EndOf(a).status, 0);
  EXPECT_EQ(EndOf(b).status, 0);
  ASSERT_EQ(seen_by_a.size(), size_t{kRounds});
  ASSERT_EQ(seen_by_b.size(), size_t{kRounds});
  EXPECT_EQ(seen_by_b[3], "ping3");
  EXPECT_EQ(seen_by_a[4], "re:ping4");
}

TEST_F(TaskTest, BodyIsCopiedAndLivesUntilAbsorbed) {
  char buffer[] = "original";
  int32_t copied = -2, full = 0, type = 0, sender = 0, after_absorb = 0;
  char read_back[16];
  std::string through_pointer;
  TaskId receiver = Start("receiver", [&] {
    void* data = nullptr;
    int32_t length = 0;
    if (WqTimedGetMessage(10000, &data, &length, nullptr, nullptr, nullptr) != 0) return;
    std::memset(read_back, 'x', sizeof read_back);
    copied = THIMevMes(read_back, sizeof read_back, &full, &type, &sender);
    through_pointer.assign(static_cast<char*>(data), length);
    WqMessageAbsorbed();
    WqMessageAbsorbed();  // absorbing twice is harmless
    after_absorb = THIMevMes(read_back, sizeof read_back, nullptr, nullptr, nullptr);
  });
  ASSERT_EQ(WqSendMes(receiver, buffer, 8, 125), 0);
  std::strcpy(buffer, "changed");
  EndOf(receiver);
  EXPECT_EQ(copied, 8);
  EXPECT_EQ(full, 8);
  EXPECT_EQ(type, 125);
  EXPECT_EQ(sender, self_);
  EXPECT_EQ(std::string(read_back, 8), "original");
  EXPECT_EQ(read_back[8], 0) << "the rest of the buffer is zeroed";
  EXPECT_EQ(read_back[15], 0);
  EXPECT_EQ(through_pointer, "original");
  EXPECT_EQ(after_absorb, -1);
}

TEST_F(TaskTest, BadSendsAreRefused) {
  EXPECT_EQ(WqSendMes(0, "x", 1, 1), -1);
  EXPECT_EQ(WqSendMes(WQ_MAX_TASKS, "x", 1, 1), -1);
  EXPECT_EQ(WqSendMes(self_, "x", -1, 1), -1);
  EXPECT_EQ(WqSendMes(self_, nullptr, 4, 1), -1);
  EXPECT_EQ(IPCXsendMes(2, self_, nullptr, 0, 184, 0), 0);  // an empty body is fine
  Received got = Wait(0);
  EXPECT_EQ(got.result, 0);
  EXPECT_EQ(got.type, 184);
  EXPECT_EQ(got.second, 0);
}

// Only the baton holder runs, and yielding tasks take turns in order.
TEST_F(TaskTest, OneTaskRunsAtATimeAndYieldsAlternate) {
  int inside = 0, overlaps = 0;
  std::vector<char> order;
  auto body = [&](char name) {
    return [&, name] {
      for (int i = 0; i < 200; ++i) {
        if (inside++ != 0) ++overlaps;
        for (int spin = 0; spin < 200; ++spin) asm volatile("" ::: "memory");
        --inside;
        if (i % 50 == 0) order.push_back(name);
        if (i % 50 == 0) WqAllowReschedule(THIMpid);
      }
    };
  };
  TaskId a = Start("a", body('a'));
  TaskId b = Start("b", body('b'));
  EndOf(a);
  EndOf(b);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(std::string(order.begin(), order.end()), "abababab");
}

}  // namespace
