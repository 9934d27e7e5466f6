// Text display over the shared X server: what dispTx draws, read back with XGetImage and compared
// by pixels at computed places (never against a golden image); groups and passes counted beside
// the real X wrappers; the lift compared with the edited text drawn fresh; the cursor, highlighting
// and a window that takes typed keys and clicks through XTest.
// The fixture first: it includes gtest before Xlib.
#include "text_x11_fixture.h"

// clang-format off
#include <X11/keysym.h>
// clang-format on
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/font_families.h"
#include "runtime/raster_services.h"
#include "runtime/testing/text_testing.h"
#include "runtime/text_letterforms.h"

namespace texttest {
namespace {

using TextDisplayX11 = TextX11Test;
using wqrt::ResetTextDrawCalls;
using wqrt::TextDrawCalls;

// Runs of the end-to-end text: Times 12, Times 12 bold, Helvetica 18 italic underlined.
void ThreeRuns(Text& t) {
  Start(t, "Times", 12, "Ab Cd Bold Hi!", 1000, 1000);
  SetWeight(t.get(), 1, 5, 5);
  WqTextAttr h = Font("Helvetica", 18, 0, 1);
  h.underline = 1;
  setTextAttrs(t.get(), &h, kFontMask | kMaskUnderline, 10, 4);
}

int Differences(const Pixels& a, const Pixels& b, int x0 = 0, int x1 = -1) {
  if (x1 < 0) x1 = a.width;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = x0; x < x1; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

Window MapWindow(Display* dpy, Window root, int x, int w, int h, unsigned long white, long events) {
  Window win = XCreateSimpleWindow(dpy, root, x, 0, static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), 0, white, white);
  XSelectInput(dpy, win, ExposureMask | events);
  XMapRaised(dpy, win);
  XEvent ev;
  do XNextEvent(dpy, &ev);
  while (ev.type != Expose);
  return win;
}

TEST_F(TextDisplayX11, ThreeRunsInAMappedWindow) {
  const Window win = MapWindow(dpy_, root_, 0, 400, 200, White(), 0);
  Text t;
  ThreeRuns(t);
  ASSERT_EQ(dispTx(win, t.get(), nullptr), nullptr);
  const Pixels shown = Read(win, 400, 200);
  shown.Save("text_three_runs");
  EXPECT_STREQ(t->runs[0].screen_font, "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1");
  EXPECT_STREQ(t->runs[1].screen_font, "-adobe-times-bold-r-normal--12-120-75-75-p-67-iso8859-1");
  EXPECT_STREQ(t->runs[2].screen_font,
               "-adobe-helvetica-medium-o-normal--18-180-75-75-p-98-iso8859-1");
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(t->runs[r].flags & kRunXFont) << r;

  // The first run, drawn one character at a time where the pen walk puts its ink.
  const Pixmap ref = Canvas(400, 200);
  GC gc = XCreateGC(dpy_, ref, 0, nullptr);
  XSetForeground(dpy_, gc, Black());
  XSetFont(dpy_, gc, t->runs[0].screen_metrics->font->fid);
  int pen = t->anchor.x;
  for (int i = 0; i < 5; ++i) {
    const PerChar& c = t->perchars[i];
    pen += c.off_x + c.tspace_x;
    const char ch = static_cast<char>(t->chars[i]);
    XDrawString(dpy_, ref, gc, milsToPix(pen + c.box_x, ScreenRes) - c.glyph[0], 75, &ch, 1);
    pen += c.tadv_x;
  }
  XFreeGC(dpy_, gc);
  const Pixels one_by_one = Read(ref, 400, 200);
  const int bold_ink = milsToPix(pen + t->perchars[5].tadv_x + t->perchars[6].box_x, ScreenRes);
  EXPECT_GT(one_by_one.Ink(0, 0, bold_ink, 200, White()), 40);
  EXPECT_EQ(Differences(shown, one_by_one, 0, bold_ink), 0);
  EXPECT_GT(shown.Ink(bold_ink, 0, 400 - bold_ink, 200, White()), 100);  // the other runs
  int r[4];
  BounderPixels(t.get(), r);
  EXPECT_EQ(InkOutside(shown, r), 0);
}

TEST_F(TextDisplayX11, AFamilyWithAnXAlternateShowsTheAlternatesFont) {
  Text t;
  Start(t, "Avant Garde", 12, "Ag");
  ASSERT_EQ(constructForDisplay(t.get()), nullptr);
  EXPECT_STREQ(t->runs[0].font_name, "Avant Garde Roman");
  EXPECT_STREQ(t->runs[0].screen_font,
               "-adobe-helvetica-medium-r-normal--12-120-75-75-p-67-iso8859-1");
  // Making a displayable text displayable again changes nothing.
  t->perchars[0].screen_advance = 99;
  EXPECT_EQ(constructForDisplay(t.get()), nullptr);
  EXPECT_EQ(t->perchars[0].screen_advance, 99);
}

TEST_F(TextDisplayX11, GroupsNeverCrossAnOffsetOrARun) {
  const Pixmap canvas = Canvas(300, 100);
  Text t;
  Start(t, "Times", 12, "ab", 500, 600);
  ResetTextDrawCalls();
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  EXPECT_EQ(TextDrawCalls().groups, 1);
  t->perchars[1].off_x = 40;  // the second character jumps
  ResetTextDrawCalls();
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  EXPECT_EQ(TextDrawCalls().groups, 2);
  Text two;
  Start(two, "Times", 12, "ab", 500, 600);
  SetWeight(two.get(), 1, 1, 1);
  ResetTextDrawCalls();
  ASSERT_EQ(dispTx(canvas, two.get(), nullptr), nullptr);
  EXPECT_EQ(TextDrawCalls().groups, 2);

  // Characters whose laid-out positions agree with the font's pixel advances take one string
  // draw: at 100 dots per inch ten mils make a pixel, so the positions can be made exact.
  Text wide;
  Start(wide, "Times", 12, "mmmm", 500, 600);
  ASSERT_EQ(constructForDisplay(wide.get()), nullptr);
  ScreenRes = 100;
  for (int i = 0; i < 4; ++i) {
    PerChar& c = wide->perchars[i];
    c.tadv_x = 10 * c.screen_advance;
    c.box_x = 10 * c.glyph[0];
  }
  ResetTextDrawCalls();
  ASSERT_EQ(dispTx(canvas, wide.get(), nullptr), nullptr);
  EXPECT_EQ(TextDrawCalls().groups, 1);
  EXPECT_EQ(TextDrawCalls().strings, 1);
  wide->perchars[2].tadv_x += 10;  // one pixel more than the font: the string breaks there
  ResetTextDrawCalls();
  ASSERT_EQ(dispTx(canvas, wide.get(), nullptr), nullptr);
  EXPECT_EQ(TextDrawCalls().strings, 2);
  ScreenRes = 75;
}

TEST_F(TextDisplayX11, HiddenTextDrawsNothingAndHasNoExtent) {
  const Pixmap canvas = Canvas(300, 100);
  Text t;
  Start(t, "Times", 12, "hidden", 500, 600);
  Rect r(0, 0, 2000, 100);  // lower than one line
  wqtSetBounder(t.get(), &r.bounder, 0, 0, 0, 0, nullptr, nullptr);
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  for (int i = 0; i < t->count; ++i) EXPECT_TRUE(t->perchars[i].flags & kCharHidden);
  EXPECT_EQ(Read(canvas, 300, 100).Ink(0, 0, 300, 100, White()), 0);
  std::int32_t b[4] = {1, 1, 1, 1};
  ASSERT_EQ(getOverallBounder(t.get(), 0, -1, b), nullptr);
  EXPECT_EQ((std::vector<int>(b, b + 4)), (std::vector<int>{0, 0, 0, 0}));
  // The cursor next to a character beyond the field is not drawn, but its index is kept.
  wqtStartEdit(t.get(), 0, nullptr, nullptr);
  wqtDrawTextCursor(canvas, t.get(), nullptr, 2, 1, 1);
  EXPECT_EQ(t->edit.cursor, 2);
  EXPECT_FALSE(t->edit.cursor_flags & kCursorShown);
  EXPECT_EQ(Read(canvas, 300, 100).Ink(0, 0, 300, 100, White()), 0);
}

TEST_F(TextDisplayX11, UnderlinesOfZeroThicknessAndPosition) {
  for (int kind : {1, 2}) {
    const Pixmap canvas = Canvas(300, 100);
    Text t;
    Start(t, "Times", 12, "    ", 1000, 1000);  // spaces: the rules are the only ink
    WqTextAttr u{};
    u.underline = kind;
    setTextAttrs(t.get(), &u, kMaskUnderline, 0, -1);
    ASSERT_EQ(constructForDisplay(t.get()), nullptr);
    t->runs[0].ul_position = t->runs[0].ul_thickness = 0;  // 150 and 50 thousandths of an em
    ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
    const Pixels p = Read(canvas, 300, 100);
    p.Save(kind == 1 ? "text_underline_single" : "text_underline_double");
    std::vector<int> rows;
    for (int y = 0; y < 100; ++y)
      if (p.Ink(0, y, 300, 1, White()) > 0) rows.push_back(y);
    const std::vector<int> expected = kind == 1 ? std::vector<int>{77} : std::vector<int>{77, 80};
    EXPECT_EQ(rows, expected) << kind;
  }
}

// The fill of the rasteriser: stencils painted, where.
std::vector<std::pair<int, int>> gStencils;
void RecordStencil(void*, XImage*, int x, int y, int, int, TxFill*) {
  gStencils.emplace_back(x, y);
}
std::vector<int> gRecorded;
void RecordText(WqText*, const std::int32_t*, int pass) { gRecorded.push_back(pass); }

TEST_F(TextDisplayX11, ShadowPassesOfPatternedText) {
  WqRasterServices services{};
  services.digitizeFillText = RecordStencil;
  services.seText = RecordText;
  wqtSetRasterServices(&services);
  const Pixmap canvas = Canvas(300, 100);
  struct Case {
    int kind;
    std::vector<int> dx;  // pixels from the main pass, in drawing order
  } cases[] = {{1, {15, 0}}, {3, {15, -15, 0}}};
  for (const Case& c : cases) {
    Text t;
    Start(t, "Times", 12, "a", 1000, 1000);
    TxFill* fill = wqtNewFillPattern(0);
    fill->shadow_type = c.kind;
    fill->shadow_x = 200;
    WqTextAttr a{};
    a.text_fill = fill;
    setTextAttrs(t.get(), &a, kMaskTextFill, 0, -1);
    wqtFreeFillPattern(fill);
    t->state |= kStateShadowPass | kStateEmbossPass;
    gStencils.clear();
    ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
    ASSERT_EQ(gStencils.size(), c.dx.size()) << c.kind;
    for (std::size_t i = 0; i < c.dx.size(); ++i)
      EXPECT_EQ(gStencils[i].first - gStencils.back().first, c.dx[i]) << c.kind << " " << i;
  }
  // Patterned text reaches the drawable only through the rasteriser's fill.
  EXPECT_EQ(Read(canvas, 300, 100).Ink(0, 0, 300, 100, White()), 0);

  // The recording device draws nothing and records once per selected pass.
  Text t;
  Start(t, "Times", 12, "a", 1000, 1000);
  TmAmSE = 1;
  t->state |= kStateShadowPass | kStateEmbossPass;
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  EXPECT_EQ(gRecorded, (std::vector<int>{2, 1, 0}));
  gRecorded.clear();
  t->state |= kStateNoMainPass;
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  EXPECT_EQ(gRecorded, (std::vector<int>{2, 1}));
  TmAmSE = 0;
  wqtSetRasterServices(nullptr);
  EXPECT_EQ(Read(canvas, 300, 100).Ink(0, 0, 300, 100, White()), 0);
}

TEST_F(TextDisplayX11, TurnedTextDrawsSharedLetterforms) {
  const Pixmap canvas = Canvas(300, 150);
  auto turned = [](Text& t, int x) {
    Start(t, "Times", 24, "Wave", x, 1200);
    WqTextAttr a{};
    a.angle = 300000;  // 30 degrees
    setTextAttrs(t.get(), &a, kMaskAngle, 0, -1);
  };
  Text t;
  turned(t, 400);
  ResetTextDrawCalls();
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  EXPECT_FALSE(t->runs[0].flags & kRunXFont);
  EXPECT_EQ(TextDrawCalls().glyphs, 4);
  const int items = WqFontCacheRoot.caches[kLetterformsCache].itemCount;
  EXPECT_EQ(items, 4);
  Text again;
  turned(again, 2200);
  ASSERT_EQ(dispTx(canvas, again.get(), nullptr), nullptr);
  EXPECT_EQ(WqFontCacheRoot.caches[kLetterformsCache].itemCount, items);  // shared
  EXPECT_STREQ(t->perchars[0].string, again->perchars[0].string);
  const Pixels p = Read(canvas, 300, 150);
  p.Save("text_turned_letterforms");
  int r[4];
  BounderPixels(t.get(), r);
  EXPECT_GT(p.Ink(r[0], r[1], r[2], r[3], White()), 80);
  int s[4];
  BounderPixels(again.get(), s);
  EXPECT_EQ(p.Ink(0, 0, 300, 150, White()),
            p.Ink(r[0], r[1], r[2], r[3], White()) + p.Ink(s[0], s[1], s[2], s[3], White()));
  // The ink leans: the top of the word lies to the right of its foot.
  int first_row = -1, last_row = -1;
  for (int y = r[1]; y < r[1] + r[3]; ++y)
    if (p.Ink(r[0], y, r[2], 1, White()) > 0)
      last_row = y, first_row = first_row < 0 ? y : first_row;
  auto leftmost = [&](int y) {
    for (int x = r[0]; x < r[0] + r[2]; ++x)
      if (p.at(x, y) != White()) return x;
    return -1;
  };
  EXPECT_GT(leftmost(first_row), leftmost(last_row));

  // Unequal zooms draw letterforms too.
  Text zoomed;
  Start(zoomed, "Times", 12, "ab", 500, 600);
  wqtSetZoom(zoomed.get(), 2000, 1000);
  ASSERT_EQ(constructForDisplay(zoomed.get()), nullptr);
  EXPECT_FALSE(zoomed->runs[0].flags & kRunXFont);
}

TEST_F(TextDisplayX11, EditedTextRedrawsLikeTheEditedTextDrawnFresh) {
  const char* const kWords = "Lorem ipsum dolor sit amet, consectetur adipiscing elit";
  auto field = [](Text& t, const std::string& chars) {
    Start(t, "Times", 12, chars, 500, 500);
    wqtSetFieldWidth(t.get(), 1800);
  };
  // The same characters drawn fresh: what the edited text's redisplay must show.
  auto fresh = [&](Text& edited, bool bold) {
    const Pixmap canvas = Canvas(300, 150);
    Text u;
    field(u, edited.Chars());
    if (bold) SetWeight(u.get(), 1, 6, 5);
    ResetTextDrawCalls();
    EXPECT_EQ(dispTx(canvas, u.get(), nullptr), nullptr);
    return Read(canvas, 300, 150);
  };
  const Pixmap edited = Canvas(300, 150);
  Text t;
  field(t, kWords);
  ASSERT_EQ(dispTx(edited, t.get(), nullptr), nullptr);
  std::vector<int> starts;
  for (int i = 1; i < t->count; ++i)
    if (t->perchars[i].off_y != 0) starts.push_back(i);
  ASSERT_EQ(starts.size(), 2u);
  // One character in the middle of the third line: redisplay starts at the second line's start.
  ASSERT_EQ(t.Insert((starts[1] + t->count) / 2, "W"), 1);
  ASSERT_NE(t->snapshot, nullptr);
  EXPECT_EQ(t->edit.first_editable, starts[0]);
  // Then words that wrap again, a deletion that pulls a word back, and a bold range.
  struct Edit {
    int at, count;
    const char* chars;  // null: delete
  } edits[] = {{0, 0, nullptr},
               {starts[0] + 3, 0, "extra words "},
               {starts[0] + 3, 12, nullptr},
               {2, 0, "W"}};
  for (const Edit& e : edits) {
    const std::string step = std::to_string(&e - edits);
    if (e.chars != nullptr) {
      ASSERT_EQ(t.Insert(e.at, e.chars), 1);
    } else if (e.count > 0) {
      ASSERT_EQ(delChars(t.get(), e.at, e.count), 1);
    }
    ResetTextDrawCalls();
    ASSERT_EQ(dispTx(edited, t.get(), nullptr), nullptr);
    const int incremental = TextDrawCalls().strings;
    EXPECT_EQ(t->snapshot, nullptr);
    EXPECT_EQ(t->edit.first_editable, 0);
    const Pixels b = fresh(t, false);
    EXPECT_LT(incremental, TextDrawCalls().strings) << t.Chars();  // only what changed again
    const Pixels a = Read(edited, 300, 150);
    a.Save("text_lift_edited_" + step);
    b.Save("text_lift_fresh_" + step);
    EXPECT_EQ(Differences(a, b), 0) << t.Chars();
  }
  SetWeight(t.get(), 1, 6, 5);
  ASSERT_EQ(dispTx(edited, t.get(), nullptr), nullptr);
  const Pixels a = Read(edited, 300, 150);
  a.Save("text_lift_bold");
  EXPECT_EQ(Differences(a, fresh(t, true)), 0);
}

TEST_F(TextDisplayX11, LiftBoxesGrowAndComeFromTheBackingPixmap) {
  const Pixmap canvas = Canvas(200, 100, Black());
  wqtInitGCs(canvas);
  struct Case {
    int mils, pixels, lifted;
  } cases[] = {{413, 31, 37}, {400, 30, 30}};
  for (const Case& c : cases) {
    Text t;
    Start(t, "Times", 12, "m", 0, 0);
    ASSERT_EQ(constructForDisplay(t.get()), nullptr);
    TxAttr* run = &t->runs[0];
    run->flags &= ~kRunXFont;
    PerChar& r = t->perchars[0];
    r.box_x = 1000, r.box_y = 400, r.box_w = c.mils, r.box_h = 133;
    ASSERT_EQ(milsToPix(c.mils, ScreenRes), c.pixels);
    Fill(canvas, 0, 0, 200, 100, Black());
    setLiftColor(t.get(), wqLiftGC);
    const GEpoint start{0, 0};
    liftText(t.get(), canvas, wqLiftGC, run, 0, 1, &start);
    EXPECT_EQ(Read(canvas, 200, 100).Ink(0, 35, 200, 1, Black()), c.lifted) << c.mils;
  }
  // With a backing pixmap the area is copied from it, at the box less the pixmap's origin.
  const Pixmap backing = Canvas(200, 100, Black());
  Fill(backing, 60, 0, 20, 100, White());
  Fill(canvas, 0, 0, 200, 100, Black());
  Text t;
  Start(t, "Times", 12, "m", 0, 0);
  ASSERT_EQ(constructForDisplay(t.get()), nullptr);
  t->runs[0].flags &= ~kRunXFont;
  PerChar& r = t->perchars[0];
  r.box_x = 1000, r.box_y = 400, r.box_w = 400, r.box_h = 133;  // pixels 75 to 104, 30 to 39
  t->edit.pixmap = backing;
  t->edit.edit_rect[0] = 10, t->edit.edit_rect[1] = 0;
  const GEpoint start{0, 0};
  liftText(t.get(), canvas, wqLiftGC, &t->runs[0], 0, 1, &start);
  const Pixels p = Read(canvas, 200, 100);
  p.Save("text_lift_from_pixmap");
  // Canvas 75 to 89 come from the backing's white band 65 to 79, the rest of the box is black.
  EXPECT_EQ(p.Ink(0, 35, 200, 1, Black()), 15);
  EXPECT_EQ(p.at(75, 35), White());
  EXPECT_EQ(p.at(89, 35), White());
  EXPECT_EQ(p.at(90, 35), Black());
  EXPECT_EQ(p.Ink(0, 40, 200, 60, Black()), 0);
}

TEST_F(TextDisplayX11, HighlightingTwiceRestoresTheScreen) {
  const Pixmap canvas = Canvas(300, 150);
  Text t;
  Start(t, "Times", 12, "mmm mmm mmm", 500, 500);
  wqtSetFieldWidth(t.get(), 600);
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  const Pixels before = Read(canvas, 300, 150);
  ResetTextDrawCalls();
  wqtHiliteText(canvas, t.get(), 2, 4);  // "m mm" over two lines
  EXPECT_EQ(TextDrawCalls().highlights, 2);
  const Pixels lit = Read(canvas, 300, 150);
  lit.Save("text_highlight");
  EXPECT_GT(Differences(before, lit), 100);
  wqtHiliteText(canvas, t.get(), 2, 4);
  EXPECT_EQ(Differences(before, Read(canvas, 300, 150)), 0);
  ResetTextDrawCalls();
  wqtHiliteText(canvas, t.get(), 9, 4);  // out of range: nothing
  EXPECT_EQ(TextDrawCalls().highlights, 0);
}

TEST_F(TextDisplayX11, TheCursorIsDrawnOnceAndRedrawnByDisplay) {
  const Pixmap canvas = Canvas(300, 150);
  Text t;
  Start(t, "Times", 12, "ab", 1000, 1000);
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  const Pixels plain = Read(canvas, 300, 150);
  wqtStartEdit(t.get(), 0, nullptr, nullptr);
  wqtDrawTextCursor(canvas, t.get(), nullptr, 1, 1, 1);
  const Pixels once = Read(canvas, 300, 150);
  wqtDrawTextCursor(canvas, t.get(), nullptr, 1, 1, 1);  // lifts the first, draws again
  EXPECT_EQ(Differences(once, Read(canvas, 300, 150)), 0);
  EXPECT_GT(Differences(plain, once), 10);
  // The triangle's apex two pixels above the cursor point: its row below is inked.
  const int x = milsToPix(1000 + t->perchars[0].tadv_x, ScreenRes), y = 75;
  EXPECT_EQ(t->edit.cursor_points[0], x - 3);
  EXPECT_EQ(t->edit.cursor_points[3], y - 2);
  EXPECT_NE(once.at(x, y - 1), plain.at(x, y - 1));
  EXPECT_EQ(once.at(x, y - 3), plain.at(x, y - 3));
  wqtLiftTextCursor(canvas, t.get());
  EXPECT_EQ(Differences(plain, Read(canvas, 300, 150)), 0);
  // Display lifts the cursor, draws, and puts it back with its shape and look.
  wqtDrawTextCursor(canvas, t.get(), nullptr, 2, 1, 0);
  ASSERT_EQ(dispTx(canvas, t.get(), nullptr), nullptr);
  EXPECT_TRUE(t->edit.cursor_flags & kCursorShown);
  EXPECT_EQ(t->edit.cursor_point_count, 4);  // the inactive diamond
  EXPECT_EQ(t->edit.cursor, 2);
  wqtLiftTextCursor(canvas, t.get());
  EXPECT_EQ(Differences(plain, Read(canvas, 300, 150)), 0);
}

TEST_F(TextDisplayX11, ContextsAreMadeOncePerDisplayAndDepth) {
  const Pixmap canvas = Canvas(10, 10);
  wqtInitGCs(canvas);
  GC first = wqTextGC;
  ASSERT_NE(first, nullptr);
  wqtInitGCs(canvas);
  EXPECT_EQ(wqTextGC, first);
  const Pixmap mono = XCreatePixmap(dpy_, root_, 10, 10, 1);
  wqtInitGCs(mono);  // another depth: the old ones are freed, new ones made
  EXPECT_NE(wqTextGC, nullptr);
  XFreePixmap(dpy_, mono);
  wqtInitGCs(canvas);
  XSync(dpy_, False);
  // A display that closes takes its contexts with it.
  Display* other = XOpenDisplay(gwtest::FixtureDisplayName().c_str());
  ASSERT_NE(other, nullptr);
  Window other_root = DefaultRootWindow(other);
  const WqtDisplayGlobals g{&other, pixels_, &other_root, &other_root, &other_root, nullptr};
  wqtSetDisplayGlobals(&g);
  wqtInitGCs(other_root);
  EXPECT_NE(wqTextGC, nullptr);
  XCloseDisplay(other);
  EXPECT_EQ(wqTextGC, nullptr);
  EXPECT_EQ(PixGC, nullptr);
  wqtSetDisplayGlobals(&globals_);
}

TEST_F(TextDisplayX11, AWindowTakesTypedKeysAndClicks) {
  const Window win = MapWindow(dpy_, root_, 420, 300, 100, White(), KeyPressMask | ButtonPressMask);
  XSetInputFocus(dpy_, win, RevertToParent, CurrentTime);
  ASSERT_TRUE(gwtest::HasXTest(dpy_));
  Text t;
  Start(t, "Times", 12, "ab", 1000, 800);
  wqtStartEdit(t.get(), 0, nullptr, nullptr);
  t->edit.cursor = 2;
  ASSERT_EQ(dispTx(win, t.get(), nullptr), nullptr);
  auto next = [&](int type, XEvent* ev) {
    for (int i = 0; i < 500; ++i) {
      while (XPending(dpy_)) {
        XNextEvent(dpy_, ev);
        if (ev->type == type) return true;
      }
      XSync(dpy_, False);
      if (!XPending(dpy_)) usleep(10000);
    }
    return false;
  };
  int sx = 0, sy = 0;
  Window child;
  XTranslateCoordinates(dpy_, win, root_, 10, 10, &sx, &sy, &child);
  gwtest::MovePointer(dpy_, sx, sy);
  gwtest::TypeText(dpy_, "cd");
  for (int typed = 0; typed < 2;) {
    XEvent ev;
    ASSERT_TRUE(next(KeyPress, &ev));
    char buf[8] = {};
    KeySym sym = 0;
    if (XLookupString(&ev.xkey, buf, sizeof buf, &sym, nullptr) != 1) continue;
    const TXStr c = static_cast<unsigned char>(buf[0]);
    ASSERT_EQ(insChars(t.get(), &c, t->edit.cursor, 1), 1);
    ASSERT_EQ(dispTx(win, t.get(), nullptr), nullptr);
    ++typed;
  }
  EXPECT_EQ(t.Chars(), "abcd");
  EXPECT_EQ(t->edit.cursor, 4);
  // A click just right of the second character's middle puts the cursor after it.
  GEpoint at{};
  pointAtIndex(t.get(), 1, &at);
  const int cx = milsToPix(at.x + t->perchars[1].tadv_x, ScreenRes) - 1, cy = 75 - 4;
  XTranslateCoordinates(dpy_, win, root_, cx, cy, &sx, &sy, &child);
  gwtest::MovePointer(dpy_, sx, sy);
  gwtest::Click(dpy_, 1);
  XEvent ev;
  ASSERT_TRUE(next(ButtonPress, &ev));
  const GEpoint click{wqtPixToMils(ev.xbutton.x, ScreenRes), wqtPixToMils(ev.xbutton.y, ScreenRes)};
  wqtDrawTextCursor(win, t.get(), nullptr, indexAtPoint(t.get(), &click), 1, 1);
  EXPECT_EQ(t->edit.cursor, 2);
  EXPECT_TRUE(t->edit.cursor_flags & kCursorShown);
  Read(win, 300, 100).Save("text_typed_and_clicked");
}

}  // namespace
}  // namespace texttest
