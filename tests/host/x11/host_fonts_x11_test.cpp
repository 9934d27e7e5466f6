// The font runtime through libwqhost.so's exports, as the spreadsheet binds it:
// the host's display owner registers its globals, starts the font runtime on
// the build's install folder and the fixture's server, and asks for screen
// fonts and the family list (a task block the caller frees with TaskFree).
// gtest before Xlib: Xlib's macros (None, Bool) break gtest's headers.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>

#include <cstring>
#include <string>

#include "host/memory.h"
#include "host/tasks.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"

namespace {

Display* Dpy = nullptr;
Window RootWin = 0;

TEST(HostFonts, TheFontRuntimeAnswersThroughTheHostsExports) {
  Dpy = gwtest::OpenFixtureDisplay();
  ASSERT_NE(Dpy, nullptr);
  RootWin = DefaultRootWindow(Dpy);
  const WqtDisplayGlobals globals{&Dpy, nullptr, &RootWin, &RootWin, &RootWin, nullptr};
  wqtSetDisplayGlobals(&globals);
  char* saved = DezoMorvexDir;
  std::string install = std::string(GW_BINARY_DIR) + "/install";
  DezoMorvexDir = install.data();
  setenv("HOME", (std::string(GW_BINARY_DIR) + "/x11-fixture").c_str(), 1);

  FreeFontCache();
  int result = -1;
  ASSERT_EQ(wqtInitFonts(&result), 1);
  EXPECT_EQ(ScreenRes, 75);
  XFontStruct* font = nullptr;
  int scalable = -1;
  ASSERT_EQ(getXFontStruct("Times", 12, 0, 0, &scalable, &font), 1);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(XTextWidth(font, "A", 1), getCharStruct('A', font)->width);
  const int counter = kickOutCounterValue(kScreenMetricsCache);
  XFontStruct* again = nullptr;
  ASSERT_EQ(getXFontStruct("Times", 12, 0, 0, &scalable, &again), 1);
  EXPECT_EQ(again, font);
  EXPECT_EQ(kickOutCounterValue(kScreenMetricsCache), counter);

  int count = 0;
  char* extra[] = {const_cast<char*>("Courier"), const_cast<char*>("My Face")};
  char** names = wqListFontFamilies(extra, 2, &count);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(count, 12);  // the eleven base families and one extra name
  EXPECT_STREQ(names[0], "Avant Garde");
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(TaskBlockSize(names[i]), std::strlen(names[i]) + 1);
    TaskFree(DezoMyPid(), names[i]);
  }
  TaskFree(DezoMyPid(), names);

  FreeFontCache();
  wqtSetDisplayGlobals(nullptr);
  DezoMorvexDir = saved;
  XCloseDisplay(Dpy);
}

}  // namespace
