// BIT6 and HEX: binary data as text, one byte per call in both directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/codecs/bit6_coder.h"
#include "graphics/codecs/byte_coder.h"
#include "graphics/codecs/hex_coder.h"
#include "graphics/cvt_read_abort.h"
#include "stream_fixture.h"

namespace slideconv {
namespace {

using testing::StreamRecord;

// Encodes bytes then the end call at the given column; answers the text and
// the characters each call reported.
std::string Encode(CvtByteEncoder enc, const std::vector<int>& bytes, int end_column,
                   std::vector<int>* counts = nullptr, uint32_t flags = 0) {
  StreamRecord rec;
  rec->flags |= flags;
  for (int b : bytes) {
    int n = enc(nullptr, b, 5, rec.get());
    if (counts) counts->push_back(n);
  }
  int n = enc(nullptr, -1, end_column, rec.get());
  if (counts) counts->push_back(n);
  EXPECT_EQ(rec->bit6_phase, 0);
  return rec.output();
}

// Decodes text until the terminator; -2 marks the end of input.
std::vector<int> Decode(CvtByteDecoder dec, const std::string& text, uint32_t flags = 0) {
  StreamRecord rec;
  rec->flags |= flags;
  rec.setInput(text);
  std::vector<int> out;
  try {
    for (;;) {
      int b = dec(nullptr, rec.get());
      out.push_back(b);
      if (b < 0) break;
    }
  } catch (const CvtReadAbort& e) {
    EXPECT_EQ(e.code(), kCvtReadEnd);
    out.push_back(-2);
  }
  return out;
}

TEST(Bit6Coder, EncodesSixBitGroupsWithLeftoverAndTerminator) {
  struct Case {
    std::vector<int> bytes;
    int end_column;
    std::string text;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {{0x00, 0x10, 0x83}, 0, "0123 .", {1, 1, 2, 1}},
      {{0x00, 0x10, 0x83}, 7, "0123.", {1, 1, 2, 1}},
      {{0x7A}, 0, "NP.", {1, 2}},  // leftover bits 10 high-aligned
      {{0xFF, 0xFF}, 0, "ool.", {1, 1, 2}},
      {{0x00, 0x01}, 3, "004.", {1, 1, 2}},
      {{}, 0, " .", {1}},
      {{}, 9, ".", {1}},
  };
  for (const Case& c : cases) {
    std::vector<int> counts;
    EXPECT_EQ(Encode(mailOutBit6, c.bytes, c.end_column, &counts), c.text);
    EXPECT_EQ(counts, c.counts) << c.text;
  }
}

TEST(Bit6Coder, DecodesSkippingWhiteSpaceAndStopsAtTheTerminator) {
  EXPECT_EQ(Decode(mailInBit6, "NP."), (std::vector<int>{0x7A, -1}));
  EXPECT_EQ(Decode(mailInBit6, "0 1\n2 3."), (std::vector<int>{0x00, 0x10, 0x83, -1}));
  EXPECT_EQ(Decode(mailInBit6, "\t0\r\n1 2\f3 ool ."),
            (std::vector<int>{0x00, 0x10, 0x83, 0xFF, 0xFF, -1}));
  // A '.' inside a group drops its bits; the next block starts afresh.
  EXPECT_EQ(Decode(mailInBit6, "0.NP."), (std::vector<int>{-1}));
  // Input that ends before its terminator ends the read.
  EXPECT_EQ(Decode(mailInBit6, "0123"), (std::vector<int>{0x00, 0x10, 0x83, -2}));
  EXPECT_EQ(Decode(mailInBit6, ""), (std::vector<int>{-2}));
}

TEST(Bit6Coder, EveryByteSequenceRoundTrips) {
  std::vector<int> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back((i * 37 + 11) & 255);
  for (size_t len = 0; len <= 7; ++len) {
    std::vector<int> part(bytes.begin(), bytes.begin() + len);
    std::vector<int> back = Decode(mailInBit6, Encode(mailOutBit6, part, 1));
    part.push_back(-1);
    EXPECT_EQ(back, part) << len;
  }
  std::vector<int> back = Decode(mailInBit6, Encode(mailOutBit6, bytes, 1));
  bytes.push_back(-1);
  EXPECT_EQ(back, bytes);
}

TEST(HexCoder, EncodesUpperCaseDigitPairs) {
  std::vector<int> counts;
  EXPECT_EQ(Encode(mailOutHex, {0xA5, 0x00, 0x9F}, 0, &counts), "A5009F.");
  EXPECT_EQ(counts, (std::vector<int>{2, 2, 2, 1}));
}

TEST(HexCoder, DecodesDigitPairsSkippingWhiteSpace) {
  EXPECT_EQ(Decode(mailInHex, " A 5."), (std::vector<int>{0xA5, -1}));
  EXPECT_EQ(Decode(mailInHex, "00\nFF7e."), (std::vector<int>{0x00, 0xFF, 0x9E, -1}));
  EXPECT_EQ(Decode(mailInHex, "A"), (std::vector<int>{-2}));
}

TEST(HexCoder, RawModePassesBytesThrough) {
  std::vector<int> counts;
  EXPECT_EQ(Encode(mailOutHex, {0x00, 0x2E, 0x1FF}, 0, &counts, kCvtRawBytes),
            std::string("\x00\x2E\xFF\xFF", 4));
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1}));
  // Raw reading never sees a terminator; only the end of input stops it.
  EXPECT_EQ(Decode(mailInHex, std::string("\x00.\xF0", 3), kCvtRawBytes),
            (std::vector<int>{0x00, '.', 0xF0, -2}));
}

}  // namespace
}  // namespace slideconv
