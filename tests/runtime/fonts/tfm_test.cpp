// Tagged font metric files, from the fixtures of fixtures/make_tfm.py.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../../runtime/src/fonts/tfm_reader.h"
#include "font_fixture.h"
#include "runtime/font_metrics.h"

namespace {

// Only joins the path and does not look whether the file exists, so a missing name such as
// absent.tfm reaches the reader and fails there.
std::string Fixture(const char* name) {
  return std::string(GW_SOURCE_DIR) + "/tests/runtime/fonts/fixtures/" + name;
}

class TfmTest : public rttest::FontTest {
 protected:
  // Calls the reader directly, without the font cache, so a non-null result belongs to the test
  // and goes back through freeFontMetrics. Each successful read also checks that the reported size
  // agrees with fontMetricsSize. A failed read gives null.
  FontMetrics* Read(const char* name, const char* symbolSet) {
    FontMetrics* metrics = nullptr;
    int size = 0;
    if (!getTfmMetrics(Fixture(name).c_str(), &metrics, &size, symbolSet)) return nullptr;
    EXPECT_EQ(size, fontMetricsSize(metrics));
    return metrics;
  }
};

// XCharStruct has no comparison operator, so the five measures are compared one by one. The
// attributes field is left out.
void ExpectSameChar(const XCharStruct& a, const XCharStruct& b) {
  EXPECT_EQ(a.lbearing, b.lbearing);
  EXPECT_EQ(a.rbearing, b.rbearing);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.ascent, b.ascent);
  EXPECT_EQ(a.descent, b.descent);
}

TEST_F(TfmTest, BothByteOrdersGiveTheSameScaledMetrics) {
  // The two fixtures hold the same font in opposite byte orders. The values are checked in full on
  // one of them, and the other is then compared with it, so a number read without swapping shows
  // up as a difference.
  FontMetrics* little = Read("one_II.tfm", "Latin1");
  FontMetrics* big = Read("one_MM.tfm", "Latin1");
  ASSERT_NE(little, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_STREQ(little->encodingName, "Latin1");
  EXPECT_STREQ(little->secondName, "0N");
  EXPECT_EQ(little->underlinePosition, -100);  // 2000 units per em: everything halves
  EXPECT_EQ(little->underlineThickness, 50);
  EXPECT_EQ(little->xHeight, 450);
  EXPECT_EQ(little->capHeight, 650);
  EXPECT_EQ(little->extraMetric, 15);
  XFontStruct* font = little->font;
  EXPECT_EQ(font->ascent, 900);
  // The last code is 199, which gives the loop below its bound of 200.
  EXPECT_EQ(font->max_char_or_byte2, 199u);
  const XCharStruct* a = getCharStruct('A', font);
  EXPECT_EQ(a->width, 722);
  EXPECT_EQ(a->lbearing, 15);
  EXPECT_EQ(a->rbearing, 706);
  EXPECT_EQ(a->ascent, 674);
  EXPECT_EQ(getCharStruct('B', font)->descent, 5);
  EXPECT_EQ(getCharStruct(' ', font)->width, 250);  // the space width
  EXPECT_EQ(getCharStruct(160, font)->width, 250);  // the no-break space takes the space's
  // A code without metrics has width 0, and this zero counts in the bounds: min_bounds.width is 0
  // although the space is 250 wide. The maximum of 722 is the width of A.
  EXPECT_EQ(getCharStruct('C', font)->width, 0);
  EXPECT_EQ(font->min_bounds.width, 0);
  EXPECT_EQ(font->max_bounds.width, 722);
  ExpectSameChar(font->min_bounds, big->font->min_bounds);
  ExpectSameChar(font->max_bounds, big->font->max_bounds);
  for (int code = 0; code < 200; ++code)
    ExpectSameChar(*getCharStruct(code, font), *getCharStruct(code, big->font));
  EXPECT_EQ(little->xHeight, big->xHeight);
  freeFontMetrics(little);
  freeFontMetrics(big);
}

TEST_F(TfmTest, TheReadersRecord) {
  // Looks at the record before it is turned into font metrics. It has its own release function,
  // freeTFMType, and must be released before the variable is used for the next file.
  wqrt::fonts::TfmType* record = readTfmFile(Fixture("one_MM.tfm").c_str(), "Latin1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->byteOrder, 'M');
  EXPECT_EQ(record->version, "-1.2.3");
  EXPECT_EQ(record->typefaces.front().texts401, "Tms");
  freeTFMType(record);
  record = readTfmFile(Fixture("three.tfm").c_str(), "Latin1");
  ASSERT_NE(record, nullptr);
  // The count is that of the file, here three typefaces, while the record above is read through
  // its first typeface.
  EXPECT_EQ(record->typefaceCount, 3);
  freeTFMType(record);
}

TEST_F(TfmTest, DamagedFilesAndUnknownSymbolSetsFailTheFetch) {
  // The same file reads well with Latin1, so these two failures come from the symbol set alone:
  // one unknown and one null.
  EXPECT_EQ(Read("one_II.tfm", "Greek"), nullptr);
  EXPECT_EQ(Read("one_II.tfm", nullptr), nullptr);
  EXPECT_EQ(Read("loop.tfm", "Latin1"), nullptr);
  EXPECT_EQ(Read("short.tfm", "Latin1"), nullptr);
  EXPECT_EQ(Read("absent.tfm", "Latin1"), nullptr);
  // The length of 10 is given because the text holds zero bytes. Built from the pointer alone, the
  // string would end after the fifth byte.
  Metrics("mark.tfm", std::string("XX\x01\x02\x08\0\0\0\0\0", 10));  // no byte-order mark
  FontMetrics* metrics = nullptr;
  // Starts at -1 so that the 0 expected below must have been written by the failing call.
  int size = -1;
  EXPECT_EQ(getTfmMetrics("mark.tfm", &metrics, &size, "Latin1"), 0);
  EXPECT_EQ(metrics, nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(TfmTest, ARecordReadsTaggedMetricsThroughItsEncodingName) {
  const std::string path = Fixture("one_II.tfm");
  // T and U name the same file and differ only in EncodingName, the name that selects the symbol
  // set.
  ASSERT_EQ(ReadMap("FontRecord T Family T MetricsFile " + path + " EncodingName Latin1\n" +
                    "FontRecord U Family U MetricsFile " + path + "\n"),
            1);
  XFontStruct* font = nullptr;
  ASSERT_EQ(getPFontStruct("T", 0, 0, &font), 1);
  EXPECT_EQ(getCharStruct('A', font)->width, 722);
  // Without this step U would be served the metrics already cached for T, and the missing symbol
  // set would go unnoticed. The cache must be set up again before the new map is read.
  FreeFontCache();  // the file name is one cache key: read U's on its own
  ASSERT_EQ(initFontCache(), 1);
  ASSERT_EQ(ReadMap("FontRecord U Family U MetricsFile " + path + "\n"), 1);
  EXPECT_EQ(getPFontStruct("U", 0, 0, &font), 0);  // no symbol set named
}

}  // namespace
