// The document frame: header, properties, pages and ender, memory and file output.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/temp_files.h"
#include "text_fixture.h"
#include "textformat/writer_output.h"

namespace slideconv::testing {
namespace {

// The whole output is compared as one string, so a changed order, a missing blank line or an extra
// section fails here. A page made by doc.page() brings no SLIDE_INFO section; the next test covers
// a page that does.
TEST(GraphicsTextWriter, EmptyPageWritesTheFrameInOrder) {
  TextDoc doc;
  doc.page();
  EXPECT_EQ(doc.write(),
            "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n"
            "\n"
            "SESSION\n"
            " WIN_SIZE <7500 5500>\n"
            " VIEW <0 0 0 0 0 0>\n"
            " REZ <0 1000 1000 0 0>\n"
            "END SESSION\n"
            "\n"
            "PICTURE\n"
            "END PICTURE\n"
            "\n"
            "*END GRAPHICS\n");
}

TEST(GraphicsTextWriter, APageOfTheModelWritesItsSlideStyle) {
  TextDoc doc;
  cvtAppendPage(doc.ge, doc.rec, &doc.ge->def_attrs);
  EXPECT_NE(doc.write().find("\nSLIDE_INFO\n SLIDE_STYLE <0 0 1>\nEND SLIDE_INFO\nPICTURE\n"),
            std::string::npos);
}

// A property becomes one line of the form ** "name" value. The second entry has a value but a null
// name, and the writer must leave it out entirely.
TEST(GraphicsTextWriter, PropertyLinesFollowTheHeader) {
  TextDoc doc;
  GEproperty* props = model::zeroedArray<GEproperty>(doc.ge, 2);
  props[0] = {model::copyText(doc.ge, "Title"), model::copyText(doc.ge, "value")};
  props[1] = {nullptr, model::copyText(doc.ge, "dropped")};
  doc.ge->properties = props;
  doc.ge->property_count = 2;
  const std::string out = doc.write();
  // Cuts the output just after its first blank line, so the comparison covers the header line and
  // the property lines and nothing below them.
  EXPECT_EQ(out.substr(0, out.find("\n\n") + 2),
            "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n** \"Title\" value\n\n");
  EXPECT_EQ(out.find("dropped"), std::string::npos);
}

// Texts from the document never end it or start a line of their own.
TEST(GraphicsTextWriter, OutsideTextStaysText) {
  TextDoc doc;
  // Each newline here is followed by a keyword of the frame, so text written raw would yield lines
  // starting with *END and *BEGIN.
  const char* hostile = "a\n*END GRAPHICS\n*BEGIN GRAPHICS";
  GEproperty* props = model::zeroedArray<GEproperty>(doc.ge, 1);
  props[0] = {model::copyText(doc.ge, hostile), model::copyText(doc.ge, hostile)};
  doc.ge->properties = props;
  doc.ge->property_count = 1;
  doc.page();
  Thing* r = doc.boxed(ThingKind::RECTANGLE, 0, 0, 100, 100);
  doc.add(r);
  char** texts = model::zeroedArray<char*>(doc.ge, 1);
  texts[0] = model::copyText(doc.ge, hostile);
  doc.ge->tags = model::zeroedArray<GEtag>(doc.ge, 1);
  doc.ge->tags[0] = {1, texts};
  doc.ge->tag_count = 1;
  r->attrs.attrFlags |= 0x200000;
  const std::string out = doc.write();
  // Only the header and the ender are lines of their own starting with '*'.
  EXPECT_EQ(count(out, "\n*BEGIN"), 0) << out;
  // The real header opens the output with no newline ahead of it, so it does not count as
  // "\n*BEGIN"; the one "\n*END" is the ender.
  EXPECT_EQ(count(out, "\n*END"), 1) << out;
  EXPECT_EQ(out.substr(out.size() - 14), "*END GRAPHICS\n");

  // Reading the output back shows that the escaping can be undone: name, value and tag text return
  // with their newlines, and the page still has its one rectangle.
  ASSERT_EQ(doc.read(out), 0) << doc.errors;
  ASSERT_EQ(doc.ge->property_count, 1);
  EXPECT_STREQ(doc.ge->properties[0].name, hostile);
  EXPECT_STREQ(doc.ge->properties[0].value, hostile);
  ASSERT_EQ(doc.ge->tag_count, 1);
  EXPECT_STREQ(doc.ge->tags[0].texts[0], hostile);
  EXPECT_EQ(doc.members(0)->count, 1);
}

TEST(GraphicsTextWriter, MemoryOutputIsOneBufferOfTheWrittenLength) {
  TextDoc doc;
  doc.page();
  // Sixty objects push the output past 3072 bytes, so the test covers a text well beyond a few
  // lines.
  for (int i = 0; i < 60; ++i) doc.add(doc.boxed(ThingKind::POLYLINE, i * 10, i * 20, 5, 5));
  char* buf = nullptr;
  std::int32_t len = 0;
  ASSERT_EQ(grWrite(doc.ge, doc.rec, &buf, &len), 0);
  ASSERT_GT(len, 1024 * 3);
  // Built from the returned length rather than up to a terminator, so a wrong length shows in the
  // check of the last 14 characters, the size of "*END GRAPHICS\n".
  const std::string text(buf, std::size_t(len));
  EXPECT_EQ(text.substr(std::size_t(len) - 14), "*END GRAPHICS\n");
  EXPECT_EQ(count(text, ".POL"), 60);
  EXPECT_EQ(doc.rec->mem_out_start, nullptr);  // the buffer is the caller's
  gfree(doc.ge, buf);
}

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GraphicsTextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/grtext-%%%%%%";
    // The template is rewritten in place. mkdir fails on a name that exists, so a file of that
    // name is unlinked before the folder is made.
    ASSERT_NE(Amktemp(tmpl), nullptr);
    ::unlink(tmpl);
    dir = tmpl;
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  }
  // rmdir fails on a folder that is not empty, so a test that leaves a file under another name
  // must add that name to this list.
  void TearDown() override {
    std::string cmd;
    for (const char* n : {"doc.gra", "old.gra"}) ::unlink((dir + "/" + n).c_str());
    ::rmdir(dir.c_str());
  }
  // Counts the lines of ls -A, which lists dot files but not "." and "..", so a hidden working
  // file would be counted too.
  int entries() {
    int n = 0;
    if (std::FILE* p = ::popen(("ls -A " + dir).c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, p)) ++n;
      ::pclose(p);
    }
    return n;
  }
  std::string dir;
};

TEST_F(GraphicsTextFile, WritesTheFileAndReplacesAnOldOne) {
  const std::string path = dir + "/doc.gra";
  { std::ofstream(path) << "old contents\n"; }
  TextDoc doc;
  doc.page();
  std::snprintf(doc.rec->path, 1025, "%s", path.c_str());
  ASSERT_EQ(grWrite(doc.ge, doc.rec, nullptr, nullptr), 0);
  const std::string text = slurp(path);
  EXPECT_EQ(text.substr(0, 6), "*BEGIN");
  EXPECT_EQ(text.substr(text.size() - 14), "*END GRAPHICS\n");
  EXPECT_EQ(entries(), 1);  // no working file left behind
  EXPECT_EQ(doc.rec->stream, nullptr);

  doc.rec->mem_in_size = 0;
  // Reads through the path still set in the record. The count stays at 1, so the page read
  // replaces the one built above instead of joining it.
  ASSERT_EQ(grRead(doc.ge, doc.rec, nullptr, 0), 0);
  EXPECT_EQ(doc.ge->page_count, 1);
}

TEST_F(GraphicsTextFile, MissingFolderReturns25604AndCreatesNothing) {
  TextDoc doc;
  doc.page();
  const std::string path = dir + "/missing/doc.gra";
  std::snprintf(doc.rec->path, 1025, "%s", path.c_str());
  EXPECT_EQ(grWrite(doc.ge, doc.rec, nullptr, nullptr), kGrOutputUnavailable);
  // The fixture's folder must stay empty: the writer may neither create the missing folder nor
  // leave a working file beside it.
  EXPECT_EQ(entries(), 0);
  EXPECT_EQ(doc.rec->stream, nullptr);
}

TEST_F(GraphicsTextFile, ReadingAMissingFileAnswersItsError) {
  TextDoc doc;
  // The folder exists and the file does not, so the error comes from the file itself.
  std::snprintf(doc.rec->path, 1025, "%s/none.gra", dir.c_str());
  EXPECT_EQ(grRead(doc.ge, doc.rec, nullptr, 0), 10254);
}

}  // namespace
}  // namespace slideconv::testing
