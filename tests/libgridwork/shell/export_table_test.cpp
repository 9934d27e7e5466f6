// The export table and the sibling stubs: byte order with a null end, one
// initialization, and stubs that load their library on demand and return 0
// while it is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "../siblings/sibling_reset.h"
#include "host/testing/shlib_testing.h"
#include "shell/export_table.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

// The tests walk the array of name and function pairs that SSGetExportTable returns, and call
// sibling libraries through their stubs. The first call in the process also binds pointers such as
// GEEXPORT_gloc, so the tests share that state. The stub tests therefore choose a library folder,
// forget loaded libraries and clear the load counts before they call a stub.
TEST(ExportTableTest, SortedInByteOrderEndedByNullPairAndSearchable) {
  WqShlibFunc* table = SSGetExportTable();
  size_t n = 0;
  while (table[n].name) {
    EXPECT_NE(table[n].func, nullptr) << table[n].name;
    if (n > 0) {
      // The strict comparison rules out duplicate names as well as a wrong order.
      EXPECT_LT(std::strcmp(table[n - 1].name, table[n].name), 0) << table[n].name;
    }
    ++n;
  }
  EXPECT_EQ(table[n].func, nullptr);
  // The search uses the same strcmp order as the table, and n leaves out the closing pair, whose
  // null name must not reach strcmp.
  auto* found = static_cast<WqShlibFunc*>(std::bsearch(
      "SSruzudid", table, n, sizeof(WqShlibFunc), [](const void* key, const void* entry) {
        return std::strcmp(static_cast<const char*>(key),
                           static_cast<const WqShlibFunc*>(entry)->name);
      }));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->name, "SSruzudid");
}

TEST(ExportTableTest, HoldsThePageSetupStoreAndThePreviewStartForTheHost) {
  WqShlibFunc* table = SSGetExportTable();
  for (const char* name : {"SSSetPageSetup", "SSStartPreview"}) {
    bool found = false;
    for (size_t i = 0; table[i].name && !found; ++i) found = std::strcmp(table[i].name, name) == 0;
    EXPECT_TRUE(found) << name;
  }
}

TEST(ExportTableTest, RevisionTwoGraphicsFailWithoutTheHostsConverter) {
  WqShlibFunc* table = SSGetExportTable();
  void* entry = nullptr;
  for (size_t i = 0; table[i].name; ++i)
    if (std::strcmp(table[i].name, "SSCvtRev2Graphic") == 0) entry = table[i].func;
  ASSERT_NE(entry, nullptr);
  using Convert = int (*)(void*, int32_t, int32_t, int32_t*, int32_t*);
  // Nonzero starting values show that a failing call leaves the outputs alone and does not clear
  // them.
  int32_t out1 = 7, out2 = 9;
  EXPECT_EQ(reinterpret_cast<Convert>(entry)(nullptr, 1, 2, &out1, &out2), 0);
  EXPECT_EQ(out1, 7);
  EXPECT_EQ(out2, 9);
}

TEST(ExportTableTest, SecondCallNeitherRebuildsNorRebinds) {
  WqShlibFunc* first = SSGetExportTable();
  // The host's allocator, or the chart engine's once an earlier test of the process loaded it.
  const gloc_fn bound = GEEXPORT_gloc;
  EXPECT_NE(bound, nullptr);
  // A pointer moved after the first call stays where it is.
  gloc_fn moved = [](void*, size_t) -> void* { return nullptr; };
  // If the second call bound the pointers again, this value would be overwritten.
  GEEXPORT_gloc = moved;
  EXPECT_EQ(SSGetExportTable(), first);
  EXPECT_EQ(GEEXPORT_gloc, moved);
  // The pointer belongs to the whole process, and later tests call through it.
  GEEXPORT_gloc = bound;
}

TEST(SiblingStubTest, MissingWordProcessorReturnsZeroAndTriesEveryCall) {
  const auto folder = std::filesystem::temp_directory_path() / "gw_no_siblings";
  std::filesystem::create_directories(folder);
  hosttest::SetShlibFolder(folder.string());
  // A library kept from an earlier test would answer without a new load request.
  testing::ForgetSiblingLibraries();
  hosttest::ClearShlibCounts();
  SSGetExportTable();
  char global[16] = {};
  EXPECT_EQ(WPEXPORT_WpStyleName(global, "Normal"), 0u);
  EXPECT_EQ(WpStyleName(global, "Normal"), 0u);
  // One call went through the export pointer and one directly. Each asked for the library, so a
  // failed load is not remembered.
  EXPECT_EQ(hosttest::ShlibCountsOf(WQ_SHLIB_WORDS).loadRequests, 2);
  EXPECT_EQ(WPExpFuncPtrTbl, nullptr);
  hosttest::SetShlibFolder("");
}

TEST(SiblingStubTest, ChartEngineLoadsOnceThroughThePointer) {
  const auto folder = std::filesystem::temp_directory_path() / "gw_chart_sibling";
  std::filesystem::create_directories(folder);
  const auto lib = folder / WqShlibFileName(WQ_SHLIB_CHART);
  std::error_code ignored;
  // A link left by an earlier run would make create_symlink throw. The error code form lets the
  // removal pass when there is nothing to remove.
  std::filesystem::remove(lib, ignored);
  // A library without the chart functions: loads, binds nothing, stubs give 0.
  std::filesystem::create_symlink("/lib/x86_64-linux-gnu/libm.so.6", lib);
  hosttest::SetShlibFolder(folder.string());
  testing::ForgetSiblingLibraries();
  hosttest::ClearShlibCounts();
  SSGetExportTable();
  EXPECT_EQ(GEEXPORT_gloc(nullptr, 16), nullptr);
  EXPECT_EQ(GEEXPORT_gloc(nullptr, 16), nullptr);
  // The library counts as loaded even though none of the chart functions were found in it.
  EXPECT_NE(GEExpFuncPtrTbl, nullptr);
  // Two calls make one request: unlike a failed load, a successful one is remembered.
  EXPECT_EQ(hosttest::ShlibCountsOf(WQ_SHLIB_CHART).loadRequests, 1);
  EXPECT_EQ(hosttest::ShlibCountsOf(WQ_SHLIB_CHART).installs, 1);
  hosttest::SetShlibFolder("");
  // Without this, later tests would still be bound to the math library in place of a chart engine.
  testing::ForgetSiblingLibraries();
}

}  // namespace
}  // namespace gridwork
