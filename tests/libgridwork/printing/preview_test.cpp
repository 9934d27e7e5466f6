// The print preview without its window: the page box fitted to the paper,
// the scale check, the views formatted as printing would paginate them
// (page numbers per view, sequence numbers through all views), a reformat
// bounded by the last page, the status line and the sliders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/macro_values.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "print_fixture.h"
#include "printing/pagination.h"
#include "printing/preview_navigation.h"
#include "printing/preview_window.h"
#include "printing/print_job.h"

namespace gridwork::testing {
namespace {

// Drives the preview through its functions alone, with no window: Prepare builds a request naming
// one view a number of times and hands it to SSPreviewPrepare, which leaves its result in
// ctx_->print. The tests then read that shared state, or change it to reach cases a small sheet
// does not give, and put it back afterwards. Page counts are checked against a real print of the
// same sheet. The geometry and scale tests need no prepared views, while those that look at pages
// must call Prepare first.
class PreviewTest : public PrintTest {
 protected:
  void TearDown() override {
    // The exit comes before the base teardown because it still works on the context. It also runs
    // after tests that never prepared a preview, and a second time after one that already left it.
    SSPreviewExit(ctx_);
    PrintTest::TearDown();
  }
  // A column of labels over `rows` rows.
  void Rows(int rows) {
    for (int r = 1; r <= rows; ++r)
      Type(("A" + std::to_string(r)).c_str(), ("r" + std::to_string(r)).c_str());
  }
  // The preview of the current view `copies` times over, without a window.
  int Prepare(int copies = 1) {
    // Each entry points at the same name_, a fixture member, so the name outlives this function.
    std::vector<SSPrintViewName> views(static_cast<size_t>(copies), SSPrintViewName{name_, 0});
    SSPrintRequest r{};
    r.views = views.data();
    r.viewCount = copies;
    r.colourDevice = 1;
    r.deviceKind = 1;
    r.fontWord = SS_GET_DEF_FONT_INFO(ctx_)->word;
    r.firstPage = 1;
    r.lastPage = 9999;
    return SSPreviewPrepare(ctx_, &r);
  }
  const SSPreviewPageInfo& Info(int view, int page) {
    const SSPagination* g = ctx_->print.previewViews[view].pagination;
    // The page index counts from 0 while the pageNumber inside the record counts from 1. Nothing
    // here checks the bounds, so a test must know the page count first.
    return *static_cast<const SSPreviewPageInfo*>(g->pages[page]->previewInfo);
  }
  // An array rather than a literal, because a view entry holds a plain char pointer, which a
  // string literal does not convert to.
  char name_[1] = "";
};

TEST_F(PreviewTest, ThePageBoxIsFittedToThePaperAndCentred) {
  struct Case {
    bool landscape;
    SSPreviewGeometry want;
  };
  // Upright, the width 6000 gives the height 11000 * 6000 / 8500 = 7764 and the scale 70, rounded
  // down. The origins are (8500 - 6000) / 2 = 1250 and (8500 - 7764) / 2 = 368; landscape swaps
  // each pair.
  for (const Case c : {Case{false, {8500, 11000, 6000, 7764, 70, 1250, 368}},
                       Case{true, {11000, 8500, 7764, 6000, 70, 368, 1250}}}) {
    SCOPED_TRACE(c.landscape);
    SSPageSetup& s = PageSetup();
    s.pageWidth = s.pageHeight = 0;
    s.printFlags =
        c.landscape ? s.printFlags | pageflag::kLandscape : s.printFlags & ~pageflag::kLandscape;
    const SSPreviewGeometry g = SSPreviewGeometryOf(ctx_);
    EXPECT_EQ(g.paperWidth, c.want.paperWidth);
    EXPECT_EQ(g.paperHeight, c.want.paperHeight);
    EXPECT_EQ(g.boxWidth, c.want.boxWidth);
    EXPECT_EQ(g.boxHeight, c.want.boxHeight);
    EXPECT_EQ(g.scale, c.want.scale);
    EXPECT_EQ(g.originX, c.want.originX);
    EXPECT_EQ(g.originY, c.want.originY);
  }
}

TEST_F(PreviewTest, AFixedScaleWidensThePrintableAreaAndOneBelowTenPercentFails) {
  SSPageSetup& s = PageSetup();
  s.printFlags = (s.printFlags & ~pageflag::kScaleMask) | pageflag::kFixedScale | 50;
  int32_t width = 7500, height = 9000;
  // Height is passed before width, and both are changed in place: at 50 percent 7500 becomes 7500
  // * 100 / 50 = 15000.
  EXPECT_EQ(SSCalPreviewScaleFactor(ctx_, &height, &width), 0);
  EXPECT_EQ(width, 15000);
  EXPECT_EQ(height, 18000);
  // The percentage shares printFlags with the other flags, so the old one is masked out first; 9
  // set over 50 would read as 59.
  s.printFlags = (s.printFlags & ~pageflag::kScaleMask) | pageflag::kFixedScale | 9;
  EXPECT_EQ(SSCalPreviewScaleFactor(ctx_, &height, &width), 1);
  const SSPendingMacroError& e = ctx_->display.pendingError;
  EXPECT_STREQ(e.text, "Print To Fit failed for Preview");
  EXPECT_STREQ(e.argument, "Scaling factor 9% too small.\nShould be greater than 10%.\n ");
  ctx_->print.scaleX = ctx_->print.scaleY = 100;
}

TEST_F(PreviewTest, TheViewsHaveThePagesOfThePrintNumberedPerViewAndInSequenceThroughAll) {
  Rows(100);
  for (const bool headers : {false, true}) {
    SCOPED_TRACE(headers);
    uint32_t& f = PageSetup().printFlags;
    f = headers ? f | pageflag::kPrintHeaders : f & ~pageflag::kPrintHeaders;
    ASSERT_EQ(PrintAll(), 0);
    const size_t printed = Printed().pages.size();
    ASSERT_GT(printed, 1u);
    ASSERT_EQ(Prepare(2), 0);
    const SSPrintState& p = ctx_->print;
    // The count is that of one view, although two are prepared.
    ASSERT_EQ(SSPreviewPageCount(ctx_), static_cast<int32_t>(printed));
    const int32_t n = static_cast<int32_t>(printed);
    for (int view = 0; view < 2; ++view)
      for (int32_t i = 0; i < n; ++i) {
        EXPECT_EQ(Info(view, i).pageNumber, i + 1);
        // With three pages a view, the second page of the second view has page number 2 and
        // sequence 1 * 3 + 1 + 1 = 5.
        EXPECT_EQ(Info(view, i).sequence, view * n + i + 1);
        EXPECT_EQ(Info(view, i).pageX, PageSetup().leftMargin);
      }
    EXPECT_EQ(p.previewScale, 70);
    SSPreviewExit(ctx_);
  }
}

TEST_F(PreviewTest, AReformatAskingForAPageBeyondTheLastShowsTheLast) {
  Rows(100);
  ASSERT_EQ(Prepare(), 0);
  const int32_t pages = SSPreviewPageCount(ctx_);
  ASSERT_GT(pages, 1);
  EXPECT_EQ(SSPreviewReformat(ctx_, pages + 5, 1), 0);
  // previewPage counts from 0, so the last of three pages is 2.
  EXPECT_EQ(ctx_->print.previewPage, pages - 1);
  EXPECT_EQ(SSPreviewPageCount(ctx_), pages);
}

TEST_F(PreviewTest, AnInvalidRangeKeepsTheViews) {
  Rows(10);
  ASSERT_EQ(Prepare(), 0);
  EXPECT_EQ(SSReformatPreviewRange(ctx_, "not a range"), 20576);
  EXPECT_EQ(ctx_->print.previewRequest->viewCount, 1);
  EXPECT_EQ(SSPreviewReformat(ctx_, 0, 1), 0);
  EXPECT_EQ(SSPreviewPageCount(ctx_), 1);
}

TEST_F(PreviewTest, TheSlidersFollowThePagesOfTheView) {
  Rows(10);
  ASSERT_EQ(Prepare(), 0);
  // Four pages of a view, the third shown.
  SSPagination* g = ctx_->print.previewViews[0].pagination;
  ASSERT_EQ(g->pageCount, 1);
  const int32_t saved = g->pageCount;
  // Only the count is raised; the page list still has its one entry, so the real count must be
  // back before the preview is left.
  g->pageCount = 4;
  ctx_->print.previewPage = 2;
  int32_t hValue = 0, hSize = 0, vValue = 0, vSize = 0;
  SSPreviewSliders(ctx_, &hValue, &hSize, &vValue, &vSize);
  EXPECT_EQ(hValue, 1);
  EXPECT_EQ(hSize, 32766);
  EXPECT_EQ(vSize, 8191);
  // One page takes 32767 / 4 = 8191 of the slider, so index 2 stands at 2 * 8191 = 16382, and
  // position 20000 falls to 20000 / 8191 = 2.
  EXPECT_EQ(vValue, 16382);
  EXPECT_EQ(SSPreviewPageAtSlider(ctx_, 20000), 2);
  // Without pages the slider keeps a size.
  g->pageCount = 0;
  SSPreviewSliders(ctx_, &hValue, &hSize, &vValue, &vSize);
  EXPECT_EQ(vSize, 32767);
  EXPECT_EQ(SSPreviewPageAtSlider(ctx_, 20000), 0);
  g->pageCount = saved;
}

TEST_F(PreviewTest, TheStatusLineNamesTheViewAndThePageAndCutsALongViewName) {
  Rows(10);
  ASSERT_EQ(Prepare(3), 0);
  SSPrintState& p = ctx_->print;
  char summary[] = "Summary";
  char* const own = p.previewRequest->views[1].name;  // put back at the end
  // The names set here are locals of the test, so the request's own pointer has to return before
  // they go.
  p.previewRequest->views[1].name = summary;
  p.previewView = 1;
  SSPagination* g = p.previewViews[1].pagination;
  auto* info = static_cast<SSPreviewPageInfo*>(g->pages[0]->previewInfo);
  const SSPreviewPageInfo savedInfo = *info;
  const int32_t savedBands = g->lastBandIndex, savedPages = g->pageCount;
  // Five bands of two pages across: the count is of the ten pages printed.
  info->pageNumber = 2;
  info->across = 1;
  g->lastBandIndex = 4;
  g->pageCount = 10;
  char text[100];
  formPreviewStatusString(ctx_, text, sizeof text);
  EXPECT_STREQ(text, "View 2 of 3          View: A:Summary                     Page 2A of 10 ");
  std::string longName(1025, 'v');
  p.previewRequest->views[1].name = longName.data();
  formPreviewStatusString(ctx_, text, sizeof text);
  // The text fills the buffer up to its terminator, and the page part must survive: the name gives
  // way, not the end of the line.
  EXPECT_EQ(std::strlen(text), 99u);
  EXPECT_NE(std::string(text).find("Page 2A of 10 "), std::string::npos);
  *info = savedInfo;
  g->lastBandIndex = savedBands;
  g->pageCount = savedPages;
  p.previewRequest->views[1].name = own;
}

}  // namespace
}  // namespace gridwork::testing
