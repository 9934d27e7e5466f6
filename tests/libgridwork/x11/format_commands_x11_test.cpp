// The format commands in a live sheet window, sent from the test's task as
// a macro sends them (MoxbSSCall), with keys through the X server: an
// outline drawn around a block and taken back by the undo key, a decimal
// comma that makes ";" the argument separator of a typed formula, zero
// values blanked by the process-wide switch, and the font families of the
// document's faces.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/string_compare.h"

#include "commands/mox_dispatch.h"
#include "display/paint/painter_services.h"
#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/colour_table.h"
#include "model/preferences.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xffffff;

class FormatWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    savedZeros_ = showZeroValues;
  }
  void TearDown() override {
    showZeroValues = savedZeros_;
    MacroWindowTest::TearDown();
  }
  static MoxData Array(std::initializer_list<MoxData> values) {
    MoxData a = WqMakeArray(static_cast<int32_t>(values.size()));
    int i = 0;
    for (MoxData v : values) a = WqWriteArray(a, i++, v);
    return a;
  }
  // The screen geometry of screen column c and row r, as the task has it.
  struct Box {
    int x, y, w, h;
  };
  Box BoxOf(int c, int r) {
    Box b{};
    InTask(run_, [&](SSContext* ctx) {
      b = Box{ScrColX(ctx, c), ScrRowY(ctx, r), ScrColPixelWidth(ctx, c),
              ScrRowPixelHeight(ctx, r)};
    });
    return b;
  }
  gwtest::Shot Drawn(const std::string& name) {
    Settle(run_);
    return WorkArea(window_, name);
  }

  int16_t savedZeros_ = 0;
};

TEST_F(FormatWindowTest, AnOutlineIsDrawnOnTheOuterEdgesAndTheUndoKeyTakesItBack) {
  ASSERT_NO_FATAL_FAILURE(Open(PathOf("outline.ms")));
  const gwtest::Shot before = Drawn("format_outline_before");
  // B2..F6 is screen columns 1..5 and rows 1..5; lines lie 2 pixels before
  // the position they start.
  const Box b2 = BoxOf(1, 1), d3 = BoxOf(3, 2), g7 = BoxOf(6, 6);
  const int left = b2.x - 2, top = b2.y - 2, right = g7.x - 2, bottom = g7.y - 2;

  MoxData outline = Array({WqMakeIntData(1), WqMakeStrData(-1, kWorkAreaForeground)});
  ASSERT_EQ(Call(1293, {WqMakeStrData(-1, "B2..F6"), Array({Array({outline})})}), 0);
  const gwtest::Shot after = Drawn("format_outline_after");
  const int width = right - left, height = bottom - top;
  EXPECT_GE(after.count(left + 2, top, width - 4, 1, kBlack), width - 4) << "top edge";
  EXPECT_GE(after.count(left + 2, bottom, width - 4, 1, kBlack), width - 4) << "bottom edge";
  EXPECT_GE(after.count(left, top + 2, 1, height - 4, kBlack), height - 4) << "left edge";
  EXPECT_GE(after.count(right, top + 2, 1, height - 4, kBlack), height - 4) << "right edge";
  // The edge of C3 and D3 keeps its dotted grid line: no line pixels.
  for (int y = d3.y; y < d3.y + d3.h - 3; ++y)
    EXPECT_EQ(after.at(d3.x - 2, y), before.at(d3.x - 2, y)) << "the edge of C3 and D3 at " << y;
  EXPECT_LT(after.count(d3.x - 2, d3.y, 1, d3.h - 3, kBlack), (d3.h - 3) * 3 / 4);

  Focus(window_);
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  auto blockAsBefore = [&](const gwtest::Shot& s) {
    for (int y = top - 1; y <= bottom + 1; ++y)
      for (int x = left - 1; x <= right + 1; ++x)
        if (s.at(x, y) != before.at(x, y)) return false;
    return true;
  };
  gwtest::Shot undone = Drawn("format_outline_undone");
  for (int waited = 0; !blockAsBefore(undone) && waited < 5000; waited += 50) {
    WqDelay(50);
    undone = Drawn("format_outline_undone");
  }
  EXPECT_TRUE(blockAsBefore(undone));
}

TEST_F(FormatWindowTest, ADecimalCommaMakesTheSemicolonTheArgumentSeparator) {
  ASSERT_NO_FATAL_FAILURE(Open(PathOf("comma.ms")));
  ASSERT_EQ(Call(1138, {Array({0, WqMakeIntData(1)})}), 0);
  InTask(run_, [](SSContext* ctx) { EXPECT_EQ(ctx->argSeparator, ';'); });
  Focus(window_);
  gwtest::TypeText(test_, "=MAX(1;5)");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return GetCell(ctx, 0, 0, 0) != 0; }));
  MoxData value = 0;
  ASSERT_EQ(Call(1290, {WqMakeStrData(-1, "A1")}, &value), 0);
  EXPECT_TRUE(WqIsNumber(value));
  EXPECT_EQ(WqFloatFromDataPtr(value), 5.0);
  WqFreeData(value);
  Drawn("format_decimal_comma");
}

TEST_F(FormatWindowTest, ZeroValuesShowNoInkOnceSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(Open(Write("zero.ms", std::string(testing::kSmallDoc))));
  InTask(run_, [](SSContext* ctx) {
    ctx->curWin->currentCell = SSCoord{3, 2, 0};
    LoadCell(ctx, "0");
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
    SetFlag(ctx, ctxflag::kDisplayWanted);
  });
  const Box c4 = BoxOf(2, 3);
  auto ink = [&](const gwtest::Shot& s) {
    const int w = c4.w - 4, h = c4.h - 4;
    return w * h - s.count(c4.x + 1, c4.y + 1, w, h, kWhite);
  };
  ASSERT_EQ(Call(1073, {Array({WqMakeIntData(1)})}), 0);
  EXPECT_GT(ink(Drawn("format_zero_shown")), 0) << "the 0 is drawn";
  ASSERT_EQ(Call(1073, {Array({WqMakeIntData(0)})}), 0);
  EXPECT_EQ(ink(Drawn("format_zero_blank")), 0);
}

TEST_F(FormatWindowTest, TheFontFamiliesOfTheDocumentsFacesComeSorted) {
  ASSERT_NO_FATAL_FAILURE(Open(PathOf("faces.ms")));
  InTask(run_, [](SSContext* ctx) {
    ASSERT_GE(SSAddFontFace(ctx, &ctx->docGlobals->faceTable, "Zz Document Face"), 0);
  });
  MoxData list = 0;
  ASSERT_EQ(Call(1135, {}, &list), 0);
  std::vector<std::string> families;
  for (int32_t i = 0; i < WqArraySize(list); ++i) families.emplace_back(WqStrFromArray(list, i));
  WqFreeData(list);
  // The font map's families with the document's faces among them.
  for (const char* name : {"Zz Document Face", "Helvetica", "Times"})
    EXPECT_NE(std::find(families.begin(), families.end(), name), families.end()) << name;
  for (size_t i = 1; i < families.size(); ++i)
    EXPECT_LE(Astrcmp(families[i - 1].c_str(), families[i].c_str()), 0) << families[i];
}

}  // namespace
}  // namespace gridwork
