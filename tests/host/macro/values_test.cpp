// Scalar macro values: every kind round-trips through its reads, numbers and
// texts convert as documented, and null or freed handles read as absent.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;
using hosttest::LiveValues;

// Makes scalar values of each kind, reads them through matching and non-matching accessors, and
// frees them again. Reads that do not fit the kind are expected to give 0, an empty text or null
// instead of failing, and the same holds for null and stale handles. Most tests bracket their work
// with the live value count, so a value that is freed twice or forgotten shows up as a difference.
// Owner checks use a made-up task id beside the calling task.
TEST(MacroValues, EveryKindRoundTrips) {
  size_t base = LiveValues();
  MoxData i = WqMakeIntData(-42);
  MoxData f = WqMakeFloatData(2.5);
  MoxData s = WqMakeStrData(-1, "hello");
  // A length of -1 takes the text up to its terminator, while an explicit length takes that many
  // bytes: 3 of "hello" gives "hel", and 3 of "a\0b" keeps the zero byte.
  MoxData part = WqMakeStrData(3, "hello");
  MoxData zeros = WqMakeStrData(3, "a\0b");
  MoxData bin = WqMakeBinaryData(4, "\x01\x00\xff\x7f");
  MoxData err = WqSSMakeErrorData();
  MoxData na = WqSSMakeNaData();
  EXPECT_EQ(LiveValues(), base + 8);

  EXPECT_TRUE(WqIsInt(i) && WqIsNumber(i) && !WqIsFloat(i));
  EXPECT_EQ(WqIntFromDataPtr(i), -42);
  EXPECT_TRUE(WqIsFloat(f) && WqIsNumber(f) && !WqIsInt(f));
  EXPECT_EQ(WqFloatFromDataPtr(f), 2.5);
  EXPECT_TRUE(WqIsString(s) && !WqIsNumber(s));
  EXPECT_STREQ(WqStrPtrFromDataPtr(s), "hello");
  EXPECT_STREQ(WqStrPtrFromDataPtr(part), "hel");
  EXPECT_EQ(WqDataLength(zeros), 3);
  EXPECT_EQ(std::memcmp(WqStrPtrFromDataPtr(zeros), "a\0b", 3), 0);
  EXPECT_TRUE(WqIsBinary(bin) && !WqIsString(bin));
  EXPECT_EQ(WqDataLength(bin), 4);
  EXPECT_EQ(std::memcmp(WqStrPtrFromDataPtr(bin), "\x01\x00\xff\x7f", 4), 0);
  EXPECT_EQ(DescribeValue(bin), "bin:0100ff7f");

  // The sheet's special values are binary values told apart by the tests.
  EXPECT_TRUE(WqIsBinary(err) && WqSSIsError(err) && !WqSSIsNa(err));
  EXPECT_TRUE(WqIsBinary(na) && WqSSIsNa(na) && !WqSSIsError(na));
  // An ordinary binary value must match neither special test, although all three are binary
  // values.
  EXPECT_FALSE(WqSSIsNa(bin) || WqSSIsError(bin));
  EXPECT_EQ(DescribeValue(err), "#ERROR");
  EXPECT_EQ(DescribeValue(na), "#NA");

  for (MoxData v : {i, f, s, part, zeros, bin, err, na}) WqFreeData(v);
  EXPECT_EQ(LiveValues(), base);
}

TEST(MacroValues, ValuesBelongToTheCallingTask) {
  MoxData v = WqMakeIntData(1);
  EXPECT_EQ(hosttest::ValueOwner(v), DezoMyPid());
  // The task variant names the owner explicitly, so this value is counted under 1201 and not under
  // the caller, and is freed through the same task id.
  MoxData t = WqTaskMakeIntData(1201, 2);
  EXPECT_EQ(hosttest::ValueOwner(t), 1201);
  EXPECT_EQ(hosttest::LiveTaskValues(1201), 1u);
  WqTaskFreeData(1201, t);
  EXPECT_EQ(hosttest::LiveTaskValues(1201), 0u);
  WqFreeData(v);
}

TEST(MacroValues, MacroObjectsKeepTheirTwoWords) {
  const size_t base = LiveValues();
  MoxData object = WqTaskCreateMoxObject(1201, 0x12345678, -9, 0);
  EXPECT_EQ(hosttest::ValueOwner(object), 1201);
  const int32_t* words = MoxObjPtr(object);
  ASSERT_NE(words, nullptr);
  // The words are stored in the reverse of the argument order: the third argument, -9, is word 0
  // and the second, 0x12345678, is word 1. The description prints word 1 first, in decimal, as
  // 305419896.
  EXPECT_EQ(words[0], -9);
  EXPECT_EQ(words[1], 0x12345678);
  EXPECT_EQ(DescribeValue(object), "obj:305419896:-9");
  // It is no number, text or array, and reads as absent through them.
  EXPECT_FALSE(WqIsNumber(object) || WqIsString(object) || WqIsBinary(object) || WqIsArray(object));
  EXPECT_EQ(WqIntFromDataPtr(object), 0);
  EXPECT_STREQ(WqStrPtrFromDataPtr(object), "");
  // Copies and array elements keep the words.
  MoxData copy = WqCopyData(object);
  // The array takes a copy here: the object keeps its own handle and is still freed separately
  // below, while the array is freed on its own.
  MoxData array = WqAddDataToArray(WqMakeArray(0), 1, object);
  EXPECT_EQ(DescribeValue(copy), "obj:305419896:-9");
  EXPECT_EQ(MoxObjPtr(WqArrayElement(array, 1))[1], 0x12345678);
  // Nothing else has words.
  MoxData number = WqMakeIntData(3);
  EXPECT_EQ(MoxObjPtr(number), nullptr);
  EXPECT_EQ(MoxObjPtr(0), nullptr);
  WqTaskFreeData(1201, object);
  EXPECT_EQ(MoxObjPtr(object), nullptr);  // stale
  for (MoxData v : {copy, array, number}) WqFreeData(v);
  EXPECT_EQ(LiveValues(), base);
}

// One row of the conversion table: a function that makes a fresh value, then what each read of it
// must give. Captureless lambdas convert to the plain function pointer.
struct Conversion {
  MoxData (*make)();
  int32_t asInt;
  double asFloat;
  const char* text;
  bool floatable;
};

TEST(MacroValues, ReadsConvertBetweenKinds) {
  // Floats lose their fraction toward zero (3.9 gives 3, -3.9 gives -3), values beyond int32 stop
  // at INT_MAX or INT_MIN, and NaN gives 0. Texts count as numbers only when the whole text is
  // one, apart from surrounding spaces: " 42 " gives 42, but "12x" gives 0, not 12, and "inf" is
  // refused too.
  const Conversion cases[] = {
      {[] { return WqMakeIntData(7); }, 7, 7.0, "7", true},
      {[] { return WqMakeFloatData(3.9); }, 3, 3.9, "3.9", true},
      {[] { return WqMakeFloatData(-3.9); }, -3, -3.9, "-3.9", true},
      {[] { return WqMakeFloatData(1e20); }, INT_MAX, 1e20, "1e+20", true},
      {[] { return WqMakeFloatData(-1e20); }, INT_MIN, -1e20, "-1e+20", true},
      {[] { return WqMakeFloatData(NAN); }, 0, NAN, "nan", true},
      {[] { return WqMakeStrData(-1, " 42 "); }, 42, 42.0, " 42 ", true},
      {[] { return WqMakeStrData(-1, "2.5e1"); }, 25, 25.0, "2.5e1", true},
      {[] { return WqMakeStrData(-1, "12x"); }, 0, 0.0, "12x", false},
      {[] { return WqMakeStrData(-1, ""); }, 0, 0.0, "", false},
      {[] { return WqMakeStrData(-1, "inf"); }, 0, 0.0, "inf", false},
      {[] { return WqSSMakeNaData(); }, 0, 0.0, "NA", false},
      {[] { return WqMakeArray(2); }, 0, 0.0, "", false},
  };
  for (const Conversion& c : cases) {
    MoxData v = c.make();
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WqIntFromDataPtr(v), c.asInt);
    // The unprefixed accessors must agree with the prefixed ones on each row.
    EXPECT_EQ(IntFromDataPtr(v), c.asInt);
    // NaN is unequal to itself, so an equality check would fail on a correct result.
    if (std::isnan(c.asFloat))
      EXPECT_TRUE(std::isnan(WqFloatFromDataPtr(v)));
    else
      EXPECT_DOUBLE_EQ(WqFloatFromDataPtr(v), c.asFloat);
    EXPECT_STREQ(WqStrPtrFromDataPtr(v), c.text);
    EXPECT_STREQ(StrFromDataPtr(v), c.text);
    EXPECT_EQ(WqIsFloatable(v) != 0, c.floatable);
    WqFreeData(v);
  }
}

TEST(MacroValues, NullAndFreedHandlesReadAsAbsent) {
  MoxData freed = WqMakeStrData(-1, "gone");
  WqFreeData(freed);
  MoxData reuse = WqMakeStrData(-1, "new");  // may take the same slot
  // Three ways to be absent: the null handle, a handle whose value was freed, and a number that
  // was not handed out here.
  for (MoxData v : {MoxData{0}, freed, MoxData{0xffffffffu}}) {
    EXPECT_EQ(WqIntFromDataPtr(v), 0);
    EXPECT_EQ(WqFloatFromDataPtr(v), 0.0);
    EXPECT_STREQ(WqStrPtrFromDataPtr(v), "");
    EXPECT_EQ(WqDataLength(v), 0);
    EXPECT_EQ(WqArraySize(v), 0);
    EXPECT_EQ(WqArrayElement(v, 0), 0u);
    EXPECT_FALSE(WqIsArray(v) || WqIsInt(v) || WqIsFloat(v) || WqIsNumber(v) || WqIsString(v) ||
                 WqIsBinary(v) || WqIsFloatable(v) || WqSSIsNa(v) || WqSSIsError(v));
    EXPECT_EQ(WqCopyData(v), 0u);
  }
  EXPECT_STREQ(WqStrPtrFromDataPtr(reuse), "new");

  // Both counters are read after the loop, so the checks below measure the two frees alone.
  // Freeing null is no misuse, hence a rise of exactly one for the stale handle.
  size_t misuses = hosttest::ValueMisuses();
  size_t live = LiveValues();
  WqFreeData(0);      // ignored
  WqFreeData(freed);  // stale: refused, and the reused slot survives
  EXPECT_EQ(hosttest::ValueMisuses(), misuses + 1);
  EXPECT_EQ(LiveValues(), live);
  EXPECT_STREQ(WqStrPtrFromDataPtr(reuse), "new");
  WqFreeData(reuse);
}

TEST(MacroValues, WideTextWidensEachByte) {
  // Passing 0 as the array makes a new one, so no WqMakeArray call is needed first.
  MoxData a = WqAddStrToArray(0, 0, "A\xe9z");
  const uint16_t* wide = WqWideStrPtrFromArray(a, 0);
  EXPECT_EQ(wide[0], u'A');
  // The byte must widen as unsigned; sign extension of a signed char would give 0xffe9 instead.
  EXPECT_EQ(wide[1], 0xe9);
  EXPECT_EQ(wide[2], u'z');
  EXPECT_EQ(wide[3], 0);
  // An index past the end gives an empty wide text that can still be dereferenced, not a null
  // pointer.
  EXPECT_EQ(WqWideStrPtrFromArray(a, 5)[0], 0);
  WqFreeData(a);
}

TEST(MacroValues, InsetDataIsABinaryCopyOfTheBlock) {
  unsigned char block[2144] = {};
  block[0] = 9;
  block[2143] = 7;
  MoxData inset = WqMakeInsetData(sizeof block, block);
  // Changing the source after the call shows that the value holds its own copy: byte 0 must still
  // read 9.
  block[0] = 1;
  EXPECT_TRUE(WqIsBinary(inset));
  ASSERT_EQ(WqDataLength(inset), 2144);
  // The cast keeps the comparison independent of whether plain char is signed.
  EXPECT_EQ(static_cast<unsigned char>(WqStrPtrFromDataPtr(inset)[0]), 9);
  EXPECT_EQ(static_cast<unsigned char>(WqStrPtrFromDataPtr(inset)[2143]), 7);
  WqFreeData(inset);
}

}  // namespace
