// Saving, loading and the lifetime of views.
#include "views/named_views.h"

#include <gtest/gtest.h>

#include "../display/layout_fixture.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// A view is reached in three steps: GetView turns a name and sheet into an index in the document's
// list, Listed turns the index into an object id, and ViewAt turns the id into a pointer. Tests
// repeat the steps after a save, because the save may list a different object.
class NamedViewTest : public testing::LayoutTest {
 protected:
  uint32_t Listed(int index) {
    return static_cast<uint32_t>(zReadArray(
        ctx(), static_cast<uint32_t>(g()->handles[handle::kViews]), nullptr, index, nullptr));
  }
  int32_t ListSize() {
    return zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kViews]));
  }
  SSView* ViewAt(uint32_t id) { return static_cast<SSView*>(ObjPtr(ctx(), id)); }
};

TEST_F(NamedViewTest, SavingUnderAnExistingNameReplacesItInPlace) {
  SaveView(ctx(), 1, 1, "Plan", 1, 0);
  const int i = GetView(ctx(), "Plan", 0);
  ASSERT_GE(i, 0);
  const int32_t size = ListSize();
  const int32_t name = ViewAt(Listed(i))->name;
  const int32_t names = ctx()->viewNameCount;
  // The new width shows that the second save really stored the window's state; an unchanged index,
  // size and name alone would also fit a save that did nothing.
  View()->defColWidth = 14;
  SaveView(ctx(), 1, 1, "Plan", 1, 0);
  EXPECT_EQ(GetView(ctx(), "Plan", 0), i);
  EXPECT_EQ(ListSize(), size);
  EXPECT_EQ(ctx()->viewNameCount, names);
  EXPECT_EQ(ViewAt(Listed(i))->name, name);
  EXPECT_EQ(ViewAt(Listed(i))->defColWidth, 14);
  EXPECT_STREQ(SharedText(ctx(), static_cast<uint32_t>(name)), "Plan");
  // Another sheet's view of the same name is a second view.
  SaveView(ctx(), 1, 1, "Plan", 1, 1);
  EXPECT_EQ(ListSize(), size + 1);
}

TEST_F(NamedViewTest, SavingOverAViewAnotherWindowShowsKeepsIt) {
  SaveView(ctx(), 1, 1, "Plan", 1, 0);
  const uint32_t shown = Listed(GetView(ctx(), "Plan", 0));
  ssInitWindow(ctx(), 1);
  // Window 1 is pointed at the listed view by hand. The next save therefore can't reuse that
  // object and must list a new one under the name, leaving window 1 with the old.
  ctx()->windows[1].view = static_cast<int32_t>(shown);
  SaveView(ctx(), 1, 1, "Plan", 1, 0);
  EXPECT_TRUE(IsValidObj(ctx(), shown));
  EXPECT_EQ(ctx()->windows[1].view, static_cast<int32_t>(shown));
  EXPECT_NE(Listed(GetView(ctx(), "Plan", 0)), shown);
  // Both hold the name: freeing the window's keeps the listed one's.
  ssDelViewFromVID(ctx(), shown);
  EXPECT_STREQ(
      SharedText(ctx(), static_cast<uint32_t>(ViewAt(Listed(GetView(ctx(), "Plan", 0)))->name)),
      "Plan");
}

TEST_F(NamedViewTest, AViewShowingNothingIsNotLoaded) {
  SaveView(ctx(), 1, 1, "Empty", 1, 0);
  const uint32_t id = Listed(GetView(ctx(), "Empty", 0));
  int32_t* spans = ViewSpans(ViewAt(id));
  // A first span of -1 to -1 leaves the view nothing to show. LoadView then returns 0 with a
  // message and the window keeps its view, as it does for an unknown name.
  spans[0] = spans[1] = -1;
  const int32_t before = Win()->view;
  EXPECT_EQ(LoadView(ctx(), "Empty", 0), 0);
  EXPECT_TRUE(Shown(kMsgViewShowsNothing));
  EXPECT_EQ(Win()->view, before);
  EXPECT_EQ(LoadView(ctx(), "Missing", 0), 0);
  EXPECT_TRUE(Shown(kMsgNoSuchView));
}

TEST_F(NamedViewTest, AnOpenCellOnAHiddenRowShowsTheFirstVisibleCell) {
  SaveView(ctx(), 1, 1, "Part", 1, 0);
  const uint32_t id = Listed(GetView(ctx(), "Part", 0));
  int32_t* spans = ViewSpans(ViewAt(id));
  // Rows 5 to 20 and columns 2 to 9 are shown. The open cell's row lies before 5, so loading
  // succeeds but puts the current cell at row 5, column 2, where both spans begin.
  spans[0] = 5, spans[1] = 20, spans[2] = 2, spans[3] = 9;
  ViewAt(id)->openCell = SSCoord{2, 4, 0};
  EXPECT_EQ(LoadView(ctx(), "Part", 0), 1);
  EXPECT_EQ(Win()->view, static_cast<int32_t>(id));
  EXPECT_EQ(Win()->currentCell.row, 5);
  EXPECT_EQ(Win()->currentCell.column, 2);
}

}  // namespace
}  // namespace gridwork
