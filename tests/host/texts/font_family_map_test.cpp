// Typeface names mapped to the font map's families.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/default_fonts.h"
#include "runtime/font_cache.h"
#include "runtime/font_records.h"

namespace {

std::string Map(const char* name, int mode) {
  char out[64];
  return MapFontFamily(name, mode, out, sizeof out);
}

TEST(MapFontFamily, KnownFamiliesTakeTheMapsSpellingAndAliasesTheirTarget) {
  FreeFontCache();
  EXPECT_EQ(Map("Times Roman", WQ_MAP_FAMILY_SUITE), "Times Roman");  // no font runtime yet
  ASSERT_EQ(initFontCache(), 1);
  const std::string path = std::filesystem::temp_directory_path() / "host_family_map.dir";
  std::ofstream(path) << "FontRecord T Family \"Times\" MetricsFile tmr.afm\n"
                         "FontRecord A Family \"Roman\" AliasFor \"Times\"\n";
  int result = 0;
  ASSERT_EQ(updateFontTable(path.c_str(), &ScreenRes, &TargetRes, &result), 1);
  std::filesystem::remove(path);
  EXPECT_EQ(Map("times", WQ_MAP_FAMILY_CASE), "Times");
  EXPECT_EQ(Map("ROMAN", WQ_MAP_FAMILY_SUITE), "Times");
  EXPECT_EQ(Map("Roman", WQ_MAP_FAMILY_CASE), "Roman");
  EXPECT_EQ(Map("Unknown Face", WQ_MAP_FAMILY_SUITE), "Unknown Face");
  char small[4];
  EXPECT_STREQ(MapFontFamily("Unknown", WQ_MAP_FAMILY_SUITE, small, sizeof small), "Unk");
  FreeFontCache();
}

}  // namespace
