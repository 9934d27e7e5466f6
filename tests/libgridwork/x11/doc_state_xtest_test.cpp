// The document-state commands in a live sheet window: commands come as a
// macro sends them (MoxbSSCall), keys through the X server. A goal seek is
// taken back by the undo key; a locked sheet refuses typed input with its
// message and takes it once unlocked; the spelling checker's show operation
// scrolls to its cell; the lock and a structured comment survive a save and
// a reload; a macro's status message reaches the window's status line.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include "../../support/x11_fixture.h"

#include <initializer_list>
#include <string>

#include "commands/mox_dispatch.h"
#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/macro_testing.h"
#include "host/testing/x11_testing.h"
#include "macro_window_fixture.h"
#include "model/cell_store.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Sets up state through numbered commands sent with Call, or through InTask when a test touches
// the SSContext itself, and reads the outcome back with Described, ValueAt or the host window's
// record. Keys pass through the X server, so Settle or WaitFor stands between sending them and
// checking their effect. SetUp opens state.ms and gives the window the focus that typed keys need.
class DocStateWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    // A fatal assertion ends only the function it is in; the wrapper also stops SetUp, so nothing
    // is opened on a half-made fixture.
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(PathOf("state.ms")));
    Focus(window_);
  }
  // Turns the command's answer into text, so arrays, strings and null are all compared as strings,
  // and frees the answer before returning.
  std::string Described(int32_t code, std::initializer_list<MoxData> arguments) {
    MoxData out = 0;
    EXPECT_EQ(Call(code, arguments, &out), 0) << code;
    const std::string seen = hosttest::DescribeValue(out);
    WqFreeData(out);
    return seen;
  }
  // Answers -1 when the command gives no number, as for an empty cell, so a test cannot tell a
  // real -1 from that.
  double ValueAt(const char* cell) {
    MoxData out = 0;
    EXPECT_EQ(Call(1290, {WqMakeStrData(-1, cell)}, &out), 0) << cell;
    const double v = out != 0 && WqIsNumber(out) ? WqFloatFromDataPtr(out) : -1;
    WqFreeData(out);
    return v;
  }
  // Builds a one-element array with the flag at index 0; a caller may add a text at index 1.
  static MoxData LockInfo(int32_t flag) { return WqAddIntToArray(WqMakeArray(0), 0, flag); }
  void Current(int column, int row) {
    InTask(run_, [&](SSContext* ctx) {
      ctx->curWin->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
      SetFlag(ctx, ctxflag::kDisplayWanted);
    });
    ASSERT_TRUE(Settle(run_));
  }
};

TEST_F(DocStateWindowTest, UndoKeyTakesAGoalSeekBack) {
  // LoadCell fills the current cell, so the cursor is moved before each call: A1 gets 1 and B1 its
  // square.
  InTask(run_, [](SSContext* ctx) {
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
    LoadCell(ctx, "1");
    ctx->curWin->currentCell = SSCoord{0, 1, 0};
    LoadCell(ctx, "=A1*A1");
  });
  // The array holds the formula cell, the cell to change, the wanted value 49 and 0.001. As B1 is
  // A1*A1, the seek must take A1 from 1 to 7.
  MoxData seek = Texts({"B1", "A1"});
  seek = WqAddFloatToArray(seek, 2, 49.0);
  seek = WqAddFloatToArray(seek, 3, 0.001);
  ASSERT_EQ(Call(1118, {seek}), 0);
  EXPECT_NEAR(ValueAt("A1"), 7.0, 0.0001);
  ASSERT_TRUE(Settle(run_));
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  // The id is tested first, because 0 means there is no cell to look up.
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const uint32_t id = GetCell(ctx, 0, 0, 0);
    return id != 0 && CellPtr(ctx, id)->value == 1.0;
  }));
  EXPECT_EQ(ValueAt("A1"), 1.0);
}

TEST_F(DocStateWindowTest, ALockedSheetRefusesTypingUntilUnlocked) {
  ASSERT_EQ(Call(1313, {WqMakeIntData(1), WqMakeStrData(-1, "A:"), LockInfo(1)}), 0);
  Current(2, 0);
  const size_t bells = hosttest::Bells();
  gwtest::TypeText(test_, "9");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(ValueAt("C1"), -1.0) << "C1 stays empty";
  EXPECT_GT(hosttest::Bells(), bells) << "the sheet-lock message rings the bell";
  WorkArea(window_, "doc_state_locked");

  ASSERT_EQ(Call(1313, {WqMakeIntData(1), WqMakeIntData(0), LockInfo(0)}), 0);
  // Setting the cell again puts the second 9 in C1, wherever the refused entry left the cursor.
  Current(2, 0);
  gwtest::TypeText(test_, "9");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return GetCell(ctx, 2, 0, 0) != 0; }));
  EXPECT_EQ(ValueAt("C1"), 9.0);
}

TEST_F(DocStateWindowTest, ShowingASpelledCellScrollsToIt) {
  InTask(run_, [](SSContext* ctx) {
    // Rows and columns count from 0, so row 499 and column 12 are M500. The cursor then returns to
    // A1, so only the command can bring it back there.
    ctx->curWin->currentCell = SSCoord{499, 12, 0};
    LoadCell(ctx, "misspelt");
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
  });
  MoxData show = WqAddIntToArray(WqMakeArray(0), 0, 5);
  show = WqAddStrToArray(show, 1, "M500");
  EXPECT_EQ(Described(1314, {show}), "\"A:M500\"");
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->currentCell.row, 499);
    EXPECT_EQ(ctx->curWin->currentCell.column, 12);
  });
  WorkArea(window_, "doc_state_spell_show");
}

TEST_F(DocStateWindowTest, LockAndCommentsSurviveASaveAndAReload) {
  ASSERT_EQ(Call(1313, {WqMakeIntData(1), WqMakeIntData(0), WqAddStrToArray(LockInfo(1), 1, "pw")}),
            0);
  ASSERT_EQ(Call(1288, {WqMakeStrData(-1, "b"), WqMakeStrData(-1, "b's text")}), 0);
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  ASSERT_EQ(Call(1085, {}), 0);
  ASSERT_TRUE(Settle(run_));
  // With 0 as its first argument the command reads the lock instead of setting it. The answer is
  // two ones and does not contain the text "pw".
  EXPECT_EQ(Described(1313, {WqMakeIntData(0), WqMakeIntData(0)}), "[1, 1]");
  EXPECT_EQ(Described(1289, {WqMakeStrData(-1, "b")}), "\"b's text\"");
}

TEST_F(DocStateWindowTest, AStatusMessageOfAMacroShowsInTheStatusLine) {
  EXPECT_EQ(Described(1193, {WqAddStrToArray(WqMakeArray(0), 0, "Working")}), "null");
  EXPECT_EQ(hosttest::HostWindowOf(window_)->statusText, "Working");
  // Two wrong shapes: an array that starts with a number, and a text outside an array. Both are
  // answered with null and leave the earlier message standing.
  for (MoxData other : {WqAddIntToArray(WqMakeArray(0), 0, 5), WqMakeStrData(-1, "bare")})
    EXPECT_EQ(Described(1193, {other}), "null");
  EXPECT_EQ(hosttest::HostWindowOf(window_)->statusText, "Working") << "only a text is shown";
}

}  // namespace
}  // namespace gridwork
