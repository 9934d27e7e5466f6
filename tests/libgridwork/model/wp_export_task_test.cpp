// A sheet task started with the export switches writes the document through
// the stand-in word processor and ends with the export's result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../siblings/sibling_reset.h"
#include "host/testing/shlib_testing.h"
#include "sheet_task_fixture.h"

namespace gridwork::testing {
namespace {

class WpExportTaskTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    hosttest::SetShlibFolder(GW_WP_STANDIN_DIR);
    ForgetSiblingLibraries();
  }
  void TearDown() override {
    hosttest::SetShlibFolder("");
    ForgetSiblingLibraries();
    SheetTaskTest::TearDown();
  }
};

TEST_F(WpExportTaskTest, ExportSwitchWritesTheCurrentViewAndEndsWithItsResult) {
  const std::string doc = Write("small.wq", kSmallDoc);
  const std::string out = PathOf("small.wp");
  Run run = Start({"-w", out, "-f", doc});
  EXPECT_EQ(EndStatus(run), 0);
  const std::string listing = Read(out);
  ASSERT_FALSE(listing.empty());
  EXPECT_EQ(listing.rfind("passed document 13579 beads ", 0), 0u) << listing;
  // Row 2 of the document: B2 and C2.
  EXPECT_NE(listing.find("text \"4.5\""), std::string::npos) << listing;
  EXPECT_NE(listing.find("text \"10\""), std::string::npos);
}

TEST_F(WpExportTaskTest, ViewSwitchNamesTheView) {
  const std::string doc = Write("small.wq", kSmallDoc);
  // A view that does not exist: 20647, the frame still written.
  const std::string missing = PathOf("missing.wp");
  Run first = Start({"-w", missing, "-V", "A:Nothing", "-f", doc});
  EXPECT_EQ(EndStatus(first), 20647);
  EXPECT_NE(Read(missing).find("class 37"), std::string::npos);
  EXPECT_EQ(Read(missing).find("class 11"), std::string::npos);
  // A sheet prefix that does not parse: 20647 without an export.
  const std::string bad = PathOf("bad.wp");
  Run second = Start({"-w", bad, "-V", "ZZZ:view", "-f", doc});
  EXPECT_EQ(EndStatus(second), 20647);
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace gridwork::testing
