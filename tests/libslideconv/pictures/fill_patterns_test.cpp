// Fill patterns, the glom file and its damage, dash patterns and the grey lookup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures/fill_patterns.h"
#include "raster_fixture.h"

namespace slideconv {
namespace {

namespace fs = std::filesystem;
using testing::BitmapOnRecord;
using testing::ModelDoc;

// A language folder of its own holding a glom file with the given bytes.
class GlomFolder {
 public:
  // The folder carries the process id, so test processes running side by side do not overwrite
  // each other's glom file. English data goes to datafile.dat, any other language to
  // datafile.<language>.
  GlomFolder(const std::string& bytes, const char* language = "eng") {
    dir_ = fs::path(GW_BINARY_DIR) / ("glom-test-" + std::to_string(getpid())) / language;
    fs::create_directories(dir_);
    const std::string name =
        std::string(language) == "eng" ? "datafile.dat" : std::string("datafile.") + language;
    std::FILE* f = std::fopen((dir_ / name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    path_ = dir_.string();
  }
  // Removes the whole per-process folder, language folder included, so only one GlomFolder may be
  // alive at a time in a process.
  ~GlomFolder() { fs::remove_all(dir_.parent_path()); }
  // The pointer belongs to this object. Tests store it in lang_dir, so the folder has to be
  // declared before the document that uses it.
  const char* path() const { return path_.c_str(); }

 private:
  fs::path dir_;
  std::string path_;
};

// Swallows the message a failed open prints to stderr and hands back only the result.
int openQuietly(ModelDoc& doc) {
  ::testing::internal::CaptureStderr();
  const int result = open_glom_file(doc.ge, doc.rec);
  ::testing::internal::GetCapturedStderr();
  return result;
}

TEST(GlomFile, MembersFollowTheDirectoryAndReadBackReversed) {
  // The length is given because the bytes contain zeros. 08 00 and 02 00 come back as width 8 and
  // height 2, and the data bytes 01 80 come back as 80 01.
  const std::string member("\0\0\x08\0\x02\0\x01\x80", 8);
  GlomFolder folder("2\na 10\nb 8\n" + std::string(10, 'x') + member);
  ModelDoc doc;
  doc.rec->lang_dir = folder.path();
  ASSERT_EQ(open_glom_file(doc.ge, doc.rec), 0);
  ASSERT_EQ(doc.rec->glom_count, 2);
  // The directory text takes 2 + 5 + 4 = 11 bytes, so "a" starts at 11 and "b" ten bytes later at
  // 21.
  EXPECT_EQ(doc.rec->glom_dir[0].offset, 11);
  EXPECT_EQ(doc.rec->glom_dir[1].offset, 21);
  std::FILE* f = find_in_glom(doc.ge, doc.rec, "b");
  ASSERT_NE(f, nullptr);
  CvtBitPattern p{};
  readPatternMember(doc.ge, f, 7, &p);
  EXPECT_EQ(p.width, 8);
  EXPECT_EQ(p.height, 2);
  ASSERT_NE(p.bits, nullptr);
  EXPECT_EQ(p.bits[0], 0x80);
  EXPECT_EQ(p.bits[1], 0x01);
  // The bits were allocated for the caller, who has to release them.
  gfree(doc.ge, p.bits);
  EXPECT_EQ(find_in_glom(doc.ge, doc.rec, "c"), nullptr);
  close_glom_file(doc.ge, doc.rec);
  EXPECT_EQ(doc.rec->glom_stream, nullptr);
}

TEST(GlomFile, OtherLanguagesHaveTheirOwnSuffix) {
  GlomFolder folder("1\na 1\nz", "grm");
  ModelDoc doc;
  doc.rec->lang_dir = folder.path();
  EXPECT_EQ(open_glom_file(doc.ge, doc.rec), 0);
  close_glom_file(doc.ge, doc.rec);
}

TEST(GlomFile, DamageIsAnErrorResultOrAMissingPattern) {
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {"count beyond the directory", "5\na 1\nz", kGlomFileError},
      {"no count", "a 1\n", kGlomFileError},
      {"size not a number", "1\na x\n", kGlomFileError},
      {"count too large", "99999999\n", kGlomFileError},
      {"a long name is cut to 15 characters", "1\nabcdefghijklmnopqrst 1\nz", 0},
  };
  for (const Case& c : cases) {
    GlomFolder folder(c.bytes);
    ModelDoc doc;
    doc.rec->lang_dir = folder.path();
    EXPECT_EQ(openQuietly(doc), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_STREQ(doc.rec->glom_dir[0].name, "abcdefghijklmno");
    }
    // Runs after the failed opens too, so closing has to cope with a record whose open returned an
    // error.
    close_glom_file(doc.ge, doc.rec);
  }
  // A member cut short leaves its pattern empty.
  GlomFolder shortMember(std::string("1\na 8\n\0\0\x08\0\x09\0\x01", 13));
  ModelDoc doc;
  doc.rec->lang_dir = shortMember.path();
  // Nothing opened the file beforehand: find_in_glom does it on demand. The directory promises 8
  // bytes for "a" but 7 follow, and a tile 8 wide and 9 high needs nine data bytes where there is
  // one.
  std::FILE* f = find_in_glom(doc.ge, doc.rec, "a");
  ASSERT_NE(f, nullptr);
  CvtBitPattern p{};
  readPatternMember(doc.ge, f, 3, &p);
  EXPECT_EQ(p.bits, nullptr);
  EXPECT_EQ(p.width, 0);
  close_glom_file(doc.ge, doc.rec);
}

TEST(GlomFile, AMissingFileIsAnErrorResult) {
  ModelDoc doc;
  doc.rec->lang_dir = GW_BINARY_DIR "/no-such-folder/eng";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(open_glom_file(doc.ge, doc.rec), kGlomFileError);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Could not open fill pattern glomfile"),
            std::string::npos);
}

TEST(FillPatterns, TheShippedTilesKeepTheirShares) {
  ModelDoc doc;
  BitmapOnRecord bm(doc, 4, 4);
  struct Share {
    // The number of set bits expected among the tile's 64 pixels.
    int id, set;
  };
  const Share shares[] = {{1, 0},   {13, 8}, {2, 16},  {11, 24}, {3, 32},
                          {22, 40}, {4, 48}, {14, 56}, {5, 64}};
  for (const Share& s : shares) {
    const CvtBitPattern* p = loadedPattern(doc.rec, getPatternById(doc.ge, doc.rec, s.id));
    ASSERT_NE(p, nullptr) << s.id;
    ASSERT_EQ(p->width * p->height, 64);
    int set = 0;
    for (int i = 0; i < p->row_bytes * p->height; ++i) set += __builtin_popcount(p->bits[i]);
    EXPECT_EQ(set, s.set) << s.id;
  }
  EXPECT_EQ(getPatternById(doc.ge, doc.rec, 99), -1);
  // The grey is given in tenths of a percent and rounds down to an eighth: 124 still gets the
  // empty tile 1, 125 gets tile 13 with 8 of 64 bits, 999 gets tile 14 with 56. Values above 1000
  // get the full tile 5.
  const int greys[][2] = {{124, 1}, {125, 13}, {624, 3}, {625, 22}, {999, 14}, {1200, 5}};
  for (const auto& g : greys)
    EXPECT_EQ(getPatternByPercent(doc.ge, doc.rec, g[0]), getPatternById(doc.ge, doc.rec, g[1]))
        << g[0];
  // An unknown id yields an allocated but empty pattern instead of null, and the caller frees it.
  CvtBitPattern* none = GetBuiltInPatternFromID(doc.ge, doc.rec, 99);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->name, nullptr);
  EXPECT_EQ(none->bits, nullptr);
  gfree(doc.ge, none);
}

}  // namespace
}  // namespace slideconv
