// The inset text of macro values: every kind comes back, malformed texts
// read as no value.
#include <gtest/gtest.h>

#include <string>

#include "../taskcore/task_fixture.h"
#include "host/macro_values.h"
#include "host/memory.h"

namespace {

// Builds macro values, turns them into inset text and reads that text back, so writer and reader
// are checked against each other. The fixture's helper owns the text it gets: it copies the
// characters into a std::string and frees the block with TaskFree, so tests compare plain strings.
class InsetTextTest : public TaskTest {
 protected:
  std::string Text(MoxData v) {
    char* t = WqMoxDataToInsetStr(v);
    std::string s = t != nullptr ? t : "<null>";
    TaskFree(0, t);
    return s;
  }
};

TEST_F(InsetTextTest, EveryKindComesBack) {
  MoxData inner = WqMakeArray(0);
  inner = WqAddStrToArray(inner, 0, "a(b)\"c");
  inner = WqWriteArray(inner, 2, WqSSMakeNaData());
  MoxData v = WqMakeArray(0);
  v = WqAddIntToArray(v, 0, -42);
  v = WqAddFloatToArray(v, 1, 0.1);
  v = WqWriteArray(v, 2, inner);
  v = WqWriteArray(v, 3, WqMakeBinaryData(3, "\x01\xff\x00"));
  v = WqWriteArray(v, 4, WqSSMakeErrorData());
  const std::string text = Text(v);
  // Read from the left: a5( opens five elements, s6: counts the six bytes of a(b)"c so its
  // brackets and quote need no escaping, and - is element 1 of the inner array, left null by the
  // write at index 2.
  EXPECT_EQ(text, "a5(i-42f0.10000000000000001a3(s6:a(b)\"c-n)b3:01FF00e)");
  MoxData back = WqInsetStrToMoxData(text.c_str());
  EXPECT_EQ(Text(back), text);
  EXPECT_EQ(WqIntFromArray(back, 0), -42);
  EXPECT_EQ(WqFloatFromArray(back, 1), 0.1);
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayFromArray(back, 2), 0), "a(b)\"c");
  EXPECT_TRUE(WqSSIsNa(WqArrayElement(WqArrayFromArray(back, 2), 2)));
  EXPECT_TRUE(WqSSIsError(WqArrayElement(back, 4)));
  WqFreeData(v);
  WqFreeData(back);
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(WqInsetStrToMoxData(""), 0u);
}

TEST_F(InsetTextTest, MalformedTextsGiveNoValue) {
  // Among the faults are a byte count larger than the text, a digit that is not hexadecimal, an
  // array left open and characters after a complete value.
  for (const char* text : {"x", "i", "i12z", "s5:abc", "b2:0G11", "a2(i1", "a1(i1)extra", "f",
                           "a99999999999(", "s-1:"})
    EXPECT_EQ(WqInsetStrToMoxData(text), 0u) << text;
}

}  // namespace
