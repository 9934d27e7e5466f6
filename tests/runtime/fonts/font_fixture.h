// Font runtime tests: a fresh cache per test, HOME in a scratch folder (the
// font map is looked for there first) and the installation folder either the
// build's install folder or a scratch one holding the test's own files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../scratch_dir.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/testing/runtime_testing.h"

namespace rttest {

inline std::string BuildInstallDir() { return std::string(GW_BINARY_DIR) + "/install"; }

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeFontCache();
    ASSERT_EQ(initFontCache(), 1);
    savedDir_ = DezoMorvexDir;
    install_ = scratch_.path() + "/install";
    std::filesystem::create_directories(install_ + "/fontmetrics");
    DezoMorvexDir = install_.data();
    std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/runtime/data/fontmetrics/latin1.enc",
                               install_ + "/fontmetrics/latin1.enc");
  }
  void TearDown() override {
    wqrt::FailFontAllocation(0);
    FreeFontCache();
    DezoMorvexDir = savedDir_;
  }
  // Writes a file into the scratch installation's fontmetrics folder.
  std::string Metrics(const std::string& name, const std::string& text) {
    return scratch_.Write("install/fontmetrics/" + name, text);
  }
  // Reads a font map text (written to the scratch folder): 1 when read.
  int ReadMap(const std::string& text) {
    int result = -1;
    return updateFontTable(scratch_.Write("fontmap.dir", text).c_str(), &ScreenRes, &TargetRes,
                           &result);
  }
  void UseBuildInstall() {
    buildInstall_ = BuildInstallDir();
    DezoMorvexDir = buildInstall_.data();
  }

  ScratchDir scratch_;
  ScopedEnv home_{"HOME", scratch_.path().c_str()};
  std::string install_, buildInstall_;
  char* savedDir_ = nullptr;
};

}  // namespace rttest
