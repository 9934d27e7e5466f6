// The host's font map follows the install folder: a first measure made while
// the folder holds no font metrics does not leave the process without fonts
// once a folder that has them is named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/host_text.h"
#include "runtime/font_metrics.h"

namespace {

// The map is read once a process, so the check runs in a fresh one.
TEST(FontMapFolder, AFirstMeasureWithoutMetricsIsNotTheLastWord) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::unsetenv("DISPLAY");  // measured by the metrics, not by a screen font
        static std::string empty = std::string(GW_BINARY_DIR) + "/no-such-install";
        DezoMorvexDir = empty.data();
        const int before = ImgTextWidth("Helvetica", 12, 0, 0, "Hello", 5);
        static std::string install = std::string(GW_BINARY_DIR) + "/install";
        DezoMorvexDir = install.data();
        const int after = ImgTextWidth("Helvetica", 12, 0, 0, "Hello", 5);
        std::exit(before == 0 && after > 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
