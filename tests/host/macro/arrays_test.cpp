// Array values: growth, copies against take-over, replacement and truncation
// free what they drop, deep copy and free of nested arrays leave no live
// value, ownership by task, and the cube view of nested arrays.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;
using hosttest::LiveValues;

// The count of live values before a test must be the count after it, so each test has to free
// every value it still owns. Values taken over by an array go with that array and must not be
// freed again.
class ArraysTest : public ::testing::Test {
 protected:
  void SetUp() override { base_ = LiveValues(); }
  void TearDown() override { EXPECT_EQ(LiveValues(), base_) << "values leaked"; }
  size_t base_ = 0;
};

// [1, 2.5, "x", #NA, [[7], []], null, #ERROR]
MoxData MakeNested() {
  MoxData inner = WqAddIntToArray(WqMakeArray(0), 0, 7);
  MoxData middle = WqMakeArray(2);
  middle = WqWriteArray(middle, 0, inner);
  middle = WqWriteArray(middle, 1, WqMakeArray(0));
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, 1);
  a = WqAddDblToArray(a, 1, 2.5);
  a = WqAddStrToArray(a, 2, "x");
  a = WqWriteArray(a, 3, WqSSMakeNaData());
  a = WqWriteArray(a, 4, middle);
  // Index 5 is skipped on purpose: the store at 6 lengthens the array and leaves a null there.
  a = WqWriteArray(a, 6, WqSSMakeErrorData());
  return a;
}

TEST_F(ArraysTest, StoresGrowTheArrayAndChain) {
  MoxData a = WqMakeArray(3);
  EXPECT_TRUE(WqIsArray(a));
  EXPECT_EQ(WqArraySize(a), 3);
  EXPECT_EQ(WqArrayElement(a, 0), 0u);
  // A store returns the handle it was given, also when the array grows, here from 3 elements to 6.
  EXPECT_EQ(WqAddIntToArray(a, 5, 9), a);
  EXPECT_EQ(WqArraySize(a), 6);
  EXPECT_EQ(DescribeValue(a), "[null, null, null, null, null, 9]");
  EXPECT_EQ(WqIntFromArray(a, 5), 9);
  EXPECT_EQ(WqArrayElement(a, 6), 0u);  // one past the end
  EXPECT_EQ(WqArrayElement(a, -1), 0u);
  EXPECT_EQ(WqAddIntToArray(a, -1, 1), a);  // stores nothing
  EXPECT_EQ(WqArraySize(a), 6);
  WqFreeData(a);

  // A null array is made by the first store.
  MoxData made = WqAddFloatToArray(WqAddStrToArray(0, 1, "b"), 0, 0.5);
  EXPECT_EQ(DescribeValue(made), "[0.5, \"b\"]");
  EXPECT_EQ(WqFloatFromArray(made, 0), 0.5);
  EXPECT_STREQ(WqStrFromArray(made, 1), "b");
  // The truth of 0.5 is 1, so the value is not cut to the integer 0 first.
  EXPECT_EQ(WqBoolFromArray(made, 0), 1);
  WqFreeData(made);
}

TEST_F(ArraysTest, ElementKindsReadInPlace) {
  MoxData a = MakeNested();
  // MakeNested fills indexes 0 to 6; these stores add the kinds it lacks and a zero float, whose
  // kind must not depend on its value.
  a = WqWriteArray(a, 7, WqMakeBinaryData(2, "\1\2"));
  a = WqWriteArray(a, 8, WqTaskCreateMoxObject(DezoMyPid(), 1, 2, 0));
  a = WqAddFloatToArray(a, 9, 0.0);
  const std::array<int32_t, 10> kinds = {
      WQ_KIND_INT,    WQ_KIND_FLOAT, WQ_KIND_STRING, WQ_KIND_NA,     WQ_KIND_ARRAY,
      WQ_KIND_ABSENT, WQ_KIND_ERROR, WQ_KIND_BINARY, WQ_KIND_OBJECT, WQ_KIND_FLOAT};
  for (int32_t i = 0; i < int32_t(kinds.size()); ++i)
    EXPECT_EQ(WqKindFromArray(a, i), kinds[size_t(i)]) << i;
  EXPECT_EQ(WqKindFromArray(a, 10), WQ_KIND_ABSENT);  // past the end
  EXPECT_EQ(WqKindFromArray(a, -1), WQ_KIND_ABSENT);
  EXPECT_EQ(WqKindFromArray(WqArrayElement(a, 0), 0), WQ_KIND_ABSENT);  // not an array
  EXPECT_EQ(WqKindFromArray(WqArrayElement(a, 4), 0), WQ_KIND_ARRAY);
  WqFreeData(a);
  // The old handle is asked on purpose: a freed array answers as absent.
  EXPECT_EQ(WqKindFromArray(a, 0), WQ_KIND_ABSENT);  // freed
  EXPECT_EQ(WqKindFromArray(0, 0), WQ_KIND_ABSENT);
}

TEST_F(ArraysTest, AddStoresCopiesWriteTakesTheValueOver) {
  char text[] = "abc";
  MoxData a = WqAddStrToArray(0, 0, text);
  text[0] = 'z';
  EXPECT_STREQ(WqStrPtrFromArray(a, 0), "abc");

  MoxData sub = WqAddIntToArray(0, 0, 1);
  a = WqAddArrayToArray(a, 1, sub);
  // The result can be dropped because the handle stays the same. The caller still owns sub after
  // the add, and so frees it below.
  WqAddIntToArray(sub, 0, 2);  // the stored copy does not change
  EXPECT_EQ(DescribeValue(a), "[\"abc\", [1]]");
  EXPECT_FALSE(hosttest::IsElementValue(sub));
  WqFreeData(sub);

  MoxData taken = WqMakeStrData(-1, "mine");
  // Counted after the string is made, so an equal count after the store shows that the array took
  // the very value.
  size_t live = LiveValues();
  a = WqWriteArray(a, 2, taken);
  EXPECT_EQ(LiveValues(), live);  // no copy
  EXPECT_EQ(WqArrayElement(a, 2), taken);
  EXPECT_TRUE(hosttest::IsElementValue(taken));

  // An element freed on its own is refused; it stays with its array.
  size_t misuses = hosttest::ValueMisuses();
  WqFreeData(taken);
  EXPECT_EQ(hosttest::ValueMisuses(), misuses + 1);
  EXPECT_STREQ(WqStrPtrFromArray(a, 2), "mine");
  WqFreeData(a);
  EXPECT_FALSE(hosttest::IsLiveValue(taken));
}

TEST_F(ArraysTest, WritingAnOwnedValueStoresACopyAndNeverACycle) {
  MoxData a = WqAddIntToArray(0, 0, 1);
  MoxData b = WqWriteArray(WqMakeArray(0), 0, a);
  // a is b's element now: writing it elsewhere copies it.
  MoxData c = WqWriteArray(0, 0, a);
  EXPECT_NE(WqArrayElement(c, 0), a);
  EXPECT_EQ(DescribeValue(c), "[[1]]");
  // An array written into itself or into its own element is stored as a copy.
  b = WqWriteArray(b, 1, b);
  EXPECT_EQ(DescribeValue(b), "[[1], [[1]]]");
  // a is the first element of b, so storing b itself here would close a loop. The copy of [[1],
  // [[1]]] goes into a, and the change shows through b.
  WqWriteArray(a, 1, b);
  EXPECT_EQ(DescribeValue(b), "[[1, [[1], [[1]]]], [[1]]]");
  WqFreeData(b);
  WqFreeData(c);
}

TEST_F(ArraysTest, ReplacingAndTruncatingFreeWhatIsDropped) {
  MoxData a = MakeNested();
  size_t live = LiveValues();
  // The four are the middle array, the array with 7 in it, the 7 itself and the empty array.
  a = WqWriteArray(a, 4, 0);  // drops [[7], []]: four values
  EXPECT_EQ(LiveValues(), live - 4);
  EXPECT_EQ(WqArrayElement(a, 4), 0u);
  a = WqAddIntToArray(a, 0, 5);  // replaces 1
  EXPECT_EQ(LiveValues(), live - 4);
  // The array had 7 elements; writing null at 9 makes it 10 and creates no value.
  EXPECT_EQ(WqWriteArray(a, 9, 0), a);  // null only lengthens
  EXPECT_EQ(WqArraySize(a), 10);
  EXPECT_EQ(WqTruncArray(a, 2), a);
  EXPECT_EQ(DescribeValue(a), "[5, 2.5]");
  EXPECT_EQ(TruncArray(a, 5), a);  // longer than the array: no change
  EXPECT_EQ(WqArraySize(a), 2);
  // A negative length counts as 0 and empties the array, which stays live and still has to be
  // freed.
  WqTruncArray(a, -3);
  EXPECT_EQ(WqArraySize(a), 0);
  WqFreeData(a);
}

TEST_F(ArraysTest, DeepCopyIsIndependentAndFreeTakesEverything) {
  MoxData a = MakeNested();
  const std::string text = "[1, 2.5, \"x\", #NA, [[7], []], null, #ERROR]";
  EXPECT_EQ(DescribeValue(a), text);
  for (MoxData copy : {WqCopyData(a), WqTaskCopyData(1301, a), WqTaskCopyMoxData(1301, a)}) {
    EXPECT_NE(copy, a);
    EXPECT_EQ(hosttest::InspectValue(copy), hosttest::InspectValue(a));
    // This changes the 7 three levels down to 8 in the copy; a copy that shared its inner arrays
    // would change the original text too.
    WqAddIntToArray(WqArrayElement(WqArrayElement(copy, 4), 0), 0, 8);
    EXPECT_EQ(DescribeValue(a), text);
    EXPECT_TRUE(WqSSIsNa(WqArrayElement(copy, 3)));
    WqTaskFreeMoxData(1301, copy);
  }
  WqFreeData(a);
}

TEST_F(ArraysTest, FreeingOnlyTheOuterArrayHandsTheElementsOver) {
  MoxData plane = WqAddStrToArray(0, 0, "row");
  MoxData outer = WqWriteArray(0, 0, plane);
  // Only the outer array goes. Its element becomes a value of its own again, which the caller must
  // free.
  WqFreeArrayButNotContents(outer);
  EXPECT_FALSE(hosttest::IsLiveValue(outer));
  EXPECT_FALSE(hosttest::IsElementValue(plane));
  EXPECT_EQ(DescribeValue(plane), "[\"row\"]");
  WqFreeData(plane);
}

TEST_F(ArraysTest, StoresIntoNonArraysAndPastTheLimitAreRefused) {
  MoxData s = WqMakeStrData(-1, "s");
  size_t misuses = hosttest::ValueMisuses();
  EXPECT_EQ(WqAddIntToArray(s, 0, 1), s);
  EXPECT_STREQ(WqStrPtrFromDataPtr(s), "s");
  MoxData a = WqMakeArray(0);
  // Storing at index 1 << 24 would need 16777217 elements, the same size that WqMakeArray refuses
  // below.
  EXPECT_EQ(WqAddIntToArray(a, 1 << 24, 1), a);
  EXPECT_EQ(WqArraySize(a), 0);
  EXPECT_EQ(WqMakeArray((1 << 24) + 1), 0u);
  // Three calls were refused above, but only two of them count as misuses.
  EXPECT_EQ(hosttest::ValueMisuses(), misuses + 2);
  WqFreeData(a);
  WqFreeData(s);
}

TEST_F(ArraysTest, DeepNestingNeitherOverflowsCopyNorFree) {
  MoxData chain = WqMakeIntData(0);
  // Copying or freeing by plain recursion would need a stack frame for each of the 100000 levels.
  for (int i = 0; i < 100000; ++i) chain = WqWriteArray(WqMakeArray(0), 0, chain);
  MoxData copy = WqCopyData(chain);
  ASSERT_NE(copy, 0u);
  WqFreeData(chain);
  WqFreeData(copy);
}

TEST_F(ArraysTest, TaskReleaseFreesOnlyThatTasksValues) {
  constexpr TaskId kTask = 1302;
  MoxData owned = WqTaskMakeArray(kTask, 0);
  owned = WqTaskAddIntToArray(kTask, owned, 0, 1);
  owned = WqTaskAddFloatToArray(kTask, owned, 1, 2.0);
  owned = WqTaskAddArrayToArray(kTask, owned, 2, MoxData{0});
  // With 0 for the array, the store makes a new one, and it belongs to the task named in the call.
  MoxData made = WqTaskWriteArray(kTask, 0, 0, WqTaskCreateMoxArray(kTask));
  MoxData mine = WqMakeIntData(3);
  EXPECT_EQ(hosttest::ValueOwner(made), kTask);
  // Two, not more: the elements inside the arrays are not counted on their own.
  EXPECT_EQ(hosttest::LiveTaskValues(kTask), 2u);
  // After this the handles owned and made are dead, so the test frees only mine.
  hosttest::ReleaseTaskValues(kTask);
  EXPECT_EQ(hosttest::LiveTaskValues(kTask), 0u);
  EXPECT_FALSE(hosttest::IsLiveValue(owned));
  EXPECT_FALSE(hosttest::IsLiveValue(made));
  EXPECT_TRUE(hosttest::IsLiveValue(mine));
  WqFreeData(mine);
}

TEST_F(ArraysTest, CubeSeesOneTwoAndThreeLevels) {
  int32_t p, r, c;
  MoxData flat = WqAddIntToArray(WqAddIntToArray(0, 0, 1), 1, 2);
  WqCube cube = WqInitCube(flat, &p, &r, &c);
  // Missing outer levels count as one: a flat array of two is one plane with one row of two
  // columns.
  EXPECT_EQ((std::array{p, r, c}), (std::array{1, 1, 2}));
  EXPECT_EQ(WqIntFromDataPtr(WqCubeElement(cube, 0, 0, 1)), 2);
  EXPECT_EQ(WqCubeElement(cube, 0, 1, 0), 0u);
  WqFreeCube(cube);

  // Rows of different lengths; a bare value stands for a one-element row.
  MoxData rows = WqWriteArray(0, 0, WqAddIntToArray(WqAddIntToArray(0, 0, 1), 1, 2));
  rows = WqWriteArray(rows, 1, WqMakeIntData(3));
  cube = WqInitCube(rows, &p, &r, &c);
  // The column count is that of the longest row; the bare 3 fills column 0 of its row, and column
  // 1 there reads as null.
  EXPECT_EQ((std::array{p, r, c}), (std::array{1, 2, 2}));
  EXPECT_EQ(WqIntFromDataPtr(WqCubeElement(cube, 0, 1, 0)), 3);
  EXPECT_EQ(WqCubeElement(cube, 0, 1, 1), 0u);
  WqFreeCube(cube);

  // rows is added as a copy, so it stays the test's own and is freed at the end with the others.
  MoxData planes = WqAddArrayToArray(0, 0, rows);
  planes = WqWriteArray(planes, 1, WqWriteArray(0, 0, WqAddIntToArray(0, 2, 9)));
  cube = WqInitCube(planes, &p, &r, &c);
  // The second plane has one row, of length 3 because its 9 is stored at index 2. Each size is the
  // largest found: 2 rows from the first plane, 3 columns from the second.
  EXPECT_EQ((std::array{p, r, c}), (std::array{2, 2, 3}));
  EXPECT_EQ(WqIntFromDataPtr(WqCubeElement(cube, 1, 0, 2)), 9);
  EXPECT_EQ(WqIntFromDataPtr(WqCubeElement(cube, 0, 0, 1)), 2);
  EXPECT_EQ(WqCubeElement(cube, 2, 0, 0), 0u);
  EXPECT_EQ(WqCubeElement(cube, 0, -1, 0), 0u);
  WqFreeCube(cube);

  MoxData single = WqMakeFloatData(4.0);
  cube = WqInitCube(single, &p, &r, &c);
  EXPECT_EQ((std::array{p, r, c}), (std::array{1, 1, 1}));
  // The cube hands out the value itself and not a copy, so what it returns is not the caller's to
  // free.
  EXPECT_EQ(WqCubeElement(cube, 0, 0, 0), single);
  WqFreeCube(cube);
  cube = WqInitCube(0, &p, &r, &c);
  EXPECT_EQ((std::array{p, r, c}), (std::array{0, 0, 0}));
  WqFreeCube(cube);

  // Freeing a cube leaves the values under it alone; they are freed here, once no cube is in use.
  for (MoxData v : {flat, rows, planes, single}) WqFreeData(v);
}

}  // namespace
