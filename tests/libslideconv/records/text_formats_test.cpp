// The character and paragraph formats: which fields a mask reads, in what order, and what a
// format that runs past its atom leaves; and the narrowing of 16-bit CString text.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "records/ppt_iobuf.h"
#include "records/text_records.h"

namespace slideconv {
namespace {

TEST(TextFormats, CharFormatReadsTheMaskedFieldsInOrder) {
  // mask 0x00060001: style, size, colour.
  std::vector<std::uint8_t> b = {0x01, 0x00, 0x06, 0x00, 0x03, 0x02, 0xE8,
                                 0xFF, 0x10, 0x20, 0x30, 0xFE, 0x77};
  ppt_iobuf r(b.data(), static_cast<std::uint32_t>(b.size()));
  PSR_CharFormatAtom f{};
  f.font = 9;  // not in the mask: kept
  readCharFormatAtom(&r, &f);
  EXPECT_EQ(r.index(), 12u);
  EXPECT_FALSE(r.overrun());
  EXPECT_EQ(f.mask, 0x00060001u);
  EXPECT_EQ(f.style, 0x0203);
  EXPECT_EQ(f.size, -24);
  EXPECT_EQ(f.color.red, 0x10);
  EXPECT_EQ(f.color.index, 0xFE);
  EXPECT_EQ(f.font, 9);
}

TEST(TextFormats, ParaFormatKeepsTheTabCountAndSkipsTheStops) {
  std::vector<std::uint8_t> b = {0x00, 0x00, 0x10, 0x00, 0x03, 0x00};
  for (int i = 0; i < 12; ++i) b.push_back(static_cast<std::uint8_t>(i + 1));
  b.push_back(0x55);
  ppt_iobuf r(b.data(), static_cast<std::uint32_t>(b.size()));
  PSR_ParaFormatAtom f{};
  readParaFormatAtom(&r, &f);
  EXPECT_EQ(r.index(), 18u);
  EXPECT_EQ(f.tabCount, 3);
  EXPECT_FALSE(r.overrun());
}

TEST(TextFormats, ParaFormatFieldOrder) {
  // bullet flags, character, font, size, colour, alignment, line spacing, left margin, indent.
  std::vector<std::uint8_t> b = {0xF1, 0x1D, 0x00, 0x00, 0x01, 0x00, 0x22, 0x20,
                                 0x02, 0x00, 0x5A, 0x00, 1,    2,    3,    0xFE,
                                 0x02, 0x00, 0x50, 0x00, 0x0A, 0x00, 0xF6, 0xFF};
  ppt_iobuf r(b.data(), static_cast<std::uint32_t>(b.size()));
  PSR_ParaFormatAtom f{};
  readParaFormatAtom(&r, &f);
  EXPECT_EQ(r.index(), b.size());
  EXPECT_EQ(f.bulletFlags, 1);
  EXPECT_EQ(f.bulletChar, 0x2022);
  EXPECT_EQ(f.bulletFont, 2);
  EXPECT_EQ(f.bulletSize, 90);
  EXPECT_EQ(f.bulletColor.blue, 3);
  EXPECT_EQ(f.alignment, 2);
  EXPECT_EQ(f.lineSpacing, 80);
  EXPECT_EQ(f.leftMargin, 10);
  EXPECT_EQ(f.indent, -10);
}

TEST(TextFormats, ShortFormatMarksTheReader) {
  // A tab count far beyond the data stops at the end instead of walking on.
  std::vector<std::uint8_t> b = {0x00, 0x00, 0x10, 0x00, 0xFF, 0xFF, 1, 2, 3, 4};
  ppt_iobuf r(b.data(), static_cast<std::uint32_t>(b.size()));
  PSR_ParaFormatAtom f{};
  readParaFormatAtom(&r, &f);
  EXPECT_TRUE(r.overrun());
  EXPECT_EQ(r.index(), b.size());
}

TEST(TextFormats, Formats95AreFixedRecords) {
  std::vector<std::uint8_t> c(kCharFormat95Bytes, 0);
  c[0] = 5;                 // font
  c[4] = 18;                // size
  c[8] = 0x01;              // style: bold
  c[10] = 0xAA, c[13] = 4;  // colour
  ppt_iobuf rc(c.data(), static_cast<std::uint32_t>(c.size()));
  PSR_CharFormatAtom95 cf{};
  readCharFormatAtom95(&rc, &cf);
  EXPECT_EQ(rc.index(), c.size());
  EXPECT_EQ(cf.font, 5);
  EXPECT_EQ(cf.size, 18);
  EXPECT_EQ(cf.style, 1);
  EXPECT_EQ(cf.color.red, 0xAA);
  EXPECT_EQ(cf.color.index, 4);

  std::vector<std::uint8_t> p(kParaFormat95Bytes, 0);
  p[6] = 0x22, p[7] = 0x20;                        // bullet character
  p[12 + 3 * 4] = 0x02, p[12 + 3 * 4 + 1] = 0x10;  // indent level 0x1002
  p[12 + 4 * 4] = 1;                               // alignment
  ppt_iobuf rp(p.data(), static_cast<std::uint32_t>(p.size()));
  PSR_ParaFormatAtom95 pf{};
  readParaFormatAtom95(&rp, &pf);
  EXPECT_EQ(rp.index(), p.size());
  EXPECT_EQ(pf.bulletChar, 0x2022);
  EXPECT_EQ(pf.values[3], 0x1002);
  EXPECT_EQ(pf.values[4], 1);
}

TEST(TextFormats, FontEntityNames) {
  // 97: "Arial" and its zero (12 bytes), padding to 64, then 4 bytes; nothing past them.
  std::vector<std::uint8_t> b(68, 0xEE);
  const char* arial = "Arial";
  for (int i = 0; i < 6; ++i) b[2 * i] = static_cast<std::uint8_t>(arial[i]), b[2 * i + 1] = 0;
  b.push_back(0x77);
  ppt_iobuf r(b.data(), static_cast<std::uint32_t>(b.size()));
  std::uint16_t name[kFontNameChars + 1] = {};
  readFontEntityName(&r, false, name);
  EXPECT_EQ(r.index(), 68u);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"Arial");

  // A name of 32 characters has no zero: the padding is empty.
  std::vector<std::uint8_t> full(68, 0);
  for (int i = 0; i < 32; ++i) full[2 * i] = 'x';
  ppt_iobuf rf(full.data(), static_cast<std::uint32_t>(full.size()));
  std::uint16_t longName[kFontNameChars + 1] = {};
  readFontEntityName(&rf, false, longName);
  EXPECT_EQ(rf.index(), 68u);
  EXPECT_FALSE(rf.overrun());
  EXPECT_EQ(longName[31], 'x');
  EXPECT_EQ(longName[32], 0);

  // 95: 28 bytes, then 8-bit characters; what follows the first zero stays zero.
  std::vector<std::uint8_t> b95(28 + 32, 0x55);
  const std::uint8_t times[] = {'T', 'i', 'm', 'e', 's', 0, 'Z', 'Z'};
  std::copy(std::begin(times), std::end(times), b95.begin() + 28);
  ppt_iobuf r95(b95.data(), static_cast<std::uint32_t>(b95.size()));
  std::uint16_t name95[kFontNameChars + 1] = {};
  readFontEntityName(&r95, true, name95);
  EXPECT_EQ(r95.index(), b95.size());
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name95)), u"Times");
  EXPECT_EQ(name95[7], 0);
}

TEST(TextFormats, CStringIsNarrowedUnitByUnit) {
  struct Case {
    std::vector<std::uint8_t> data;
    std::string text;
  } cases[] = {
      {{0x41, 0, 0x0D, 0, 0x42, 0}, "A\rB"},
      {{0x41, 0, 0x14, 0x20, 0x42, 0}, "A?B"},     // a unit of 0x100 and above
      {{0xE9, 0, 0x00, 0x01, 0x43, 0}, "\xE9?C"},  // low byte zero, high byte not
      {{0x41, 0, 0, 0, 0x42, 0}, "A"},             // a zero unit ends the text
      {{0x41, 0, 0x42}, "A"},                      // an odd last byte is no unit
      {{}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ppt_narrow_cstring(c.data.data(), static_cast<int>(c.data.size())), c.text);
}

}  // namespace
}  // namespace slideconv
