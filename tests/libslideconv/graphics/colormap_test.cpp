// Colour maps: the default palette, duplicate checks, unique names, matching, map comparison and
// copies, the built-in image, cube and grey maps, HSV and washed-out colours.
#include "graphics/colours/colormap.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/colours/colormap_builtin.h"
#include "graphics/colours/colour_convert.h"
#include "graphics/filter_runtime.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// The index is not checked, so m must be below colormaps.count.
const GEcolormap& map(const ModelDoc& doc, int m) { return doc.ge->colormaps.maps[m]; }

// The inks run from 0 to 255, so Grey 50 is 128 of black and nothing else. The flag t is a plain
// int here and is cast before it is compared with the unsigned field.
struct Expected {
  int index;
  const char* name;
  int c, m, y, k, t;
};

TEST(Colormap, DefaultPaletteHasExactlyItsEntries) {
  ModelDoc doc;
  // The first call answers 47, one less than the 48 entries it loads and so the index of the last
  // one, Dark Purple.
  EXPECT_EQ(colormapInit(doc.ge), 47);
  ASSERT_EQ(doc.ge->colormaps.count, 1);
  ASSERT_EQ(map(doc, 0).count, 48);
  const Expected samples[] = {
      {0, "Transparent", 0, 0, 0, 0, 1},     {1, "Black", 0, 0, 0, 255, 0},
      {2, "White", 0, 0, 0, 0, 0},           {6, "Grey 50", 0, 0, 0, 128, 0},
      {7, "Red", 0, 255, 255, 0, 0},         {11, "Red 50", 128, 255, 255, 0, 0},
      {16, "Green 50", 255, 128, 255, 0, 0}, {23, "Yellow 95", 0, 0, 255, 13, 0},
      {36, "Cyan 50", 255, 0, 0, 128, 0},    {39, "Brown", 30, 100, 220, 30, 0},
      {46, "Purple", 80, 208, 0, 15, 0},     {47, "Dark Purple", 25, 126, 0, 44, 0},
  };
  for (const Expected& e : samples) {
    const GEcolor& c = map(doc, 0).entries[e.index];
    EXPECT_STREQ(c.name, e.name);
    EXPECT_EQ(c.cyan, e.c) << e.name;
    EXPECT_EQ(c.magenta, e.m) << e.name;
    EXPECT_EQ(c.yellow, e.y) << e.name;
    EXPECT_EQ(c.black, e.k) << e.name;
    EXPECT_EQ(c.transparent, static_cast<unsigned>(e.t)) << e.name;
    EXPECT_EQ(c.value, 0u);
  }
  EXPECT_EQ(colormapInit(doc.ge), 1);  // a second call changes nothing
  EXPECT_EQ(map(doc, 0).count, 48);
}

TEST(Colormap, LoadingThePaletteAgainSuffixesTheNames) {
  ModelDoc doc;
  colormapInit(doc.ge);
  // Unlike a second colormapInit, this call appends the whole palette again. Entry 48 + i repeats
  // entry i, and only the name changes because names within a map must differ.
  mlWqColormap(doc.ge, doc.rec);
  ASSERT_EQ(map(doc, 0).count, 96);
  EXPECT_STREQ(map(doc, 0).entries[48].name, "Transparent+");
  EXPECT_STREQ(map(doc, 0).entries[49].name, "Black+");
  // "Red" is entry 7 and "Red+" is entry 48 + 7 = 55, so the next free form is "Red+2".
  mlLoadCmapEntry(doc.ge, 0, "Red", 0, 1, 1, 1, 1, 0);
  EXPECT_STREQ(map(doc, 0).entries[96].name, "Red+2");
}

// The unique names of many entries follow the copy rule exactly (the name, then the name and "+",
// then "+2", "+3", ...: the first that no entry has), through names that are themselves copy
// forms, deleted entries and copied maps.
TEST(Colormap, ManyEntriesOfFewNamesStayUniqueByTheRule) {
  ModelDoc doc;
  colormapInit(doc.ge);
  // Map 0 starts with the 48 palette names and map 1 starts empty, so the same name can come out
  // differently in the two maps.
  MakeNewCmap(doc.ge, doc.rec);
  // The rule, by a scan of the map.
  auto expected = [&](int m, std::string name) {
    auto taken = [&](const std::string& n) {
      for (int i = 0; i < map(doc, m).count; ++i)
        if (n == map(doc, m).entries[i].name) return true;
      return false;
    };
    if (!taken(name)) return name;
    for (int k = 1;; ++k) {
      // The first copy gets a bare plus sign and numbers start at 2, so "+1" is never tried. An
      // empty name follows the same path: "", "+", "+2".
      const std::string copy = name + "+" + (k > 1 ? std::to_string(k) : "");
      if (!taken(copy)) return copy;
    }
  };
  // Some names look like copies of others. The rule extends the whole requested name, so asking
  // for "Red+" when it is taken gives "Red++", not "Red+2".
  const char* const names[] = {"Red", "Red+", "", "+", "Blue", "Red+2", "Red"};
  unsigned seed = 7;
  for (int i = 0; i < 600; ++i) {
    // The fixed seed and wrapping unsigned arithmetic repeat the same sequence on each run. With
    // 32-bit unsigned, the first step gives 3429651764: the upper half is 52332, which is 0 modulo
    // 7, and bit 8 is 1, so "Red" goes into map 1.
    seed = seed * 1103515245u + 12345u;
    const char* name = names[(seed >> 16) % 7];
    const int m = (seed >> 8) & 1;
    // The expected name has to be worked out before the load, since afterwards the scan would find
    // the new entry itself.
    const std::string want = expected(m, name);
    const int index = mlLoadCmapEntry(doc.ge, m, name, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(index, map(doc, m).count - 1);
    ASSERT_EQ(map(doc, m).entries[index].name, want) << i;
    ASSERT_EQ(getColormapEntryByName(doc.ge, m, want.c_str()), index);
    // Deletion frees a name for reuse and moves later entries down, so any lookup data kept for
    // the map has to follow. On the first round index is 0, which empties map 1 again.
    if (i % 97 == 0) gDeleteColor(doc.ge, m, index / 2);
    // Map 1 becomes a copy of map 0 halfway through, and later loads into it must take account of
    // the copied names.
    if (i == 300) copyCmap(doc.ge, &map(doc, 0), &doc.ge->colormaps.maps[1]);
  }
  // Loads into map 0 land at index 48 or higher, so the deletions at index / 2 hit entry 24 or
  // higher and never move Red from 7.
  EXPECT_EQ(getColormapEntryByName(doc.ge, 0, "Red"), 7);
  EXPECT_EQ(getColormapEntryByName(doc.ge, 1, "Nothing"), -1);
}

// 100,000 copies of one name stay short (the plus-sign rule made the k-th copy k bytes longer).
TEST(Colormap, ManyCopiesOfOneNameStayShort) {
  ModelDoc doc;
  colormapInit(doc.ge);
  // Resetting after the palette is loaded makes the final budget check cover the copies alone.
  modelBudgetReset();
  for (int i = 0; i < 100000; ++i) mlLoadCmapEntry(doc.ge, 0, "Ink", 0, 0, 0, 0, 0, 0);
  const GEcolormap& m = map(doc, 0);
  EXPECT_STREQ(m.entries[48].name, "Ink");
  EXPECT_STREQ(m.entries[49].name, "Ink+");
  EXPECT_STREQ(m.entries[50].name, "Ink+2");
  // Entry 48 + k holds copy k, so the last of the 100,000 loads is entry 100047 with k = 99999.
  EXPECT_STREQ(m.entries[m.count - 1].name, "Ink+99999");
  EXPECT_FALSE(modelBudgetExceeded());
}

TEST(Colormap, DuplicateChecksCompareInksAndTransparencyOnly) {
  ModelDoc doc;
  colormapInit(doc.ge);
  EXPECT_EQ(NoDupLoadRGBCmapEntry(doc.ge, doc.rec, 0, 0, 255, 0, 0, 0), 7);
  // No entry has these inks, so one is appended and named after its index. The repeated call below
  // finds it and adds nothing.
  EXPECT_EQ(NoDupLoadRGBCmapEntry(doc.ge, doc.rec, 0, 0, 1, 2, 3, 0), 48);
  EXPECT_STREQ(map(doc, 0).entries[48].name, "Color 48");
  EXPECT_EQ(NoDupLoadRGBCmapEntry(doc.ge, doc.rec, 0, 0, 1, 2, 3, 0), 48);
  // 16-bit components use their high byte.
  EXPECT_EQ(NoDupLoadRGBCmapEntry(doc.ge, doc.rec, 0, 8, 0xFF00, 0x00FF, 0, 0), 7);
  // The name takes no part in the comparison: the inks of Red return entry 7 although "Other" was
  // asked for. Setting only the transparency flag in the next call is enough to need a new entry,
  // 49.
  EXPECT_EQ(NoDupLoadCmapEntry(doc.ge, doc.rec, 0, 0, 255, 255, 0, 0, "Other"), 7);
  EXPECT_EQ(NoDupLoadCmapEntry(doc.ge, doc.rec, 0, 0, 255, 255, 0, 1, "Other"), 49);
  int r, g, b;
  // The entry stores inks, so this checks that converting 1, 2, 3 to inks and back loses nothing.
  ExtractRGBCmapEntry(doc.ge, doc.rec, 0, 48, &r, &g, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
}

TEST(Colormap, MatchingRules) {
  ModelDoc doc;
  colormapInit(doc.ge);
  const GEcolor& transparent = map(doc, 0).entries[0];
  const GEcolor& red = map(doc, 0).entries[7];
  // A transparent entry matches any inks when value and transparency agree.
  EXPECT_EQ(foundColor(doc.ge, &transparent, nullptr, 1, 0, 9, 9, 9, 9), 1);
  // Here the transparency flag differs, and in the next call the value does (5 against 0). Either
  // one rules out the match before the inks matter.
  EXPECT_EQ(foundColor(doc.ge, &transparent, nullptr, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(foundColor(doc.ge, &transparent, nullptr, 1, 5, 0, 0, 0, 0), 0);
  EXPECT_EQ(foundColor(doc.ge, &red, nullptr, 0, 0, 0, 255, 255, 0), 1);
  // A null name leaves the name out of the comparison, while a given name must match as well as
  // the inks.
  EXPECT_EQ(foundColor(doc.ge, &red, "Red", 0, 0, 0, 255, 255, 0), 1);
  EXPECT_EQ(foundColor(doc.ge, &red, "Rouge", 0, 0, 0, 255, 255, 0), 0);
  int index = -1;
  EXPECT_EQ(geCheckForColorMatch(doc.ge, 0, nullptr, 0, 0, 0, 255, 255, 0, &index), 1);
  EXPECT_EQ(index, 7);
  // Red has these inks but another name, so a new entry is appended at 48 instead of 7 being
  // returned. The lookup by name is case-sensitive.
  EXPECT_EQ(getColormapEntry(nullptr, doc.ge, 0, "Rouge", 0, 0, 0, 255, 255, 0), 48);
  EXPECT_EQ(getColormapEntryByName(doc.ge, 0, "Rouge"), 48);
  EXPECT_EQ(getColormapEntryByName(doc.ge, 0, "rouge"), -1);
}

TEST(Colormap, TemporaryColoursAndDeletion) {
  ModelDoc doc;
  colormapInit(doc.ge);
  int a = -1, b = -1, c = -1;
  // The result tells whether an entry was added: 0 means that an existing one was found, here
  // Black at 1, and 1 means that the colour is new.
  EXPECT_EQ(grGetTempColor(doc.ge, 0, 0, 0, 255, 0, 0, &a), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(grGetTempColor(doc.ge, 1, 2, 3, 4, 0, 0, &b), 1);
  EXPECT_EQ(grGetTempColor(doc.ge, 5, 6, 7, 8, 0, 0, &c), 1);
  // Temporary colours are loaded with an empty name, so the second one becomes "+" by the copy
  // rule.
  EXPECT_STREQ(map(doc, 0).entries[b].name, "");
  EXPECT_STREQ(map(doc, 0).entries[c].name, "+");
  // Entry c moves from 49 to 48, so an index held for an entry behind the deleted one is no longer
  // valid.
  gDeleteColor(doc.ge, 0, b);
  ASSERT_EQ(map(doc, 0).count, 49);
  EXPECT_EQ(map(doc, 0).entries[48].cyan, 5);
  gDeleteColor(doc.ge, 0, 99);  // out of range: nothing
  EXPECT_EQ(map(doc, 0).count, 49);
}

TEST(Colormap, ComparingAndCopyingMaps) {
  ModelDoc doc;
  GEcolormap empty1{}, empty2{};
  EXPECT_EQ(foundCmap(doc.ge, &empty1, &empty2), 1);
  colormapInit(doc.ge);
  GEcolormap copy{};
  copyCmap(doc.ge, &map(doc, 0), &copy);
  EXPECT_EQ(foundCmap(doc.ge, &map(doc, 0), &copy), 1);
  // The copy has its own name strings, so the write below cannot reach map 0. One changed letter
  // is enough to make the maps differ.
  EXPECT_NE(copy.entries[3].name, map(doc, 0).entries[3].name);
  copy.entries[3].name[0] = 'g';
  EXPECT_EQ(foundCmap(doc.ge, &map(doc, 0), &copy), 0);
  EXPECT_EQ(addCmap(&doc.ge->colormaps, &copy), 1);  // the document owns it now
  // MakeNewCmap answers the new number of maps, 3, whereas addCmap above answered the index of the
  // added map, 1.
  EXPECT_EQ(MakeNewCmap(doc.ge, doc.rec), 3);
  deleteCMap(doc.ge, 0);  // map 0 is never deleted
  // The last map is number 2, so this index is out of range and nothing is deleted.
  deleteCMap(doc.ge, 3);
  EXPECT_EQ(doc.ge->colormaps.count, 3);
  // The empty map from MakeNewCmap moves down from 2 to 1, which is why map 1 has no entries
  // afterwards.
  deleteCMap(doc.ge, 1);
  EXPECT_EQ(doc.ge->colormaps.count, 2);
  EXPECT_EQ(map(doc, 1).count, 0);
}

TEST(Colormap, PalettesFromRgbArraysAreNamedByNumber) {
  ModelDoc doc;
  std::uint8_t reds[12] = {}, greens[12] = {}, blues[12] = {};
  for (int i = 0; i < 12; ++i) reds[i] = static_cast<std::uint8_t>(i * 20);
  EXPECT_EQ(CmapperfromRGB(doc.ge, doc.rec, reds, greens, blues, 12, 1, 1), 0);
  ASSERT_EQ(map(doc, 0).count, 12);
  EXPECT_STREQ(map(doc, 0).entries[0].name, "Color0");
  EXPECT_STREQ(map(doc, 0).entries[11].name, "Color11");
  EXPECT_EQ(map(doc, 0).entries[0].transparent, 1u);
  EXPECT_EQ(map(doc, 0).entries[1].transparent, 0u);
  const std::uint8_t flags[3] = {0, 1, 0};
  // This variant adds a map and answers its index. It takes one transparency flag per entry
  // instead of marking entry 0 alone.
  EXPECT_EQ(NewCmapperfromRGB(doc.ge, doc.rec, reds, greens, blues, 3, 1, flags), 1);
  EXPECT_EQ(map(doc, 1).entries[1].transparent, 1u);
}

TEST(Colormap, BuiltInImageCubeAndGreyMaps) {
  ModelDoc doc;
  MakeNewCmap(doc.ge, doc.rec);
  mlLoadWqImDefCmap(doc.ge, doc.rec, 0);
  const GEcolormap& im = map(doc, 0);
  ASSERT_EQ(im.count, 256);
  EXPECT_STREQ(im.entries[0].name, "Transparent");
  EXPECT_EQ(im.entries[0].transparent, 1u);
  // These names are padded to three digits, unlike the "Color0" form of the grey map.
  EXPECT_STREQ(im.entries[3].name, "color003");
  EXPECT_EQ(im.entries[3].cyan, 128);
  EXPECT_EQ(im.entries[3].black, 127);
  EXPECT_EQ(im.entries[4].yellow, 66);
  EXPECT_EQ(im.entries[4].black, 65);
  EXPECT_EQ(im.entries[46].cyan, 66);
  EXPECT_EQ(im.entries[46].black, 65);
  EXPECT_STREQ(im.entries[255].name, "color255");
  EXPECT_EQ(im.entries[255].black, 0);
  EXPECT_EQ(im.entries[255].transparent, 0u);

  MakeGrayMap(doc.ge, doc.rec);
  const GEcolormap& grey = map(doc, 1);
  ASSERT_EQ(grey.count, 256);
  // The index acts as brightness: entry 0 is full black and entry 255 has no black ink.
  EXPECT_STREQ(grey.entries[0].name, "Color0");
  EXPECT_EQ(grey.entries[0].black, 255);
  EXPECT_EQ(grey.entries[255].black, 0);

  // MakeVanillaCmap takes no map index and fills the map made here, number 2, so this call has to
  // come first.
  MakeNewCmap(doc.ge, doc.rec);
  MakeVanillaCmap(doc.ge, doc.rec);
  const GEcolormap& cube = map(doc, 2);
  // Blue changes fastest in steps of 42, from 0 to 6 * 42 = 252. Those 7 levels times 36 red and
  // green pairs make 252 entries.
  ASSERT_EQ(cube.count, 252);
  EXPECT_STREQ(cube.entries[251].name, "Color251");
  int r, g, b;
  ExtractRGBCmapEntry(doc.ge, doc.rec, 2, 1, &r, &g, &b);
  EXPECT_EQ(b, 42);
  ExtractRGBCmapEntry(doc.ge, doc.rec, 2, 251, &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(b, 252);
}

TEST(Colormap, HsvAndWashout) {
  // The hue circle is scaled to bytes, with green at 84 and blue at 168. A grey has no hue of its
  // own and reports hue and saturation 0.
  struct Case {
    int r, g, b, h, s, v;
  } cases[] = {{255, 0, 0, 0, 255, 255},
               {0, 255, 0, 84, 255, 255},
               {0, 0, 255, 168, 255, 255},
               {10, 10, 10, 0, 0, 10}};
  for (const Case& c : cases) {
    int h, s, v;
    rgb_to_hsv(c.r, c.g, c.b, &h, &s, &v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(v, c.v);
  }
  int r, g, b;
  // With saturation 0 the hue is irrelevant and all components equal the value.
  hsv_to_rgb(0, 0, 77, &r, &g, &b);
  EXPECT_EQ(r, 77);
  EXPECT_EQ(b, 77);
  hsv_to_rgb(255, 255, 255, &r, &g, &b);  // 255 counts as 0
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);

  GEcolor black{};
  black.black = 255;
  black.transparent = 1;
  // No initial values are given here, and the checks below cover the flag and the name too: the
  // result is opaque although the source is transparent.
  GEcolor out;
  GetWashoutColor(&black, &out);
  EXPECT_EQ(out.cyan, 32);
  EXPECT_EQ(out.magenta, 32);
  EXPECT_EQ(out.yellow, 32);
  EXPECT_EQ(out.black, 32);
  EXPECT_EQ(out.transparent, 0u);
  EXPECT_EQ(out.name, nullptr);
}

}  // namespace
}  // namespace slideconv
