// Seven-bit escaping both ways for 8-bit and 16-bit text, the buffer limits,
// the line form for files, and backslash quoting.
#include "runtime/text_escape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const AFileInfo kEscaped{1, 441, 441, 320, 151, nullptr};
const AFileInfo kPlain{0, 441, 441, 320, 151, nullptr};
const AFileInfo* const kEscaped16 = reinterpret_cast<const AFileInfo*>(uintptr_t{1});

std::string Out(const std::string& text, int count = 256, const AFileInfo* info = nullptr) {
  std::vector<char> buf(size_t(count > 0 ? count : 1) + 1, '#');
  int n = NormalizeOut(text.c_str(), buf.data(), count, info);
  std::string s(buf.data());
  EXPECT_EQ(size_t(n), s.size()) << text;
  return s;
}

std::string In(const std::string& text, int count = 256, const AFileInfo* info = nullptr) {
  std::vector<char> buf(size_t(count > 0 ? count : 1) + 1, '#');
  int n = NormalizeIn(text.c_str(), buf.data(), count, info);
  std::string s(buf.data());
  EXPECT_EQ(size_t(n), s.size()) << text;
  return s;
}

std::u16string In16(const std::string& text, const AFileInfo* info = kEscaped16) {
  std::vector<uint16_t> buf(text.size() + 1, 0xFFFF);
  int n = NormalizeIn16(text.c_str(), buf.data(), int(buf.size()), info);
  return std::u16string(buf.begin(), buf.begin() + n);
}

std::string Out16(const std::u16string& chars, int count = 256, const AFileInfo* info = nullptr) {
  std::vector<uint16_t> in(chars.begin(), chars.end());
  in.push_back(0);
  std::vector<char> buf(size_t(count) + 1, '#');
  int n = NormalizeOut16(in.data(), buf.data(), count, info);
  std::string s(buf.data());
  EXPECT_EQ(size_t(n), s.size());
  return s;
}

TEST(TextEscape, EightBitBothWays) {
  struct Case {
    std::string plain, escaped;
  };
  const Case cases[] = {
      {"a^b", "a^^b"},
      {"\x80", "^ia"},
      {"caf\xE9", "caf^oj"},
      {"\x01\x1F\x7F", "^ab^bp\x7F"},
      {"\xFF^^", "^pp^^^^"},
      {"line\nnext", "line\nnext"},  // newlines stay
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Out(c.plain), c.escaped);
    EXPECT_EQ(In(c.escaped), c.plain);
  }
  // Latin-1 widens without sign extension.
  EXPECT_EQ(In16("caf^oj"), u"caf\u00E9");
  EXPECT_EQ(In16("caf\xE9"), u"caf\u00E9");
}

TEST(TextEscape, UnescapingOddCarets) {
  struct Case {
    std::string in, out8;
    std::u16string out16;
  };
  const Case cases[] = {
      {"^zz", "^zz", u"^zz"},
      {"x^q", "x^q", u"x^q"},
      {"^", "^", u"^"},
      {"^a", "^a", u"^a"},
      {"^aQ", "^aQ", u"^aQ"},       // a letter and a non-letter: the caret
                                    // stays
      {"^ !!", "\xA1", u"\u0021"},  // the older form: 33, with bit 7 in the 8-bit reader
      {"^!`!", "\xC1", u"\u0441"},  // a grave accent stands for a double quote (2)
      {"^ !", "^ !", u"^ !"},       // too short for the older form
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(In(c.in), c.out8);
    EXPECT_EQ(In16(c.in), c.out16);
  }
}

TEST(TextEscape, PlainTextIsCopied) {
  EXPECT_EQ(Out("a^b\xE9", 256, &kPlain), "a^b\xE9");
  EXPECT_EQ(In("a^^b^oj", 256, &kPlain), "a^^b^oj");
  EXPECT_EQ(In16("a^^b", nullptr), u"a^^b");  // null: not escaped for the 16-bit reader
  EXPECT_EQ(In16("a^^b", &kEscaped), u"a^b");
  EXPECT_EQ(In16("a^^b", &kPlain), u"a^^b");
  EXPECT_EQ(In("a^^b", 256, &kEscaped), "a^b");
}

TEST(TextEscape, OutputIsCutAtAWholeEscape) {
  struct Case {
    std::string text;
    int count;
    std::string out;
  };
  const Case cases[] = {
      {"xyz^", 4, "xyz"},  {"xyz^", 5, "xyz"},     {"xyz^", 6, "xyz^^"},
      {"ab\xE9", 5, "ab"}, {"ab\xE9", 6, "ab^oj"}, {"abc", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Out(c.text, c.count), c.out) << c.count;
  EXPECT_EQ(In("^^^^^^", 3), "^^");
  EXPECT_EQ(In("abcdef", 4), "abc");
  char untouched = '#';
  EXPECT_EQ(NormalizeOut("abc", &untouched, 0, nullptr), 0);
  EXPECT_EQ(untouched, '#');
}

TEST(TextEscape, FileLines) {
  char line[] = "caf\xE9\n";
  char out[16];
  EXPECT_EQ(FileNormalizeOut(line, out, 15, nullptr, 0), 7);
  EXPECT_STREQ(out, "caf^oj\n");
  EXPECT_STREQ(line, "caf\xE9\n");  // the caller's line is left as it was

  EXPECT_EQ(FileNormalizeOut("a\nb\n", out, 15, nullptr, 1), 6);
  EXPECT_STREQ(out, "a^akb\n");
  EXPECT_EQ(FileNormalizeOut("a\nb\n", out, 15, nullptr, 0), 4);
  EXPECT_STREQ(out, "a\nb\n");
  EXPECT_EQ(FileNormalizeOut("", out, 15, nullptr, 0), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(FileNormalizeOut("\n", out, 15, nullptr, 0), 1);
  EXPECT_STREQ(out, "\n");
  // The buffer holds count + 1 bytes: count - 1 escaped characters, the newline, the zero.
  char small[5];
  EXPECT_EQ(FileNormalizeOut("abcdef\n", small, 4, &kEscaped, 0), 4);
  EXPECT_STREQ(small, "abc\n");
}

TEST(TextEscape, SixteenBit) {
  EXPECT_EQ(Out16(u"a^b\u00E9\n\u0001"), "a^^b^oj\n^ab");
  EXPECT_EQ(Out16(u"a\u0141", 256, &kPlain), "aA");  // unescaped: the low byte
  EXPECT_EQ(Out16(u"xyz\u00E9", 6), "xyz");
}

TEST(TextEscape, SixteenBitKeepsTheHighByte) {
  // Characters above 255 take the three-character form, which reads back whole.
  const std::u16string samples[] = {u"\u0141", u"\u2014\u20AC", u"\u8000\uFFFF", u"\u0100\u3002x",
                                    u"\u0802"};
  for (const auto& s : samples) {
    std::string escaped = Out16(s);
    for (unsigned char c : escaped) EXPECT_LT(c, 128);
    EXPECT_EQ(In16(escaped), s);
  }
  // U+0141: (0 << 10) + (10 << 5) + 1: blank, '*', '!'.
  EXPECT_EQ(Out16(u"\u0141"), "^ *!");
  // 0x0822: its middle character would be a double quote; a grave accent stands for it.
  EXPECT_EQ(Out16(u"\u0822"), "^`!`");
  // U+F800..U+FBFF would begin with a caret; they keep the two-letter escape of the low byte.
  EXPECT_EQ(Out16(u"\uFB01"), "^ab");
  EXPECT_EQ(Out16(u"\u1234", 4), "");  // the 4-character escape does not fit in 3
}

TEST(TextEscape, BackslashQuoting) {
  struct Case {
    std::string plain, quoted;
  };
  const Case cases[] = {
      {"a\"b", "a\\\"b"}, {"c:\\x", "c:\\\\x"}, {"one\ntwo", "one\\ntwo"}, {"", ""}};
  for (const auto& c : cases) {
    std::vector<char> out(c.plain.size() * 2 + 1);
    EXPECT_EQ(encodeMBText(out.data(), c.plain.c_str()), 0);
    EXPECT_EQ(std::string(out.data()), c.quoted);
    std::string back = c.quoted;
    EXPECT_EQ(decodeMBText(back.data()), 0);
    EXPECT_EQ(std::string(back.c_str()), c.plain);

    std::vector<uint16_t> w(c.plain.begin(), c.plain.end()), wout(c.plain.size() * 2 + 1);
    w.push_back(0);
    encodeWText(wout.data(), w.data());
    decodeWText(wout.data());
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(wout.data())),
              std::u16string(c.plain.begin(), c.plain.end()));
  }
  char odd[] = "\\q\\";  // any other escaped character is itself; a final backslash goes
  decodeMBText(odd);
  EXPECT_STREQ(odd, "q");
}

}  // namespace
