// Font families: look-ups with their fallbacks, the family list, encodings and the base set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "runtime/font_families.h"

namespace {

// Family look-ups are tested against a font map of five records that SetUp reads into a fresh
// cache. The records cover a plain family, one with only a bold member, one with its own encoding,
// one with a PostScript alternate and one alias. List and RecordName turn the C results into C++
// strings and free what the calls returned, so the tests compare plain values. The tests for the
// shipped map reuse these helpers but load the build's own map instead.
class FamiliesTest : public rttest::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    ASSERT_EQ(ReadMap("FontRecord \"zeta\" Family zeta\n"
                      "FontRecord \"Alpha Bold\" Family Alpha Weight 1\n"
                      "FontRecord \"beta\" Family beta EncodingFile bics.enc MetricsFile b.tfm\n"
                      "FontRecord \"Printed\" Family Printed PostScriptAlternate Times\n"
                      "FontRecord \"Other\" Family Other AliasFor zeta\n"),
              1);
  }
  std::vector<std::string> List(std::vector<const char*> extra) {
    int count = -1;
    // The extra names are merged with the families of the map. The caller owns the array and each
    // string in it, hence the two kinds of free.
    char** names = wqListFontFamilies(const_cast<char**>(extra.data()), int(extra.size()), &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(names[i]);
      std::free(names[i]);
    }
    std::free(names);
    return out;
  }
  std::string RecordName(const char* family, int bold, int italic) {
    char* name = nullptr;
    char* error = wqGetFontRecordName(family, bold, italic, &name);
    // An error becomes part of the returned string, so one comparison covers both outcomes. The
    // name is read only when there is no error.
    std::string result = error != nullptr ? std::string("error: ") + error : name;
    freeErrString(error);
    std::free(name);
    return result;
  }
};

TEST_F(FamiliesTest, LookUpsFallBackToTheDefaultFamily) {
  EXPECT_EQ(RecordName("Nowhere", 0, 0), "wqDefaultFontRecord");
  EXPECT_EQ(RecordName("Other", 0, 0), "zeta");        // one alias step
  EXPECT_EQ(RecordName("Alpha", 0, 0), "Alpha Bold");  // no regular member: the last one
  EXPECT_EQ(RecordName(nullptr, 0, 0), "error: The font family name is null..\n");
  FontFamily* family = nullptr;
  ASSERT_EQ(wqGetFontFamily("Nowhere", &family), nullptr);
  FontFamily* fallback = nullptr;
  ASSERT_EQ(wqGetFontFamily("wqDefaultFontFamily", &fallback), nullptr);
  // Both look-ups must yield the same object, not two equal ones.
  EXPECT_EQ(family, fallback);
}

TEST_F(FamiliesTest, TheListIsSortedWithoutCaseAndLeavesOutAliasesDefaultsAndAlternates) {
  // With case counted, Zed would come before beta. Alpha and beta are both passed in and present
  // in the map, yet appear once.
  EXPECT_EQ(List({"Zed", "beta", "Alpha"}),
            (std::vector<std::string>{"Alpha", "beta", "Zed", "zeta"}));
  EXPECT_EQ(wqPrintDevice(), 1);
}

TEST_F(FamiliesTest, EncodingNamesAndTheBaseSet) {
  EXPECT_STREQ(wqGetEncodingName("beta"), "bics-1");
  EXPECT_STREQ(wqGetEncodingName("zeta"), "iso8859-1");  // latin1.enc after the check
  EXPECT_EQ(isBaseFontSet("tmr.afm"), 1);
  EXPECT_EQ(isBaseFontSet("tmr.tfm"), 0);
  EXPECT_EQ(isBaseFontSet(nullptr), 0);
}

// The shipped map: a face a document names is shown and measured as the base family of its kind,
// in its own weight and slant, and stays out of the font list.
class ShippedMapTest : public FamiliesTest {
 protected:
  void SetUp() override {
    // The base set-up of FontTest is called directly so that the five-record map is not read.
    // UseBuildInstall has to follow it, since that set-up points the installation folder at the
    // scratch one.
    FontTest::SetUp();
    UseBuildInstall();
    int result = -1;
    ASSERT_EQ(updateFontTable((rttest::BuildInstallDir() + "/fontmetrics/fontmap.dir").c_str(),
                              &ScreenRes, &TargetRes, &result),
              1);
  }
};

TEST_F(ShippedMapTest, FacesOfEachKindAreTheBaseFamilyOfThatKind) {
  // The last face is in no map, so even a request for bold ends at the default record.
  const struct {
    const char* face;
    int bold, italic;
    const char* record;
  } cases[] = {
      {"Arial", 0, 0, "Helvetica Roman"},
      {"DejaVu Sans", 1, 0, "Helvetica Bold"},
      {"Times New Roman", 0, 1, "Times Italic"},
      {"DejaVu Serif", 1, 1, "Times BoldItalic"},
      {"Courier New", 1, 0, "Courier Bold"},
      {"DejaVu Sans Mono", 0, 1, "Courier Italic"},
      {"Arial Narrow", 0, 0, "Helvetica Narrow Roman"},
      {"Frobnitz Sans", 1, 0, "wqDefaultFontRecord"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(RecordName(c.face, c.bold, c.italic), c.record);
  }
  // No extra names are passed, so what is listed comes from the map alone.
  for (const std::string& listed : List({}))
    EXPECT_TRUE(listed != "Arial" && listed != "Courier New") << listed;
}

}  // namespace
