// The text functions through CallBuiltin: results, the statuses of each
// failure, the 1,096-byte limit, bytes above 127, and the mended faults of
// SUBSTITUTE, PROPER and REPLACE.
#include <string>
#include <vector>

#include "frame_harness.h"

namespace gridwork::testing {
namespace {

// Checks the text builtins mostly through one table, where each case gives a builtin's row, its
// arguments and the expected outcome as a word. Call runs the case and Word renders the result, so
// texts, numbers and refusals can share a single comparison. A second test works at the edge of
// 1,096 bytes, where some functions refuse a longer text and others still accept it.
enum Row {
  kExact = 77,
  kFind = 78,
  kLength = 79,
  kUpper = 80,
  kLower = 81,
  kLeft = 82,
  kMid = 83,
  kRight = 84,
  kTrim = 85,
  kChar = 86,
  kCode = 87,
  kProper = 88,
  kReplace = 89,
  kRepeat = 90,
  kSearch = 91,
  kSubstitute = 92,
};

class TextFunctionsTest : public FrameTest {};

// In word, a text result stands inside its own quotes, while numbers and special values stand
// bare; "\"\"" is therefore an empty text and not a missing result.
struct Case {
  int row;
  std::vector<FrameArg> args;
  const char* word;
};

TEST_F(TextFunctionsTest, ResultsAndStatuses) {
  // Positions count from 0: "b" is found in "abcb" at 1, and from 2 onwards at 3. CHAR works
  // modulo 256, so 321 and -191 both give 65, "A", and 256 gives byte 0, an empty text. CODE reads
  // a signed byte: 0xE9 is 233 - 256 = -23. PROPER starts a word after a space, not after an
  // apostrophe or tab. SUBSTITUTE with an occurrence number counts overlapping matches, so the
  // second "aa" in "aaaa" begins at 1 and "aba" results; without the number it continues after
  // each match and gives "bb".
  const Case cases[] = {
      {kExact, {Text("ab"), Text("ab")}, "1"},
      {kExact, {Text("ab"), Text("AB")}, "0"},
      {kExact, {Num(1), Num(1)}, "ERR#TYPE"},
      {kExact, {Text("a")}, "ERR#ARGS"},                        // missing: status 0
      {kExact, {Text("a"), Text("a"), Text("a")}, "ERR#ARGS"},  // surplus: status 17
      {kUpper, {Num(5)}, "ERR#TYPE"},
      {kUpper, {Num(sSPLNA)}, "NA"},               // a state passes on
      {kUpper, {Text("abc\xE9")}, "\"ABC\xE9\""},  // signed bytes stay
      {kLower, {Text("ABC\xC9")}, "\"abc\xC9\""},
      {kProper, {Text("hello wORLD o'neil\tx  ")}, "\"Hello World O'neil\tx  \""},
      {kProper, {Text("\xE9t\xE9")}, "\"\xC9t\xE9\""},  // PROPER hands 0-255 over
      {kFind, {Text("b"), Text("abcb")}, "1"},
      {kFind, {Text("b"), Text("abcb"), Num(2)}, "3"},
      {kFind, {Text("B"), Text("abcb")}, "ERR#FAIL"},
      {kFind, {Text("a"), Text("abc")}, "0"},
      {kFind, {Text(""), Text("abc"), Num(2)}, "2"},
      {kFind, {Text("bcd"), Text("abc"), Num(1)}, "ERR#FAIL"},  // longer than the rest: 18
      {kFind, {Text("a"), Text("abc"), Num(3)}, "ERR#REF"},
      {kFind, {Text("a"), Text("")}, "ERR#REF"},
      {kFind, {Text("a"), Text("abc"), Text("1")}, "ERR#TYPE"},
      {kSearch, {Text("B"), Text("abcb"), Num(2)}, "3"},
      {kSearch, {Text("bcd"), Text("abc"), Num(1)}, "ERR#REF"},  // longer than the rest: 12
      {kSearch, {Text("a*"), Text("abc")}, "ERR#FAIL"},          // no wildcards
      {kSearch, {Text("a"), Text("abc"), Text("1")}, "ERROR"},   // the text's status 14 stays
      {kSearch, {Text("a"), Text("abc"), Num(sSPLNA)}, "NA"},
      {kLength, {Text("abc")}, "3"},
      {kLength, {Num(3)}, "ERR#TYPE"},
      {kLength, {Text("a"), Text("b")}, "ERR#ARGS"},
      {kLeft, {Text("abc"), Num(2.9)}, "\"ab\""},
      {kLeft, {Text("abc"), Num(9)}, "\"abc\""},
      {kLeft, {Text("abc"), Num(-1)}, "ERR#REF"},
      {kRight, {Text("abc"), Num(2)}, "\"bc\""},
      {kRight, {Text("abc"), Num(-1)}, "\"\""},
      {kRight, {Text("abc"), Num(7)}, "\"abc\""},
      {kMid, {Text("abcdef"), Num(2), Num(3)}, "\"cde\""},
      {kMid, {Text("abcdef"), Num(4), Num(9)}, "\"ef\""},
      {kMid, {Text("abcdef"), Num(6), Num(1)}, "\"\""},
      {kMid, {Text("abc"), Num(-1), Num(1)}, "ERR#NUM"},
      {kMid, {Text("abc"), Num(0), Num(-1)}, "ERR#NUM"},
      {kTrim, {Text("  a   b \t c  ")}, "\"a b \t c\""},  // tabs stay
      {kTrim, {Text("\ta\t")}, "\"\ta\t\""},
      {kTrim, {Text("   ")}, "\"\""},
      {kChar, {Num(321)}, "\"A\""},
      {kChar, {Num(256)}, "\"\""},
      {kChar, {Num(-191)}, "\"A\""},
      {kCode, {Text("\xE9")}, "-23"},
      {kCode, {Text("")}, "0"},
      {kReplace, {Text("abcdef"), Num(2), Num(3), Text("XY")}, "\"abXYf\""},
      {kReplace, {Text("abc"), Num(3), Num(99), Text("XY")}, "\"abcXY\""},  // start = length
      {kReplace, {Text("abc"), Num(4), Num(0), Text("X")}, "ERR#REF"},
      {kReplace, {Text("abc"), Num(1), Num(5), Text("X")}, "ERR#NUM"},
      {kReplace,
       {Text("abc"), Num(2), Num(-2), Text("X")},
       "ERR#NUM"},  // mended: read before the text
      {kRepeat, {Text("ab"), Num(2.5)}, "\"abab\""},
      {kRepeat, {Text("ab"), Num(-1)}, "ERR#NUM"},
      {kRepeat, {Text(""), Num(1e9)}, "\"\""},
      {kSubstitute, {Text("aXbxc"), Text("x"), Text("-")}, "\"a-b-c\""},  // without regard to case
      {kSubstitute,
       {Text("aaaa"), Text("aa"), Text("b"), Num(2)},
       "\"aba\""},  // the overlapping one
      {kSubstitute, {Text("aaaa"), Text("aa"), Text("b")}, "\"bb\""},
      {kSubstitute, {Text("abc"), Text("b"), Text("x"), Num(0)}, "\"abc\""},
      {kSubstitute, {Text("abc"), Text("b"), Text("x"), Num(5)}, "\"abc\""},
      {kSubstitute, {Text("abc"), Text(""), Text("x")}, "\"abc\""},  // mended: never advanced
      {kSubstitute, {Text("abc"), Text(""), Text("x"), Num(2)}, "\"axbc\""},
      {kSubstitute, {Text("abc"), Text("b"), Text("x"), Text("1")}, "ERR#TYPE"},
  };
  for (const Case& c : cases) {
    // All cases share one assertion, so the trace is what tells which of them failed.
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " expecting " << c.word);
    EXPECT_EQ(Word(Call(c.row, c.args)), c.word);
  }
}

TEST_F(TextFunctionsTest, TheTextLimit) {
  const FrameResult r = Call(kRepeat, {Text("ab"), Num(548)});
  // The value is a string id just when textFlag is set, so the test stops here before looking it
  // up. 2 x 548 reaches the limit exactly.
  ASSERT_EQ(r.textFlag, 1);
  EXPECT_EQ(std::string(SharedText(ctx(), static_cast<uint32_t>(r.value))).size(), 1096u);
  // 2 x 548.7 is 1097.4 and too long, although the count cut to 548 would fit.
  EXPECT_EQ(Words(kRepeat, {Text("ab"), Num(548.7)}), "ERR#NUM");  // the product before truncation
  const std::string limit(1096, 'a');
  const std::string over(1097, 'a');
  EXPECT_EQ(Words(kUpper, {Text(over.c_str())}), "ERR#NUM");
  // Measuring builds no text, so a length beyond the limit is still reported.
  EXPECT_EQ(Words(kLength, {Text(over.c_str())}), "1097");
  EXPECT_EQ(Words(kProper, {Text(over.c_str())}), "ERR#NUM");                              // mended
  // The input is within the limit; doubling each letter would make 2192 bytes, so the result is
  // what gets refused.
  EXPECT_EQ(Words(kSubstitute, {Text(limit.c_str()), Text("a"), Text("bb")}), "ERR#NUM");  // mended
  // Nothing is removed and one byte is added at the end, giving 1097.
  EXPECT_EQ(Words(kReplace, {Text(limit.c_str()), Num(1096), Num(0), Text("x")}), "ERR#NUM");
  EXPECT_EQ(Words(kLeft, {Text(over.c_str()), Num(2)}), "\"aa\"");  // LEFT does not check
}

}  // namespace
}  // namespace gridwork::testing
