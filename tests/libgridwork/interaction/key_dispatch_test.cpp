// The logical key dispatch over a laid-out window: the guards while a cell
// is edited, unbound rows, the plain codes that bypass the table, the
// changed mark and what the cursor codes tell the dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/dialog_poke_reader.h"
#include "../display/layout_fixture.h"
#include "display/window_fit.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "interaction/key_bindings.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"

namespace gridwork::testing {
namespace {

class KeyDispatchTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ssVfyWindow(ctx(), 0);
    Win()->currentCell = SSCoord{2, 1, 0};
  }
  void TearDown() override {
    ctx()->edit.winNumber = 0;
    LayoutTest::TearDown();
  }
  void Editing(bool on) {
    ctx()->edit.winNumber = on ? static_cast<uint16_t>(ctx()->curWinNum + 1) : 0;
    ctx()->edit.winIndex = on ? ctx()->curWinNum : -1;
  }
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> out;
    for (const auto& m : hosttest::ShownMessages()) out.push_back(m.shown);
    hosttest::ClearShownMessages();
    return out;
  }
};

TEST_F(KeyDispatchTest, PageKeysWhileEditingMoveOneColumn) {
  Editing(true);
  DspFkey(ctx(), 45);
  EXPECT_EQ(Win()->currentCell.column, 2);
  EXPECT_EQ(Win()->topLeft.column, 0);
  Editing(false);
  DspFkey(ctx(), 45);  // a page: the screen starts further right
  EXPECT_GT(Win()->topLeft.column, 0);
}

TEST_F(KeyDispatchTest, ScrollCodesRunWhileEditingOthersAreRefused) {
  Editing(true);
  DspFkey(ctx(), 51);
  EXPECT_EQ(Win()->topLeft.row, 1);
  hosttest::ClearShownMessages();
  EXPECT_EQ(DspFkey(ctx(), 8), 0);
  EXPECT_TRUE(Shown(20538));
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kEditTextChanged));
}

TEST_F(KeyDispatchTest, UnboundRowsRingWithAnEmptyText) {
  hosttest::ClearShownMessages();
  SetModifiedState(ctx(), 0);
  EXPECT_EQ(DspFkey(ctx(), 5), 0);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"!"}));
  EXPECT_EQ(ModifiedState(ctx()), 0);
  // Outside the layout: nothing at all.
  EXPECT_EQ(SSHandleLogicalKeyEvent(ctx(), 97), 0);
  EXPECT_EQ(DspFkey(ctx(), 120), 0);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(KeyDispatchTest, PlainCodesAboveTheTableAndTheChangedMark) {
  const SSRange block{0, 3, 0, 0, 3, 0};
  PutMark(ctx(), &block);
  EXPECT_EQ(DspFkey(ctx(), 117), 1);
  EXPECT_EQ(InfoMarks(ctx(), 1), 0);
  // Code 3302 reaches row 117, the go-to left, not the clearing.
  PutMark(ctx(), &block);
  EXPECT_EQ(SSHandleLogicalKeyEvent(ctx(), 3302), 0);
  EXPECT_EQ(InfoMarks(ctx(), 1), 1);

  // ClrKey (bit 3 clear) marks the document changed even with nothing done;
  // the arrows (bit 3 set) do not.
  MarksKill(ctx());
  SetModifiedState(ctx(), 0);
  DspFkey(ctx(), 49);
  EXPECT_EQ(ModifiedState(ctx()), 0);
  EXPECT_EQ(DspFkey(ctx(), 8), 0);
  EXPECT_EQ(ModifiedState(ctx()), 1);
}

TEST_F(KeyDispatchTest, CursorCodesTellTheDialogsTheFullAddress) {
  // The window's dialogs: the parasite dialogs of a Java-served window (a
  // windowless sheet has no others); the test task is the one dialog.
  const TaskId task = OwnerTask(ctx());
  TaskInfo[task].flags |= WQ_TASK_BOUND;
  Win()->javaClientId = 1;
  ASSERT_EQ(TmRegisterParasiteDialog(task), 0);
  DspFkey(ctx(), 9);  // right: C3
  DspFkey(ctx(), 8);  // not a cursor code
  TmUnregisterDialog();
  TaskInfo[task].flags &= ~WQ_TASK_BOUND;
  Win()->javaClientId = 0;
  const std::vector<std::string> pokes = gwtest::TakeDialogPokeTexts();
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes[0].rfind("10301 ", 0), 0u) << pokes[0];
  EXPECT_NE(pokes[0].find("C3"), std::string::npos) << pokes[0];
  EXPECT_EQ(Win()->currentCell.column, 2);
}

}  // namespace
}  // namespace gridwork::testing
