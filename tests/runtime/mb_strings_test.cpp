// Multibyte and wide strings of the single-byte build, the look-alikes of
// Unicode punctuation, and modified UTF-8 to 16-bit codes.
#include "runtime/mb_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(MbStrings, CopiesAndCounts) {
  char buf[16];
  EXPECT_EQ(MbToWStr("hello", buf), 5);
  EXPECT_STREQ(buf, "hello");
  // The accented letter is one byte above 127 and counts as one character.
  EXPECT_EQ(WToMbStr("caf\xE9", buf), 4);
  EXPECT_STREQ(buf, "caf\xE9");

  // The filler shows which bytes a call writes, including the closing zero after a cut copy.
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(MbnToWStr("abcdef", buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  std::memset(buf, '#', sizeof buf);
  // A shorter source is padded with zeros up to the count, and one more zero follows: with a count
  // of 10 the target needs 11 bytes. The result is the count, not the length of 6, unlike
  // WnToMbStr below.
  EXPECT_EQ(MbnToWStr("abcdef", buf, 10), 10);
  EXPECT_STREQ(buf, "abcdef");
  for (int i = 6; i <= 10; ++i) EXPECT_EQ(buf[i], '\0');
  EXPECT_EQ(buf[11], '#');
  EXPECT_EQ(WnToMbStr("abcdef", buf, 10), 6);
  EXPECT_EQ(WnToMbStr("abcdef", buf, 2), 2);
  EXPECT_STREQ(buf, "ab");

  EXPECT_EQ(MbCharLen("abc"), 3);
  const char* s = "abc";
  EXPECT_EQ(MbCharPos(s, 2), s + 2);
  EXPECT_LT(WMbstrcmp("abc", "abd"), 0);
  EXPECT_EQ(WMbstrncmp("abc", "abd", 2), 0);
}

TEST(MbStrings, Appending) {
  char buf[16] = "ab";
  EXPECT_EQ(WMbstrcat(buf, "cd"), buf);
  EXPECT_EQ(MbWstrncat(buf, "efgh", 2), buf);
  EXPECT_STREQ(buf, "abcdef");
  // A null source leaves the target as it is.
  WMbstrncat(buf, nullptr, 3);
  MbWstrcat(buf, "g");
  EXPECT_STREQ(buf, "abcdefg");
}

TEST(MbStrings, FindsCharacters) {
  const char* s = "a.b";
  EXPECT_EQ(MbWstrchr(s, '.'), s + 1);
  EXPECT_EQ(MbWstrchr(s, 'z'), nullptr);
  EXPECT_EQ(MbWstrchr(nullptr, '.'), nullptr);
  const char* latin = "x\xE9";
  // The byte must be compared as 0xE9 and not as a negative char. The wider code 0x1E9 must not
  // match merely because its low byte is the same.
  EXPECT_EQ(MbWstrchr(latin, 0xE9), latin + 1);
  EXPECT_EQ(MbWstrchr(latin, 0x1E9), nullptr);
}

TEST(MbStrings, ScratchBufferIsShared) {
  char* first = MbToWOneStr("first");
  char* second = MbToWOneStr("second");
  // Both calls return the same address, so a result lasts only until the next call that uses the
  // buffer. A caller who needs two texts at once has to copy the first.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "second");
  EXPECT_STREQ(WnToMbOneStr("abcdef", 3), "abc");
  EXPECT_STREQ(wide_to_external_ascii_one("x"), "x");
  // It grows to the largest size asked for and still serves the others.
  std::string big(5000, 'q');
  char* grown = WToMbOneStr(big.c_str());
  EXPECT_EQ(std::string(grown), big);
  // A small request gets the grown buffer, which does not shrink. Pointers from before the growth
  // are not used again here, since growing may move the buffer.
  EXPECT_EQ(nolib_get_static_buffer(10), grown);
}

TEST(MbStrings, NothingIsMultibyte) {
  EXPECT_EQ(Wnum_wide_chars("abc"), 0);
  EXPECT_EQ(MBnum_wide_chars_n("abc", 3), 0);
  EXPECT_EQ(HasWideChars_n("abc", 3), 0);
  EXPECT_EQ(is_external_ascii_multi_byte(), 0);
  char out[4] = "xyz";
  // The converters return 0 and leave the output untouched, so a caller must not expect a copy
  // there.
  EXPECT_EQ(MBeuc2sjis_str("abc", out), 0);
  EXPECT_EQ(MBsjis2euc_str("abc", out), 0);
  EXPECT_STREQ(out, "xyz");
  EXPECT_EQ(MBstrWchr("abc", 'a'), 1);
}

TEST(MbStrings, LookAlikes) {
  struct Case {
    int code;
    const char* text;
    int kind;
  };
  // Kind 1 marks a look-alike, 2 the bullet and 0 a code without an entry. The fallback "?" also
  // serves 65, although that is a plain A.
  const Case cases[] = {
      {710, "^", 1},   {732, "~", 1},  {8211, "-", 1},   {8212, "--", 1}, {8213, "~", 1},
      {8216, "`", 1},  {8217, "'", 1}, {8218, ",", 1},   {8220, "``", 1}, {8221, "''", 1},
      {8222, ",,", 1}, {8226, ".", 2}, {8230, "...", 1}, {8249, "<", 1},  {8250, ">", 1},
      {1234, "?", 0},  {65, "?", 0},
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    int kind = -1, length = -1;
    EXPECT_EQ(MBunicode2wq(c.code, &text, &kind, &length), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text) << c.code;
    EXPECT_EQ(kind, c.kind) << c.code;
    EXPECT_EQ(length, int(std::strlen(c.text))) << c.code;
    // Each call hands over a string of its own, which the caller releases with free.
    std::free(text);
  }
}

// Collects the converter's output without knowing its length: the buffer is filled with # and the
// result ends at the first one left. The expected output must therefore not contain a # itself.
// The zero added to the input ends the walk.
std::string Utf(const std::string& in) {
  std::string src = in;
  src.push_back('\0');
  std::string out(src.size() + 1, '#');
  EXPECT_EQ(MButf2sjis(src.c_str(), out.data()), 0);
  return out.substr(0, out.find('#'));
}

TEST(MbStrings, ModifiedUtf8ToSixteenBitCodes) {
  using namespace std::string_literals;
  // The first byte is skipped, so a leading zero does not end the walk. 0x41 stays one byte, E3 81
  // 82 becomes 0x3042 with the high byte first, and C0 80 ends the text with a single zero. The s
  // suffix keeps the zero bytes in the literals.
  EXPECT_EQ(Utf("\x00\x41\xE3\x81\x82\xC0\x80"s), "\x41\x30\x42\x00"s);
  // Two-byte sequences drop out; the walk stops at C0 80 or a zero byte.
  EXPECT_EQ(Utf("\x05"
                "a\xC3\xA9"
                "b\xC0\x80"
                "c"s),
            "ab\0"s);
  // The literal is split after \x05 because a hex escape would otherwise take the letters a and b
  // as further digits.
  EXPECT_EQ(Utf("\x05"
                "ab"s),
            "ab\0"s);
  // A three-byte character whose second byte is 0x80 is converted too (U+2014).
  EXPECT_EQ(Utf("\x05\xE2\x80\x94z"s), "\x20\x14z\0"s);
  // A sequence cut short by the end is dropped.
  EXPECT_EQ(Utf("\x05x\xE3\x81"s), "x\0"s);
  EXPECT_EQ(MButf2sjis(nullptr, nullptr), 0);
}

}  // namespace
