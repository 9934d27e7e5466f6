// Model text that is measured: the test owns the display of the shared X server (registered with
// the runtime, as the filter's font access does) and starts the font runtime on the build's
// install folder, so that text boxes get the size of their text and split into lines.
#include <gtest/gtest.h>

#include "../../../support/x11_fixture.h"

// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <string>

#include "../model_fixture.h"
#include "graphics/extents.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_strings.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"

namespace slideconv {
namespace {

class MeasuredText : public ::testing::Test {
 protected:
  void SetUp() override {
    dpy_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(dpy_, nullptr);
    const int screen = DefaultScreen(dpy_);
    root_ = RootWindow(dpy_, screen);
    pixels_[0] = WhitePixel(dpy_, screen);
    pixels_[1] = BlackPixel(dpy_, screen);
    top_ = XCreateSimpleWindow(dpy_, root_, 0, 0, 1, 1, 0, 0, 0);
    globals_ = WqtDisplayGlobals{&dpy_, pixels_, &root_, &root_, &top_, nullptr};
    wqtSetDisplayGlobals(&globals_);
    saved_ = DezoMorvexDir;
    DezoMorvexDir = install_.data();
    FreeFontCache();
    int result = -1;
    ASSERT_EQ(wqtInitFonts(&result), 1);
  }
  void TearDown() override {
    FreeFontCache();
    DezoMorvexDir = saved_;
    wqtSetDisplayGlobals(nullptr);
    if (dpy_) XCloseDisplay(dpy_);
  }
  std::u16string stringOf(Thing* box) {
    const GEtext* td = textData(textboxData(box)->strings[0]);
    return {td->chars, td->chars + td->length};
  }

  Display* dpy_ = nullptr;
  Window root_ = 0, top_ = 0;
  unsigned long pixels_[256] = {};
  WqtDisplayGlobals globals_{};
  std::string install_ = std::string(GW_BINARY_DIR) + "/install";
  char* saved_ = nullptr;
};

// Measured boxes: a box's outline has the size of its text, and a box of three lines splits into
// a group of one box a line whose tops step by the line spacing (lines of the same letters, so
// that their ink starts at the same height).
TEST_F(MeasuredText, BoxesHaveTheSizeOfTheirTextAndSplitIntoLines) {
  testing::ModelDoc doc;
  doc.page();
  GEattrs a = doc.ge->def_attrs;
  a.face = GetFontIndex(doc.ge, "Helvetica");
  a.size = 240000;
  a.vSpaceLine = 350;
  Thing* one = CvtCreateTextObject(doc.ge, doc.rec, 100, 200, &a, -1, "One line", 1, 0);
  ASSERT_NE(one, nullptr);
  calcExtents(doc.ge, one);
  EXPECT_GT(one->bounds.x2 - one->bounds.x1, 0);
  EXPECT_GT(one->bounds.y2 - one->bounds.y1, 0);
  EXPECT_EQ(cvtInsertNewLines(doc.ge, one), one);

  Thing* box = CvtCreateTextObject(doc.ge, doc.rec, 100, 200, &a, -1, "Line\nLine\nLast", 1, 0);
  ASSERT_NE(box, nullptr);
  Thing* group = cvtInsertNewLines(doc.ge, box);
  ASSERT_NE(group, box);
  ASSERT_EQ(group->kind, ThingKind::GROUP);
  const GEgroup* g = groupData(group);
  ASSERT_EQ(g->count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g->members[i]->kind, ThingKind::TEXTBOX);
    EXPECT_EQ(g->members[i]->bounds.y1 - g->members[0]->bounds.y1, i * 350) << i;
  }
  EXPECT_EQ(stringOf(g->members[0]), u"Line");
  EXPECT_EQ(stringOf(g->members[2]), u"Last");
  disposeThing(doc.ge, group, 1);
  disposeThing(doc.ge, one, 1);
}

}  // namespace
}  // namespace slideconv
