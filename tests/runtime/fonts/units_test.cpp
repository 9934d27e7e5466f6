// X font names and the font unit conversions.
#include <gtest/gtest.h>

#include <string>

#include "runtime/font_cache.h"
#include "runtime/font_units.h"

namespace {

// An X font name has fourteen fields, each after a hyphen. Here the pixel size is 12, the point
// size 120 tenths, both resolutions are 75 and the average width is 64.
const char kTimes12[] = "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1";
// Zeros in the pixel size, point size and average width mark a scalable font. The resolutions may
// still be given.
const char kScalable[] = "-adobe-times-medium-r-normal--0-0-75-75-p-0-iso8859-1";

TEST(XlfdNames, FieldsAndScalableNames) {
  EXPECT_EQ(wqtWellFormedXLFD(kTimes12), 1);
  EXPECT_EQ(wqtScalableFontName(kTimes12), 0);
  EXPECT_EQ(wqtDecipointSize(kTimes12), 120);
  EXPECT_EQ(pixelHeight(kTimes12), 12);
  EXPECT_EQ(samePointsize(12, kTimes12), 1);
  // The encoding name spans the last two fields, registry and encoding, together with the hyphen
  // between them.
  EXPECT_STREQ(wqtXLFDencodingName(kTimes12), "iso8859-1");
  EXPECT_EQ(wqtScalableFontName(kScalable), 1);
  // One field short. The name is rejected as a whole: the size reads as 0 even though its own
  // field is present, and the encoding name is null.
  const char thirteen[] = "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859";
  EXPECT_EQ(wqtWellFormedXLFD(thirteen), 0);
  EXPECT_EQ(wqtDecipointSize(thirteen), 0);
  EXPECT_EQ(wqtXLFDencodingName(thirteen), nullptr);
  EXPECT_EQ(wildCardsPresent("-*-times-*"), 1);
  EXPECT_EQ(wildCardsPresent(kTimes12), 0);
}

// A raster font shows its points only at the resolution it was made for: on
// a 100-dpi screen the 12-point font of 75 dpi shows 9 points.
TEST(XlfdNames, ARasterFontsPointsOnTheScreen) {
  // ScreenRes is shared by the whole process, so it is put back at the end. The checks do not stop
  // the test when they fail, which means the last line is still reached.
  const int saved = ScreenRes;
  ScreenRes = 75;
  EXPECT_EQ(wqtScreenDecipointSize(kTimes12), 120);
  ScreenRes = 100;
  EXPECT_EQ(wqtScreenDecipointSize(kTimes12), 90);
  // Made for 100 dpi and shown at 100 dpi, the font keeps its 120 tenths.
  EXPECT_EQ(wqtScreenDecipointSize("-adobe-times-medium-r-normal--17-120-100-100-p-88-iso8859-1"),
            120);
  // Without a resolution in the name its own size counts.
  EXPECT_EQ(wqtScreenDecipointSize("-adobe-times-medium-r-normal--12-120-*-*-p-64-iso8859-1"), 120);
  ScreenRes = saved;
}

TEST(XlfdNames, FormingAScalableName) {
  char formed[257];
  // The size goes in as tenths of a point and the resolution into both of its fields, while pixel
  // size and average width stay 0 so that the server scales the font.
  wqtFormScalableName(kScalable, 12, 75, nullptr, formed);
  EXPECT_STREQ(formed, "-adobe-times-medium-r-normal--0-120-75-75-p-0-iso8859-1");
  const float matrix[4] = {1.0f, -0.5f, 0.0f, 1.0f};
  // The matrix is multiplied by the size: 10 * 1.0 = 10 and 10 * -0.5 = -5. The minus sign is
  // written as a tilde because a hyphen would start a new field.
  wqtFormScalableName(kScalable, 10, 100, matrix, formed);
  EXPECT_STREQ(formed,
               "-adobe-times-medium-r-normal--0-[10.0000 ~5.0000 0.0000 10.0000]-100-100-p-0-"
               "iso8859-1");
}

TEST(XlfdNames, NamesOf256CharactersGiveNoValueAndNoFormedName) {
  std::string name = kTimes12;
  // Padding the foundry keeps all fourteen fields intact, so the length of 256 is the only reason
  // for the results below.
  name.insert(1, 256 - name.size(), 'y');  // a long foundry
  ASSERT_TRUE(wqtWellFormedXLFD(name.c_str()));
  EXPECT_EQ(wqtDecipointSize(name.c_str()), 0);
  EXPECT_EQ(pixelHeight(name.c_str()), 0);
  // Filled beforehand, so that the empty string expected below must have been written by the call.
  char formed[257] = "unchanged";
  wqtFormScalableName(name.c_str(), 12, 75, nullptr, formed);
  EXPECT_STREQ(formed, "");
  name.erase(1, 1);  // 255 characters still read
  EXPECT_EQ(wqtDecipointSize(name.c_str()), 120);
}

TEST(FontUnits, RoundingAndConversions) {
  // Halves round away from zero and large values are held at 2147483645 on either side. The last
  // pair shows that the result has single precision: floats of that size lie 128 apart, and
  // 2147483008 is the nearest to 2147483000.
  const struct {
    double x;
    int rounded;
  } rounds[] = {{2.5, 3},           {-2.5, -3},
                {1e12, 2147483645}, {-1e12, -2147483645},
                {0.49, 0},          {2147483000.0, 2147483008}};
  for (const auto& r : rounds) EXPECT_EQ(qRound(r.x), r.rounded) << r.x;
  EXPECT_EQ(mToMils(500, 12.0), 83);
  EXPECT_EQ(mToPix(1000, 12.0, 75), 13);  // 12.5 away from zero
  EXPECT_EQ(milsToPix(1000, 75), 75);
  // 7 mils at 75 dpi are 0.525 pixels, which rounds to 1.
  EXPECT_EQ(milsToPix(7, 75), 1);
  // One pixel at 75 dpi is 13.3 mils. This direction goes away from zero instead of to the nearest
  // value, giving 14 and -14.
  EXPECT_EQ(wqtPixToMils(1, 75), 14);
  EXPECT_EQ(wqtPixToMils(-1, 75), -14);
  EXPECT_EQ(wqtPixToMils(0, 75), 0);
}

TEST(FontUnits, MilTablesAgreeWithTheFormulaAndOnlyServeBelowAThousand) {
  // Another test may have built the tables already, so the one for 12 points is cleared first. The
  // 0 below then proves that emToMils reads the table and does not compute the value.
  for (int i = 0; i < 1000; ++i) wqtMilTable12_0[i] = 0;
  EXPECT_EQ(emToMils(500, 120000), 0);  // before the tables are built
  wqtInitMilTables();
  EXPECT_EQ(emToMils(500, 120000), 83);
  EXPECT_EQ(emToMils(-500, 120000), -83);
  // The table ends at index 999, so 1000 goes through the formula: 166.7 mils, rounded to 167.
  EXPECT_EQ(emToMils(1000, 120000), 167);
  // 9 points is not among the sizes listed below: 500 thousandths give 62.5 mils, rounded up to
  // 63.
  EXPECT_EQ(emToMils(500, 90000), 63);
  const struct {
    int size;
    double points;
  } sizes[] = {{100000, 10.0}, {110000, 11.0}, {120000, 12.0},
               {132000, 13.2}, {140000, 14.0}, {144000, 14.4}};
  // Steps of 37 from -999 meet both 0 and 999, the last table index. Negative widths are expected
  // to mirror the positive ones.
  for (const auto& s : sizes)
    for (int m = -999; m < 1000; m += 37)
      EXPECT_EQ(emToMils(m, s.size), m < 0 ? -mToMils(-m, s.points) : mToMils(m, s.points))
          << s.size << " " << m;
  EXPECT_EQ(mToMilsTable(500, 120000, nullptr), 83);
}

}  // namespace
