// Manual page breaks on a sheet window, through the page-break commands:
// with page breaks shown, a break set before row 10 is drawn dashed on the
// grid line above that row (the grid's own lines are dotted), selecting the
// breaks marks row 10, and clearing them gives the grid line back.
#include "paint_fixture.h"

#include <algorithm>

#include "commands/mox_dispatch.h"
#include "display/paint/display_pass.h"
#include "host/macro_values.h"
#include "model/selection_marks.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

class PageBreakLinesTest : public testing::PaintTest {
 protected:
  void Command(int32_t code, MoxData argument = 0) {
    WqFreeData(SSMoxDoIt(ctx(), code, argument, 0, 0, 0, 0));
  }
  void Pass() {
    SetFlag(ctx(), ctxflag::kDisplayWanted);
    SSUpdateDisplay(ctx());
    WqSync();
  }
  // The longest run of ink along the window row y over the first columns.
  static int LongestRun(const gwtest::Shot& s, int y, int from, int to) {
    int best = 0, run = 0;
    for (int x = from; x < to; ++x) {
      run = s.at(x, y) != White() ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  }
};

TEST_F(PageBreakLinesTest, ABreakBeforeRowTenIsDrawnSelectedAndCleared) {
  Text(0, 30, "the print area runs to row 31");
  Command(1066);
  MoxData list = WqAddStrToArray(WqMakeArray(0), 0, "10");
  Command(1146, list);
  WqFreeData(list);
  Pass();
  const int from = X(0) + 2, to = X(3);
  const gwtest::Shot shown = Shot("page_break_row10");
  // The grid line at the top of a screen row: the most inked of the window
  // rows just above it (the grid's dots, or the break's dashes).
  const auto lineAbove = [&](int r) {
    int best = Y(r) - 1;
    for (int y = Y(r) - 3; y <= Y(r); ++y)
      if (Ink(shown, from, y, to - from, 1) > Ink(shown, from, best, to - from, 1)) best = y;
    return best;
  };
  const int above10 = lineAbove(9), above9 = lineAbove(8);
  EXPECT_GE(LongestRun(shown, above10, from, to), 3) << "a dashed break line";
  EXPECT_LT(LongestRun(shown, above9, from, to), 3) << "a dotted grid line";

  Command(1200);
  const auto marks = static_cast<uint32_t>(Win()->selection);
  ASSERT_EQ(zSizeArray(ctx(), marks), 1);
  SSRange r{};
  zReadArray(ctx(), marks, nullptr, 0, &r);
  EXPECT_EQ(r.firstRow, 9);
  EXPECT_EQ(r.lastRow, 9);

  Command(1203);  // the marks go, so that only the grid is left there
  Command(1147);
  Pass();
  EXPECT_LT(LongestRun(Shot("page_break_cleared"), above10, from, to), 3);
  Command(1066);
}

}  // namespace
}  // namespace gridwork
