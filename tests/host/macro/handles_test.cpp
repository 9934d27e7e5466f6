// Handles of the value table: stale handles stay refused however many values
// came and went since, a million live handles are told apart, and the handles
// of array elements (made when asked for) follow their elements: the same
// while the element lives, stale once it is replaced, cut off or freed, and
// good across the array's growth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/macro_values.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;
using hosttest::IsLiveValue;
using hosttest::LiveValues;
using hosttest::ValueMisuses;

class HandlesTest : public ::testing::Test {
 protected:
  void SetUp() override { base_ = LiveValues(); }
  void TearDown() override { EXPECT_EQ(LiveValues(), base_) << "values leaked"; }
  size_t base_ = 0;
};

void ExpectRefused(MoxData stale) {
  EXPECT_FALSE(IsLiveValue(stale));
  EXPECT_EQ(WqIntFromDataPtr(stale), 0);
  EXPECT_STREQ(WqStrPtrFromDataPtr(stale), "");
  EXPECT_EQ(WqArraySize(stale), 0);
  const size_t misuses = ValueMisuses();
  WqFreeData(stale);
  EXPECT_EQ(ValueMisuses(), misuses + 1);
}

TEST_F(HandlesTest, AMillionLiveHandlesAreDistinctAndStaleOnesStayRefused) {
  const MoxData stale = WqMakeStrData(-1, "first");
  WqFreeData(stale);
  std::vector<MoxData> live;
  live.reserve(1000000);
  for (int i = 0; i < 1000000; ++i) live.push_back(WqMakeIntData(i));
  EXPECT_EQ(LiveValues(), base_ + 1000000);
  for (int i = 0; i < 1000000; ++i) ASSERT_EQ(WqIntFromDataPtr(live[i]), i);
  for (MoxData v : live) WqFreeData(v);
  // The slots are in use again now; none of them answers to the old handle.
  live.clear();
  for (int i = 0; i < 50000; ++i) live.push_back(WqMakeIntData(i));
  ExpectRefused(stale);
  for (int i = 0; i < 50000; ++i) ASSERT_EQ(WqIntFromDataPtr(live[i]), i);
  for (MoxData v : live) WqFreeData(v);
}

TEST_F(HandlesTest, ElementHandlesFollowTheirElements) {
  MoxData a = WqAddStrToArray(WqAddIntToArray(WqMakeArray(0), 0, 1), 1, "two");
  const MoxData one = WqArrayElement(a, 0);
  const MoxData two = WqArrayElement(a, 1);
  EXPECT_EQ(WqArrayElement(a, 0), one);  // asked again: the same handle
  EXPECT_TRUE(hosttest::IsElementValue(two));

  // Good across growth of the array, and refused when freed on their own.
  for (int i = 2; i < 1000; ++i) a = WqAddIntToArray(a, i, i);
  EXPECT_EQ(WqIntFromDataPtr(one), 1);
  EXPECT_STREQ(WqStrPtrFromDataPtr(two), "two");
  const size_t misuses = ValueMisuses();
  WqFreeData(two);
  EXPECT_EQ(ValueMisuses(), misuses + 1);
  EXPECT_STREQ(WqStrPtrFromArray(a, 1), "two");

  // A replaced element's handle goes stale; the new element gets another.
  a = WqAddIntToArray(a, 0, 5);
  ExpectRefused(one);
  EXPECT_NE(WqArrayElement(a, 0), one);
  EXPECT_EQ(WqIntFromDataPtr(WqArrayElement(a, 0)), 5);

  // Cut off or freed with the array: stale too.
  const MoxData last = WqArrayElement(a, 999);
  WqTruncArray(a, 500);
  ExpectRefused(last);
  const MoxData kept = WqArrayElement(a, 499);
  WqFreeData(a);
  ExpectRefused(kept);
  ExpectRefused(two);
}

TEST_F(HandlesTest, TextsStayPutWhileTheArrayGrows) {
  MoxData a = WqAddStrToArray(WqAddFloatToArray(WqMakeArray(0), 0, 2.5), 1, "text");
  const char* number = WqStrPtrFromArray(a, 0);
  const char* text = WqStrPtrFromArray(a, 1);
  const uint16_t* wide = WqWideStrPtrFromArray(a, 1);
  for (int i = 2; i < 5000; ++i) a = WqAddIntToArray(a, i, i);
  EXPECT_STREQ(number, "2.5");
  EXPECT_STREQ(text, "text");
  EXPECT_EQ(wide[3], u't');
  EXPECT_EQ(WqFloatFromArray(a, 0), 2.5);  // the number keeps its value beside its text
  WqFreeData(a);
}

TEST_F(HandlesTest, WrittenScalarKeepsItsHandleAsAnElement) {
  MoxData a = WqMakeArray(0);
  const MoxData s = WqMakeStrData(-1, "mine");
  a = WqWriteArray(a, 3, s);
  for (int i = 4; i < 100; ++i) a = WqAddIntToArray(a, i, i);
  EXPECT_EQ(WqArrayElement(a, 3), s);
  EXPECT_STREQ(WqStrPtrFromDataPtr(s), "mine");
  // Written into a second array it is copied, and the copy is independent.
  MoxData b = WqWriteArray(0, 0, s);
  EXPECT_NE(WqArrayElement(b, 0), s);
  EXPECT_EQ(DescribeValue(b), "[\"mine\"]");
  WqFreeData(a);
  ExpectRefused(s);
  EXPECT_EQ(DescribeValue(b), "[\"mine\"]");
  WqFreeData(b);
}

TEST_F(HandlesTest, ElementsNeverAskedForAreHandedOverToo) {
  constexpr TaskId kTask = 1401;
  MoxData a = WqTaskMakeArray(kTask, 0);
  a = WqTaskAddIntToArray(kTask, a, 0, 1);
  a = WqTaskAddFloatToArray(kTask, a, 1, 2.0);
  EXPECT_EQ(hosttest::LiveTaskValues(kTask), 1u);
  const size_t live = LiveValues();
  WqFreeArrayButNotContents(a);
  // The two numbers are values of the task now, until the task lets them go.
  EXPECT_EQ(LiveValues(), live - 1);
  EXPECT_EQ(hosttest::LiveTaskValues(kTask), 2u);
  hosttest::ReleaseTaskValues(kTask);
  EXPECT_EQ(hosttest::LiveTaskValues(kTask), 0u);
}

}  // namespace
