// Colour conversion and the pixel table.
#include <gtest/gtest.h>

#include "../graphics/model_fixture.h"
#include "graphics/colours/colormap.h"
#include "pictures/pixel_table.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Colour map 0 of the document, emptied.
void emptyMap0(ModelDoc& doc) {
  // Makes a map only if the document has none, then deletes entry 0 until nothing is left, so that
  // the entries a test loads are numbered from 0.
  if (doc.ge->colormaps.count == 0) MakeNewCmap(doc.ge, nullptr);
  while (doc.ge->colormaps.maps[0].count > 0) gDeleteColor(doc.ge, 0, 0);
}

struct Cmyk {
  int c, m, y, k;
  std::int32_t rgb;
};

TEST(PixelTable, CmykToPackedRgb) {
  // Each channel is 255 less the capped sum of ink and black: 200, 100, 0 with black 100 gives 0,
  // 55, 155. The last case shows that only exact white is replaced.
  const Cmyk cases[] = {
      {0, 0, 0, 0, 0xFEFEFE},  // white from CMYK is the substitute
      {0, 0, 0, 255, 0},
      {255, 0, 0, 0, raster::packRgb(0, 255, 255)},
      {200, 100, 0, 100, raster::packRgb(0, 55, 155)},
      {1, 0, 0, 0, raster::packRgb(254, 255, 255)},
  };
  for (const Cmyk& c : cases)
    EXPECT_EQ(cmyk_to_rgb(c.c, c.m, c.y, c.k), c.rgb) << c.c << " " << c.m << " " << c.y;
  GEcolor clear{};
  // Transparency wins over the ink: the entry is also fully black, yet yields no colour.
  clear.transparent = 1;
  clear.black = 255;
  EXPECT_EQ(cvt_get_rgb(&clear), kNoColour);
}

TEST(PixelTable, MapLookupsClampMapAndIndex) {
  EXPECT_EQ(ge_rgb_from_cmap(nullptr, 0, 0), kWhite);
  EXPECT_EQ(ge_rgb_from_cmap(nullptr, 0, 3), 0);
  ModelDoc doc;
  emptyMap0(doc);
  // Each entry gets a different black, so a result tells which entry was used. Index 999 lands on
  // the last one, 47.
  for (int i = 0; i < 48; ++i) loadCmapEntry(doc.ge, 0, "", 0, 0, 0, 0, 0, i);
  EXPECT_EQ(ge_rgb_from_cmap(doc.ge, 0, 999), cmyk_to_rgb(0, 0, 0, 47));
  // There is no map 5 here, and the answer matches entry 2 of map 0.
  EXPECT_EQ(ge_rgb_from_cmap(doc.ge, 5, 2), cmyk_to_rgb(0, 0, 0, 2));
  std::int32_t out[256];
  EXPECT_EQ(extract_rgb_cmap(doc.ge, 0, 0, out), 48);
  EXPECT_EQ(out[47], cmyk_to_rgb(0, 0, 0, 47));
  for (int i = 48; i < 256; ++i) ASSERT_EQ(out[i], kWhite) << i;
}

TEST(PixelTable, BuiltOnceFromTheFirstDocument) {
  // The table is shared by the whole process, so it is cleared first in case an earlier test
  // filled it, and again at the end.
  raster::ResetPixelTableForTesting();
  ModelDoc doc;
  emptyMap0(doc);
  loadCmapEntry(doc.ge, 0, "", 1, 0, 0, 0, 0, 0);    // transparent
  loadCmapEntry(doc.ge, 0, "", 0, 0, 0, 0, 0, 255);  // black
  loadCmapEntry(doc.ge, 0, "", 0, 0, 0, 0, 0, 0);    // white
  init_pixels(doc.ge, 0, 0);
  EXPECT_EQ(WqColors[0], kNoColour);
  EXPECT_EQ(WqColors[1], 0);
  EXPECT_EQ(WqColors[2], kWhite);
  // The values are indexes into WqColors: pixel 0 goes to the white entry 2, the other 255 to the
  // black entry 1.
  EXPECT_EQ(TeskPixels[0], 2u);
  for (int i = 1; i < 256; ++i) ASSERT_EQ(TeskPixels[i], 1u) << i;
  int found = -1;
  EXPECT_EQ(WqGetRealPixel(0, 255, 255, 255, 0, 255, &found), 2);
  EXPECT_EQ(found, 2);

  ModelDoc other;
  emptyMap0(other);
  loadCmapEntry(other.ge, 0, "", 0, 0, 255, 0, 0, 0);
  // The table is already built, so this opaque first entry has no effect and slot 0 keeps its
  // transparent value.
  init_pixels(other.ge, 0, 0);
  EXPECT_EQ(WqColors[0], kNoColour);
  EXPECT_EQ(TeskPixels[0], 2u);
  raster::ResetPixelTableForTesting();
}

}  // namespace
}  // namespace slideconv
