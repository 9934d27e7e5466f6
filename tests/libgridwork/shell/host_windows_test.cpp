// Window titles and removing a window, on windows without host windows.
#include "interaction/host_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "../model/sheet_fixture.h"
#include "host/memory.h"
#include "model/current_window.h"
#include "model/doc_names.h"

namespace gridwork {
namespace {

// The tests build titles from the document's texts and check the bookkeeping when a window is
// removed. windows and winInfo are parallel arrays sharing one index, and curWin points into the
// first at curWinIndex, so a removal has to keep all of them in step.
class WindowRoadTest : public testing::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    ssSetDocText(ctx(), textbuf::kWindowTitle, "budget.ms");
    ssSetDocText(ctx(), textbuf::kDocName, "budget");
    ctx()->startup.writable = 1;
  }
  std::pair<std::string, std::string> Titles(int n) {
    std::string title, icon;
    ssGetWinTitle(ctx(), n, &title, &icon);
    return {title, icon};
  }
};

TEST_F(WindowRoadTest, TitlesCarryTheWindowNumberAndTheReadOnlyPrefix) {
  EXPECT_EQ(Titles(0), (std::pair<std::string, std::string>{"budget.ms", "budget"}));
  EXPECT_EQ(Titles(1), (std::pair<std::string, std::string>{"budget.ms:1", "budget:1"}));
  EXPECT_EQ(Titles(2), (std::pair<std::string, std::string>{"budget.ms:2", "budget:2"}));
  // A document that is not writable and one flagged read-only get the same prefix, on the title
  // but not on the icon name.
  ctx()->startup.writable = 0;
  EXPECT_EQ(Titles(0), (std::pair<std::string, std::string>{"(Read Only) budget.ms", "budget"}));
  ctx()->startup.writable = 1;
  SetFlag(ctx(), ctxflag::kReadOnly);
  EXPECT_EQ(Titles(2),
            (std::pair<std::string, std::string>{"(Read Only) budget.ms:2", "budget:2"}));
}

TEST_F(WindowRoadTest, RemovingAWindowMovesTheLaterOnesWithTheirSettings) {
  for (int n = 1; n <= 2; ++n) {
    ssInitWindow(ctx(), n);
    // winInfo is grown here by hand to match the window just added, and the block may move, so the
    // context takes the new pointer.
    auto* info = static_cast<SSWinInfo*>(TaskRealloc(
        OwnerTask(ctx()), ctx()->winInfo, sizeof(SSWinInfo) * static_cast<size_t>(n + 1)));
    ASSERT_NE(info, nullptr);
    ctx()->winInfo = info;
    info[n] = SSWinInfo{};
    info[n].x = 100 * n;
    ctx()->windows[n].topLeft.row = 10 * n;
  }
  ASSERT_EQ(ctx()->winCount, 3);
  ctx()->curWinIndex = 1;
  SSSetCurWin(ctx(), 1);
  SSRemoveWindow(ctx());
  ASSERT_EQ(ctx()->winCount, 2);
  // Window 2 now sits in slot 1 with its row 20 and its x of 200.
  EXPECT_EQ(ctx()->windows[1].topLeft.row, 20);
  EXPECT_EQ(ctx()->winInfo[1].x, 200);
  EXPECT_EQ(ctx()->curWinIndex, 0);
  EXPECT_EQ(ctx()->curWin, &ctx()->windows[0]);
  // The editor pointer refers into its own record, so after the move it must point into the new
  // slot.
  EXPECT_EQ(ctx()->windows[1].editor, &ctx()->windows[1].lineEditor);
  EXPECT_EQ(SSWinIdxFromATMWin(ctx(), 77), -1);
}

}  // namespace
}  // namespace gridwork
