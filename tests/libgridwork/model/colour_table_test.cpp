// The colour table, its lookups and conversions, the default colours and
// the pixels of profile colours.
#include "model/formats/colour_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../display/display_fixture.h"
#include "host/testing/prefs_testing.h"
#include "host/x11.h"
#include "model/attr_accessors.h"
#include "model/formats/profile_colors.h"

namespace gridwork::testing {
namespace {

// Covers the document's colour table together with the two default colours that live outside it.
// Lookups go by index or name, and conversions lead from red, green and blue to ink components and
// on to pixels. The default colours come from user preferences and are shared beyond one document,
// so a test that changes the preferences must reload the defaults, and tear-down puts both back.
class ColourTest : public DisplayTest {
 protected:
  // The preferences are emptied before the reload, which would otherwise read the test's values
  // again. The base tear-down comes last because the reload still needs the context.
  void TearDown() override {
    hosttest::SetPreferenceByName("WorkAreaForeground", "");
    hosttest::SetPreferenceByName("WorkAreaBackground", "");
    ssReloadDefaultColors(ctx());
    DisplayTest::TearDown();
  }
  SSColorTable& table() { return g()->colorTable; }
};

TEST_F(ColourTest, NewTableHoldsTheBuiltInColours) {
  ASSERT_EQ(table().count, 47);
  EXPECT_STREQ(SSGetColorNameFromIndex(ctx(), 0), "White");
  EXPECT_STREQ(SSGetColorNameFromIndex(ctx(), 1), "Black");
  EXPECT_STREQ(SSGetColorNameFromIndex(ctx(), 46), "Dark Purple");
  int c, m, y, k;
  ASSERT_EQ(SSGetColorComponents(ctx(), 1, &c, &m, &y, &k), 1);
  // Components run from 0 to 255, so black is full k.
  EXPECT_EQ(k, 255);
  ASSERT_EQ(SSGetColorComponents(ctx(), 39, &c, &m, &y, &k), 1);
  EXPECT_EQ((std::vector<int>{c, m, y, k}), (std::vector<int>{60, 135, 190, 65}));
  // The valid indexes are 0 to 46. The count itself and -1 are refused with 0.
  EXPECT_EQ(SSGetColorComponents(ctx(), 47, &c, &m, &y, &k), 0);
  EXPECT_EQ(SSGetColorComponents(ctx(), -1, &c, &m, &y, &k), 0);
  EXPECT_EQ(table().entries[5].value, 0u);
  EXPECT_EQ(table().entries[5].flag, 0u);
  // Filling again replaces the entries rather than adding to them.
  SSSetDefaultColors(ctx(), &table());
  EXPECT_EQ(table().count, 47);
}

TEST_F(ColourTest, LookupsByIndexAndName) {
  EXPECT_EQ(SSGetColorIndexFromName(ctx(), "Red 50"), 10);
  EXPECT_EQ(SSGetColorIndexFromName(ctx(), "red 50"), -1);
  EXPECT_EQ(SSGetColorIndexFromCaselessName(ctx(), "red 50"), 10);
  // The foreground answers to a name as index 253, but the background has none: index 254 yields
  // its colour and no name.
  EXPECT_EQ(SSGetColorIndexFromName(ctx(), "WorkArea Foreground"), 253);
  EXPECT_EQ(SSGetColorIndexFromCaselessName(ctx(), "WORKAREA foreground"), 253);
  EXPECT_EQ(SSGetColorIndexFromName(ctx(), "WorkArea Background"), -1);
  EXPECT_EQ(SSGetColorIndexFromName(ctx(), "Mauve"), -1);
  EXPECT_EQ(SSGetColorIndexFromName(ctx(), nullptr), -1);
  EXPECT_STREQ(SSGetColorNameFromIndex(ctx(), 253), "WorkArea Foreground");
  EXPECT_EQ(SSGetColorNameFromIndex(ctx(), 254), nullptr);
  EXPECT_EQ(SSGetColorNameFromIndex(ctx(), 100), nullptr);
  EXPECT_EQ(SSGetColorFromIndex(ctx(), 253), &defaultFgColor);
  EXPECT_EQ(SSGetColorFromIndex(ctx(), 254), &defaultBgColor);
  EXPECT_EQ(SSGetColorFromIndex(ctx(), 255), nullptr);
  EXPECT_EQ(SSGetColorFromIndex(ctx(), 2), &table().entries[2]);
}

TEST_F(ColourTest, FullTableAnswersTheReservedIndexesWithItsOwnEntries) {
  // The 47 built-in colours leave room for 207 more, the last at index 253, and further additions
  // are dropped. The loop starts at 47, so the value stored with an added entry equals its index.
  for (int i = 47; i < 260; ++i) SSAddColorDefToTable(ctx(), &table(), nullptr, 1, 2, 3, 4, i, 1);
  ASSERT_EQ(table().count, 254);
  EXPECT_EQ(SSGetColorFromIndex(ctx(), 253), &table().entries[253]);
  // An entry added with a null name reads back as an empty string. Index 253 now belongs to the
  // table, while 254 is still the default background.
  EXPECT_STREQ(SSGetColorNameFromIndex(ctx(), 253), "");
  EXPECT_EQ(SSGetColorFromIndex(ctx(), 254), &defaultBgColor);
  EXPECT_EQ(table().entries[253].value, 253u);
  EXPECT_EQ(table().entries[253].flag, 1u);
}

TEST_F(ColourTest, ColourConversions) {
  struct Case {
    int r, g, b, c, m, y, k;
  };
  // Black is the smallest of the three complements and is taken out of the others. For 100, 150,
  // 200 the complements are 155, 105 and 55, so k is 55 and c, m, y become 100, 50 and 0.
  for (const Case& t : {Case{255, 255, 255, 0, 0, 0, 0}, Case{0, 0, 0, 0, 0, 0, 255},
                        Case{255, 0, 0, 0, 255, 255, 0}, Case{100, 150, 200, 100, 50, 0, 55}}) {
    int c, m, y, k;
    RGBtoCMYK(ctx(), t.r, t.g, t.b, &c, &m, &y, &k);
    EXPECT_EQ((std::vector<int>{c, m, y, k}), (std::vector<int>{t.c, t.m, t.y, t.k})) << t.r;
  }
  EXPECT_EQ(SSColorToAtmColor(ctx(), 0), 0);
  EXPECT_EQ(SSColorToAtmColor(ctx(), 1), 1);
  // The two numberings agree on 0 and 1 but differ further on: 5 here is 7 there, and the way back
  // must undo it.
  EXPECT_EQ(SSColorToAtmColor(ctx(), 5), 7);
  EXPECT_EQ(AtmColorToSSColor(ctx(), 7), 5);
  EXPECT_EQ(AtmColorToSSColor(ctx(), 1), 1);
}

TEST_F(ColourTest, DefaultColoursComeFromTheUsersColours) {
  hosttest::SetPreferenceByName("WorkAreaForeground", "0,0,0");
  hosttest::SetPreferenceByName("WorkAreaBackground", "255,255,0");
  ssReloadDefaultColors(ctx());
  EXPECT_STREQ(defaultFgColor.name, "Default Foreground");
  EXPECT_EQ(defaultFgColor.k, 255);  // a black foreground stays black
  EXPECT_EQ(
      (std::vector<int>{defaultBgColor.c, defaultBgColor.m, defaultBgColor.y, defaultBgColor.k}),
      (std::vector<int>{0, 0, 255, 0}));
}

TEST_F(ColourTest, ProfileValuesAreClampedAndNeedThreeNumbers) {
  // Each number is clamped to 0..255, so 300 becomes 255 and -5 becomes 0. The complements are
  // then 0, 255 and 127, and with a smallest value of 0 there is no black.
  hosttest::SetPreference(2092, "300,-5,128");
  int32_t pixel = 7;
  ASSERT_EQ(SSGetPixelFromRGBProfile(ctx(), 2092, &pixel), 1);
  EXPECT_EQ(pixel, 0xFF0080);  // red 255, green 0, blue 128
  int c, m, y, k;
  // With an empty name the colour comes from the numbered preference.
  ASSERT_EQ(SSGetCMYKFromRGBProfile(ctx(), "", 2092, &c, &m, &y, &k), 1);
  EXPECT_EQ((std::vector<int>{c, m, y, k}), (std::vector<int>{0, 255, 127, 0}));
  hosttest::SetPreference(2092, "10,20");
  // The 7 shows that a failed read leaves the caller's pixel alone.
  pixel = 7;
  EXPECT_EQ(SSGetPixelFromRGBProfile(ctx(), 2092, &pixel), 0);
  EXPECT_EQ(pixel, 7);
  hosttest::SetPreference(2092, "");
  EXPECT_EQ(SSGetPixelFromRGBProfile(ctx(), 2092, &pixel), 0);
  // The numbered preference is empty at this point, so the blue can come from nowhere but the
  // named one.
  hosttest::SetPreferenceByName("ssTestColour", "0,0,255");
  ASSERT_EQ(SSGetCMYKFromRGBProfile(ctx(), "ssTestColour", 2092, &c, &m, &y, &k), 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(c, 255);
  hosttest::SetPreferenceByName("ssTestColour", "");
}

TEST_F(ColourTest, BlackBecomesTheHostsStandardBlackPixel) {
  // Full black is not computed but taken from the host's pixel table. Other colours, such as the
  // pure red below, are composed from their components.
  EXPECT_EQ(SSPixelFromCMYK(ctx(), 0, 0, 0, 255), static_cast<int32_t>(TeskPixels[1]));
  EXPECT_EQ(SSPixelFromCMYK(ctx(), 0, 255, 255, 0), 0xFF0000);
}

TEST_F(ColourTest, SetColorStoresTheCellsColour) {
  const uint32_t id = PutNumber(0, 0, 0, 1);
  setColor(ctx(), id, 6);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), id), 6);
}

}  // namespace
}  // namespace gridwork::testing
