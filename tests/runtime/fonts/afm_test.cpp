// AFM metrics and encoding files: the URW roman of the build's install folder,
// read back against the numbers of the file itself, and small fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "font_fixture.h"
#include "runtime/font_encodings.h"
#include "runtime/font_metrics.h"

namespace {

// Metrics files are read through getAfmMetrics, and the result is compared either with a second,
// bare word-split reading of the same file kept in this struct, or with numbers written into small
// fixtures. Read puts each loaded FontMetrics into owned_ and TearDown frees them, so the tests
// free none themselves. Encoding files go through the same folder and are checked by name, by code
// and as a map from one encoding to another. The fields start at zero, so a name absent from the
// map compares as a character without width or box.
struct Expected {
  int width = 0, llx = 0, lly = 0, urx = 0, ury = 0;
};

// The character metrics of an AFM file by name, read with a plain word split.
std::map<std::string, Expected> CharsByName(const std::string& path, std::string* lastUnencoded,
                                            std::map<std::string, int>* header) {
  std::map<std::string, Expected> chars;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "UnderlinePosition" || key == "UnderlineThickness" || key == "XHeight" ||
        key == "CapHeight") {
      // The value goes into the header map under its own keyword, so the test can ask for it by
      // the same word.
      words >> (*header)[key];
    } else if (key == "FontBBox") {
      int a, b, c, d;
      // The four numbers are left, bottom, right and top. The bottom is usually below the baseline
      // and so negative, while a font's descent counts downwards as positive: -200 becomes 200.
      words >> a >> b >> c >> d;
      (*header)["descent"] = -b;
      (*header)["ascent"] = d;
    } else if (key == "C") {
      int code;
      std::string semi, w, n, name, b;
      Expected e;
      // This relies on a fixed field order, code, width, name, box, as in "C 65 ; WX 600 ; N A ; B
      // 1 -2 3 4 ;". A line with another field in between would shift the values, so the fixtures
      // with unusual orders are not read this way.
      words >> code >> semi >> w >> e.width >> semi >> n >> name >> semi >> b >> e.llx >> e.lly >>
          e.urx >> e.ury;
      chars[name] = e;
      // Overwritten at each unencoded character, so the last one in the file remains; the test
      // expects it at code 0.
      if (code == -1) *lastUnencoded = name;
    }
  }
  return chars;
}

class AfmTest : public rttest::FontTest {
 protected:
  // Gives nullptr when the read fails and then records nothing in owned_. A null encodingFile
  // leaves the choice of encoding to the AFM file itself.
  FontMetrics* Read(const std::string& name, const char* encodingFile) {
    FontMetrics* metrics = nullptr;
    int size = 0;
    if (!getAfmMetrics(name.c_str(), &metrics, &size, encodingFile)) return nullptr;
    // The size reported by the read has to agree with the one computed afterwards from the
    // finished metrics.
    EXPECT_EQ(size, fontMetricsSize(metrics));
    owned_.push_back(metrics);
    return metrics;
  }
  void TearDown() override {
    // Metrics may outlive a restart of the cache, as the first test shows, so they are freed here
    // one by one and not left to FreeFontCache.
    for (FontMetrics* m : owned_) freeFontMetrics(m);
    FontTest::TearDown();
  }
  std::vector<FontMetrics*> owned_;
};

TEST_F(AfmTest, TheUrwRomanReadsAsItsFileSays) {
  UseBuildInstall();
  const std::string path = rttest::BuildInstallDir() + "/fontmetrics/tmr.afm";
  std::string last;
  std::map<std::string, int> header;
  auto chars = CharsByName(path, &last, &header);
  // Without this check a missing file would give an empty map, and the look-ups below would
  // quietly insert zeros.
  ASSERT_FALSE(chars.empty()) << path;
  const FontMetrics* m = Read("tmr.afm", nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->encodingName, "AdobeStandardEncoding");
  XFontStruct* font = m->font;
  const XCharStruct* a = getCharStruct('A', font);
  EXPECT_EQ(a->width, chars["A"].width);
  EXPECT_EQ(a->lbearing, chars["A"].llx);
  EXPECT_EQ(a->rbearing, chars["A"].urx);
  EXPECT_EQ(a->ascent, chars["A"].ury);
  EXPECT_EQ(getCharStruct(' ', font)->width, chars["space"].width);
  // Code 160 has to show the space's metrics too, although the test finds them under the name
  // "space" only.
  EXPECT_EQ(getCharStruct(160, font)->width, chars["space"].width);
  EXPECT_EQ(getCharStruct(160, font)->lbearing, chars["space"].llx);
  EXPECT_EQ(getCharStruct(0, font)->width, chars[last].width);
  EXPECT_EQ(m->underlinePosition, header["UnderlinePosition"]);
  EXPECT_EQ(m->underlineThickness, header["UnderlineThickness"]);
  EXPECT_EQ(m->xHeight, header["XHeight"]);
  EXPECT_EQ(m->capHeight, header["CapHeight"]);
  EXPECT_EQ(font->ascent, header["ascent"]);
  EXPECT_EQ(font->descent, header["descent"]);

  FreeFontCache();  // the Latin-1 road, with a fresh set of encodings
  ASSERT_EQ(initFontCache(), 1);
  const FontMetrics* latin = Read("tmr.afm", "latin1.enc");
  ASSERT_NE(latin, nullptr);
  EXPECT_STREQ(latin->encodingName, "ISOLatin1Encoding");
  // In Latin-1 code 233 is eacute, so the width can only match if the codes came from latin1.enc
  // by character name.
  EXPECT_EQ(getCharStruct(233, latin->font)->width, chars["eacute"].width);
  EXPECT_EQ(getCharStruct('A', latin->font)->width, chars["A"].width);
}

TEST_F(AfmTest, CharacterLines) {
  // No EncodingScheme line is given, so the encoding has to come from the comment that mentions
  // Latin. One character is declared but more follow.
  Metrics("w.afm",
          "Comment encoding Latin\nFontBBox -10 -200 900 800\nStartCharMetrics 1\n"
          "C 32 ; WX 250 ; N space ;\n"
          "C 65 ; W 500 0 ; WX 600 ; N A ; B 1 -2 3 4 ;\n"
          "C 66 ; WX 700 ; W 400 0 ; N B ;\n"
          "C -1 ; WX 11 ; N first ;\nC -1 ; WX 22 ; N second ;\n"
          "Comment C 67 ; WX 1 ; N C ;\n"
          "C 200 ; WX 1 ; N Egrave ;\nEndCharMetrics\n");
  const FontMetrics* m = Read("w.afm", nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->encodingName, "ISOLatin1Encoding");
  EXPECT_EQ(m->xHeight, 450);  // none given
  XFontStruct* font = m->font;
  EXPECT_EQ(getCharStruct('A', font)->width, 600);  // WX wins over W
  EXPECT_EQ(getCharStruct('B', font)->width, 700);
  // The box of A reaches down to -2, which becomes a descent of 2.
  EXPECT_EQ(getCharStruct('A', font)->descent, 2);
  EXPECT_EQ(getCharStruct('B', font)->ascent, 800);  // no box: the font's
  EXPECT_EQ(m->flags & kMetricsBoxlessChars, kMetricsBoxlessChars);
  EXPECT_EQ(getCharStruct(0, font)->width, 22);  // unencoded, the last wins
  // The only line for C begins with Comment and must not be taken as a character.
  EXPECT_EQ(getCharStruct('C', font)->width, 0);
  EXPECT_EQ(getCharStruct(160, font)->width, 250);
  EXPECT_EQ(font->max_char_or_byte2, 200u);                // more lines than declared are kept
  // The comparison is of addresses: a code past the last column yields the font's own min_bounds
  // entry, not null and not a copy.
  EXPECT_EQ(getCharStruct(201, font), &font->min_bounds);  // beyond the columns
  EXPECT_EQ(getCharStruct(0x100 + 65, font)->width, 600);  // one row: the high byte is not read
  // Extra text after the known name does not stop the match, and a null name counts as font
  // specific.
  EXPECT_EQ(getEncodingType("ISOLatin1EncodingPlus"), kISOLatin1EncodingCache);
  EXPECT_EQ(getEncodingType("AdobeStandardEncoding"), kAdobeStandardEncodingCache);
  EXPECT_EQ(getEncodingType(nullptr), kFontSpecificCache);
}

TEST_F(AfmTest, DamagedFilesFailTheRead) {
  // Each text carries one fault, the first five being a keyword with too few numbers after it. The
  // rest of each text is kept plausible so that this fault alone decides the result.
  const char* bad[] = {
      "FontBBox 1 2 3\nEncodingScheme X\nStartCharMetrics 1\nC 65 ; WX 1 ; N A ;\n",
      "UnderlinePosition\nEncodingScheme X\nStartCharMetrics 1\nC 65 ; WX 1 ; N A ;\n",
      "EncodingScheme X\nStartCharMetrics\nC 65 ; WX 1 ; N A ;\n",
      "EncodingScheme X\nStartCharMetrics 1\nC 65 ; WX 1 ; N A ; B 1 2 3 ;\n",
      "EncodingScheme X\nStartCharMetrics 1\nC 65 ; W 1 ; N A ;\n",
      "StartCharMetrics 1\nC 65 ; WX 1 ; N A ;\n",               // no encoding at all
      "EncodingScheme X\nStartCharMetrics 1\nEndCharMetrics\n",  // no character
  };
  int i = 0;
  for (const char* text : bad) {
    const std::string name = "bad" + std::to_string(i++) + ".afm";
    Metrics(name, text);
    EXPECT_EQ(Read(name, nullptr), nullptr) << text;
  }
  EXPECT_EQ(Read("absent.afm", nullptr), nullptr);
}

TEST_F(AfmTest, EncodingFilesAndCodeMaps) {
  // The second line puts the name before the code, and code 3 is given twice under different
  // names.
  Metrics("a.enc",
          "EncodingScheme First\nStartCharMetrics 3\nC 1 ; N one ;\nN two ; C 2 ;\n"
          "C 3 ; N three ;\nC 3 ; N drei ;\nEndCharMetrics\n");
  // Here StartCharMetrics has no count and the file ends with EndFont; an encoding file may do
  // both, while an AFM file without the count fails.
  Metrics("b.enc",
          "EncodingScheme Second\nStartCharMetrics\nC 10 ; N one ;\nC 30 ; N three ;\n"
          "EndFont\n");
  // One file starts its characters before any scheme is named, the other never closes them. Both
  // must yield no name.
  Metrics("early.enc", "StartCharMetrics 1\nC 1 ; N one ;\nEndCharMetrics\n");
  Metrics("open.enc", "EncodingScheme Third\nStartCharMetrics 1\nC 1 ; N one ;\n");
  EXPECT_STREQ(wqGetEncodingNameFromFile("a.enc"), "First");
  EXPECT_EQ(wqGetEncodingNameFromFile("early.enc"), nullptr);
  EXPECT_EQ(wqGetEncodingNameFromFile("open.enc"), nullptr);
  int* code = nullptr;
  // The look-up goes by the scheme name First, not by the file name. Null means success here, and
  // an error text belongs to the caller.
  ASSERT_EQ(wqGetCharacterCode("First", "two", &code), nullptr);
  EXPECT_EQ(*code, 2);
  char* error = wqGetCharacterCode("First", "nine", &code);
  EXPECT_STREQ(error, "Could not find character code in encoding: First\n");
  freeErrString(error);
  WqEncodingMap* map = nullptr;
  // Unlike the calls that return an error text, this one returns non-null on success.
  ASSERT_NE(wqGetEncodingMap("a.enc", "b.enc", &map), nullptr);
  EXPECT_EQ(map->smallest, 1);
  EXPECT_EQ(map->largest, 3);
  // The table is indexed by code minus smallest. Code 1 is "one", which has code 10 in the second
  // file, so slot 0 holds 10; "two" is missing there and gives -1.
  EXPECT_EQ(map->table[0], 10);
  EXPECT_EQ(map->table[1], -1);
  const int three = map->table[2];  // "three" or "drei", whichever the slots meet last
  EXPECT_TRUE(three == 30 || three == -1) << three;
  // The caller owns both blocks, and the table must go first because its pointer lives in the map.
  std::free(map->table);
  std::free(map);
  EXPECT_EQ(wqGetEncodingMap("a.enc", "early.enc", &map), nullptr);
  // An AFM file read with an encoding file takes its codes from it by name.
  Metrics("x.afm", "StartCharMetrics 2\nC 65 ; WX 5 ; N one ;\nC 66 ; WX 6 ; N nine ;\n");
  const FontMetrics* m = Read("x.afm", "b.enc");
  ASSERT_NE(m, nullptr);
  // The file says code 65, but "one" has code 10 in b.enc, so the width 5 moves to 10.
  EXPECT_EQ(getCharStruct(10, m->font)->width, 5);
  EXPECT_EQ(m->font->min_char_or_byte2, 10u);
  EXPECT_EQ(m->font->max_char_or_byte2, 10u);  // "nine" is not in the encoding
}

}  // namespace
