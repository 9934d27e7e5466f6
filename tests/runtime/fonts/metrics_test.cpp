// Target, scaled and cell metrics, reference cells and the choice of screen records and names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "font_fixture.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"

namespace {

// A has a bounding box of its own while B gives only a width. The font box reaches from 200 below
// the baseline to 800 above it, so the font's ascent is 800 thousandths of the em.
const char kSmallAfm[] =
    "FontBBox 0 -200 1000 800\nEncodingScheme FontSpecific\nUnderlinePosition -100\n"
    "StartCharMetrics 2\nC 65 ; WX 600 ; N A ; B 10 0 590 700 ;\nC 66 ; WX 500 ; N B ;\n"
    "EndCharMetrics\n";

// SetUp reads one font map with six records: S with three raster sizes, O on a second metrics
// file, Alt that leans on S for the screen, Box and Cells without a metrics file, and Sc with a
// scalable screen name. A test that changes a cache limit or evicts an entry does so on top of
// this map.
class MetricsTest : public rttest::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    // The same text goes under two names because the metrics cache is keyed by file name: reading
    // O brings in a second entry, which the eviction test needs.
    Metrics("s.afm", kSmallAfm);
    Metrics("other.afm", kSmallAfm);
    Metrics("s.enc",
            "EncodingScheme FontSpecific\nStartCharMetrics\nC 65 ; N A ;\nC 66 ; N B ;\n"
            "EndCharMetrics\n");
    ASSERT_EQ(ReadMap("FontRecord S Family S MetricsFile s.afm EncodingFile s.enc\n"
                      "ScreenName -a-s-medium-r-normal--10-100-75-75-p-1-iso8859-1\n"
                      "ScreenName -a-s-medium-r-normal--12-120-75-75-p-1-iso8859-1\n"
                      "ScreenName -a-s-medium-r-normal--14-140-75-75-p-1-iso8859-1\n"
                      "FontRecord O Family O MetricsFile other.afm EncodingFile s.enc\n"
                      "FontRecord Alt Family Alt XAlternate S\n"
                      "FontRecord Box Family Box MetricsFile BBox\n"
                      "FontRecord Cells Family Cells MetricsFile \"BBox ( 500 , 600 , 700 , 10 , "
                      "-20  -90 40 400 )\"\n"
                      "FontRecord Sc Family Sc ScreenName "
                      "-a-sc-medium-r-normal--0-0-75-75-p-0-iso8859-1\n"),
              1);
  }
  // Returns the screen name as a string of its own. The name is copied before it is released, and
  // it is released only when the call reports it as scalable. A null name becomes an empty string.
  std::string XLFD(const char* family, int points, int* exact) {
    // Starts at 0 so that a call which leaves the flag alone does not lead to a release.
    int scalable = 0;
    char* name = wqGetXLFD(family, 0, 0, points, exact, &scalable);
    std::string result = name != nullptr ? name : "";
    if (scalable) wqtFreeXLFD(name);
    return result;
  }
};

TEST_F(MetricsTest, ScreenNamesByPointSize) {
  int exact = -1;
  // S offers 10, 12 and 14 points. A request for 13 lies midway between two of them and takes the
  // smaller, with exact set to 0.
  EXPECT_EQ(XLFD("S", 13, &exact), "-a-s-medium-r-normal--12-120-75-75-p-1-iso8859-1");
  EXPECT_EQ(exact, 0);
  // Below the smallest size there is nothing to round down to, so 8 points gets the 10-point name.
  EXPECT_EQ(XLFD("S", 8, &exact), "-a-s-medium-r-normal--10-100-75-75-p-1-iso8859-1");
  EXPECT_EQ(XLFD("S", 14, &exact), "-a-s-medium-r-normal--14-140-75-75-p-1-iso8859-1");
  EXPECT_EQ(exact, 1);
  // A scalable name fits whatever size is asked for: 11 points go into the point field as 110
  // tenths, the pixel field stays 0, and the match counts as exact.
  EXPECT_EQ(XLFD("Sc", 11, &exact), "-a-sc-medium-r-normal--0-110-75-75-p-0-iso8859-1");
  EXPECT_EQ(exact, 1);
  FontRecord* record = nullptr;
  FontRecord* screen = nullptr;
  // These calls return an error text, so a null result means success. Alt has no ScreenName, hence
  // the two records differ: one describes the family asked for, the other supplies the screen
  // font.
  ASSERT_EQ(wqGetFontRecordForScreen("Alt", 0, 0, 12, &record, &screen), nullptr);
  EXPECT_STREQ(record->name, "Alt");
  EXPECT_STREQ(screen->name, "S");  // the X alternate serves the screen
  EXPECT_EQ(XLFD("Alt", 12, &exact), "-a-s-medium-r-normal--12-120-75-75-p-1-iso8859-1");
}

TEST_F(MetricsTest, CellMetricsGiveEveryCharacterOneBox) {
  XFontStruct* font = nullptr;
  // A bare BBox stands for a square of 1000 by 1000. With per_char null there is no table to
  // index, so getCharStruct has to answer from the one box.
  ASSERT_EQ(getPFontStruct("Box", 0, 0, &font), 1);
  EXPECT_EQ(font->per_char, nullptr);
  EXPECT_EQ(getCharStruct('x', font)->width, 1000);
  EXPECT_EQ(getCharStruct('x', font)->ascent, 1000);
  EXPECT_EQ(font->max_char_or_byte2, 255u);  // no screen font: one row of 256
  // The values in the parentheses may be parted by commas or by blanks. Width is 500 and the left
  // bearing 10. The box is 600 wide, so the right bearing is 10 + 600 = 610. It is 700 high and
  // starts 20 below the baseline, so the ascent is 700 - 20 = 680 and the descent 20.
  ASSERT_EQ(getPFontStruct("Cells", 0, 0, &font), 1);
  const XCharStruct* c = getCharStruct('x', font);
  EXPECT_EQ(c->width, 500);
  EXPECT_EQ(c->lbearing, 10);
  EXPECT_EQ(c->rbearing, 610);
  EXPECT_EQ(c->ascent, 680);
  EXPECT_EQ(c->descent, 20);
  FontMetrics* metrics = nullptr;
  FontRecord* record = nullptr;
  ASSERT_EQ(wqGetFontRecord("Cells", &record), nullptr);
  ASSERT_EQ(wqGetTargetMetrics(record->metricsFiles[0], record, &metrics), nullptr);
  EXPECT_EQ(metrics->underlinePosition, -90);
  EXPECT_EQ(metrics->xHeight, 400);
  // metrics still points at the Cells metrics here, so the null check below proves that a failed
  // fetch clears the result. The error text belongs to the caller and is released after its last
  // use.
  char* error = wqGetTargetMetrics("x.pfb", record, &metrics);
  EXPECT_STREQ(error, "Could not find target metrics file named: x.pfb\n");
  EXPECT_EQ(metrics, nullptr);
  freeErrString(error);
}

TEST_F(MetricsTest, ReferenceCells) {
  XFontStruct* font = nullptr;
  // Three numbers are taken as width, ascent and descent of a cell, with no font looked up on a
  // display.
  ASSERT_EQ(wqGetReferenceCellStruct("8 11 2", &font), nullptr);
  EXPECT_EQ(font->min_bounds.width, 8);
  EXPECT_EQ(font->max_bounds.ascent, 11);
  EXPECT_EQ(font->descent, 2);
  EXPECT_EQ(font->default_char, 20u);
  // A text without numbers falls back to a cell 7 wide with an ascent of 13.
  ASSERT_EQ(wqGetReferenceCellStruct("plain", &font), nullptr);
  EXPECT_EQ(font->min_bounds.width, 7);
  EXPECT_EQ(font->ascent, 13);
  EXPECT_EQ(getCharStruct('A', font)->width, 7);
}

TEST_F(MetricsTest, ScaledMetricsFillCharactersAndFollowEvictions) {
  TargetFontMetrics* scaled = nullptr;
  // The size is in ten-thousandths of a point, so 120000 is 12 points. At 300 dpi an em is 50
  // pixels: the ascent of 800 becomes 40, the underline position of -100 becomes -5 and the width
  // of 600 becomes 30.
  ASSERT_EQ(wqGetDpiTargetFontMetrics("S", 0, 0, 120000, 300, &scaled), 1);
  EXPECT_EQ(scaled->pointSize, 12.0f);
  EXPECT_EQ(scaled->scaled->font->ascent, mToPix(800, 12.0, 300));
  EXPECT_EQ(scaled->scaled->underlinePosition, mToPix(-100, 12.0, 300));
  const XCharStruct* a = targetCharStruct('A', scaled);
  EXPECT_EQ(a->width, mToPix(600, 12.0, 300));
  EXPECT_EQ(a->rbearing, mToPix(590, 12.0, 300));
  // Code 300 lies outside the font. The address is compared, not the values, since the font's own
  // min_bounds is what comes back.
  EXPECT_EQ(targetCharStruct(300, scaled), &scaled->scaled->font->min_bounds);
  // This goes to the unscaled source font and gives mils: 500 thousandths of 12 points are 6
  // points, or 83.3 thousandths of an inch.
  EXPECT_EQ(scaledCharWid('B', scaled->source->font, 12.0, nullptr, nullptr), mToMils(500, 12.0));

  // Evict the source from "TargetMetrics": the next fetch takes it again.
  setFontCacheLimit(kTargetMetricsCache, 0);
  // With a limit of 0 the arrival of other.afm pushes s.afm out. The eviction counter moves to 1,
  // which is how holders of a source pointer can tell that it may be stale.
  XFontStruct* other = nullptr;
  ASSERT_EQ(getPFontStruct("O", 0, 0, &other), 1);
  ASSERT_EQ(kickOutCounterValue(kTargetMetricsCache), 1);
  TargetFontMetrics* again = nullptr;
  // The scaled entry itself survives, hence the same address, but its source must be fetched again
  // and the counter noted anew. The counter is read after the fetch because that fetch can evict
  // an entry too.
  ASSERT_EQ(wqGetDpiTargetFontMetrics("S", 0, 0, 120000, 300, &again), 1);
  EXPECT_EQ(again, scaled);
  EXPECT_EQ(again->sourceCounter, kickOutCounterValue(kTargetMetricsCache));
  void* current = nullptr;
  int size = 0;
  // A plain lookup gives the entry the cache holds now. If the scaled metrics kept the earlier
  // pointer, they would refer to an evicted source.
  ASSERT_EQ(getItem(kCacheLookUp, kTargetMetricsCache, "s.afm", &current, &size, nullptr), 1);
  EXPECT_EQ(again->source, current);
  EXPECT_EQ(wqGetDpiTargetFontMetrics("S", 0, 0, 120000, 1000, &scaled), 1);
  EXPECT_EQ(wqGetTargetFontMetrics("S", 0, 0, 120000, &again), 1);
  EXPECT_EQ(again, scaled);  // the same key at 1000 dpi
}

// The family S exists and has screen names, so the first failure is due to the display alone. A
// null family and a null font are answered with 0 and null rather than followed.
TEST_F(MetricsTest, WithoutADisplayThereIsNoScreenFont) {
  XFontStruct* font = nullptr;
  int scalable = -1;
  EXPECT_EQ(getXFontStruct("S", 12, 0, 0, &scalable, &font), 0);
  EXPECT_EQ(getXFontStruct(nullptr, 12, 0, 0, &scalable, &font), 0);
  EXPECT_EQ(getCharStruct('A', nullptr), nullptr);
}

}  // namespace
