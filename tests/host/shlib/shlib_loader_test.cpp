// The sibling-library loader: a missing library fails cleanly and is tried
// again; a present one is opened once by full path and bound by name, with
// entries it lacks left as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "host/shlib.h"
#include "host/testing/shlib_testing.h"

namespace {

namespace fs = std::filesystem;

class ShlibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("shlib_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(folder_);
    hosttest::SetShlibFolder(folder_.string());
    hosttest::ClearShlibCounts();
  }
  void TearDown() override {
    hosttest::SetShlibFolder("");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(ShlibTest, MissingLibraryFailsEveryTimeAndIsTriedAgain) {
  EXPECT_EQ(WqLoadShlib(WQ_SHLIB_WORDS, "WpStyleName"), nullptr);
  EXPECT_EQ(WqLoadShlib(WQ_SHLIB_WORDS, "WpStyleName"), nullptr);
  EXPECT_EQ(hosttest::ShlibCountsOf(WQ_SHLIB_WORDS).loadRequests, 2);
  EXPECT_EQ(hosttest::ShlibCountsOf(WQ_SHLIB_WORDS).opens, 0);
  EXPECT_EQ(WqMoxInstallForShlib(WQ_SHLIB_WORDS), -1);
  EXPECT_EQ(WqLoadShlib(99, "x"), nullptr);
  WqShlibFunc table[] = {{"cos", nullptr}, {nullptr, nullptr}};
  EXPECT_EQ(WqBindShlibImportFuncs(table, nullptr), -1);
  EXPECT_EQ(table[0].func, nullptr);
}

TEST_F(ShlibTest, PresentLibraryIsOpenedOnceAndBoundByName) {
  // Any shared library serves as the chart engine's file here.
  fs::create_symlink("/lib/x86_64-linux-gnu/libm.so.6", folder_ / WqShlibFileName(WQ_SHLIB_CHART));
  void* handle = WqLoadShlib(WQ_SHLIB_CHART, "gloc");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(WqLoadShlib(WQ_SHLIB_CHART, "gfree"), handle);
  EXPECT_LE(hosttest::ShlibCountsOf(WQ_SHLIB_CHART).opens, 1);

  int marker = 0;
  WqShlibFunc table[] = {{"cos", nullptr}, {"no_such_function_here", &marker}, {nullptr, nullptr}};
  EXPECT_EQ(WqBindShlibImportFuncs(table, handle), 1);
  ASSERT_NE(table[0].func, nullptr);
  EXPECT_EQ(table[1].func, &marker);
  auto cosine = reinterpret_cast<double (*)(double)>(table[0].func);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(WqMoxInstallForShlib(WQ_SHLIB_CHART), 0);
}

}  // namespace
