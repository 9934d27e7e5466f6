// The selection highlight and the cell cursor over a real window: a marked
// block inverts one solid area, a redisplay without change sends nothing,
// lifting the marks gives the picture back, and the cursor's two forms.
#include "paint_fixture.h"

#include <X11/Xlib.h>

#include "display/paint/cell_cursor.h"
#include "display/paint/header_highlight.h"
#include "display/paint/selection_highlight.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

class SelectionTest : public testing::PaintTest {
 protected:
  void Mark(const SSRange& r) {
    zWriteArray(ctx(), static_cast<uint32_t>(Win()->selection), -1, &r);
  }
  // Requests made on the host's connection so far.
  unsigned long Requests() { return XNextRequest(Dpy); }
  // Waits until the host's event reader has drawn what the window's first
  // exposures asked for: on a loaded machine it may still be drawing (its
  // own parts of the frame) while a test counts the sheet's requests.
  void Quiet() {
    ASSERT_TRUE(hosttest::SyncXEvents());
    WqSync();
  }
  // Grid line left of screen column c, above screen row r.
  int32_t LineLeft(int c) { return X(c) - 2; }
  int32_t LineAbove(int r) { return Y(r) - 2; }
};

TEST_F(SelectionTest, AMarkedBlockInvertsOneSolidAreaAndLiftingItGivesThePictureBack) {
  const gwtest::Shot before = Shot();
  Mark(SSRange{1, 3, 1, 0, 3, 0});
  DspMarked(ctx());
  const gwtest::Shot marked = Shot("marked_block");
  const int x0 = X(1), x1 = X(3) + W(3), y0 = Y(1), y1 = Y(3) + H(3);
  int wrong = 0;
  for (int y = 0; y < marked.height; ++y)
    for (int x = 0; x < marked.width; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      const uint32_t want = inside ? before.at(x, y) ^ 0xffffffu : before.at(x, y);
      wrong += marked.at(x, y) != want;
    }
  EXPECT_EQ(wrong, 0);
  // The same marks again: not one request goes to the server.
  Quiet();
  const unsigned long requests = Requests();
  DspMarked(ctx());
  EXPECT_EQ(Requests(), requests);
  RmvLiftMarks(ctx());
  EXPECT_EQ(Shot().rgb, before.rgb);
}

TEST_F(SelectionTest, TheCursorIsABoxOnAHighlightedCellAndAnOutlineOnAPlainOne) {
  const gwtest::Shot plain = Shot();
  // The outline one pixel inside A1's grid lines, just around the box.
  const int32_t gx = LineLeft(0), gy = LineAbove(0);
  EXPECT_EQ(plain.at(gx + 1, gy + 1), 0u);
  EXPECT_EQ(plain.at(gx + 2, gy + 2), 0xffffffu);
  // Taken down and drawn again, the screen is as before.
  UnDrawOpen(ctx(), 1);
  EXPECT_NE(Shot().rgb, plain.rgb);
  DrawOpen(ctx());
  EXPECT_EQ(Shot().rgb, plain.rgb);
  Mark(SSRange{0, 1, 0, 0, 1, 0});  // A1..B2
  DspMarked(ctx());
  const gwtest::Shot split = Shot("cursor_on_highlight");
  // The highlighted cell with the cursor on it: the outline is gone, the
  // interior is inverted and the box three pixels inside the grid lines is
  // inverted back.
  EXPECT_EQ(split.at(gx + 1, gy + 1), 0xffffffu);
  EXPECT_EQ(split.at(gx + 2, gy + 2), 0u);
  EXPECT_EQ(split.at(gx + 3, gy + 3), 0xffffffu);
  EXPECT_EQ(split.at(X(0) + W(0) / 2, Y(0) + H(0) / 2), 0xffffffu);
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kSplitCursorDrawn));
}

TEST_F(SelectionTest, HighlightingAHeaderThatIsHighlightedDrawsNothing) {
  Quiet();
  const unsigned long requests = Requests();
  EXPECT_EQ(ssHighlightScreenColDesc(ctx(), 0, 0), 0);
  EXPECT_EQ(ssHighlightScreenRowDesc(ctx(), 0, 0), 0);
  EXPECT_EQ(Requests(), requests);
  EXPECT_EQ(ssHighlightScreenColDesc(ctx(), 0, 1), 1);
  EXPECT_EQ(ssHighlightScreenColDesc(ctx(), 0, 1), 0);
}

}  // namespace
}  // namespace gridwork
