// The filter entry end to end with a recorded service table: the results for
// input that is no presentation, the output written and read back, an output
// that cannot be written, long paths, and nothing of the import left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "import_fixture.h"
#include "records/ppt_info.h"
#include "textformat/gr_text.h"

namespace slideconv {
namespace {

using testing::ImportFixture;
using testing::kFixtures;

class FilterEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/slideconv-entry-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

TEST_F(FilterEntry, WritesTheDocumentThatReadsBack) {
  ImportFixture fx;
  const std::string out = dir + "/deck3.gr";
  ASSERT_EQ(fx.Import(kFixtures + "/deck3.ppt", out), 0);
  EXPECT_EQ(ppt, nullptr);  // the import state went with the import
  const std::string text = testing::ReadFile(out);
  EXPECT_EQ(text.rfind("*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n", 0), 0u);
  EXPECT_GE(text.size(), 14u);
  EXPECT_EQ(text.substr(text.size() - 14), "*END GRAPHICS\n");
  ASSERT_GE(fx.lines().size(), 3u);
  EXPECT_EQ(fx.lines()[fx.lines().size() - 3], "status: 469504");
  EXPECT_EQ(fx.lines()[fx.lines().size() - 2], "task: Done");
  EXPECT_EQ(fx.lines().back(), "taskstatus: 1000");

  auto* ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
  auto* rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
  ResetGEstate(ge);
  mlInit(ge, rec);
  std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", out.c_str());
  EXPECT_EQ(grRead(ge, rec, nullptr, 0), 0);
  clearGE(ge);
  mlCleanupCvt(ge, rec);
  std::free(rec);
  std::free(ge);
}

TEST_F(FilterEntry, InputThatIsNoPresentation) {
  {
    ImportFixture fx;  // not a compound file: the storage error, no progress at all
    EXPECT_EQ(fx.Import(kFixtures + "/make_fixtures.py", dir + "/a.gr"), 1);
    EXPECT_TRUE(
        fx.Has("error: The file " + kFixtures + "/make_fixtures.py is not a valid compound file."));
    EXPECT_TRUE(fx.Tasks().empty());
  }
  {
    ImportFixture fx;  // a compound file without the document stream
    const std::string other = std::string(GW_SOURCE_DIR) + "/tests/libcompdoc/fixtures/nested.cfb";
    EXPECT_EQ(fx.Import(other, dir + "/b.gr"), 1);
    EXPECT_TRUE(fx.Has("error: MS OLE Error detected... No Document Stream Found"));
    EXPECT_EQ(fx.Tasks().back(), "Done");
    EXPECT_TRUE(fx.Has("taskstatus: 1000"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/b.gr"));
  }
}

TEST_F(FilterEntry, AnOutputThatCannotBeWritten) {
  ::chmod(dir.c_str(), 0500);
  // A read-only folder; where the test runs with the rights to write there
  // anyway, a folder of a read-only file system.
  const std::string folder = ::access(dir.c_str(), W_OK) != 0 ? dir : "/proc";
  for (const std::string& out : {folder + "/out.gr", dir + "/missing/out.gr"}) {
    ImportFixture fx;
    EXPECT_EQ(fx.Import(kFixtures + "/deck3.ppt", out), 25604) << out;
    EXPECT_EQ(fx.Tasks().back(), "Done");  // the whole document was read first
  }
}

// A presentation that does not fit in the model's budget (lowered here from 1 GiB to 64 KB)
// fails as out of memory and writes nothing.
TEST_F(FilterEntry, APresentationPastTheModelBudgetWritesNothing) {
  const std::string out = dir + "/deck3.gr";
  {
    struct Limit {
      std::int64_t saved = modelBudgetLimit(64 << 10);
      ~Limit() { modelBudgetLimit(saved); }
    } limit;
    ImportFixture fx;
    EXPECT_EQ(fx.Import(kFixtures + "/deck3.ppt", out), 25609);
    EXPECT_TRUE(fx.Has("error: Out of memory: the presentation is too large to import"))
        << ::testing::PrintToString(fx.lines());
  }
  EXPECT_FALSE(std::filesystem::exists(out));
  ImportFixture fx;
  EXPECT_EQ(fx.Import(kFixtures + "/deck3.ppt", out), 0);  // within the budget it converts
}

// Shapes bound to free placeholders (placements -1 and 7, outside the layout), each with text:
// the deck converts and every text is written once.
TEST_F(FilterEntry, FreePlaceholdersWithTextConvertWhole) {
  ImportFixture fx;
  fx.SetNumSlides(2);
  const std::string out = dir + "/freeph.gr";
  ASSERT_EQ(fx.Import(kFixtures + "/freeph.ppt", out), 0);
  const std::string text = testing::ReadFile(out);
  for (const char* s : {"\"Free body\"", "\"Free title\"", "\"Another\""}) {
    const std::size_t at = text.find(s);
    EXPECT_NE(at, std::string::npos) << s;
    EXPECT_EQ(text.find(s, at + 1), std::string::npos) << s;
  }
}

TEST_F(FilterEntry, LongPathsAreKeptWhole) {
  std::string deep = dir;
  while (deep.size() < 1200) deep += "/" + std::string(60, 'd');
  std::filesystem::create_directories(deep);
  const std::string in = deep + "/deck3.ppt";
  std::filesystem::copy_file(kFixtures + "/deck3.ppt", in);
  ImportFixture fx;
  ASSERT_EQ(fx.Import(in, deep + "/deck3.gr"), 0);
  EXPECT_TRUE(std::filesystem::exists(deep + "/deck3.gr"));
  EXPECT_TRUE(fx.Has("status: 469504"));  // the size was read under the whole name
}

}  // namespace
}  // namespace slideconv
