// Formatting the preview's views and drawing its current page
// (preview_window.h): each view paginated into its own record with a page
// record per page (where it lies in its band, its number, across index and
// sequence, its place on the paper), the page setup's scale checked, and
// the current page drawn with its headers and footers at the preview's
// scale on the preview's window.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/display_setup.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "host/print.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/print_profile.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "objects/object_load.h"
#include "printing/hdrftr_draw.h"
#include "printing/page_drawing.h"
#include "printing/pagination.h"
#include "printing/preview_navigation.h"
#include "printing/preview_window.h"
#include "printing/print_job.h"
#include "printing/print_sizes.h"
#include "printing/print_units.h"
#include "runtime/error_codes.h"
#include "runtime/font_families.h"
#include "runtime/text_layout.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Paginates every view of a print request and later draws one page of the result on demand.
// SSPreview walks the views in order, fills each view's own pagination record and numbers its
// pages; PreviewPage then takes the current view and page and draws from those records, so
// SSPreview has to succeed first. Both work through the shared print state, borrowing its scale,
// print view, pagination pointers and drawing flag, and hand these back through a local `done`.
// SSCalPreviewScaleFactor serves both, so that a page is drawn with the scale it was paginated
// with.
std::string Format(const char* format, int value) {
  char text[200];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The view's own pagination and page-break table are the print state's
// while it is formatted or drawn.
class ViewRecords {
 public:
  // The two blocks are made on a view's first use and kept in the view, so a later drawing finds
  // the pages that formatting left there. The print state only borrows the pointers.
  ViewRecords(SSContext* ctx, SSPreviewView* view) : ctx_(ctx) {
    SSPrintState& p = ctx->print;
    const TaskId task = OwnerTask(ctx);
    if (!view->pagination)
      view->pagination = static_cast<SSPagination*>(TaskCalloc(task, 1, sizeof(SSPagination)));
    if (!view->pageBreakCell)
      view->pageBreakCell = static_cast<int32_t**>(TaskCalloc(task, 1, sizeof(int32_t*)));
    p.pagination = view->pagination;
    p.pageBreakCell = view->pageBreakCell;
  }
  // Only the borrowed pointers are cleared. On `return done(rc)` this runs after `done`, which may
  // already have released the views, so it must not touch the view.
  ~ViewRecords() {
    ctx_->print.pagination = nullptr;
    ctx_->print.pageBreakCell = nullptr;
  }
  ViewRecords(const ViewRecords&) = delete;
  ViewRecords& operator=(const ViewRecords&) = delete;
  bool ok() const { return ctx_->print.pagination && ctx_->print.pageBreakCell; }

 private:
  SSContext* ctx_;
};

void DeviceOf(SSContext* ctx, SSPrintRequest* r) {
  // Kind 0 means that no device was chosen yet. The answer is written back into the request, so
  // later calls keep using the same device.
  if (r->deviceKind == 0) r->deviceKind = static_cast<int16_t>(wqPrintDevice());
  ctx->print.deviceKind = r->deviceKind;
  SSgetMilPixInfo(ctx, r->deviceKind, 0);
}

// Paper less left and right margin, in mils and before any scale: paper 8500 with margins of 1000
// each gives 6500. Margins are indexed 0 left, 1 right, 2 top, 3 bottom.
int32_t PrintableWidth(const SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  return p.previewPaperWidth - p.previewMargins[0] - p.previewMargins[1];
}
int32_t PrintableHeight(const SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  return p.previewPaperHeight - p.previewMargins[2] - p.previewMargins[3];
}

// The pages of the view just paginated: offsets in their band, page
// numbers, across indexes and places on the paper; the sequence runs on.
void NumberPages(SSContext* ctx, SSPagination* pages, int32_t* sequence) {
  const SSPrintState& p = ctx->print;
  const SSPageSetup& setup = ctx->docGlobals->pageSetup;
  const SSPrintRequest* r = p.previewRequest;
  int32_t pageNumber = 0, across = 0, xOffset = 0, yOffset = 0;
  const SSPageDesc* previous = nullptr;
  for (int32_t i = 0; i < pages->pageCount; ++i) {
    SSPageDesc* page = pages->pages[i];
    // Pages of one band share a page number and differ in their across index: flags 0, 1, 1, 0
    // give numbers 1, 1, 1, 2 and across indexes 0, 1, 2, 0.
    if (page->continuesAcross) {
      ++across;
    } else {
      across = 0;
      ++pageNumber;
    }
    // The page number starts again at 1 in each view, while the sequence belongs to the caller and
    // counts every page of all views.
    ++*sequence;
    if (previous) {
      if (page->continuesAcross) {
        // Titles, headers and the inset are repeated on each page, so they do not advance the
        // offset. A page 700 wide with 100 of title columns, 40 of row header and 10 of inset
        // moves the next one by 550.
        xOffset += previous->width - (p.titleColumnsWidth + p.rowHeaderWidth + p.cellInset);
      } else {
        xOffset = 0;
        yOffset += previous->height - (p.titleRowsHeight + p.columnHeaderHeight + p.cellInset);
      }
    }
    previous = page;
    // On double-sided paper the even pages have their margins mirrored, so their left offset is
    // the right margin. Pages across share a number and therefore a side.
    int32_t x = (setup.printFlags & pageflag::kDoubleSided) && pageNumber % 2 == 0
                    ? p.previewMargins[1]
                    : p.previewMargins[0];
    int32_t y = p.previewMargins[2];
    // x and y go in as the margin corner and may come back moved by the centring, so they must be
    // set before this call.
    getNewOffsets(ctx, r->centreVertically, r->centreHorizontally, PrintableWidth(ctx),
                  PrintableHeight(ctx), page, &x, &y);
    storeFmtInfoInStruct(ctx, page, xOffset, yOffset, pageNumber, across, x, y, *sequence);
  }
}

}  // namespace

// Takes the printable height and width (in that order) and changes them to the sheet area that
// fills the paper at the chosen scale. Returns 0, or 1 with the error texts set when the scale is
// under 10%. With neither fitting nor a valid fixed scale, the caller's scale stands, which is why
// both callers set 100 first.
int SSCalPreviewScaleFactor(SSContext* ctx, int32_t* height, int32_t* width) {
  SSPrintState& p = ctx->print;
  const SSPageSetup& setup = ctx->docGlobals->pageSetup;
  const uint32_t flags = setup.printFlags;
  const int percent = static_cast<int>(flags & pageflag::kScaleMask);
  if (flags & pageflag::kFitToPages) {
    ssSetZoomFactorAndSizes(ctx, setup.pagesWide, setup.pagesTall, width, height);
  } else if ((flags & pageflag::kFixedScale) && percent >= 1 && percent <= 500) {
    // A smaller scale makes room for more sheet: at 50% a width of 6500 becomes 13000.
    p.scaleX = p.scaleY = percent;
    *width = static_cast<int32_t>(std::trunc(*width / (p.scaleX / 100.0)));
    *height = static_cast<int32_t>(std::trunc(*height / (p.scaleY / 100.0)));
  }
  // A fixed scale of 1 to 9 is accepted above and refused here, as is a fit that needs to shrink
  // the sheet that far.
  if (p.scaleX >= 10 && p.scaleY >= 10) return 0;
  const int shown = p.scaleX > 0 ? p.scaleX : 1;
  std::string detail =
      Format(XLT("Scaling factor %d%% too small.\nShould be greater than 10%%.\n "), shown);
  if (p.previewWindow > 0) detail += XLT("Exiting print preview.");
  ssSetDeferredTexts(ctx, XLT("Print To Fit failed for Preview"), detail.c_str());
  ctx->display.pendingError.number = 1;
  return 1;
}

// Returns 0 with all views formatted, or an error code. Once the preview structures are allocated,
// a failure leaves through `done`, which frees them, so no half-formatted preview remains.
int SSPreview(SSContext* ctx, SSPrintRequest* r) {
  SSPrintState& p = ctx->print;
  SSGetAllNewChartFiles(ctx);
  DeviceOf(ctx, r);
  if (!AllocMemForPreviewStruct(ctx, r->viewCount)) return ErrnoErrOf(ENOMEM);
  const int32_t savedX = p.scaleX, savedY = p.scaleY;
  p.scaleX = p.scaleY = 100;
  p.previewDrawing = 1;
  // Each return from here on must pass through this, or the document would keep the preview's
  // scale of 100 and its temporary print view.
  const auto done = [&](int rc) {
    p.scaleX = savedX;
    p.scaleY = savedY;
    p.previewDrawing = 0;
    if (p.printViewId != 0) ssDelPrintView(ctx, p.printViewId);
    p.printViewId = 0;
    p.printView = nullptr;
    if (rc != 0) FreeAndNullPreviewStruct(ctx, r->viewCount, 0);
    return rc;
  };
  int32_t sequence = 0;
  for (int32_t v = 0; v < r->viewCount; ++v) {
    // Each round drops the print view of the round before; the last one is left to `done`.
    if (p.printViewId != 0) ssDelPrintView(ctx, p.printViewId);
    p.printViewId = 0;
    const SSPrintViewName& name = r->views[v];
    if (const int rc = ssSetViewForPrint(ctx, name.name, name.sheet); rc != 0) return done(rc);
    SSPreviewView& view = p.previewViews[v];
    const ViewRecords records(ctx, &view);
    if (!records.ok()) return done(ErrnoErrOf(ENOMEM));
    const SSFontRec font{r->fontWord};
    // A view that cannot be set up is passed over without failing the preview. The sequence does
    // not move, so the next view's pages follow on without a gap.
    if (InsInitialize(ctx, p.printView, name.sheet, r->deviceKind, &font, 128, 0,
                      p.previewRange ? r->rangeTitle : nullptr) != 0)
      continue;
    // Must come before FormatSS and NumberPages, which would otherwise leave room for headers that
    // are not printed.
    if (!r->printHeaders) p.rowHeaderWidth = p.columnHeaderHeight = 0;
    int32_t width = PrintableWidth(ctx), height = PrintableHeight(ctx);
    if (SSCalPreviewScaleFactor(ctx, &height, &width) != 0) return done(1);
    // 1 is success. Only kTooManyPages gets the text with the page limit; other results are
    // reported as lack of space.
    const int formatted = FormatSS(ctx, view.pagination, width, height);
    if (formatted != 1) {
      char detail[200];
      std::snprintf(detail, sizeof detail, XLT("More than %d pages"), kMaxPrintPages);
      ssSetDeferredTexts(ctx, XLT("Preview formatting failed"),
                         formatted == kTooManyPages ? detail : XLT("Not enough space available"));
      return done(1);
    }
    if (!AllocFormatPages(ctx, view.pagination)) return done(ErrnoErrOf(ENOMEM));
    // The print state's header sizes are overwritten by the next view, so each view keeps its own
    // for PreviewPage.
    view.rowHeaderWidth = p.rowHeaderWidth;
    view.columnHeaderHeight = p.columnHeaderHeight;
    NumberPages(ctx, view.pagination, &sequence);
    // Without this, a scale found for one view would carry over into the next.
    p.scaleX = p.scaleY = 100;
  }
  return done(0);
}

// Draws the current page and returns 1, or returns 0 when there is nothing to draw. The status
// line and scroll bars are refreshed only after a successful drawing.
int PreviewPage(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  SSPrintRequest* r = p.previewRequest;
  if (!p.previewActive || !r || !p.previewViews || p.previewView >= r->viewCount) return 0;
  const SSPageSetup& setup = ctx->docGlobals->pageSetup;
  const int32_t savedX = p.scaleX, savedY = p.scaleY;
  SSInitLineAttrs(ctx);
  if (r->colourDevice)
    p.drawFlags &= ~prtdraw::kMonochrome;
  else
    p.drawFlags |= prtdraw::kMonochrome;
  const bool fixed = (setup.printFlags & pageflag::kFixedScale) != 0;
  bool again = false;
  // The full set-up is repeated on request, once, and on each drawing when the sheet is fitted to
  // pages or has a fixed scale. Otherwise measuring fonts and titles is enough.
  if (p.previewRequery || p.previewFitToPages || fixed) {
    DeviceOf(ctx, r);
    p.previewRequery = 0;
    again = true;
  }
  SSPreviewView& view = p.previewViews[p.previewView];
  const SSPrintViewName& name = r->views[p.previewView];
  if (ssSetViewForPrint(ctx, name.name, name.sheet) != 0) return 0;
  void* const handle = p.drawHandle;
  const auto done = [&](int rc) {
    p.scaleX = savedX;
    p.scaleY = savedY;
    p.previewDrawing = 0;
    p.drawHandle = handle;
    TmAmSE = 0;
    ssDelPrintView(ctx, p.printViewId);
    p.printViewId = 0;
    p.printView = nullptr;
    return rc;
  };
  const ViewRecords records(ctx, &view);
  const SSFontRec font{r->fontWord};
  if (again && InsInitialize(ctx, p.printView, name.sheet, r->deviceKind, &font, 128, 1,
                             p.previewRange ? r->rangeTitle : nullptr) != 0)
    return done(0);
  if (!again) {
    // The print metrics of the view as its set-up measures them.
    SetUpCharFontsAndSizes(ctx, &font, 128, r->deviceKind, &p.defaultFontWord);
    GetTitleSizes(ctx);
  }
  // Put back after either set-up, so that the page is drawn with the header sizes it was paginated
  // with, including zero when headers are off.
  p.rowHeaderWidth = view.rowHeaderWidth;
  p.columnHeaderHeight = view.columnHeaderHeight;
  p.drawHandle = p.previewDrawable;
  TmAmSE = 0;
  p.previewDrawing = 1;
  p.scaleX = p.scaleY = 100;
  int32_t width = PrintableWidth(ctx), height = PrintableHeight(ctx);
  if (SSCalPreviewScaleFactor(ctx, &height, &width) != 0) return done(0);
  // Title rows (columns) that leave no room for the tallest row (widest
  // column) stop being titles from there on.
  SSView* pv = p.printView;
  int32_t sum = 0;
  for (int i = 0; i < pv->titleRowCount && i < 10; ++i) {
    sum += SSGetRowPixelHeight(ctx, pv->titleRows[i], nullptr);
    // With a height of 600, a tallest row of 50 and two title rows of 300 each, the first passes
    // (350) and the second does not (650), so one title row stays.
    if (sum + p.tallestRow >= height) {
      pv->titleRowCount = static_cast<uint16_t>(i);
      break;
    }
  }
  sum = 0;
  for (int i = 0; i < pv->titleColCount && i < 10; ++i) {
    sum += SSGetColPixelWidth(ctx, pv->titleCols[i], nullptr);
    if (sum + p.widestColumn >= width) {
      pv->titleColCount = static_cast<uint16_t>(i);
      break;
    }
  }
  const int32_t* m = p.previewMargins;
  // Paper position to window position: 7500 at a preview scale of 60 with an origin of 200 gives
  // 4700.
  const auto fitted = [&](int32_t position, int32_t origin) {
    return static_cast<int32_t>(std::trunc(position * p.previewScale / 100.0)) + origin;
  };
  // In true size the lines are kept without the origin, which is added when they are drawn, so
  // scrolling does not make them stale.
  if (p.previewTrueSize) {
    p.previewMarginLines[0] = m[0];
    p.previewMarginLines[1] = p.previewPaperWidth - m[1];
    p.previewMarginLines[2] = m[2];
    p.previewMarginLines[3] = p.previewPaperHeight - m[3];
  } else {
    p.previewMarginLines[0] = fitted(m[0], p.previewOriginX);
    p.previewMarginLines[1] = fitted(p.previewPaperWidth - m[1], p.previewOriginX);
    p.previewMarginLines[2] = fitted(m[2], p.previewOriginY);
    p.previewMarginLines[3] = fitted(p.previewPaperHeight - m[3], p.previewOriginY);
  }
  if (p.previewFitToPages || fixed) {
    // The sheet's own scale and the preview's multiply: 50% shown at 60% is drawn at 30%.
    p.scaleX = static_cast<int32_t>(std::trunc(p.scaleX * p.previewScale / 100.0));
    p.scaleY = static_cast<int32_t>(std::trunc(p.scaleY * p.previewScale / 100.0));
  } else {
    p.scaleX = p.scaleY = p.previewScale;
  }
  SSPagination* pages = view.pagination;
  if (!pages || pages->pageCount <= 0 || p.previewPage >= pages->pageCount) return done(0);
  SSPageDesc* page = pages->pages[p.previewPage];
  const auto* info = static_cast<const SSPreviewPageInfo*>(page->previewInfo);
  if (!info) return done(0);
  // The headers need the preview's margins, which dragging may have changed, so they go into a
  // copy and the document's page setup stays as it is.
  SSPageSetup shown = setup;
  shown.leftMargin = m[0];
  shown.rightMargin = m[1];
  shown.topMargin = m[2];
  shown.bottomMargin = m[3];
  const std::string prefix = getplatestr(ctx, static_cast<int16_t>(name.sheet), false);
  std::string viewName;
  if (p.previewRange) {
    viewName = r->rangeTitle;
  } else if (const SSView* current = ssCurViewPtr(ctx); current && current->name) {
    const char* text = SharedText(ctx, static_cast<uint32_t>(current->name));
    viewName = text ? text : "";
  }
  // Counted like the page number, by bands and not by sheets of paper, since the two are compared
  // to recognise the last page.
  const int32_t count = pages->lastBandIndex + 1;
  DrawHdrsFtrs(ctx, &ctx->docGlobals->hdrsFtrs, &shown, info->pageNumber, count,
               p.previewPaperWidth, p.previewPaperHeight, info->pageNumber == count ? 1 : 0,
               info->across, viewName.c_str(), prefix.c_str(), info->sequence);
  // DrawPage gets a copy, so the stored page description is the same for the next drawing.
  SSPageDesc desc = *page;
  DrawPage(ctx, info->pageX, info->pageY, &desc, r->printHeaders, info->xOffset, info->yOffset);
  // Over the page, so that they hide nothing once they go.
  if (p.previewMarginsShown) SSPreviewShowMargins(ctx);
  // The scale and drawing target are restored before the status line and scroll bars are updated.
  const int rc = done(1);
  SSPreviewStatusMessage(ctx);
  SSPreviewHorScroll(ctx);
  SSPreviewVertScroll(ctx);
  return rc;
}

}  // namespace gridwork
