// The popup menu for the selection and the pending copy or cut, handed to
// the host's menu service; the document path export; the cell store of
// the macro commands.
#include "interaction/popup_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../restructure/restructure_fixture.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "interaction/command_status.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/plate_record.h"
#include "model/selection_marks.h"
#include "shell/instance_life.h"

namespace gridwork::testing {
namespace {

// Drives the menu items and the cell store on a prepared sheet, comparing items by label only.
class PopupMenuTest : public RestructureTest {
 protected:
  void Select(std::initializer_list<const char*> ranges) {
    // PutMark adds to the marks already there, so the old ones go first; otherwise a second Select
    // would test a larger selection.
    MarksKill(ctx());
    for (const char* text : ranges) {
      const SSRange r = Rng(text);
      PutMark(ctx(), &r);
    }
  }
  static std::vector<std::string> Labels(const std::vector<SSPopupItem>& items) {
    std::vector<std::string> out;
    for (const SSPopupItem& i : items) out.emplace_back(i.label);
    return out;
  }
};

TEST_F(PopupMenuTest, ItemsFollowTheSelectionAndThePendingCut) {
  using L = std::vector<std::string>;
  // These six items show for any of the cell selections below while no cut waits; what follows
  // them depends on the shape of the selection.
  const L head = {
      "Cut", "Copy", "Paste", "Paste Values Only", "Numbers... ", "Character Settings... "};
  Select({"B2..C3"});
  L cells = head;
  cells.insert(cells.end(), {"Insert Cells...", "Delete Cells..."});
  EXPECT_EQ(Labels(ssPopupItems(ctx())), cells);
  Select({"B2..C3", "E5"});
  EXPECT_EQ(Labels(ssPopupItems(ctx())), head);  // two ranges: no insert or delete
  MarksKill(ctx());
  // Columns of -1 select whole rows, and the last item then names rows instead of cells. The range
  // after it does the same for columns.
  SSRange rows{2, 4, -1, 0, -1, 0};
  PutMark(ctx(), &rows);
  EXPECT_EQ(Labels(ssPopupItems(ctx())).back(), "Delete Rows...");
  SSRange columns{-1, -1, 1, 0, 2, 0};
  MarksKill(ctx());
  PutMark(ctx(), &columns);
  EXPECT_EQ(Labels(ssPopupItems(ctx())).back(), "Delete Columns...");
  // "Paste Values Only" drops out of the list, and the two ranges again leave no insert or delete
  // items.
  g()->clipState = 2;  // a cut waits and paste special is not allowed
  Select({"B2..C3", "E5"});
  EXPECT_EQ(Labels(ssPopupItems(ctx())),
            (L{"Cut", "Copy", "Paste", "Numbers... ", "Character Settings... "}));
  g()->clipState = 0;
}

TEST_F(PopupMenuTest, PutCellStoresTheTextAndMovesTheCursorOnlyWhenAsked) {
  ctx()->curWin->currentCell = Addr("A1");
  // With 1 as the fourth argument the cursor stays on A1; with 0, as for D4 below, it moves to the
  // stored cell, row 3 and column 3 counted from 0. Success returns 0, and text that is no address
  // returns the message number 20580.
  EXPECT_EQ(SSMoxDoPutCell(ctx(), "C3", "42", 1, 0), 0);
  EXPECT_EQ(Shown("C3"), "42");
  EXPECT_EQ(ctx()->curWin->currentCell.row, 0);
  EXPECT_EQ(ctx()->curWin->currentCell.column, 0);
  EXPECT_EQ(SSMoxDoPutCell(ctx(), "D4", "go", 0, 0), 0);
  EXPECT_EQ(Shown("D4"), "go");
  EXPECT_EQ(ctx()->curWin->currentCell.row, 3);
  EXPECT_EQ(ctx()->curWin->currentCell.column, 3);
  EXPECT_EQ(SSMoxDoPutCell(ctx(), "not a cell", "7", 1, 0), 20580);
}

// The calling task's sheet: an instance attached to the test task.
class PopupExportTest : public ::testing::Test {
 protected:
  // The order matters: the instance needs the task, and its uid is needed both to find the context
  // and to attach it. The last check proves that a lookup from the calling process reaches this
  // context, which the exported calls rely on.
  void SetUp() override {
    task_ = WqHostStart("popup-export-test");
    uid_ = SSCreateSSX(task_, 1);
    ASSERT_NE(uid_, 0);
    ASSERT_EQ(SSGetSSXFromUid(uid_, &ctx_), 0);
    WqSetTaskSSXData(task_, uid_, nullptr, nullptr);
    ASSERT_EQ(::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid())), ctx_);
  }
  void TearDown() override {
    // Detaches the instance before freeing it, so the task is never left pointing at a freed
    // sheet.
    WqSetTaskSSXData(task_, 0, nullptr, nullptr);
    SSFreeSSXbyUID(uid_);
  }
  TaskId task_ = 0;
  int32_t uid_ = 0;
  // Borrowed from the instance behind uid_; it is invalid once TearDown has freed that.
  SSContext* ctx_ = nullptr;
};

TEST_F(PopupExportTest, TheMenuGoesToTheHostUnlessTheSheetIsLocked) {
  const SSRange a1{0, 0, 0, 0, 0, 0};
  PutMark(ctx_, &a1);
  // A value no step here would produce, so the check below proves that the call stored the sheet's
  // own window.
  ctx_->ui.macroLaunchWin = -5;
  SSSetRmInfo(nullptr);  // windowless: the host keeps the items, shows nothing
  const hosttest::PopupMenuInfo menu = hosttest::LastPopupMenu();
  // An ASSERT, because the checks below index up to 7. One marked cell gives the six common items
  // plus insert and delete, eight in all.
  ASSERT_EQ(menu.labels.size(), 8u);
  EXPECT_EQ(menu.macros[0], "SS_MOVE_DLG@");
  EXPECT_EQ(menu.macros[7], "SS_DELETE_CELLS_DLG@");
  EXPECT_EQ(menu.enabled, std::vector<int32_t>(8, 1));
  EXPECT_FALSE(menu.shown);
  EXPECT_EQ(ctx_->ui.macroLaunchWin, ctx_->curWin->hostWindow);
  // The lock makes the call return 1 before anything is handed over, so the host still holds the
  // eight items from before.
  ctx_->docGlobals->sheets[0].flags |= kPlateLocked;
  EXPECT_EQ(SSSetRmInfo(nullptr), 1);  // the lock's result, and no new menu
  EXPECT_EQ(hosttest::LastPopupMenu().labels.size(), 8u);
  ctx_->docGlobals->sheets[0].flags &= ~kPlateLocked;
}

TEST_F(PopupExportTest, PathOfTheCallingTasksSheet) {
  ASSERT_TRUE(ssSetDocText(ctx_, textbuf::kFullPath, "/tmp/books/q3.ms"));
  ASSERT_NE(GetSSPathname(), nullptr);
  EXPECT_STREQ(GetSSPathname(), "/tmp/books/q3.ms");
  // Once the task has no sheet attached, the path is null rather than an empty text.
  WqSetTaskSSXData(task_, 0, nullptr, nullptr);
  EXPECT_EQ(GetSSPathname(), nullptr);
}

TEST_F(PopupExportTest, MenuStatusAndMenuBarValueGoToTheCallingTasksSheet) {
  const int32_t start = 0;  // the module's first macro id
  ctx_->docGlobals->zoom = 75;
  // The status passed in is 5, binary 101. The first id returns it unchanged, the second returns 4
  // with the lowest bit cleared, and an id below the module's first gives 0.
  EXPECT_EQ(SSCmdStatus(nullptr, 5, nullptr, start + 357, ctx_->curWin->hostWindow), 5);
  EXPECT_EQ(SSCmdStatus(nullptr, 5, nullptr, start + 348, ctx_->curWin->hostWindow), 4);
  EXPECT_EQ(SSCmdStatus(nullptr, 5, nullptr, start - 1, 0), 0);
  // Only the low 16 bits are kept: 0x12345 becomes 0x2345. That value also shows later that the
  // call without a sheet stored nothing.
  SSUpdateMenuBarInfo(0x12345);
  EXPECT_EQ(ctx_->curWin->menuBarState, 0x2345);
  WqSetTaskSSXData(task_, 0, nullptr, nullptr);
  SSUpdateMenuBarInfo(7);  // no sheet: nothing
  EXPECT_EQ(ctx_->curWin->menuBarState, 0x2345);
  EXPECT_EQ(SSCmdStatus(nullptr, 5, nullptr, start + 357, 0), 0);  // no sheet
}

}  // namespace
}  // namespace gridwork::testing
