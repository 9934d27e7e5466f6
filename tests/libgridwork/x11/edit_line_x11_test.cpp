// The edit strip over a real window: its fonts and layout, the line
// breaking and position mapping of an editor in the core font "fixed", and
// the editing keys and marks, each measured against the X server.
#include "edit_line_fixture.h"

#include <X11/Xlib.h>

#include <cstring>

#include "display/window_sizing.h"
#include "host/testing/prefs_testing.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_fonts.h"
#include "interaction/edit_line/edit_strip.h"
#include "model/font_faces.h"
#include "model/preferences.h"
#include "runtime/font_metrics.h"

namespace gridwork {
namespace {

using testing::EditLineTest;

int Width(XFontStruct* f, const char* s) {
  return XTextWidth(f, s, static_cast<int>(std::strlen(s)));
}

TEST_F(EditLineTest, FontsAndTheStripLayout) {
  // No size preference: 14 points.
  EXPECT_EQ(EditFontSize(), 14);
  EXPECT_EQ(Line()->fontSize, 14);
  // The heading font is never smaller than 10 points.
  g()->defPointSize = 6;
  ASSERT_EQ(SSSetColFont(ctx()), 1);
  XFontStruct* ten = nullptr;
  int scalable = 0;
  ASSERT_EQ(getXFontStruct(g()->faceTable.names[0], 10, 1, 0, &scalable, &ten), 1);
  EXPECT_EQ(ctx()->screen.headingFont, ten);
  // The address box is as wide as the widest reference; each button twice
  // its symbol.
  SSEditLineRec* r = Line();
  EXPECT_EQ(r->buttonX[0], Width(EditFont(r), "ZZZ:ZZZ99999"));
  EXPECT_EQ(r->buttonWidth[0], 2 * Width(SymbolFont(r), "5"));
  EXPECT_EQ(r->buttonX[1], r->buttonX[0] + r->buttonWidth[0]);
  EXPECT_EQ(r->buttonWidth[1], 2 * Width(SymbolFont(r), "4"));
  EXPECT_EQ(r->textXOffset, r->buttonX[1] + r->buttonWidth[1]);
  EXPECT_EQ(Win()->gridTop, r->lineHeight + Win()->colHdr.height);
  // The edit line hidden: no strip, the grid top is the column headers' height.
  ssSetEditMappedInfo(ctx(), 0, 1);
  GorchWindow(ctx());
  EXPECT_EQ(Win()->colHdrTop, 0);
  EXPECT_EQ(Win()->gridTop, Win()->colHdr.height);
  // Shown again: the line height comes back from the fonts.
  ssSetEditMappedInfo(ctx(), 1, 1);
  GorchWindow(ctx());
  EXPECT_EQ(r->lineHeight, EditLineHeightFromFonts(r));
  // Without header windows: the strip height + 1.
  ssReBuildMainWindow(ctx(), Win(), 1, 1, 1, 0, 0, 0, 0);
  SetWinFlag(Win(), SSWinFlag::kHeadersHidden);
  GorchWindow(ctx());
  EXPECT_EQ(Win()->gridTop, r->lineHeight + 1);
}

TEST_F(EditLineTest, ButtonCallsAnswerZeroWhileTheEditLineIsDisabled) {
  ssSetEditMappedInfo(ctx(), 0, 1);
  XEvent press{};
  press.type = ButtonPress;
  press.xbutton.x = Line()->buttonX[0] + 1;
  press.xbutton.y = 1;
  EXPECT_EQ(SSDrawButtons(ctx()), 0);
  EXPECT_EQ(EditButtonArea(ctx(), press.xbutton.x, 1), 0);
  EXPECT_EQ(HandleEditButtonEvent(ctx(), &press), 0);
  EXPECT_EQ(Line()->buttonPressed[0], 0);
  EXPECT_EQ(ClearEditAddrArea(ctx()), 0);
  EXPECT_EQ(ClearEditButtonArea(ctx()), 0);
}

// The edit line laid out in "fixed" (6 pixels a character) with 60 pixels
// per line.
class FixedLayoutTest : public EditLineTest {
 protected:
  void SetUp() override {
    EditLineTest::SetUp();
    fixed_ = XLoadQueryFont(Dpy, "fixed");
    ASSERT_NE(fixed_, nullptr);
    r_ = Line();
    r_->editFont = fixed_;
    XSetFont(Dpy, r_->gc, fixed_->fid);
    r_->lineHeight = fixed_->ascent + fixed_->descent;
    r_->leftMargin = 10;
    r_->rightLimit = 69;
  }
  void TearDown() override {
    if (r_) r_->editFont = nullptr;
    EditLineTest::TearDown();
    if (fixed_) XFreeFont(Dpy, fixed_);
  }
  void Set(const char* text) {
    std::strcpy(r_->text, text);
    r_->lineCount = getStrHeightInLines(ctx(), r_, r_->text, 1);
    UpdateLineInfo(ctx(), r_, r_->lineCount);
  }
  XFontStruct* fixed_ = nullptr;
  SSEditLineRec* r_ = nullptr;
};

TEST_F(FixedLayoutTest, LinesBreakWhereTheNextCharacterWouldPassTheLimit) {
  Set("0123456789");
  EXPECT_EQ(r_->lineCount, 1);
  EXPECT_EQ(r_->charsPerLine[0], 10);
  Set("0123456789A");
  EXPECT_EQ(r_->lineCount, 2);
  EXPECT_EQ(r_->charsPerLine[0], 10);
  EXPECT_EQ(r_->charsPerLine[1], 1);
  // Left of the margin: the line's start; past the end: the length.
  EXPECT_EQ(EditPosFromXY(ctx(), r_, 2, 1), 0);
  EXPECT_EQ(EditPosFromXY(ctx(), r_, 2, r_->lineHeight + 1), 10);
  EXPECT_EQ(EditPosFromXY(ctx(), r_, 65, r_->lineHeight + 1), 11);
  int x = 0, y = 0;
  XYFromEditPos(ctx(), r_, 10, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, r_->lineHeight);
  // A text that needs more lines than the table holds keeps the rest on the
  // last line.
  std::memset(r_->text, 'x', kEditTextMax);
  r_->text[kEditTextMax] = '\0';
  r_->rightLimit = r_->leftMargin + 5;  // one character a line
  const int lines = getStrHeightInLines(ctx(), r_, r_->text, 1);
  EXPECT_EQ(lines, kEditLinesMax);
  UpdateLineInfo(ctx(), r_, lines);
  int sum = 0;
  for (int i = 0; i < kEditLinesMax; ++i) sum += r_->charsPerLine[i];
  EXPECT_EQ(sum, kEditTextMax);
}

TEST_F(FixedLayoutTest, ShrinkingAndHighlightingGiveThePictureBack) {
  Set("0123456789012345678901234");
  ASSERT_EQ(r_->lineCount, 3);
  ExpandShrinkEditLine(ctx(), r_, 1, 3, 1);
  EXPECT_EQ(r_->windowHeight, 3 * r_->lineHeight + 2);
  ExpandShrinkEditLine(ctx(), r_, 3, 1, 0);
  EXPECT_EQ(r_->windowHeight, r_->lineHeight);
  Set("0123456789");
  display_editstr(ctx(), r_, r_->text);
  const gwtest::Shot before = EditShot();
  highlight_text(ctx(), r_, 2, 5, 0);
  const gwtest::Shot once = EditShot("edit_highlight");
  EXPECT_NE(once.rgb, before.rgb);
  highlight_text(ctx(), r_, 5, 2, 0);
  EXPECT_EQ(EditShot().rgb, before.rgb);
}

TEST_F(FixedLayoutTest, EditingKeysAndMarks) {
  Go(0, 0);
  ASSERT_EQ(EditOn(ctx(), 0), 1);
  type_a_str(ctx(), r_, "=A1+3.14");
  struct Case {
    int cursor, key;
  };
  // Delete forward at the end and backward at 0 change nothing.
  for (Case c : {Case{8, editkey::kDeleteForward}, Case{0, editkey::kDeleteBackward}}) {
    r_->cursor = static_cast<int16_t>(c.cursor);
    backspace_delete_str(ctx(), r_, 1, c.key);
    EXPECT_STREQ(r_->text, "=A1+3.14");
    EXPECT_EQ(r_->cursor, c.cursor);
  }
  // A double click on the number marks it whole; on the operator nothing.
  int x = 0, y = 0;
  XYFromEditPos(ctx(), r_, 5, &x, &y);
  EXPECT_EQ(HandleEditLineDoubleClick(ctx(), r_, x + 1, y + 1), 1);
  EXPECT_EQ(r_->markStart, 4);
  EXPECT_EQ(r_->markEnd, 7);
  ClearEditLineMarks(ctx(), r_, 0);
  XYFromEditPos(ctx(), r_, 3, &x, &y);
  EXPECT_EQ(HandleEditLineDoubleClick(ctx(), r_, x + 1, y + 1), 0);
  EXPECT_EQ(r_->marked, 0);
  // After a "(" the cursor jumps past its matching ")".
  r_->text[0] = '\0';
  r_->cursor = 0;
  type_a_str(ctx(), r_, "=SUM((A1),B2)+1");
  r_->cursor = 5;
  ssEditLineShowBrackets(ctx(), r_);
  EXPECT_EQ(r_->cursor, 13);
  // Home with label prefixes shown: after the first character.
  SSPrefixText = 1;
  ssEditLineBegEndOfLine(ctx(), r_, editkey::kHome);
  SSPrefixText = 0;
  EXPECT_EQ(r_->cursor, 1);
  // A drag back to its anchor marks nothing.
  r_->dragAnchor = r_->dragEnd = 3;
  mark_editline_text(ctx(), r_, 6);
  EXPECT_EQ(r_->marked, 1);
  EXPECT_EQ(r_->markEnd, 5);
  mark_editline_text(ctx(), r_, 3);
  EXPECT_EQ(r_->marked, 0);
  // 1,095 characters take one more; the next is refused with 20542.
  std::memset(r_->text, 'a', kEditTextMax - 1);
  r_->text[kEditTextMax - 1] = '\0';
  r_->cursor = kEditTextMax - 1;
  type_a_str(ctx(), r_, "b");
  EXPECT_EQ(EditTextLength(r_), kEditTextMax);
  EXPECT_FALSE(Shown("Text too long"));
  type_a_str(ctx(), r_, "c");
  EXPECT_EQ(EditTextLength(r_), kEditTextMax);
  EXPECT_TRUE(Shown("Text too long"));
  // The text read back: the limit and its terminator fit.
  EXPECT_EQ(std::strlen(SSGetEditLineStr(ctx(), r_)), static_cast<size_t>(kEditTextMax));
  EditOff(ctx());
}

}  // namespace
}  // namespace gridwork
