// The reading order on the synthetic presentations of the fixture script: the
// chain of edits and the persist directory, damaged chains and offsets, the
// Current User checks, and the 95 road's master list.
#include "records/reading_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "../filter/import_fixture.h"
#include "records/ppt_info.h"
#include "records/progress.h"

namespace slideconv {
namespace {

using testing::kFixtures;

// Reads whole fixture presentations through pptReadPresentation, then checks the state left in
// pptInfo and the calls, tasks and errors recorded by ImportFixture. Begin must come first, as it
// supplies the pptInfo for the file. Expected stream positions are not written into the tests:
// Offsets loads them from a text file of name and offset pairs beside the presentation. The last
// test sets the progress fields directly and reads no presentation.
std::map<std::string, std::int64_t> Offsets(const std::string& path) {
  std::map<std::string, std::int64_t> out;
  std::ifstream in(path);
  std::string name;
  std::int64_t offset = 0;
  while (in >> name >> offset) out[name] = offset;
  return out;
}

TEST(ReadingOrder, ThreeEditsResolveToTheNewest) {
  testing::ImportFixture fx;
  pptInfo* info = fx.Begin(kFixtures + "/edits3.ppt");
  ASSERT_NE(info->storage, nullptr);
  EXPECT_EQ(pptReadPresentation(info), 0);
  // A name absent from the offsets file reads as 0 through operator[], so a misspelt key shows up
  // as a wrong position and not as a failed lookup.
  auto at = Offsets(kFixtures + "/edits3.ppt.offsets");
  // One persist block for each of the three edits. Lookups take the newest block that holds an id,
  // so id 3 resolves to slide3 while id 1 falls through to the oldest.
  EXPECT_EQ(info->persistBlocks.number_of_elements(), 3);
  EXPECT_EQ(info->docPersistId, 4);                          // from the newest edit
  EXPECT_EQ(getPersistObjStreamPos(info, 3), at["slide3"]);  // in all three blocks
  EXPECT_EQ(getPersistObjStreamPos(info, 4), at["doc3"]);
  EXPECT_EQ(getPersistObjStreamPos(info, 1), at["doc1"]);  // only in the oldest
  // An id that no block holds gives -1, which callers must test for, as 0 could be a position.
  EXPECT_EQ(getPersistObjStreamPos(info, 99), -1);
  EXPECT_EQ(info->docRead, 1);
  EXPECT_EQ(info->schemeRead, 1);
  EXPECT_EQ(info->pictureCount, 0);  // a Pictures stream without records
  EXPECT_NE(info->pictureIds, nullptr);
  ASSERT_EQ(info->slideIds.number_of_elements(), 2);
  // The list stores the persist id itself in the pointer-sized element. It is a number and must
  // not be dereferenced.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(info->slideIds.element(1)), 3);
  EXPECT_EQ(fx.Tasks(),
            (std::vector<std::string>{"Processing Current User Stream ...",
                                      "Processing Document Information ...",
                                      "Processing Main Master...", "Reading Slide 1 ..."}));
}

TEST(ReadingOrder, DamageEndsTheReadingWithAReport) {
  // A result of 0 does not mean that nothing was reported: the last two files return 0 and still
  // leave an error in the trace.
  const struct {
    const char* file;
    int result;
    const char* report;
  } cases[] = {
      {"edit_loop.ppt", 1,
       "MS OLE Error detected... User Edit chain leads back to an edit already read"},
      {"minus1.ppt", 1, "MS OLE Error detected... No Document Container Found"},
      {"nodoc.ppt", 1, "MS OLE Error detected... No Document Container Found"},
      {"nocurrent.ppt", 1, "MS OLE Error detected... Current User Stream does not exist"},
      {"badtoken.ppt", 0, "MS OLE Error detected. Not A PowerPoint Document"},
      {"overlong.ppt", 0, "MS OLE Error detected... A record runs past the end of its container"},
  };
  for (const auto& c : cases) {
    // A new fixture for each file keeps one file's report from satisfying the check for the next.
    testing::ImportFixture fx;
    pptInfo* info = fx.Begin(kFixtures + "/" + c.file);
    ASSERT_NE(info->storage, nullptr) << c.file;
    EXPECT_EQ(pptReadPresentation(info), c.result) << c.file;
    EXPECT_TRUE(fx.Has(std::string("error: ") + c.report)) << c.file;
  }
}

TEST(ReadingOrder, The95RoadConvertsItsMasterListFirst) {
  testing::ImportFixture fx;
  pptInfo* info = fx.Begin(kFixtures + "/deck95.ppt");
  ASSERT_EQ(pptReadPresentation(info), 0);
  EXPECT_EQ(info->version, kVersion95);
  EXPECT_EQ(info->masterListRead, 1);
  EXPECT_EQ(info->schemeRead, 1);
  EXPECT_EQ(info->currentUser, nullptr);
  std::vector<std::string> starts;
  // Finding the prefix at position 0 keeps the calls whose name begins with pptStart, in the order
  // they were made.
  for (const auto& [type, name] : fx.trace())
    if (name.rfind("pptStart", 0) == 0) starts.push_back(name);
  // The master list and its main master come first; the document pass then
  // passes over the list and converts the rest in stream order.
  EXPECT_EQ(starts, (std::vector<std::string>{"pptStartList", "pptStartMainMaster", "pptStartList",
                                              "pptStartSlide", "pptStartSlide"}));
  std::vector<std::string> tasks = fx.Tasks();
  // The size is asserted first because the two lines below index the vector.
  ASSERT_GE(tasks.size(), 2u);
  // This is the reverse of the three-edit file, where the document information is announced before
  // the main master.
  EXPECT_EQ(tasks[0], "Processing Main Master...");
  EXPECT_EQ(tasks[1], "Processing Document Information ...");
  EXPECT_EQ(info->processState, -1);
}

TEST(ReadingOrder, PerMilleWithoutAFileSize) {
  testing::ImportFixture fx;
  pptInfo* info = fx.Begin(kFixtures + "/edits3.ppt");
  // With no file size the answer is 0, and the division by the size must not happen.
  info->fileSize = 0;
  info->bytesDone = 500;
  EXPECT_EQ(ppt_per_mille(), 0);
  info->fileSize = 3000;
  // 500 * 1000 / 3000 = 166.67, cut to 166.
  EXPECT_EQ(ppt_per_mille(), 166);
}

}  // namespace
}  // namespace slideconv
