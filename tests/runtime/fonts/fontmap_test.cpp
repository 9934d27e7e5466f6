// The font map file: lexical rules, records completed from the defaults,
// merging of repeated blocks, the hard default record, and failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "font_fixture.h"
#include "runtime/font_families.h"
#include "runtime/font_records.h"

namespace {

// Small font maps are written to the scratch folder, read with ReadMap, and the records and
// families they leave in the cache are checked. Values given before the first FontRecord serve as
// defaults for the records after them, with a built-in default behind those. Record fetches and
// may therefore create or substitute a record, while Stored only looks, so the absence of a name
// has to be tested with Stored. The last two tests cover a start without a map and a start that
// runs out of memory.
class FontMapTest : public rttest::FontTest {
 protected:
  const FontRecord* Record(const char* name) {
    FontRecord* record = nullptr;
    char* error = wqGetFontRecord(name, &record);
    EXPECT_EQ(error, nullptr) << error;
    freeErrString(error);
    // The pointer is used while the cache is alive and is not freed by the tests.
    return record;
  }
  bool Stored(const char* name) {
    void* value = nullptr;
    int size = 0;
    // kCacheLookUp does not load a missing item, unlike the fetch behind Record.
    return getItem(kCacheLookUp, kFontRecordsCache, name, &value, &size, nullptr) == 1;
  }
};

TEST_F(FontMapTest, RecordsTakeTheirOwnValuesThenTheDefaultsThenTheHardDefault) {
  ASSERT_EQ(ReadMap("RasterTolerance 40 PostScriptPrintName NotPassedOn\n"
                    "FontRecord R Family F MetricsFile one.afm two.afm\n"
                    "FontRecord T Family F Weight 1 EncodingFile unspecified MetricsFile t.afm\n"
                    "FontRecord U Family G MetricsFile u.tfm EncodingFile unspecified\n"
                    "FontRecord V Family G Weight 1 Slant 1\n"),
            1);
  // Nothing in this map sets the two resolutions, so these are the values used without such
  // entries.
  EXPECT_EQ(ScreenRes, 75);
  EXPECT_EQ(TargetRes, 300);
  const FontRecord* r = Record("R");
  ASSERT_EQ(r->metricsFileCount, 2);
  EXPECT_STREQ(r->metricsFiles[0], "one.afm");
  EXPECT_EQ(r->rasterTolerance, 40);           // the file's default
  EXPECT_EQ(r->toleranceHighCutoff, 36);       // the hard default
  EXPECT_EQ(r->postScriptPrintName, nullptr);  // print names stay with the default
  EXPECT_EQ(r->screenNameCount, 6);
  EXPECT_STREQ(r->encodingFile, "latin1.enc");
  EXPECT_STREQ(Record("T")->encodingFile, "latin1.enc");  // "unspecified" with AFM metrics
  // With TFM metrics the word is kept as it stands; only AFM metrics turn it into latin1.enc.
  EXPECT_STREQ(Record("U")->encodingFile, "unspecified");
  ASSERT_EQ(Record("V")->metricsFileCount, 1);
  EXPECT_STREQ(Record("V")->metricsFiles[0], "tmr.afm");  // no metrics and no alias
  // Families got one member per style.
  FontFamily* family = nullptr;
  ASSERT_EQ(wqGetFontFamily("F", &family), nullptr);
  ASSERT_EQ(family->memberCount, 2);
  // The style string lists what departs from regular, each mark followed by a comma, bold before
  // italic.
  EXPECT_STREQ(family->members[1]->style, "b,");
  ASSERT_EQ(wqGetFontFamily("G", &family), nullptr);
  EXPECT_STREQ(family->members[1]->style, "b,i,");
}

TEST_F(FontMapTest, TheFirstMetricsFileIsTheOneRead) {
  Metrics("one.afm",
          "FontBBox 0 -200 1000 800\nEncodingScheme FontSpecific\n"
          "StartCharMetrics 1\nC 65 ; WX 600 ; N A ;\nEndCharMetrics\n");
  // Only one.afm exists in the folder, so the read succeeds only if two.afm is not needed.
  ASSERT_EQ(ReadMap("FontRecord R Family F MetricsFile one.afm two.afm\n"), 1);
  XFontStruct* font = nullptr;
  ASSERT_EQ(getPFontStruct("F", 0, 0, &font), 1);
  EXPECT_EQ(getCharStruct('A', font)->width, 600);
}

TEST_F(FontMapTest, ARepeatedBlockMergesInItsFamilyAndReplacesInAnother) {
  // The second block for R names the same family and changes just the print name. The second block
  // for S moves it to H, so its slant, metrics and the rest are dropped and filled again from the
  // defaults.
  ASSERT_EQ(ReadMap("FontRecord R Family F MetricsFile a.afm PCLPrintName P\n"
                    "FontRecord R Family F PCLPrintName Q\n"
                    "FontRecord S Family F Slant 1 MetricsFile s.afm PCLPrintName P\n"
                    "FontRecord S Family H PCLPrintName Q\n"),
            1);
  EXPECT_STREQ(Record("R")->pclPrintName, "Q");
  EXPECT_STREQ(Record("R")->metricsFiles[0], "a.afm");  // kept: not given again
  EXPECT_STREQ(Record("S")->family, "H");
  EXPECT_STREQ(Record("S")->metricsFiles[0], "tmr.afm");  // replaced whole
}

TEST_F(FontMapTest, LexicalRules) {
  ASSERT_EQ(ReadMap("junk before any keyword\n"
                    "FontRecord \"Two Words\" Family F, PCLPrintName \"50% off\"\n"
                    "ScreenName one\\ word % a comment FontRecord Hidden\n"
                    "PostScriptAlternate it\\'s\n"
                    "FontRecord Last Family F PCLPrintName trailing"),
            1);
  const FontRecord* r = Record("Two Words");
  EXPECT_STREQ(r->family, "F");
  // The comment swallows the closing quote as well, and the value ends with the line; reading goes
  // on normally at ScreenName.
  EXPECT_STREQ(r->pclPrintName, "50");  // the comment starts inside the quotes
  ASSERT_EQ(r->screenNameCount, 1);
  EXPECT_STREQ(r->screenNames[0], "one word");
  EXPECT_STREQ(r->postScriptAlternate, "it's");
  // The keyword stands behind a percent sign, so no record may come of it.
  EXPECT_FALSE(Stored("Hidden"));
  EXPECT_STREQ(Record("Last")->pclPrintName, "trailing");  // no newline after it
}

TEST_F(FontMapTest, DefaultRecordsAndTheHardDefault) {
  // Family stands before any FontRecord here and creates no family, while LetterformCacheSize acts
  // at once on the limit of the letterforms cache.
  ASSERT_EQ(ReadMap("Family Ignored LetterformCacheSize 1234 LetterformPixmaps 0\n"
                    "FontRecord wqDefaultFontFamily Family wqDefaultFontFamily PCLPrintName P\n"
                    "FontRecord A Family F AliasFor G\n"),
            1);
  EXPECT_EQ(WqFontCacheRoot.caches[kLetterformsCache].byteLimit, 1234);
  const FontRecord* d = Record("wqDefaultFontRecord");
  EXPECT_STREQ(d->pclPrintName, "P");  // the block, merged with the end's default record
  EXPECT_STREQ(d->family, "wqDefaultFontFamily");
  EXPECT_EQ(d->screenNameCount, 6);
  // The block is filed under wqDefaultFontRecord, so nothing may remain under the name it was
  // written with.
  EXPECT_FALSE(Stored("wqDefaultFontFamily"));
  EXPECT_EQ(Record("A")->metricsFileCount, 0);  // an alias needs no metrics
  FontFamily* family = nullptr;
  ASSERT_EQ(wqGetFontFamily("Ignored", &family), nullptr);  // no such family: the default one
  // One member shows that the block and the built-in default became a single record and were not
  // added side by side.
  ASSERT_EQ(family->memberCount, 1);
  EXPECT_STREQ(family->members[0]->recordName, "wqDefaultFontRecord");
}

TEST_F(FontMapTest, AMissingFileLoadsNothingAndSaysWhich) {
  const std::string path = scratch_.File("absent.dir");
  char* error = wqReadFontMapDirFile(path.c_str(), &ScreenRes, &TargetRes);
  // The whole text is compared because the path in it differs from run to run and must be the one
  // passed in.
  EXPECT_EQ(std::string(error), "Unable to open fontmap file named: " + path + "\n");
  freeErrString(error);
  int result = -1;
  // HOME and the installation folder both lie in the scratch folder, where this test writes no
  // map.
  EXPECT_EQ(initFonts(&result), 0);  // no fontmap.dir anywhere
  EXPECT_EQ(result, 0);
  // Even with no map loaded a record request succeeds, so callers get an empty record and no
  // error.
  const FontRecord* empty = Record("Anything");  // made empty under the default name
  EXPECT_EQ(empty->screenNameCount, 0);
  EXPECT_TRUE(Stored("wqDefaultFontRecord"));
}

TEST_F(FontMapTest, RunningOutOfMemoryFailsTheStartInsteadOfEndingTheProcess) {
  // Written straight into the scratch folder, which is also HOME, so that wqtInitFonts finds it by
  // its own search.
  scratch_.Write("fontmap.dir",
                 "RasterTolerance 10\nFontRecord R Family F\nFontRecord S Family F\n");
  int result = 0;
  int failures = 0;
  // Each round makes a later allocation fail, first the 1st, then the 2nd and so on. Once nth
  // exceeds the number of allocations a start needs, nothing fails and the loop ends; the bound of
  // 2000 only stops a start that never succeeds.
  for (int nth = 1; nth < 2000; ++nth) {
    // Clears what the failed start left behind, and does so before the next failure is armed.
    FreeFontCache();
    wqrt::FailFontAllocation(nth);
    const int started = wqtInitFonts(&result);
    // Switched off at once, so that the checks and the clean-up are not hit by it.
    wqrt::FailFontAllocation(0);
    if (started == 1) break;
    ++failures;
  }
  EXPECT_GT(failures, 10);  // every allocation of the start was made to fail once
  // The round that succeeded must have read the map to its last record.
  EXPECT_TRUE(Stored("S"));
}

}  // namespace
