// A sheet drawn inside another document: the inset description and its
// units, the scale modes, the sources and their sizes, the error text, the
// first page of a large sheet, and what a drawing leaves behind. Drawings
// are recorded into a print stream opened by the test (the inset itself
// opens none), so that what they draw reads back in mils.
#include "printing/inset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/host_text.h"
#include "host/insets.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/print_profile.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "print_fixture.h"
#include "runtime/font_metrics.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"
#include "siblings/sibling_stubs.h"
#include "state/print_state.h"
#include "views/named_views.h"

namespace gridwork::testing {
namespace {

// Values fill the elements from 0 upwards, so a short list leaves the later ones unset. The clip
// of the icon test uses this.
MoxData Ints(std::initializer_list<int> values) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (int v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

// A description with the rectangle and the elements given.
MoxData Description(std::initializer_list<int> rect,
                    std::initializer_list<std::pair<int, MoxData>> more = {}) {
  // Element 1 is the rectangle as x, y, width, height. The tests add 0 for units, 2 for the clip,
  // 5 for an icon, 6 and 7 for the scales across and down, 8 for the scale mode, 13 for clearing,
  // 15 for the border and 16 for grey. Without units the numbers are mils.
  MoxData d = WqMakeArray(0);
  d = WqAddDataToArray(d, 1, Ints(rect));
  for (const auto& [i, v] : more) d = WqAddDataToArray(d, i, v);
  return d;
}

// The data array of an inset: the instance and the source.
MoxData Data(int32_t uid, MoxData source) {
  // A source of 0 leaves element 2 unset, which stands for the sheet as a whole and not for an
  // error.
  MoxData d = WqMakeArray(0);
  d = WqAddIntToArray(d, 1, uid);
  if (source) d = WqAddDataToArray(d, 2, source);
  return d;
}

// The element number selects the kind of source: 3 holds a range such as A1..C3, 2 a chart name,
// and 1 another name to look up.
MoxData Source(int element, const char* text) {
  return WqAddStrToArray(WqMakeArray(0), element, text);
}

// Draw records one inset and leaves the result in drawn_, which Page reads. Measure and Scales
// test the sizing steps separately, without drawing.
class InsetTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // Each cell holds its own name, so a text found in the drawing tells which cell it came from.
    for (const char* cell : {"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3"})
      Type(cell, cell);
  }
  void TearDown() override {
    // Drawing a large sheet keeps a view in the print state for reuse. It is released while the
    // context still exists, before the base class takes that down.
    ssFreeInsetViews(ctx_);
    PrintTest::TearDown();
  }

  // Draws into a print stream of the test's; the pages read back.
  int Draw(MoxData data, MoxData description) {
    // The stream and its page must be open before the inset is drawn, and the stream closed before
    // the spool is read. Both arrays are freed here on success and failure alike, so every call
    // needs new ones.
    const std::string spool = Path("inset.spool");
    EXPECT_EQ(SEinit(spool.c_str()), 0);
    TmAmSE = 1;
    // The page is 20000 mils each way, larger than the rectangles the tests draw into.
    se_newpage(0, 20000, 20000, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
    const int rc = ssPrintInset(ctx_, nullptr, data, description);
    SEterm();
    TmAmSE = 0;
    drawn_ = hosttest::ReadPrintSpool(spool);
    WqFreeData(data);
    WqFreeData(description);
    return rc;
  }
  const hosttest::PrintedPage& Page() {
    static const hosttest::PrintedPage none;
    // When no page was recorded this gives an empty one, so a check for texts or lines can run
    // without indexing past the end.
    return drawn_.pages.empty() ? none : drawn_.pages[0];
  }
  int Measure(MoxData source, int32_t* w, int32_t* h) {
    // The source is freed after measuring, so it cannot be passed on to Draw; the tests build it a
    // second time.
    const int rc = ssGetDocSourceArea(ctx_, 0, source, w, h);
    WqFreeData(source);
    return rc;
  }
  // The scale factors of content cw x ch in a rectangle, as {scaleX, scaleY, x, y}.
  std::vector<int32_t> Scales(int32_t cw, int32_t ch, MoxData description) {
    // Measuring is skipped: the content size goes straight into the print state, with no title
    // rows or columns, and the rectangle's size comes from the parsed description. That lets the
    // arithmetic be checked with round numbers.
    SSInsetParams params{};
    SSPageSetup setup{};
    ssInsetMoxToInsetP(ctx_, description, &params, &setup);
    WqFreeData(description);
    SSPrintState& p = ctx_->print;
    p.totalWidth = cw;
    p.totalHeight = ch;
    p.titleColumnsWidth = p.titleRowsHeight = 0;
    // The origin starts at 0, so a result such as 300, 400 shows that the function itself added
    // the rectangle's corner.
    int32_t x = 0, y = 0, w = setup.pageWidth, h = setup.pageHeight;
    ssSetInsetScaleFactors(ctx_, &params, &x, &y, &w, &h);
    std::vector<int32_t> out{p.scaleX, p.scaleY, x, y};
    // The scales and draw flags live in the shared print state; they are reset so that one row of
    // the table cannot affect the next.
    p.scaleX = p.scaleY = 100;
    p.drawFlags = 0;
    return out;
  }
  std::string ErrorText(const char* name) {
    // The message goes through XLT as in the library, so the expected text follows the language in
    // use.
    return std::string(name) + ": " + XLT("No such Chart, View or Range in SS doc");
  }
  // The caller copies the page setup before drawing and passes that copy here. Drawing an inset
  // borrows the document's setup and print state, and both must be back afterwards, also when the
  // drawing was refused or its source was missing.
  void ExpectPutBack(const SSPageSetup& setup) {
    const SSPrintState& p = ctx_->print;
    const SSPageSetup& now = ctx_->docGlobals->pageSetup;
    EXPECT_EQ(now.leftMargin, setup.leftMargin);
    EXPECT_EQ(now.topMargin, setup.topMargin);
    EXPECT_EQ(now.rightMargin, setup.rightMargin);
    EXPECT_EQ(now.pageWidth, setup.pageWidth);
    EXPECT_EQ(now.pageHeight, setup.pageHeight);
    EXPECT_EQ(p.scaleX, 100);
    EXPECT_EQ(p.scaleY, 100);
    EXPECT_EQ(p.printing, 0);
    EXPECT_EQ(p.drawHandle, nullptr);
    EXPECT_EQ(p.pagination, nullptr);
    EXPECT_EQ(p.printViewId, 0u);
    EXPECT_EQ(p.drawFlags & (prtdraw::kInsetClip | prtdraw::kChartInset), 0u);
  }

  hosttest::PrintedSpool drawn_;
};

// The pair says how many units make how many inches: 72 units to 1 inch turn 72 into 1000 mils. A
// zero or negative member gives no usable ratio, and the value passes through unchanged, which
// also avoids a division by zero.
TEST_F(InsetTest, UnitsConvertToMilsAndUnknownUnitsStayMils) {
  struct Case {
    double per, inches;
    int32_t width, expected;
  } cases[] = {
      {1000, 1, 5000, 5000}, {72, 1, 72, 1000},  {0, 1, 640, 640},
      {72, 0, 640, 640},     {-72, 1, 640, 640},
  };
  for (const Case& c : cases) {
    int32_t rect[4] = {0, 0, c.width, 10};
    ssConvertInstanceRectToMils(rect, c.per, c.inches, 0);
    EXPECT_EQ(rect[2], c.expected) << c.per << "/" << c.inches;
  }
}

TEST_F(InsetTest, TheDescriptionHasItsDefaultsAndAClipKeepsWhatItLeavesOut) {
  SSInsetParams params{};
  SSPageSetup setup{};
  const SSPageSetup before = ctx_->docGlobals->pageSetup;
  // The clip has a null x, no y, a width of 36 and no height, so both ways of leaving a value out
  // are covered. The missing ones come from the inset rectangle.
  MoxData clip = WqAddIntToArray(WqWriteArray(WqMakeArray(0), 0, 0), 2, 36);
  MoxData d = Description({72, 144, 720, 360}, {{0, Ints({72, 1})}, {2, clip}});
  ssInsetMoxToInsetP(ctx_, d, &params, &setup);
  WqFreeData(d);
  EXPECT_EQ(params.insetBox.x, 1000);
  EXPECT_EQ(params.insetBox.y, 2000);
  EXPECT_EQ(params.insetBox.width, 10000);
  // The x taken over from the rectangle is 72 units, or 1000 mils. Converting it a second time
  // would give about 13889.
  EXPECT_EQ(params.clipBox.x, 1000) << "converted once";
  EXPECT_EQ(params.clipBox.y, 2000);
  EXPECT_EQ(params.clipBox.width, 500);
  EXPECT_EQ(params.clipBox.height, 5000);
  // The inset acts as a page of its own: its rectangle is the page size and its margins are 0.
  // This goes into the setup passed in, and the document's own stays as it was.
  EXPECT_EQ(setup.pageWidth, 10000);
  EXPECT_EQ(setup.pageHeight, 5000);
  EXPECT_EQ(setup.leftMargin, 0);
  EXPECT_EQ(setup.bottomMargin, 0);
  EXPECT_EQ(params.clearFirst, 1);
  EXPECT_EQ(params.border, 1);
  EXPECT_EQ(params.greyOut, 0);
  EXPECT_EQ(ctx_->docGlobals->pageSetup.leftMargin, before.leftMargin);

  // The mode may be a text or a number, and the fallbacks differ: an unknown text gives 0, clip to
  // fit, while the number 7 gives 1, scale to fit.
  struct Mode {
    MoxData value;
    int32_t mode;
  } modes[] = {
      {WqMakeStrData(-1, "clip to fit"), 0},
      {WqMakeStrData(-1, "scale to fit"), 1},
      {WqMakeStrData(-1, "scale if clips"), 2},
      {WqMakeStrData(-1, "shrink a bit"), 0},
      {WqMakeIntData(2), 2},
      {WqMakeIntData(7), 1},
  };
  for (const Mode& m : modes) {
    MoxData with = Description({0, 0, 100, 100}, {{8, m.value}});
    ssInsetMoxToInsetP(ctx_, with, &params, &setup);
    WqFreeData(with);
    EXPECT_EQ(params.scaleMode, m.mode);
  }
}

TEST_F(InsetTest, ScaleModesAsATable) {
  auto mode = [](const char* text) { return std::pair<int, MoxData>{8, WqMakeStrData(-1, text)}; };
  auto num = [](int i, double v) { return std::pair<int, MoxData>{i, WqMakeFloatData(v)}; };
  // Clip to fit without scales: 100 % from the corner.
  EXPECT_EQ(Scales(20000, 20000, Description({300, 400, 5000, 5000})),
            (std::vector<int32_t>{100, 100, 300, 400}));
  // Scale if clips: content that fits keeps its scale, content that does not fits.
  EXPECT_EQ(
      Scales(1000, 1000,
             Description({0, 0, 5000, 5000}, {mode("scale if clips"), num(6, 150), num(7, 200)})),
      (std::vector<int32_t>{150, 200, 0, 0}));
  // The content is four times too wide, so 5000 * 100 / 20000 gives 25 percent, although its
  // height would fit unscaled.
  EXPECT_EQ(Scales(20000, 5000, Description({0, 0, 5000, 5000}, {mode("scale if clips")}))[0], 25);
  // Scale to fit: apart, with proportions both the smaller, centred.
  EXPECT_EQ(Scales(10000, 2500, Description({0, 0, 5000, 5000}, {mode("scale to fit")})),
            (std::vector<int32_t>{50, 200, 0, 0}));
  // The width allows 50 percent and the height 200; keeping proportions takes 50 for both. The
  // content is then 1250 high in a rectangle of 5000, so it starts at 1875. Across it fills the
  // rectangle, and x stays 0.
  EXPECT_EQ(Scales(10000, 2500,
                   Description({0, 0, 5000, 5000}, {mode("scale to fit"), num(9, 1), num(10, 1)})),
            (std::vector<int32_t>{50, 50, 0, (5000 - 1250) / 2}));
  // Scale to fit also enlarges: 100 mils stretched to 5000 need 5000 percent.
  EXPECT_EQ(Scales(100, 100, Description({0, 0, 5000, 5000}, {mode("scale to fit")}))[0], 5000);
  // Content without size counts as one mil.
  EXPECT_EQ(Scales(0, 0, Description({0, 0, 50, 50}, {mode("scale to fit")}))[0], 5000);
}

TEST_F(InsetTest, ARangeMeasuresItsCellsAndDrawsInTheRectangle) {
  int32_t w = 0, h = 0;
  ASSERT_EQ(Measure(Source(3, "A1..C3"), &w, &h), 0);
  const SSPrintState& p = ctx_->print;
  const SSView* view = ssViewOf(ctx_, static_cast<uint32_t>(ctx_->curWin->view));
  ASSERT_NE(view, nullptr);
  const int32_t column = view->defColWidth * p.digitWidth + p.columnPad;
  // The cells and a pad on the left, as the page lays them out.
  EXPECT_EQ(w, p.columnPad + 3 * column);
  // Row heights are in points. Adding 71 before dividing by 72 rounds up to the next mil: 12
  // points give 167, not 166.
  const int32_t row = (view->defRowHeight * 1000 + 71) / 72 + p.rowPad;
  EXPECT_EQ(h, p.rowPad + 3 * row);
  EXPECT_EQ(GetTempView(ctx_, "zzz1", 0), -1) << "the range's temporary view is gone";

  const SSPageSetup before = ctx_->docGlobals->pageSetup;
  ASSERT_EQ(Draw(Data(uid_, Source(3, "A1..C3")), Description({1000, 2000, 3000, 1000})), 0);
  ExpectPutBack(before);
  bool a1 = false;
  for (const hosttest::PrintedText& t : Page().texts)
    if (t.text == "A1") {
      a1 = true;
      // The pads keep the text from starting exactly at the corner, so it is checked to begin
      // within the first column and to have its baseline below the top edge.
      EXPECT_GE(t.x, 1000);
      EXPECT_LT(t.x, 1000 + column);
      EXPECT_GT(t.y, 2000);
    }
  EXPECT_TRUE(a1);
  // Cleared first, then framed by four lines on its edges.
  ASSERT_GE(Page().polylines.size(), 5u);
  EXPECT_TRUE(Page().polylines.front().fill);
  // The frame is drawn last, so its four lines are the last four recorded, with the top edge
  // leading. It ends at 3999 because a width of 3000 from 1000 has 3999 as its last mil.
  const hosttest::PrintedPolyline& top = Page().polylines[Page().polylines.size() - 4];
  EXPECT_EQ(top.paths[0], (std::vector<int32_t>{1000, 2000, 3999, 2000}));
  EXPECT_EQ(top.dashStyle, 0);
}

// Element 13 turns clearing off, 15 asks for border kind 2 and 16 for the grey cover. The
// positions counted from the end of the list prove the order: sheet first, then grey, then the
// frame on top.
TEST_F(InsetTest, ModeTwoDashesTheFrameGreyOverComesBeforeItAndNoClearingLeavesTheGround) {
  ASSERT_EQ(
      Draw(Data(uid_, Source(3, "A1..C3")),
           Description({0, 0, 3000, 1000},
                       {{13, WqMakeIntData(0)}, {15, WqMakeIntData(2)}, {16, WqMakeIntData(1)}})),
      0);
  const std::vector<hosttest::PrintedPolyline>& lines = Page().polylines;
  ASSERT_GE(lines.size(), 5u);
  // A filled closed rectangle has five points, so ten numbers. The grey cover has that shape too,
  // so this holds because lines of the sheet are recorded ahead of it.
  EXPECT_FALSE(lines.front().fill && lines.front().paths[0].size() == 10) << "not cleared first";
  const hosttest::PrintedPolyline& grey = lines[lines.size() - 5];
  EXPECT_TRUE(grey.fill);
  // Unlike the frame lines, the filled area runs to the full 3000 by 1000 and returns to its
  // starting point.
  EXPECT_EQ(grey.paths[0], (std::vector<int32_t>{0, 0, 3000, 0, 3000, 1000, 0, 1000, 0, 0}));
  for (size_t i = lines.size() - 4; i < lines.size(); ++i) EXPECT_EQ(lines[i].dashStyle, 2);
}

// A source that cannot be found still gets a size, that of the message shown in its place, so the
// caller can make room for it. The code 20647 comes back from measuring and drawing alike.
TEST_F(InsetTest, AMissingSourceShowsTheErrorText) {
  int32_t w = 0, h = 0;
  ASSERT_EQ(Measure(Source(1, "Nosuch"), &w, &h), 20647);
  int ascent = 0;
  const std::string text = ErrorText("Nosuch");
  // The message is set in 14 point bold, and the measured area is 2 mils larger than the text in
  // each direction.
  EXPECT_EQ(w, ImgTextWidth(wqDefaultSansSerifFont, 14, 1, 0, text.c_str(),
                            static_cast<int>(text.size())) +
                   2);
  EXPECT_EQ(h, ImgTextHeight(wqDefaultSansSerifFont, 14, 1, 0, &ascent) + 2);
  EXPECT_EQ(Measure(Source(3, "A1..."), &w, &h), 20647) << "a range that does not parse";
  EXPECT_EQ(Measure(Source(2, "Chart9"), &w, &h), 20647);
  // A name longer than the room kept for it is cut, not written past it.
  const std::string longName(3000, 'v');
  EXPECT_EQ(Measure(Source(1, longName.c_str()), &w, &h), 20647);
  EXPECT_LT(w, ImgTextWidth(wqDefaultSansSerifFont, 14, 1, 0, longName.c_str(), 3000));

  const SSPageSetup before = ctx_->docGlobals->pageSetup;
  EXPECT_EQ(Draw(Data(uid_, Source(1, "Nosuch")), Description({500, 600, 8000, 1000})), 20647);
  ExpectPutBack(before);
  ASSERT_EQ(Page().texts.size(), 1u);
  const hosttest::PrintedText& t = Page().texts[0];
  EXPECT_EQ(t.text, text);
  EXPECT_EQ(t.x, 500);
  // The baseline lies one ascent below the rectangle's top edge. The ascent was filled in by the
  // height call above.
  EXPECT_EQ(t.y, 600 + ascent);
  // The print stream records sizes in ten-thousandths of a point.
  EXPECT_EQ(t.size, 14 * 10000);
  EXPECT_NE(t.font.find("Bold"), std::string::npos) << t.font;
  EXPECT_EQ(t.ink[3], 255);
}

// The limit is inclusive: 9 percent is refused and 10 is drawn. A refusal returns 1, leaves a
// message pending and comes before clearing and framing, so the page stays empty.
TEST_F(InsetTest, AScaleBelowTenPercentIsRefusedAndTenDraws) {
  const SSPageSetup before = ctx_->docGlobals->pageSetup;
  auto at = [](double percent) {
    return Description({0, 0, 3000, 1000},
                       {{6, WqMakeFloatData(percent)}, {7, WqMakeFloatData(percent)}});
  };
  EXPECT_EQ(Draw(Data(uid_, Source(3, "A1..C3")), at(9)), 1);
  // The pending text can be null, and a std::string must not be built from a null pointer.
  EXPECT_EQ(std::string(ctx_->display.pendingError.text ? ctx_->display.pendingError.text : ""),
            XLT("Print To Fit failed"));
  EXPECT_TRUE(Page().polylines.empty() && Page().texts.empty()) << "nothing drawn";
  ExpectPutBack(before);
  EXPECT_EQ(Draw(Data(uid_, Source(3, "A1..C3")), at(10)), 0);
  EXPECT_FALSE(Page().texts.empty());
}

// What the graphics engine was last asked to draw as an icon.
struct IconCall {
  int calls = 0;
  int32_t uid = 0, kind = 0, flags = 0, rect[4] = {}, visible[4] = {};
  TaskId task = 0;
};
// The engine hook is a plain function pointer and cannot carry state, so the recorder leaves its
// findings in this global. A test resets it before installing the hook.
IconCall lastIcon;

int32_t Field(const void* record, int at) {
  int32_t v;
  // The record is raw bytes with fields at byte offsets. Copying avoids reading an int32_t through
  // a pointer that may be misaligned.
  std::memcpy(&v, static_cast<const uint8_t*>(record) + at, sizeof v);
  return v;
}

// Values are copied out during the call, because Draw frees the arrays before the test looks at
// them. The return value 1 differs from the expected result 0, which shows that the engine's
// answer is not passed on.
int RecordIcon(void*, MoxData args, void* record, int32_t kind, TaskId task) {
  ++lastIcon.calls;
  lastIcon.uid = WqIntFromArray(args, 1);
  lastIcon.kind = kind;
  lastIcon.task = task;
  lastIcon.flags = Field(record, WQ_INSET_FLAGS);
  for (int i = 0; i < 4; ++i) {
    lastIcon.rect[i] = Field(record, WQ_INSET_RECT + 4 * i);
    lastIcon.visible[i] = Field(record, WQ_INSET_VISIBLE + 4 * i);
  }
  return 1;
}

TEST_F(InsetTest, AnIconIsTheGraphicsEnginesAndChangesNothing) {
  const SSPageSetup before = ctx_->docGlobals->pageSetup;
  // Without the engine nothing is drawn.
  EXPECT_EQ(Draw(Data(uid_, 0), Description({0, 0, 3000, 1000}, {{5, WqMakeIntData(1)}})), 0);
  EXPECT_TRUE(Page().polylines.empty() && Page().texts.empty());
  EXPECT_EQ(ctx_->print.insetSourceMeasured, 0) << "not even measured";
  ExpectPutBack(before);

  // The engine gets the data array and the host's record of the description.
  lastIcon = IconCall{};
  GEEXPORT_WqRenderIconObject = &RecordIcon;
  const int rc = Draw(
      Data(uid_, 0), Description({10, 20, 3000, 1000},
                                 {{5, WqMakeIntData(1)}, {2, Ints({50})}, {15, WqMakeIntData(2)}}));
  // The hook is put back before the first assertion. A failing ASSERT leaves the test at once, and
  // the recorder would otherwise stay installed for later tests.
  GEEXPORT_WqRenderIconObject = &WqRenderIconObject;
  EXPECT_EQ(rc, 0) << "the engine's answer is not the result";
  ASSERT_EQ(lastIcon.calls, 1);
  EXPECT_EQ(lastIcon.uid, uid_);
  EXPECT_EQ(lastIcon.kind, 3);
  EXPECT_EQ(lastIcon.task, OwnerTask(ctx_));
  EXPECT_EQ(std::vector<int32_t>(lastIcon.rect, lastIcon.rect + 4),
            (std::vector<int32_t>{10, 20, 3000, 1000}));
  // The clip gives just its x, 50; y, width and height are filled from the rectangle.
  EXPECT_EQ(std::vector<int32_t>(lastIcon.visible, lastIcon.visible + 4),
            (std::vector<int32_t>{50, 20, 3000, 1000}));
  EXPECT_TRUE(lastIcon.flags & WQ_INSET_F_ICON);
  // The border kind takes two bits of the flags, so it is shifted down and masked before the
  // comparison with 2.
  EXPECT_EQ((lastIcon.flags >> WQ_INSET_F_BORDER_SHIFT) & 3, 2);
  EXPECT_FALSE(lastIcon.flags & WQ_INSET_F_ON_SCREEN);
  EXPECT_TRUE(Page().polylines.empty() && Page().texts.empty());
  ExpectPutBack(before);

  // A description without a rectangle asks the engine nothing.
  MoxData noRect = WqAddIntToArray(WqMakeArray(0), 5, 1);
  GEEXPORT_WqRenderIconObject = &RecordIcon;
  EXPECT_EQ(Draw(Data(uid_, 0), noRect), 0);
  GEEXPORT_WqRenderIconObject = &WqRenderIconObject;
  // The record was not reset after the first drawing, so a count still at 1 means that the engine
  // was not called again.
  EXPECT_EQ(lastIcon.calls, 1);
}

TEST_F(InsetTest, ALargeSheetShowsItsFirstPageThroughOneView) {
  Type("Z1", "far");  // 26 columns of 9 digits: wider than 10000 mils
  int32_t w = 0, h = 0;
  ASSERT_EQ(Measure(0, &w, &h), 0);
  EXPECT_LE(w, 10000);
  // Content without a size counts as one mil, so anything above 1 shows that real columns were
  // measured.
  EXPECT_GT(w, 1);
  const uint32_t first = ctx_->print.insetFirstPageView;
  ASSERT_NE(first, 0u);
  EXPECT_EQ(GetTempView(ctx_, "zzz1", 0), -1) << "the view is in no list";
  ASSERT_EQ(Draw(Data(uid_, 0), Description({0, 0, 10000, 10000})), 0);
  // Measuring made the view and drawing must find it again. The same id shows that repeated use
  // does not pile up a new view each time.
  EXPECT_EQ(ctx_->print.insetFirstPageView, first) << "reused";
  bool far = false;
  for (const hosttest::PrintedText& t : Page().texts) far = far || t.text == "far";
  EXPECT_FALSE(far) << "Z1 lies past the first page";
}

}  // namespace
}  // namespace gridwork::testing
