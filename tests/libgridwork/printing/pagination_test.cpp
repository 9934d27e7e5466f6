// Pagination of small views: the print area, manual breaks (visible and on
// hidden stretches), fit to pages dropping breaks, title reduction, a column
// wider than the page, bands, bordered empty cells, and the automatic page
// breaks of the sheet window.
#include <gtest/gtest.h>

#include <vector>

#include "display/borders/range_borders.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "print_fixture.h"
#include "printing/pagination.h"
#include "printing/print_job.h"
#include "printing/print_range.h"
#include "printing/print_sizes.h"
#include "state/context_flags.h"
#include "state/print_state.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

class PaginationTest : public PrintTest {
 protected:
  void TearDown() override {
    SSPrintState& p = ctx_->print;
    if (p.printViewId) ssDelPrintView(ctx_, p.printViewId);
    p.printViewId = 0;
    p.printing = 0;
    FreeAndNullPrintVariables(ctx_);
    PrintTest::TearDown();
  }
  SSView* View() {
    return static_cast<SSView*>(ObjPtr(ctx_, static_cast<uint32_t>(ctx_->curWin->view)));
  }
  void Break(int32_t entry) {
    zWriteArray(ctx_, static_cast<uint32_t>(View()->pageBreaks), -1, &entry);
  }
  void Fill(int columns, int rows) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const SSCoord at{r, static_cast<int16_t>(c), 0};
        PutCell(ctx_, 0, &at, 200, r + c, 0, 0, 0);
      }
  }
  // Sets up the current view for print and paginates it on the room given.
  int Prepare(bool printing = true) {
    SSPrintState& p = ctx_->print;
    p.printing = printing ? 1 : 0;
    EXPECT_TRUE(AllocMemForPrintStruct(ctx_));
    EXPECT_EQ(ssSetViewForPrint(ctx_, "", 0), 0);
    const SSFontRec font{SS_GET_DEF_FONT_INFO(ctx_)->word};
    const int rc = InsInitialize(ctx_, p.printView, 0, 1, &font, 128, 0, nullptr);
    p.rowHeaderWidth = p.columnHeaderHeight = 0;
    return rc;
  }
  int Paginate(int32_t width, int32_t height) {
    return FormatSS(ctx_, ctx_->print.pagination, width, height);
  }
  std::vector<SSPageDesc> Pages() {
    const SSPagination* g = ctx_->print.pagination;
    std::vector<SSPageDesc> out;
    for (int i = 0; i < g->pageCount; ++i) out.push_back(*g->pages[i]);
    return out;
  }
  int32_t Col(int c) { return SSGetColPixelWidth(ctx_, c, nullptr); }
  int32_t Row(int r) { return SSGetRowPixelHeight(ctx_, r, nullptr); }
};

TEST_F(PaginationTest, AnEmptySheetHasNoPrintAreaButAWindowlessOnePrintsOnePage) {
  EXPECT_EQ(Prepare(), kMsgEmptyPrintArea);
  ssDelPrintView(ctx_, ctx_->print.printViewId);
  ctx_->print.printViewId = 0;
  SetFlag(ctx_, ctxflag::kWindowless, true);
  ASSERT_EQ(Prepare(), 0);
  ASSERT_EQ(Paginate(7500, 9000), 1);
  const std::vector<SSPageDesc> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].firstRow, 0);
  EXPECT_EQ(pages[0].lastRow, 0);
  EXPECT_EQ(pages[0].firstColumn, 0);
  EXPECT_EQ(pages[0].lastColumn, 0);
  SetFlag(ctx_, ctxflag::kWindowless, false);
}

TEST_F(PaginationTest, RowBreaksStartBandsAndOneOnAPagesFirstRowChangesNothing) {
  Fill(1, 120);
  ASSERT_EQ(Prepare(), 0);
  const int32_t room = 9000;
  ASSERT_EQ(Paginate(7500, room), 1);
  const std::vector<SSPageDesc> plain = Pages();
  ASSERT_GE(plain.size(), 2u);
  const int32_t perPage = plain[0].lastRow + 1;
  FreeAndNullPrintVariables(ctx_);
  ssDelPrintView(ctx_, ctx_->print.printViewId);
  Break(10);
  Break(10 + perPage);  // where the band after row 10 begins anyway
  ASSERT_EQ(Prepare(), 0);
  ASSERT_EQ(Paginate(7500, room), 1);
  const std::vector<SSPageDesc> pages = Pages();
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages[0].lastRow, 9);
  EXPECT_EQ(pages[1].firstRow, 10);
  EXPECT_EQ(pages[1].lastRow, 9 + perPage);
  EXPECT_EQ(pages[2].firstRow, 10 + perPage);
  // Every band is one page here, and the bands count the pages that begin
  // a band.
  int starts = 0;
  for (const SSPageDesc& p : pages) starts += p.continuesAcross == 0;
  EXPECT_EQ(ctx_->print.pagination->lastBandIndex + 1, starts);
}

TEST_F(PaginationTest, ABreakOnAHiddenColumnEndsThePageAtTheLastVisibleOne) {
  Fill(8, 2);
  HideCols(ctx_, 2, 2);  // C
  Break(~2);
  ASSERT_EQ(Prepare(), 0);
  ASSERT_EQ(Paginate(7500, 9000), 1);
  const std::vector<SSPageDesc> pages = Pages();
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[0].lastColumn, 1);
  EXPECT_EQ(pages[0].columnCount, 2);
  EXPECT_EQ(pages[1].firstColumn, 3);
  EXPECT_EQ(pages[1].continuesAcross, 1);
}

TEST_F(PaginationTest, FitToPagesWideDropsTheColumnBreaksWhilePrinting) {
  Fill(4, 4);
  Break(2);
  Break(~2);
  PageSetup().printFlags |= pageflag::kFitToPages;
  PageSetup().pagesWide = 2;
  ASSERT_EQ(Prepare(), 0);
  EXPECT_EQ(ctx_->print.columnBreakCount, 0);
  EXPECT_EQ(ctx_->print.rowBreakCount, 1);
  FreeAndNullPrintVariables(ctx_);
  ssDelPrintView(ctx_, ctx_->print.printViewId);
  PageSetup().pagesWide = 0;
  ASSERT_EQ(Prepare(), 0);
  EXPECT_EQ(ctx_->print.columnBreakCount, 1);
  EXPECT_EQ(pageBrkCol(ctx_, 2), 1);
  EXPECT_EQ(pageBrkRow(ctx_, 2), 1);
  EXPECT_EQ(pageBrkRow(ctx_, 3), 0);
}

TEST_F(PaginationTest, TitleColumnsThatCrowdThePageGoFromTheEnd) {
  Fill(6, 2);
  SSView* v = View();
  v->titleColCount = 3;
  v->titleCols[0] = 0, v->titleCols[1] = 1, v->titleCols[2] = 2;
  ASSERT_EQ(Prepare(), 0);
  // Room for two title columns and one more column, not for three titles.
  const int32_t room = 3 * Col(0) + ctx_->print.cellInset + Col(3) / 2;
  ASSERT_EQ(Paginate(room, 9000), 1);
  EXPECT_EQ(ctx_->print.printView->titleColCount, 2);
  // The reduction is recorded for a later set-up; the flag tells of the last
  // page's own reduction.
  EXPECT_EQ(SSpageInfo.titleColumns, 2);
  EXPECT_EQ(ctx_->print.titleColumnsWidth, 2 * Col(0));
  // The window's view keeps its titles.
  EXPECT_EQ(View()->titleColCount, 3);
}

TEST_F(PaginationTest, AColumnWiderThanTheRoomPrintsAloneAndTheLastPageIsNarrow) {
  Fill(4, 1);
  View()->colWidths[1] = 200;
  ASSERT_EQ(Prepare(), 0);
  const int32_t available = 7500;
  ASSERT_EQ(Paginate(available, 9000), 1);
  const std::vector<SSPageDesc> pages = Pages();
  const SSPrintState& p = ctx_->print;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].lastColumn, 0);
  EXPECT_EQ(pages[1].firstColumn, 1);
  EXPECT_EQ(pages[1].lastColumn, 1);
  EXPECT_EQ(pages[1].width, available);  // the whole room, inset and all
  EXPECT_EQ(pages[2].firstColumn, 2);
  EXPECT_EQ(pages[2].width, Col(2) + Col(3) + p.cellInset);
  EXPECT_EQ(pages[2].x, Col(0) + Col(1));
}

TEST_F(PaginationTest, ABorderedEmptyCellExtendsTheAreaUnlessPrintingStopsAtTheLastCell) {
  Fill(1, 1);
  const SSCoord at{5, 3, 0};
  const uint32_t id = PutCell(ctx_, 0, &at, 204, 0, 0, 0, 0);
  ASSERT_NE(id, 0u);
  const uint8_t sides[16] = {1, 1, 253, 0};
  setBorders(ctx_, id, sides);
  int32_t lastRow = 0, lastColumn = 0;
  CompViewBounds(ctx_, View(), &lastRow, &lastColumn);
  EXPECT_EQ(lastRow, 5);
  EXPECT_EQ(lastColumn, 3);
  PageSetup().printFlags |= pageflag::kNotBeyondLastCell;
  CompViewBounds(ctx_, View(), &lastRow, &lastColumn);
  EXPECT_EQ(lastRow, 0);
  EXPECT_EQ(lastColumn, 0);
}

TEST_F(PaginationTest, WindowBreaksFallOnEveryThirdDefaultColumnAndRestartAtAManualBreak) {
  Fill(1, 1);
  Break(~4);
  // Paper for three default columns a page, no headers.
  ASSERT_EQ(Prepare(false), 0);
  const int32_t width = 3 * Col(0) + ctx_->print.cellInset + 10;
  FreeAndNullPrintVariables(ctx_);
  ssDelPrintView(ctx_, ctx_->print.printViewId);
  ctx_->print.printViewId = 0;
  SSPageSetup& s = PageSetup();
  s.pageWidth = width + s.leftMargin + s.rightMargin;
  s.printFlags &= ~pageflag::kPrintHeaders;
  std::vector<uint16_t> columns(703), rows(32768);
  int32_t columnCount = 0, rowCount = 0;
  ASSERT_EQ(getPageBrks(ctx_, "", 70, SS_GET_DEF_FONT_INFO(ctx_), 128, 0, columns.data(),
                        rows.data(), 0, 0, 0, &columnCount, &rowCount, 1, 0, 0),
            1);
  ASSERT_GE(columnCount, 4);
  EXPECT_EQ(columns[0], 2);
  EXPECT_EQ(columns[1], 3);  // the column before the manual break
  EXPECT_EQ(columns[2], 6);
  EXPECT_EQ(columns[3], 9);
  // The print state is released and the window's view is no print view.
  EXPECT_EQ(ctx_->print.pagination, nullptr);
  EXPECT_EQ(ctx_->print.printViewId, 0u);
  EXPECT_EQ(ctx_->print.scaleX, 100);
}

}  // namespace
}  // namespace gridwork::testing
