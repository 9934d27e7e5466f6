// Restructuring in a live sheet window, driven through the X server: a
// range cut with the cut key and pasted with the paste key moves its cells
// and what refers to them, and the insert-rows command arriving on the
// macro channel moves the cells below the insertion.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "commands/mox_dispatch.h"
#include "formula/formula_print.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "display/selection_highlight.h"
#include "interaction/selection_marks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/typed_input.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class RestructureWindowTest : public testing::LoopTaskTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    MoxRegisterFunction("SS_RESTRUCTURE_CALL", &CallEntry);
  }
  void TearDown() override {
    MoxRegisterFunction("SS_RESTRUCTURE_CALL", nullptr);
    LoopTaskTest::TearDown();
  }
  static MoxData CallEntry(int32_t count, const MoxData* args) {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  }
  // A macro command sent to the sheet: [instance, uid, code, arguments].
  int32_t Call(const Run& run, int32_t code, std::initializer_list<MoxData> arguments) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run.uid);
    args = WqAddIntToArray(args, 2, code);
    int i = 3;
    for (MoxData a : arguments) args = WqAddDataToArray(args, i++, a);
    MoxData out = 0;
    const int32_t status = MoxCallByName("SS_RESTRUCTURE_CALL", &out, 1, args);
    WqFreeData(args);
    WqFreeData(out);
    return status;
  }
  static std::string FormulaAt(SSContext* ctx, int column, int row) {
    const uint32_t id = GetCell(ctx, column, row, 0);
    if (id == 0 || !CellIsFormula(ctx, CellPtr(ctx, id)->kind)) return "";
    return GetDspForm(ctx, static_cast<uint32_t>(CellPtr(ctx, id)->objId),
                      static_cast<int16_t>(column), row, 0);
  }
  static void Type(SSContext* ctx, int column, int row, const char* text) {
    ctx->curWin->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
    LoadCell(ctx, text);
  }
  static void Select(SSContext* ctx, SSRange r) {
    MarksKill(ctx);
    PutMark(ctx, &r);
    DspMarked(ctx);
  }
};

TEST_F(RestructureWindowTest, CutAndPasteKeysMoveCellsAndTheCommandInsertsRows) {
  Run run = Start({"-f", PathOf("moves.ms")});
  ASSERT_TRUE(run.ready);
  const int16_t window = WindowOf(run);
  ASSERT_GT(window, 0);
  InTask(run, [](SSContext* ctx) {
    Type(ctx, 0, 0, "11");
    Type(ctx, 0, 1, "22");
    Type(ctx, 0, 2, "33");
    Type(ctx, 5, 0, "=A2");
    Type(ctx, 2, 19, "7");
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
    Select(ctx, SSRange{0, 2, 0, 0, 0, 0});
    SetFlag(ctx, ctxflag::kDisplayWanted);
  });
  Settle(run);
  const Window work = hosttest::HostWindowOf(window)->work;
  const gwtest::Shot before = gwtest::Grab(test_, work, 0, 0, 720, 120);
  gwtest::WritePng(before, gwtest::ShotPath("restructure_before_cut"));
  Focus(window);

  gwtest::PressKey(test_, XK_x, XK_Control_L);
  ASSERT_TRUE(WaitFor(run, [](SSContext* ctx) { return ctx->docGlobals->clipState == 2; }));
  InTask(run, [](SSContext* ctx) { Select(ctx, SSRange{0, 2, 3, 0, 3, 0}); });
  gwtest::PressKey(test_, XK_v, XK_Control_L);
  ASSERT_TRUE(WaitFor(run, [](SSContext* ctx) { return FormulaAt(ctx, 5, 0) == "=D2"; }));
  InTask(run, [](SSContext* ctx) {
    EXPECT_EQ(GetCell(ctx, 0, 1, 0), 0u);
    ASSERT_NE(GetCell(ctx, 3, 1, 0), 0u);
    EXPECT_EQ(CellPtr(ctx, GetCell(ctx, 3, 1, 0))->value, 22.0);
    EXPECT_EQ(ctx->docGlobals->clipState, 0);
  });
  Settle(run);
  const gwtest::Shot after = gwtest::Grab(test_, work, 0, 0, 720, 120);
  gwtest::WritePng(after, gwtest::ShotPath("restructure_after_paste"));
  EXPECT_NE(before.rgb, after.rgb);

  ASSERT_EQ(Call(run, 1141, {WqMakeStrData(-1, "A6"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  InTask(run, [](SSContext* ctx) {
    EXPECT_EQ(GetCell(ctx, 2, 19, 0), 0u);
    ASSERT_NE(GetCell(ctx, 2, 21, 0), 0u);
    EXPECT_EQ(CellPtr(ctx, GetCell(ctx, 2, 21, 0))->value, 7.0);
  });
}

}  // namespace
}  // namespace gridwork
