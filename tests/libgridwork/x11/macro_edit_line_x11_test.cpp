// Edit-line commands from macros in a live sheet window, with keys typed
// through the server: a loaded function template marks its first argument
// for overtyping, a macro's span lands relative to the text cursor, the
// edit strip is shown and hidden, the blank test, and the cursor's
// movement after Return.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "interaction/edit_line/edit_session.h"
#include "model/preferences.h"
#include "model/window_record.h"
#include "state/edit_state.h"
#include "state/line_editor.h"

namespace gridwork {
namespace {

class MacroEditLineTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    Focus(window_);
  }
  void TearDown() override {
    InTask(run_, [](SSContext* ctx) { set_cursormovement(ctx, 0); });
    MacroWindowTest::TearDown();
  }
  void GoTo(const char* cell) { ASSERT_EQ(Call(1126, {Texts({cell})}), 0) << cell; }
  // Loads [text, start, end] into the edit line.
  void Load(const char* text, int start, int end) {
    MoxData a = WqMakeArray(0);
    a = WqAddStrToArray(a, 0, text);
    a = WqAddIntToArray(a, 1, start);
    a = WqAddIntToArray(a, 2, end);
    ASSERT_EQ(Call(1053, {a}), 0) << text;
  }
  int Blank(int deleteFirst) {
    MoxData out = 0;
    MoxData a = WqAddIntToArray(WqMakeArray(0), 0, deleteFirst);
    EXPECT_EQ(Call(1044, {a}, &out), 0);
    const int v = WqIntFromArray(out, 0);
    WqFreeData(out);
    return v;
  }
  SSEditLineRec Editor() {
    SSEditLineRec r{};
    InTask(run_, [&](SSContext* ctx) { r = *EditLineOf(ctx->curWin); });
    return r;
  }
  SSCoord Cursor() {
    SSCoord c{};
    InTask(run_, [&](SSContext* ctx) { c = ctx->curWin->currentCell; });
    return c;
  }
  bool Editing() {
    bool open = false;
    InTask(run_, [&](SSContext* ctx) { open = EditIsOpen(ctx->edit); });
    return open;
  }
};

TEST_F(MacroEditLineTest, ATemplatesFirstArgumentIsMarkedAndOvertyped) {
  GoTo("E2");
  ASSERT_EQ(Call(1109, {}), 0);
  ASSERT_TRUE(Editing());
  Load("=SUM(B2,C2)", 0, 0);
  SSEditLineRec r = Editor();
  EXPECT_STREQ(r.text, "=SUM(B2,C2)");
  ASSERT_TRUE(r.marked);
  EXPECT_EQ(r.markStart, 5);
  EXPECT_EQ(r.markEnd, 6);
  gwtest::TypeText(test_, "B3");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return !EditIsOpen(ctx->edit); }));
  MoxData out = 0;
  ASSERT_EQ(Call(1290, {WqMakeStrData(-1, "E2")}, &out), 0);
  EXPECT_DOUBLE_EQ(WqFloatFromDataPtr(out), 11.25);
  WqFreeData(out);
}

TEST_F(MacroEditLineTest, AMacrosSpanCountsFromTheTextCursorAndStaysInTheText) {
  GoTo("F2");
  ASSERT_EQ(Call(1109, {}), 0);
  Load("0123456789", 0, 0);
  EXPECT_EQ(Editor().cursor, 10);
  Load("abcdef", 2, 5);
  SSEditLineRec r = Editor();
  ASSERT_TRUE(r.marked);
  EXPECT_EQ(r.markStart, 12);
  EXPECT_EQ(r.markEnd, 14);
  InTask(run_, [](SSContext* ctx) { EditOff(ctx); });
  ASSERT_EQ(Call(1109, {}), 0);
  Load("0123456789", 0, 0);
  Load("abcdef", 5, 5);
  EXPECT_EQ(Editor().cursor, 15);
  // Far outside the text: the cursor stops at its ends.
  Load("", 500, 400);
  EXPECT_EQ(Editor().cursor, 16);
  Load("", -100, -50);
  EXPECT_EQ(Editor().cursor, 0);
  InTask(run_, [](SSContext* ctx) { EditOff(ctx); });
}

TEST_F(MacroEditLineTest, TheStripsStateAndTheBlankTest) {
  EXPECT_EQ(Blank(0), 1);  // nothing is being edited
  GoTo("F9");              // an empty cell
  ASSERT_EQ(Call(1109, {}), 0);
  MoxData twoArgs = WqAddIntToArray(WqAddIntToArray(WqMakeArray(0), 0, 0), 1, 0);
  MoxData error = 0;
  EXPECT_EQ(Call(1297, {WqMakeIntData(2), twoArgs}, &error), 4135);
  EXPECT_EQ(WqStrFromArray(error, 0),
            std::string("Cannot change the state of the editline in edit mode"));
  WqFreeData(error);
  Load("  ", 0, 0);
  EXPECT_EQ(Blank(0), 1);
  Load("x", 0, 0);
  EXPECT_EQ(Blank(0), 0);
  InTask(run_, [](SSContext* ctx) { EditOff(ctx); });

  Window line = 0;
  InTask(run_, [&](SSContext* ctx) { line = ctx->curWin->lineEditor.window; });
  ASSERT_NE(line, 0u);
  twoArgs = WqAddIntToArray(WqAddIntToArray(WqMakeArray(0), 0, 0), 1, 0);
  ASSERT_EQ(Call(1297, {WqMakeIntData(2), twoArgs}), 0);
  Settle(run_);
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(test_, line, &a), 0);
  EXPECT_EQ(a.map_state, IsUnmapped);
  MoxData state = 0;
  ASSERT_EQ(Call(1297, {WqMakeIntData(1)}, &state), 0);
  EXPECT_EQ(WqIntFromArray(state, 0), 0);
  EXPECT_EQ(WqIntFromArray(state, 1), 0);
  WqFreeData(state);
}

TEST_F(MacroEditLineTest, TheCursorMovesAfterReturnAsTheMacroSaid) {
  struct Case {
    int movement;
    int32_t row;
    int16_t column;
  };
  for (const Case c : {Case{1, 1, 2}, Case{2, 1, 1}, Case{0, 2, 1}}) {
    GoTo("B2");
    ASSERT_EQ(Call(1178, {Texts({})}), 0);  // no element: movement 0
    MoxData a = WqAddIntToArray(WqMakeArray(0), 0, c.movement);
    ASSERT_EQ(Call(1178, {a}), 0);
    gwtest::TypeText(test_, "7");
    ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return EditIsOpen(ctx->edit); }));
    gwtest::PressKey(test_, XK_Return);
    ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return !EditIsOpen(ctx->edit); }));
    Settle(run_);
    const SSCoord at = Cursor();
    EXPECT_EQ(at.row, c.row) << c.movement;
    EXPECT_EQ(at.column, c.column) << c.movement;
  }
  // No rubber band is being drawn: nothing changes.
  const SSCoord before = Cursor();
  ASSERT_EQ(Call(1196, {}), 0);
  const SSCoord after = Cursor();
  EXPECT_EQ(after.row, before.row);
  EXPECT_EQ(after.column, before.column);
}

}  // namespace
}  // namespace gridwork
