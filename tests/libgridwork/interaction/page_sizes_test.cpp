// Page breaks of the views, column widths, row heights and the best width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "display/column_widths.h"
#include "display/paint/display_pass.h"
#include "display/row_col_sizes.h"
#include "formula/compiler/range_text.h"
#include "host/memory.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/texts_testing.h"
#include "interaction/page_breaks.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/object_heap.h"
#include "model/print_profile.h"
#include "model/row_table.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/font_metrics.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

// The tests build break lists and row tables by hand on the current view, then read back what the
// page and size calls made of them. View() is looked up on each use, so a test sees the view's
// present table after a recompute has replaced or dropped it.
class PageSizesTest : public SheetTest {
 protected:
  SSView* View() { return ssCurViewPtr(ctx()); }
  uint32_t Breaks() { return static_cast<uint32_t>(View()->pageBreaks); }
  // Reads the break list behind a handle entry by entry, in stored order, so the expectations
  // check order as well as content.
  std::vector<int32_t> List(uint32_t breaks) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < zSizeArray(ctx(), breaks); ++i)
      out.push_back(zReadArray(ctx(), breaks, nullptr, i, nullptr));
    return out;
  }
  // Replaces the view's table of page ends; each entry is the last row of its page, so {49, 99,
  // 149} means rows 0-49, 50-99 and 100-149. The old table is freed first, and the new one comes
  // from the task's allocator because the view owns it. Pointer and count have to change together.
  void SetRowTable(std::vector<uint16_t> rows) {
    SSView* v = View();
    TaskFree(task_, v->rowPageBreaks);
    v->rowPageBreaks = static_cast<uint16_t*>(TaskAlloc(task_, rows.size() * 2));
    std::copy(rows.begin(), rows.end(), v->rowPageBreaks);
    v->rowPageBreakCount = static_cast<uint16_t>(rows.size());
  }
};

TEST_F(PageSizesTest, ManualBreaksAreKeptOnceAndSortUnsigned) {
  // -1 for the columns marks a whole row, and -1 for the rows a whole column. Row 5 is stored as 5
  // and column 0 as -1, so both kinds share one list, and setting row 5 twice leaves one entry.
  const SSRange row5{5, 5, -1, 0, -1, 0}, column0{-1, -1, 0, 0, 0, 0};
  SetRstIPageBrk(ctx(), &row5, kPageBrkSet, Breaks());
  SetRstIPageBrk(ctx(), &row5, kPageBrkSet, Breaks());
  SetRstIPageBrk(ctx(), &column0, kPageBrkSet, Breaks());
  EXPECT_EQ(List(Breaks()), (std::vector<int32_t>{5, -1}));
  ClrAllPageBrk(ctx(), Breaks());
  // Index -1 appends. Compared unsigned, negative entries are larger than any row: -3 is
  // 0xFFFFFFFD and -1 is 0xFFFFFFFF, which gives 2, 5, -3, -1.
  for (int32_t e : {5, -3, 2, -1}) zWriteArray(ctx(), Breaks(), -1, &e);
  SortPageBrk(ctx(), Breaks());
  EXPECT_EQ(List(Breaks()), (std::vector<int32_t>{2, 5, -3, -1}));
  // More than 1,024 are sorted too.
  ClrAllPageBrk(ctx(), Breaks());
  // Written in descending order, so the list is fully reversed before the sort. All entries are
  // positive, so the signed is_sorted below agrees with the unsigned order.
  for (int32_t e = 2000; e > 0; --e) zWriteArray(ctx(), Breaks(), -1, &e);
  SortPageBrk(ctx(), Breaks());
  const std::vector<int32_t> sorted = List(Breaks());
  ASSERT_EQ(sorted.size(), 2000u);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST_F(PageSizesTest, PagesOfCellsAndTheirNames) {
  SetRowTable({49, 99, 149});
  struct Case {
    int32_t row;
    int32_t page;
  };
  // A page end belongs to its own page: row 49 is on page 0 and row 50 on page 1. Row 200 lies
  // past the last end, 149, and counts to the last page, 2.
  for (const Case& c : {Case{0, 0}, Case{49, 0}, Case{50, 1}, Case{200, 2}}) {
    int32_t pageRow = -1, pageCol = -1;
    getPageNum(ctx(), c.row, 0, &pageRow, &pageCol);
    EXPECT_EQ(pageRow, c.page) << c.row;
    EXPECT_EQ(pageCol, 0);
  }
  // Both page numbers count from 0: row page 2 prints as 3 and column page 1 as the letter A.
  // Column page 0 adds no letter.
  EXPECT_EQ(getDspPageNum(ctx(), 2, 1), "Page 3A  ");
  EXPECT_EQ(getDspPageNum(ctx(), 0, 0), "Page 1  ");
}

TEST_F(PageSizesTest, RecomputingFromARowKeepsTheEarlierPages) {
  // The pagination measures with the printer's metrics of the build.
  static std::string install = std::string(GW_BINARY_DIR) + "/install";
  // A guard object, because a failing ASSERT returns from the test early and the global directory
  // must be restored even then. The global points into the string's own buffer, so the string is
  // static and outlives the guard.
  struct Install {
    char* saved = DezoMorvexDir;
    Install() { DezoMorvexDir = install.data(); }
    ~Install() { DezoMorvexDir = saved; }
  } fonts;
  for (int r = 0; r < 300; ++r) PutNumber(0, r, 0, r);
  SetRowTable({49, 99, 149});
  // Row 120 lies on the page of rows 100-149, so the ends 49 and 99 before it stay and the third
  // is worked out anew.
  ASSERT_EQ(SSGetPageBreaks(ctx(), 0, 1, 0, 120), 1);
  const SSView* v = View();
  ASSERT_GE(v->rowPageBreakCount, 3);
  EXPECT_EQ(v->rowPageBreaks[0], 49);
  EXPECT_EQ(v->rowPageBreaks[1], 99);
  EXPECT_GT(v->rowPageBreaks[2], 100);  // the pagination went on from row 100
  // Rows of the default height are counted off page by page to the sheet's
  // end, past the last used row.
  EXPECT_TRUE(std::is_sorted(v->rowPageBreaks, v->rowPageBreaks + v->rowPageBreakCount));
  EXPECT_GT(v->rowPageBreaks[v->rowPageBreakCount - 1], 32000);

  // With fit-to-pages set there is no table at all: the call returns 0, the pointer becomes null,
  // and getPageNum puts every cell asked for here on page 0.
  g()->pageSetup.printFlags |= pageflag::kFitToPages;
  EXPECT_EQ(SSGetPageBreaks(ctx(), 1, 1, 0, 0), 0);
  EXPECT_EQ(View()->rowPageBreaks, nullptr);
  int32_t pageRow = -1, pageCol = -1;
  getPageNum(ctx(), 250, 3, &pageRow, &pageCol);
  EXPECT_EQ(pageRow, 0);
  EXPECT_EQ(pageCol, 0);
}

TEST_F(PageSizesTest, WidthKeysStopAtTheLimits) {
  ctx()->curWin->currentCell = SSCoord{0, 1, 0};
  // Starts at the upper limit, so one step up has to be refused with a message while the width
  // stays 254. The call still returns 1, so its result doesn't tell whether the width changed.
  SetColWidth(ctx(), 1, 254, 0);
  hosttest::ClearShownMessages();
  EXPECT_EQ(IncColWidth(ctx(), 1), 1);
  EXPECT_EQ(GetColWidth(ctx(), 1), 254);
  ASSERT_EQ(hosttest::ShownMessages().size(), 1u);
  EXPECT_EQ(hosttest::ShownMessages()[0].shown, "!Column width must be between 1 and 254");
  EXPECT_EQ(IncColWidth(ctx(), -1), 1);
  EXPECT_EQ(GetColWidth(ctx(), 1), 253);
}

TEST_F(PageSizesTest, RowHeightsReachTheViewsThatFollowTheSheet) {
  const uint32_t named = mkview(ctx(), "Named", 0);
  const uint32_t own = mkview(ctx(), "Own", 0);
  // A new view follows the sheet's row heights by default; clearing the flag makes this one keep
  // its own.
  static_cast<SSView*>(ObjPtr(ctx(), own))->viewFlags &= ~kPropagateHeights;
  // The view "Other" needs a second sheet, which is made only if the document lacks one.
  if (g()->sheetCount < 2) mkplate(ctx(), 1);
  const uint32_t other = mkview(ctx(), "Other", 1);
  auto height = [&](uint32_t id, int32_t row) {
    return getRowHeight(ctx(), static_cast<SSView*>(ObjPtr(ctx(), id)), row);
  };
  const int before = height(other, 7);
  // Row 7 lies inside rows 5 to 9 of sheet 0. The unnamed view and "Named" take the height 40,
  // while "Own" and the view on sheet 1 do not.
  EXPECT_GE(SetRowHeight(ctx(), 5, 9, 0, 40), 2);
  EXPECT_EQ(getRowHeight(ctx(), ssGetViewP(ctx(), "", 0), 7), 40);
  EXPECT_EQ(height(named, 7), 40);
  EXPECT_NE(height(own, 7), 40);
  EXPECT_EQ(height(other, 7), before);
}

TEST_F(PageSizesTest, RangesAreClampedToTheGrid) {
  // The fields run firstRow, lastRow, firstColumn, firstSheet, lastColumn, lastSheet. Each is
  // clamped by itself and the ends are not swapped: sheets 300 and -2 become 255 and 0, with the
  // first still above the last.
  SSRange r{-5, 40000, -1, 300, 800, -2};
  limitTheRange(&r);
  EXPECT_EQ(r.firstRow, 0);
  EXPECT_EQ(r.lastRow, 32766);
  EXPECT_EQ(r.firstColumn, 0);
  EXPECT_EQ(r.firstSheet, 255);
  EXPECT_EQ(r.lastColumn, 701);
  EXPECT_EQ(r.lastSheet, 0);
}

TEST_F(PageSizesTest, LearnModeRecordsASizeAsAMacroLine) {
  // Gives the macro a known name, so the recorded line can be compared as a whole. The symbols are
  // cleared at the end to keep them out of other tests.
  hosttest::DefineMoxSymbol(SSMoxMacroId(ctx(), 246), "name");
  hosttest::SetLearnMode(true);
  hosttest::ClearRecordedLines();
  const SSRange rows{2, 4, -1, 0, -1, 0};
  ssRecordRowColWidHt(ctx(), &rows, 20, 1);
  hosttest::SetLearnMode(false);
  const auto lines = hosttest::RecordedLines();
  ASSERT_EQ(lines.size(), 1u);
  char text[101];
  // The expected address comes from the same formatter, so the test doesn't depend on how a
  // whole-row range is spelled.
  DspOneRange(ctx(), &rows, text, sizeof text);
  EXPECT_EQ(lines[0].line, "name(\"" + std::string(text) + "\", 20)");
  hosttest::ClearMoxSymbols();
}

}  // namespace
}  // namespace gridwork::testing
