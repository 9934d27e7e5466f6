// Save, load, save: a document saved, read back into a fresh sheet and saved
// again writes the same bytes, from a new document and from every native
// file the tests and examples hold.
#include "dump_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

#include "shell/context_init.h"

namespace gridwork::testing {
namespace {

class ResaveTest : public DumpTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The text read into a fresh sheet and saved.
  std::string Resaved(const std::string& text) {
    ssFreeSSXObj(ctx_);
    ctx_ = initSS(task_);
    SetUpContext();
    EXPECT_EQ(Load(text), 0);
    return Save();
  }
};

TEST_F(ResaveTest, ANewDocumentSavesTheSameAfterItsFirstLoad) {
  const std::string first = Save();
  EXPECT_EQ(Count(first, "Helvetica"), 1);
  const std::string second = Resaved(first);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Resaved(second), first);
}

TEST_P(ResaveTest, AFileSavesTheSameAfterItsFirstLoad) {
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/" + GetParam(), std::ios::binary);
  ASSERT_TRUE(in) << GetParam();
  std::stringstream text;
  text << in.rdbuf();
  const std::string first = Resaved(text.str());
  EXPECT_EQ(Resaved(first), first);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ResaveTest,
    ::testing::Values("examples/budget.ms", "tests/addins/fixtures/olap_sheet.ms",
                      "tests/libgridwork/commands/fixtures/verify_empty.ms",
                      "tests/libgridwork/commands/fixtures/verify_refs.ms",
                      "tests/libgridwork/files/fixtures/every_record.ms",
                      "tests/libgridwork/restructure/fixtures/prices.ms",
                      "tests/libgridwork/restructure/fixtures/prices_new.ms",
                      "tests/tools/fixtures/function_families.ms", "tests/tools/fixtures/names.ms",
                      "tests/tools/fixtures/w4_1000.ms", "tests/tools/fixtures/whatif.ms"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      std::string name = info.param;
      name = name.substr(name.rfind('/') + 1);
      name = name.substr(0, name.find('.'));
      return name;
    });

}  // namespace
}  // namespace gridwork::testing
