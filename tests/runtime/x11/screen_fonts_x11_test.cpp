// Screen fonts from the shipped font map over the fixture's X server: the
// start of the font runtime, the X font chosen per size, alternates, the
// fallback font, the X wrappers and text drawn with them.
// gtest before Xlib: Xlib's macros (None, Bool) break gtest's headers.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"
#include "../scratch_dir.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_records.h"
#include "runtime/x_text.h"

namespace {

// The display owner of these tests: its globals, registered with the runtime.
Display* Dpy = nullptr;
XFontStruct* WqDlgMainFont = nullptr;
Window RootWin = 0;

std::string FontName(Display* display, XFontStruct* font) {
  unsigned long atom = 0;
  if (font == nullptr || !XGetFontProperty(font, XA_FONT, &atom)) return "";
  char* name = XGetAtomName(display, atom);
  std::string result = name != nullptr ? name : "";
  XFree(name);
  for (char& c : result)
    c = char(std::tolower(static_cast<unsigned char>(c)));  // XLFDs ignore case
  return result;
}

// What xlsfonts lists for a pattern on the fixture's server.
std::string Xlsfonts(const std::string& pattern) {
  const std::string command =
      "xlsfonts -display " + gwtest::FixtureDisplayName() + " -fn '" + pattern + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

class ScreenFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dpy = gwtest::OpenFixtureDisplay();
    ASSERT_NE(Dpy, nullptr);
    RootWin = DefaultRootWindow(Dpy);
    static const WqtDisplayGlobals globals{&Dpy,     nullptr,  &RootWin,
                                           &RootWin, &RootWin, &WqDlgMainFont};
    wqtSetDisplayGlobals(&globals);
    install_ = std::string(GW_BINARY_DIR) + "/install";
    DezoMorvexDir = install_.data();
    FreeFontCache();
    int result = -1;
    ASSERT_EQ(wqtInitFonts(&result), 1);
  }
  void TearDown() override {
    FreeFontCache();  // frees the screen fonts on the open connection
    wqtSetDisplayGlobals(nullptr);
    DezoMorvexDir = nullptr;
    if (WqDlgMainFont != nullptr) XFreeFont(Dpy, WqDlgMainFont);
    WqDlgMainFont = nullptr;
    if (Dpy != nullptr) XCloseDisplay(Dpy);
    Dpy = nullptr;
  }
  // The screen font; from a scalable name only for the dingbat face.
  XFontStruct* Screen(const char* family, int points, int bold = 0, int italic = 0) {
    XFontStruct* font = nullptr;
    int scalable = -1;
    if (!getXFontStruct(family, points, bold, italic, &scalable, &font)) return nullptr;
    EXPECT_EQ(scalable, std::string(family) == "Zapf Dingbats" ? 1 : 0) << family;
    return font;
  }

  rttest::ScratchDir home_;
  rttest::ScopedEnv homeEnv_{"HOME", home_.path().c_str()};
  std::string install_;
};

TEST_F(ScreenFontsTest, TheShippedMapGivesTimesAtTwelvePointsFromTheServer) {
  EXPECT_EQ(ScreenRes, 75);
  EXPECT_EQ(TargetRes, 300);
  const std::string name = "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1";
  ASSERT_EQ(Xlsfonts(name).substr(0, name.size() + 1), name + "\n");
  XFontStruct* font = Screen("Times", 12);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(FontName(Dpy, font), name);
  const int counter = kickOutCounterValue(kScreenMetricsCache);
  EXPECT_EQ(Screen("Times", 12), font);  // the same font while nothing was evicted
  EXPECT_EQ(kickOutCounterValue(kScreenMetricsCache), counter);
  XFontStruct* printer = nullptr;
  ASSERT_EQ(getPFontStruct("Times", 0, 0, &printer), 1);
  EXPECT_EQ(getCharStruct('A', printer)->width, 722);
}

TEST_F(ScreenFontsTest, SizesBetweenScreenNamesAndAlternates) {
  EXPECT_EQ(FontName(Dpy, Screen("Times", 13)),
            "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1");
  EXPECT_EQ(FontName(Dpy, Screen("Times", 9)),
            "-adobe-times-medium-r-normal--8-80-75-75-p-44-iso8859-1");
  EXPECT_EQ(FontName(Dpy, Screen("Helvetica", 14, 1, 1)),
            "-adobe-helvetica-bold-o-normal--14-140-75-75-p-82-iso8859-1");
  // A family of 10, 12 and 14 points: 13 takes the 12-point font, 8 the 10-point one.
  const std::string map =
      home_.Write("three.dir",
                  "FontRecord Three Family Three\n"
                  "ScreenName -adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1\n"
                  "ScreenName -adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1\n"
                  "ScreenName -adobe-times-medium-r-normal--14-140-75-75-p-74-iso8859-1\n");
  int result = 0;
  ASSERT_EQ(updateFontTable(map.c_str(), &ScreenRes, &TargetRes, &result), 1);
  EXPECT_EQ(FontName(Dpy, Screen("Three", 13)),
            "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1");
  EXPECT_EQ(FontName(Dpy, Screen("Three", 8)),
            "-adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1");
  // No core X font of its own: shown through its X alternate.
  EXPECT_EQ(FontName(Dpy, Screen("Avant Garde", 10)),
            "-adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso8859-1");
  // The dingbat face: the scalable URW Type1 font, formed at the size.
  {
    XFontStruct* font = nullptr;
    int scalable = 0;
    ASSERT_EQ(getXFontStruct("Zapf Dingbats", 12, 1, 0, &scalable, &font), 1);
    EXPECT_EQ(scalable, 1);
    EXPECT_NE(FontName(Dpy, font).find("-urw-dingbats-"), std::string::npos);
  }
  // Every family of the list has a screen font at a common size.
  int count = 0;
  char** families = wqListFontFamilies(nullptr, 0, &count);
  EXPECT_EQ(count, 12);  // the eleven base families and "Three"
  for (int i = 0; i < count; ++i) {
    EXPECT_NE(Screen(families[i], 12), nullptr) << families[i];
    free(families[i]);
  }
  free(families);
}

TEST_F(ScreenFontsTest, AnUnloadableNameServesTheFallbackFont) {
  FontMetrics* metrics = nullptr;
  EXPECT_EQ(
      wqGetScreenMetrics("-no-such-font-r-normal--12-120-75-75-p-1-iso8859-1", nullptr, &metrics),
      nullptr);
  ASSERT_NE(metrics, nullptr);
  ASSERT_NE(metrics->font, nullptr);
  EXPECT_EQ(metrics->resolution, 75);
  EXPECT_NE(FontName(Dpy, metrics->font), "");  // the server's "fixed"
  WqDlgMainFont =
      XLoadQueryFont(Dpy, "-adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso8859-1");
  ASSERT_NE(WqDlgMainFont, nullptr);
  wqGetScreenMetrics("-no-such-font-r-normal--14-140-75-75-p-1-iso8859-1", nullptr, &metrics);
  EXPECT_EQ(metrics->font, WqDlgMainFont);  // the host's dialog font when it set one
}

TEST_F(ScreenFontsTest, TheWrappersKeepGlyphServerFontsAwayFromTheServer) {
  XFontStruct* times = Screen("Times", 12);
  XFontStruct* helvetica = Screen("Helvetica", 12);
  ASSERT_NE(times, nullptr);
  ASSERT_NE(helvetica, nullptr);
  XExtData marker{0x7ffffd, nullptr, nullptr, nullptr};
  XFontStruct server = *times;
  server.ext_data = &marker;
  server.fid = 0xdead;  // never reaches the server

  XGCValues values{};
  values.font = times->fid;
  values.foreground = 1;
  GC gc = wqCreateGC(Dpy, RootWin, 0, 0, &server, GCFont | GCForeground, &values);
  XGCValues read{};
  XGetGCValues(Dpy, gc, GCFont | GCForeground, &read);
  EXPECT_NE(read.font, times->fid);  // the font bit was dropped
  EXPECT_EQ(read.foreground, 1u);
  values.font = helvetica->fid;
  wqChangeGC(Dpy, gc, times, GCFont, &values);
  XGetGCValues(Dpy, gc, GCFont, &read);
  EXPECT_EQ(read.font, helvetica->fid);  // an ordinary font keeps the bit
  values.font = times->fid;
  wqChangeGC(Dpy, gc, &server, GCFont, &values);
  XGetGCValues(Dpy, gc, GCFont, &read);
  EXPECT_EQ(read.font, helvetica->fid);
  EXPECT_EQ(wqSetFont(nullptr, gc, &server), 0);  // no X call: a null display is never touched
  wqSetFont(Dpy, gc, times);
  XGetGCValues(Dpy, gc, GCFont, &read);
  EXPECT_EQ(read.font, times->fid);
  XFreeGC(Dpy, gc);
}

TEST_F(ScreenFontsTest, TextDrawnThroughTheWrappersShowsOnScreen) {
  XFontStruct* font = Screen("Times", 24);
  ASSERT_NE(font, nullptr);
  // A pixmap, not a window: windows of other tests on the shared server cannot cover it.
  const int screen = DefaultScreen(Dpy);
  Pixmap win = XCreatePixmap(Dpy, RootWin, 240, 60, unsigned(DefaultDepth(Dpy, screen)));
  XGCValues values{};
  values.foreground = BlackPixel(Dpy, screen);
  values.background = WhitePixel(Dpy, screen);
  GC gc = wqCreateGC(Dpy, win, screen, 0, font, GCForeground | GCBackground, &values);
  XSetForeground(Dpy, gc, values.background);
  XFillRectangle(Dpy, win, gc, 0, 0, 240, 60);
  XSetForeground(Dpy, gc, values.foreground);
  wqSetFont(Dpy, gc, font);
  wqDrawString(Dpy, win, gc, font, 10, 40, "Hello", 5);
  XChar2b wide[3] = {{0, 'A'}, {0, 'b'}, {0, 'c'}};
  wqDrawString16(Dpy, win, gc, font, 120, 40, wide, 3);
  // Read back by hand: XGetImage gives a pixmap's image no colour masks.
  XSync(Dpy, False);
  XImage* image = XGetImage(Dpy, win, 0, 0, 240, 60, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  gwtest::Shot shot;
  shot.width = 240;
  shot.height = 60;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 240; ++x)
      shot.rgb.push_back(XGetPixel(image, x, y) == values.foreground ? 0x000000u : 0xffffffu);
  XDestroyImage(image);
  gwtest::WritePng(shot, gwtest::ShotPath("runtime_fonts_hello"));
  const int width = XTextWidth(font, "Hello", 5);
  // Ink lies within the string's box above the baseline, and nowhere left of it.
  EXPECT_GT(shot.count(10, 40 - font->ascent, width, font->ascent, 0x000000), 50);
  EXPECT_EQ(shot.count(0, 0, 9, 60, 0x000000), 0);
  EXPECT_GT(shot.count(120, 40 - font->ascent, 60, font->ascent, 0x000000), 30);
  XFreeGC(Dpy, gc);
  XFreePixmap(Dpy, win);
}

int gXErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++gXErrors;
  return 0;
}

TEST_F(ScreenFontsTest, ADisplayClosedAndOpenedAgainGetsFontsOfItsOwn) {
  const char* unloadable = "-no-such-font-r-normal--12-120-75-75-p-1-iso8859-1";
  ASSERT_NE(Screen("Times", 12), nullptr);
  FontMetrics* fallback = nullptr;
  wqGetScreenMetrics(unloadable, nullptr, &fallback);
  ASSERT_NE(fallback->font, nullptr);
  // The owner closes its display and opens another; the cache and "fixed" were of the first.
  XCloseDisplay(Dpy);
  Dpy = gwtest::OpenFixtureDisplay();
  ASSERT_NE(Dpy, nullptr);
  RootWin = DefaultRootWindow(Dpy);
  XErrorHandler saved = XSetErrorHandler(CountXError);
  gXErrors = 0;
  XFontStruct* times = Screen("Times", 12);
  ASSERT_NE(times, nullptr);
  wqGetScreenMetrics(unloadable, nullptr, &fallback);
  ASSERT_NE(fallback->font, nullptr);
  GC gc = XCreateGC(Dpy, RootWin, 0, nullptr);
  const Pixmap p = XCreatePixmap(Dpy, RootWin, 60, 20, DefaultDepth(Dpy, DefaultScreen(Dpy)));
  for (XFontStruct* font : {times, fallback->font}) {
    wqSetFont(Dpy, gc, font);
    wqDrawString(Dpy, p, gc, font, 2, 15, "Ab", 2);
    EXPECT_EQ(FontName(Dpy, font).empty(), false);
  }
  XFreePixmap(Dpy, p);
  XFreeGC(Dpy, gc);
  XSync(Dpy, False);
  EXPECT_EQ(gXErrors, 0);  // no BadFont: both fonts are the new connection's

  // Two connections open, the owner switching between them: each load is the current one's.
  Display* first = Dpy;
  Display* second = XOpenDisplay(gwtest::FixtureDisplayName().c_str());
  ASSERT_NE(second, nullptr);
  for (Display* d : {second, first}) {
    Dpy = d;
    RootWin = DefaultRootWindow(d);
    XFontStruct* font = Screen("Times", 12);
    ASSERT_NE(font, nullptr);
    GC g = XCreateGC(d, RootWin, 0, nullptr);
    wqSetFont(d, g, font);
    XFreeGC(d, g);
    XSync(d, False);
  }
  XCloseDisplay(second);
  EXPECT_EQ(gXErrors, 0);
  XSetErrorHandler(saved);
}

}  // namespace
