// Menu command status: the lock, editing and window checks before each
// index's rule, the selection state shared by one request stamp, the zoom
// options and the add-in providers' items.
#include "interaction/command_status.h"

#include <gtest/gtest.h>

#include <string>

#include "../restructure/restructure_fixture.h"
#include "display/formats/format_ranges.h"
#include "formula/names/named_ranges.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "model/attr_pool.h"
#include "model/plate_record.h"
#include "model/selection_marks.h"
#include "printing/print_job.h"

namespace gridwork::testing {
namespace {

class CommandStatusTest : public RestructureTest {
 protected:
  int Status(int index, int32_t stamp = 1) {
    return ssCmdStatusOf(ctx(), stamp, index, ctx()->curWin->hostWindow);
  }
  void Bold(const char* cell) {
    SSAttrSet set{};
    set.font = MakeFontWord(255, 255, 1, 3, 7);
    set.style = 0xFFFF;
    set.bits = setbit::kFont;
    ssSetCellAllAttrs(ctx(), CellPtr(ctx(), CellOf(cell)), &set);
  }
  // The range selected, with the cell cursor at its start.
  void Select(const char* range) {
    MarksKill(ctx());
    const SSRange r = Rng(range);
    PutMark(ctx(), &r);
    ctx()->curWin->currentCell = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  }
};

TEST_F(CommandStatusTest, EditingAndALockedSheetGreyBeforeTheRule) {
  Enter({{"A1", "1"}});
  Bold("A1");
  Select("A1");
  EXPECT_EQ(Status(6), kCmdToggleOn);
  EXPECT_EQ(Status(4), kCmdAvailable);
  ctx()->edit.winNumber = 1;  // a cell is open
  EXPECT_EQ(Status(4), kCmdGreyed);
  EXPECT_EQ(Status(6, 2), kCmdToggleOn);  // bold is not in the edit list
  ctx()->edit.winNumber = 0;
  g()->sheets[0].flags |= kPlateLocked;
  EXPECT_EQ(Status(6, 3), kCmdGreyed);  // before its toggle state is looked at
  EXPECT_EQ(Status(4, 3), kCmdAvailable);
  g()->sheets[0].flags &= ~kPlateLocked;
}

TEST_F(CommandStatusTest, MixedBoldIsThreeAndOneStampKeepsTheState) {
  Enter({{"A1", "1"}, {"A2", "2"}});
  Bold("A1");
  Select("A1..A2");
  EXPECT_EQ(Status(6, 10), kCmdToggleOff);  // mixed (3) is not on
  EXPECT_EQ(ctx()->ui.menuStatus.state.bold, 3);
  Select("A1");
  EXPECT_EQ(Status(6, 10), kCmdToggleOff);  // the same stamp: the old state
  EXPECT_EQ(Status(6, 11), kCmdToggleOn);
}

TEST_F(CommandStatusTest, ZoomItemsAnswerOptions) {
  g()->zoom = 75;
  EXPECT_EQ(Status(357), kCmdOptionOn);
  for (int i = 348; i <= 356; ++i) EXPECT_EQ(Status(i), kCmdOptionOff) << i;
  g()->zoom = 150;
  EXPECT_EQ(Status(357), kCmdOptionOff);
  EXPECT_EQ(Status(353), kCmdOptionOn);
}

TEST_F(CommandStatusTest, ProviderItemsAreAbsentWithoutTheirVariable) {
  for (int i = 375; i <= 416; ++i) EXPECT_EQ(Status(i), kCmdNotPresent) << i;
  const MoxData any = WqMakeStrData(1, "x");
  hosttest::SetSystemVariable("mips_installed$", any);
  WqFreeData(any);
  for (int i = 375; i <= 416; ++i) EXPECT_EQ(Status(i), i >= 379 && i <= 385 ? 0 : 6) << i;
  hosttest::ClearSystemVariable("mips_installed$");
}

TEST_F(CommandStatusTest, NamesUndoAndReadOnlyRules) {
  EXPECT_EQ(Status(10), kCmdGreyed);   // no external-link name
  EXPECT_EQ(Status(115), kCmdGreyed);  // no plain name
  EXPECT_EQ(Status(281), kCmdGreyed);  // nothing to undo
  const uint32_t id = NameGen(ctx(), "total", 1);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Status(115), kCmdGreyed);  // an undefined name does not count
  NameEntry(ctx(), id)->flags &= ~nameflag::kUndefined;
  EXPECT_EQ(Status(115), kCmdAvailable);
  EXPECT_EQ(Status(10), kCmdGreyed);
  EXPECT_EQ(Status(297), kCmdAvailable);
  SetFlag(ctx(), ctxflag::kReadOnly);
  EXPECT_EQ(Status(29), kCmdGreyed);
  EXPECT_EQ(Status(30), kCmdAvailable);
  SetFlag(ctx(), ctxflag::kReadOnly, false);
}

TEST_F(CommandStatusTest, ThePreviewsViewTrueSizeAndMarginItemsFollowItsState) {
  // Closed: no other view, true size and margins off.
  for (const int i : {359, 360}) EXPECT_EQ(Status(i), kCmdGreyed) << i;
  EXPECT_EQ(Status(363), kCmdToggleOff);
  EXPECT_EQ(Status(364), kCmdToggleOff);
  SSPrintState& p = ctx()->print;
  SSPrintRequest request{};
  request.viewCount = 2;
  p.previewRequest = &request;
  p.previewActive = 1;
  p.previewView = 0;
  EXPECT_EQ(Status(359, 2), kCmdAvailable);  // a next view
  EXPECT_EQ(Status(360, 2), kCmdGreyed);     // none before the first
  p.previewView = 1;
  EXPECT_EQ(Status(359, 3), kCmdGreyed);
  EXPECT_EQ(Status(360, 3), kCmdAvailable);
  request.viewCount = 1;
  p.previewView = 0;
  EXPECT_EQ(Status(360, 4), kCmdGreyed);
  p.previewTrueSize = 1;
  p.previewMarginsShown = 1;
  EXPECT_EQ(Status(363, 5), kCmdToggleOn);
  EXPECT_EQ(Status(364, 5), kCmdToggleOn);
  p.previewTrueSize = p.previewMarginsShown = 0;
  p.previewActive = 0;
  p.previewRequest = nullptr;
}

}  // namespace
}  // namespace gridwork::testing
