// The host windows of sheet windows over the fixture's server: secondary windows and their
// titles, a title name holding "->", and a resize read back.
#include "sheet_window_fixture.h"

#include <X11/Xutil.h>

#include <cstring>
#include <string>

#include "host/memory.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Checks sheet windows from both sides: each test changes a window through the sheet's own calls
// or the test's X connection, then compares what the host reports with the sheet's record. TitleOf
// and IconOf look the host window up by its index in ctx()->windows at every call, so an index is
// good only while that entry exists. MakeMainWindow has to come first, since index 0 and Win()
// stand for its window.
class WindowRoadX11Test : public testing::SheetWindowTest {
 protected:
  std::string TitleOf(int index) {
    const auto info = hosttest::HostWindowOf(ctx()->windows[index].hostWindow);
    return info ? info->title : "<none>";
  }
  std::string IconOf(int index) {
    const auto info = hosttest::HostWindowOf(ctx()->windows[index].hostWindow);
    return info ? info->iconTitle : "<none>";
  }
};

TEST_F(WindowRoadX11Test, SecondWindowNumbersBothTitlesAndRemovingItRestoresTheBareName) {
  MakeMainWindow();
  EXPECT_EQ(TitleOf(0), "budget.ms");
  AddSecondWindow();
  EXPECT_EQ(TitleOf(0), "budget.ms:1");
  EXPECT_EQ(IconOf(0), "budget:1");
  EXPECT_EQ(TitleOf(1), "/tmp/budget.ms:2");
  EXPECT_EQ(IconOf(1), "budget:2");
  // The record never refers to a title that is gone.
  EXPECT_EQ(ctx()->windows[1].desc.iconTitle, nullptr);
  EXPECT_EQ(ctx()->windows[1].desc.title, nullptr);
  // The host handle is kept before the removal, as the entry at index 1 no longer counts
  // afterwards.
  const int16_t second = ctx()->windows[1].hostWindow;
  SSRemoveWindow(ctx());
  EXPECT_EQ(ctx()->winCount, 1);
  EXPECT_FALSE(hosttest::HostWindowOf(second));
  UpdateWinTitle(ctx(), 0, 1);
  EXPECT_EQ(TitleOf(0), "budget.ms");
}

TEST_F(WindowRoadX11Test, ATitleNameWithAnArrowGivesAnEmptyTitle) {
  MakeMainWindow();
  SetFlag(ctx(), ctxflag::kEmbedded);  // start-up sets it for "->" in the name
  UpdateWinTitle(ctx(), 0, 1);
  EXPECT_EQ(TitleOf(0), "");
  // The flag empties the window title only; the icon keeps the name without its extension.
  EXPECT_EQ(IconOf(0), "budget");
}

TEST_F(WindowRoadX11Test, ResizeIsReadBackAndLaidOut) {
  MakeMainWindow();
  const auto before = hosttest::HostWindowOf(Win()->hostWindow);
  ASSERT_TRUE(before);
  XResizeWindow(test_, before->frame, 700, 500);
  XSync(test_, False);
  bool resized = false;
  // Other messages may come first, so each one received is absorbed and the wait goes on, for at
  // most 1000 tries.
  for (int i = 0; i < 1000 && !resized; ++i) {
    int32_t type = 0;
    if (WqTimedGetMessage(20, nullptr, nullptr, &type, nullptr, nullptr) == 0) {
      resized = type == WQ_MSG_SYSTEM_EVENT;
      WqMessageAbsorbed();
    }
  }
  ASSERT_TRUE(resized);
  EXPECT_EQ(SSRedefWindow(ctx()), 1);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kGeometryChanged));
  // widthPx is one less than the width beside the scroll bar: with a bar of 20 it would be 679.
  // gridWidthPx is a full count and also leaves out gridLeft.
  EXPECT_EQ(Win()->widthPx + 1, 700 - TM_SCROLLBAR_WIDTH);
  EXPECT_EQ(Win()->gridWidthPx, 700 - TM_SCROLLBAR_WIDTH - Win()->gridLeft);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kRedrawAll));
}

}  // namespace
}  // namespace gridwork
