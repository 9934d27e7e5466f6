// The preview window's life (preview_window.h): starting with the fitted
// geometry of the page setup's paper, the host's window, reformatting after
// a change, a range's temporary views in place of the views, closing, and
// the view and page records.
#include "printing/preview_window.h"

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <string>

#include "display/paint/painter_services.h"
#include "formula/command_prompt.h"
#include "host/memory.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "printing/preview_navigation.h"
#include "printing/print_job.h"
#include "printing/print_range.h"
#include "runtime/error_codes.h"
#include "views/named_views.h"

namespace gridwork {
namespace {

constexpr int32_t kDialogDocumentPath = 10306;

// Allocates at least one zeroed record, so a request without views still gets an array and a null
// result means that the allocation failed.
SSPrintViewName* NewViews(SSContext* ctx, int32_t count) {
  return static_cast<SSPrintViewName*>(TaskCalloc(
      OwnerTask(ctx), static_cast<size_t>(count > 0 ? count : 1), sizeof(SSPrintViewName)));
}

// A null text is copied as an empty string. The result belongs to the context's owner task and is
// null when the allocation fails.
char* Copy(SSContext* ctx, const char* text) {
  const size_t n = std::strlen(text ? text : "");
  auto* out = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n + 1));
  if (out) std::memcpy(out, text ? text : "", n + 1);
  return out;
}

// The views array of the request and its names, with the temporary views
// of a range preview.
void ReleaseViews(SSContext* ctx, SSPrintRequest* r, bool range) {
  const TaskId task = OwnerTask(ctx);
  // Tolerates a null array and leaves the request with null and 0, so releasing twice does no
  // harm.
  for (int32_t v = 0; r->views && v < r->viewCount; ++v) {
    // The temporary view is looked up by its name, so it has to go before the name is freed.
    if (range && r->views[v].name) DelTempView(ctx, r->views[v].name, r->views[v].sheet);
    TaskFree(task, r->views[v].name);
  }
  TaskFree(task, r->views);
  r->views = nullptr;
  r->viewCount = 0;
}

void SetGeometry(SSContext* ctx, const SSPreviewGeometry& g) {
  SSPrintState& p = ctx->print;
  p.previewPaperWidth = g.paperWidth;
  p.previewPaperHeight = g.paperHeight;
  p.previewBoxWidth = g.boxWidth;
  p.previewBoxHeight = g.boxHeight;
  p.previewScale = g.scale;
  p.previewOriginX = g.originX;
  p.previewOriginY = g.originY;
}

// Takes margins and print flags from the document's page setup. It writes through previewRequest,
// which must exist, and overwrites the orientation, centring and header choices that came with the
// caller's request.
void CopySetup(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  const SSPageSetup& s = ctx->docGlobals->pageSetup;
  p.previewMargins[0] = s.leftMargin;
  p.previewMargins[1] = s.rightMargin;
  p.previewMargins[2] = s.topMargin;
  p.previewMargins[3] = s.bottomMargin;
  p.previewMarginLeft = s.leftMargin;
  p.previewMarginTop = s.topMargin;
  p.previewFitToPages = (s.printFlags & pageflag::kFitToPages) ? 1 : 0;
  SSPrintRequest* r = p.previewRequest;
  r->landscape = (s.printFlags & pageflag::kLandscape) ? 1 : 0;
  r->centreHorizontally = (s.printFlags & pageflag::kCentreHorizontally) ? 1 : 0;
  r->centreVertically = (s.printFlags & pageflag::kCentreVertically) ? 1 : 0;
  r->printHeaders = (s.printFlags & pageflag::kPrintHeaders) ? 1 : 0;
}

// Frees the paginations and page records of every view, keeping the views.
void ReleasePages(SSContext* ctx) {
  // The view count comes from the request, so this has to run before the request's views are
  // released or replaced.
  const SSPrintState& p = ctx->print;
  if (p.previewRequest) FreeAndNullPreviewStruct(ctx, p.previewRequest->viewCount, 0);
}

}  // namespace

// Computes the geometry without storing it, so a caller can compare it with the current one first.
// Paper of 8500 by 11000 in portrait gives quotients 6000/8500 = 0.7059 and 8000/11000 = 0.7273.
// The smaller one wins: the box is 6000 by 7764, the scale 70 and the origin (1250, 368).
SSPreviewGeometry SSPreviewGeometryOf(SSContext* ctx) {
  const SSPageSetup& s = ctx->docGlobals->pageSetup;
  const bool landscape = (s.printFlags & pageflag::kLandscape) != 0;
  SSPreviewGeometry g{};
  if (landscape) {
    // Only the default sizes are swapped for landscape; a width or height set in the page setup is
    // used as it stands.
    g.paperWidth = s.pageWidth ? s.pageWidth : SSPrintPageHeight;
    g.paperHeight = s.pageHeight ? s.pageHeight : SSPrintPageWidth;
  } else {
    g.paperWidth = s.pageWidth ? s.pageWidth : SSPrintPageWidth;
    g.paperHeight = s.pageHeight ? s.pageHeight : SSPrintPageHeight;
  }
  g.boxWidth = landscape ? 8000 : 6000;
  g.boxHeight = landscape ? 6000 : 8000;
  // Single-precision quotients, double products (exact), as the page box
  // has always been fitted.
  const float fx =
      static_cast<float>(g.boxWidth) / static_cast<float>(g.paperWidth > 0 ? g.paperWidth : 1);
  const float fy =
      static_cast<float>(g.boxHeight) / static_cast<float>(g.paperHeight > 0 ? g.paperHeight : 1);
  float s0 = 0;
  // The smaller quotient keeps the whole page inside the box. The side that set it stays at its
  // limit and the other shrinks, its fraction cut off.
  if (fx < fy) {
    g.boxHeight =
        static_cast<int32_t>(static_cast<double>(g.paperHeight) * static_cast<double>(fx));
    s0 = fx;
  } else {
    g.boxWidth = static_cast<int32_t>(static_cast<double>(g.paperWidth) * static_cast<double>(fy));
    s0 = fy;
  }
  // The scale is a whole percentage, rounded down.
  g.scale = static_cast<int32_t>(static_cast<double>(s0) * 100.0);
  g.originX = kPreviewWorkArea / 2 - g.boxWidth / 2;
  g.originY = kPreviewWorkArea / 2 - g.boxHeight / 2;
  return g;
}

void SSPreviewResetAppClip(SSContext* ctx, bool tell) {
  SSPrintState& p = ctx->print;
  p.previewAppClip = SSRect{0, 0, 16000, 16000};
  if (tell) SSSetAppClip(p.previewWindow, &p.previewAppClip, 0);
}

void SSPreviewPokeDialogs(SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  if (p.previewWindow <= 0) return;
  if (WqWidget widget = WidgetOfWindow(static_cast<int16_t>(p.previewWindow)))
    TmPokeDialogs(widget, kDialogDocumentPath, ssDocText(ctx, textbuf::kFullPath));
}

int SSPreviewStart(SSContext* ctx, const SSPrintRequest* request) {
  // A failed preparation has already cleaned up after itself. Once it succeeds, a window failure
  // needs the full SSPreviewExit to free the formatted pages and the request.
  if (const int rc = SSPreviewPrepare(ctx, request); rc != 0) return rc;
  SSPrintState& p = ctx->print;
  if (const int rc = ssCreatePreviewWin(ctx, p.previewWorkWidth, p.previewWorkHeight); rc != 0) {
    SSPreviewExit(ctx);
    return rc;
  }
  SSPreviewPokeDialogs(ctx);
  return 0;
}

int SSPreviewPrepare(SSContext* ctx, const SSPrintRequest* request) {
  SSPrintState& p = ctx->print;
  // Tested before anything is written, so a second start leaves the open preview as it is.
  if (p.previewActive) return 1;
  SetGeometry(ctx, SSPreviewGeometryOf(ctx));
  p.previewWorkWidth = p.previewWorkHeight = kPreviewWorkArea;
  p.previewPage = p.previewView = 0;
  p.previewActive = 1;
  p.previewTrueSize = 0;
  p.previewMarginsShown = 0;
  // A start that failed in formatting leaves this record allocated with its views released, and
  // the next start reuses it.
  if (!p.previewRequest) {
    p.previewRequest =
        static_cast<SSPrintRequest*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSPrintRequest)));
    if (!p.previewRequest) {
      p.previewActive = 0;
      return ErrnoErrOf(ENOMEM);
    }
  }
  // The request's views become the preview's own copies.
  SSPrintRequest* r = p.previewRequest;
  *r = *request;
  // The caller's texts and arrays are not the preview's to keep.
  r->finishTextA = r->finishTextB = r->printerKind = nullptr;
  r->finishArray = 0;
  // Until here r->views still points at the caller's array, copied with the struct. It is
  // replaced, not freed.
  r->views = NewViews(ctx, request->viewCount);
  // Counted up as each view is copied, so that if the array could not be allocated the count stays
  // 0 and matches the null pointer.
  r->viewCount = 0;
  for (int32_t v = 0; r->views && v < request->viewCount; ++v) {
    r->views[v] = SSPrintViewName{Copy(ctx, request->views[v].name), request->views[v].sheet};
    ++r->viewCount;
  }
  // Has to follow the copying of the request, which would otherwise overwrite the page setup's
  // flags.
  CopySetup(ctx);
  SSPreviewResetAppClip(ctx, true);
  if (const int rc = SSPreview(ctx, r); rc != 0) {
    p.previewActive = 0;
    FreeAndNullPreviewStruct(ctx, r->viewCount, 1);
    return rc;
  }
  return 0;
}

int ssCreatePreviewWin(SSContext* ctx, int32_t width, int32_t height) {
  SSPrintState& p = ctx->print;
  static char title[1026];
  std::memset(title, 0, sizeof title);
  const char* name = ssDocText(ctx, textbuf::kDocName);
  std::snprintf(title, sizeof title, "%s%s%s", XLT("Preview"), " - ", name ? name : "");
  TmWinDesc d{};
  d.flags = TM_DESC_BASE | TM_DESC_MIN_SIZE | TM_DESC_PREVIEW;
  d.width = d.minWidth = static_cast<int16_t>(width);
  d.height = d.minHeight = static_cast<int16_t>(height);
  d.hostField1 = 0xdccf;
  d.hThumbValue = 1;
  d.hThumbSize = 32766;
  d.vThumbValue = 0;
  d.vThumbSize = 32767;
  d.title = title;
  d.iconTitle = name;
  p.previewDesc = d;
  p.previewDesc.title = nullptr;
  // Set before the window is made. When TmCreate fails, SSPreviewStart clears it again through
  // SSPreviewExit.
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kHasPreview);
  int16_t window = 0;
  const int rc = TmCreate(&window, nullptr, &d);
  if (rc != 0) return rc;
  p.previewWindow = window;
  p.previewXWindow = XWinFromATMWin(window);
  // The text runtime and the window's polylines draw on the X window.
  p.previewDrawable = reinterpret_cast<void*>(p.previewXWindow);
  // Bound on the first call and shared by later preview windows.
  static const Cursor cross = ZXmBindCursor("cross hair");
  if (p.previewXWindow) WQDefineDefaultCursor(p.previewXWindow, cross);
  return 0;
}

void SSPreviewExit(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  // Either sign of life is enough to go on: after a failed window creation the preview is active
  // but has no window.
  if (!p.previewActive && p.previewWindow == 0) return;
  if (p.previewWindow > 0) TmTerm(static_cast<int16_t>(p.previewWindow));
  p.previewWindow = 0;
  p.previewXWindow = 0;
  p.previewDrawable = nullptr;
  p.previewActive = 0;
  p.previewTrueSize = 0;
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kHasPreview, false);
  if (p.previewRequest) {
    // Reads the request's view count and views, so it comes before the request itself is freed.
    FreeAndNullPreviewStruct(ctx, p.previewRequest->viewCount, 1);
    TaskFree(OwnerTask(ctx), p.previewRequest);
    p.previewRequest = nullptr;
  }
  // Reset last, because releasing the views above reads it to decide whether they are temporary
  // and must be deleted from the document.
  p.previewRange = 0;
}

int SSPreviewReformat(SSContext* ctx, int32_t page, int release) {
  SSPrintState& p = ctx->print;
  if (!p.previewActive || !p.previewRequest) return 0;
  if (release) ReleasePages(ctx);
  // The grey goes down before true size is left, since leaving restores the fitted origin and box
  // and the area now covered by the page would no longer be known.
  if (p.previewTrueSize) {
    clearPreviewBlock(ctx, p.previewOriginX, p.previewOriginY, p.previewBoxWidth,
                      p.previewBoxHeight, 1, 1);
    SSPreviewLeaveTrueSize(ctx);
  } else {
    clearPreviewBlock(ctx, 0, 0, p.previewWorkWidth, p.previewWorkHeight, 1, 1);
  }
  SSPreviewResetAppClip(ctx, false);
  const SSPreviewGeometry g = SSPreviewGeometryOf(ctx);
  if (g.paperWidth != p.previewPaperWidth || g.paperHeight != p.previewPaperHeight)
    SetGeometry(ctx, g);
  CopySetup(ctx);
  p.previewActive = 1;
  SSPreviewResetAppClip(ctx, true);
  // On failure the whole preview closes and the request is freed, so nothing after this may touch
  // it.
  if (const int rc = SSPreview(ctx, p.previewRequest); rc != 0) {
    SSPreviewExit(ctx);
    return rc;
  }
  clearPreviewBlock(ctx, p.previewOriginX, p.previewOriginY, p.previewBoxWidth, p.previewBoxHeight,
                    1, 0);
  // A range preview may have left fewer views than before; the first one is then shown.
  if (p.previewView >= p.previewRequest->viewCount) p.previewView = 0;
  const int32_t pages = SSPreviewPageCount(ctx);
  // With 3 pages, a request for page 7 shows index 2. With no pages this gives -1, which the next
  // line raises to 0.
  p.previewPage = page < pages ? page : pages - 1;
  if (p.previewPage < 0) p.previewPage = 0;
  PreviewPage(ctx);
  SSPreviewPokeDialogs(ctx);
  return 0;
}

// Only swaps the views; the new ones have no pages until SSPreview formats them, as
// SSPreviewReformat does.
int SSReformatPreviewRange(SSContext* ctx, const char* text) {
  SSPrintState& p = ctx->print;
  if (!p.previewActive || !p.previewRequest || !text || !*text) return 1;
  SSRange area{};
  // Just the low 16 bits of the result decide whether the range was read.
  if ((Read1(ctx, 1, text, &area) & 0xFFFF) != 0) {
    ssSetDeferredTexts(ctx, "", "");
    return kMsgBadRange;
  }
  // Goes first, while the request still holds the old view count that bounds the loop over the
  // page records.
  ReleasePages(ctx);
  // The view records follow the new count.
  TaskFree(OwnerTask(ctx), p.previewViews);
  // AllocMemForPreviewStruct keeps an existing array, so the null pointer is what makes it
  // allocate one for the new count.
  p.previewViews = nullptr;
  SSPrintRequest* r = p.previewRequest;
  // The views replaced are the earlier ones: a failed range above kept them.
  ReleaseViews(ctx, r, p.previewRange != 0);
  std::snprintf(r->rangeTitle, sizeof r->rangeTitle, "%s", text);
  const int sheets = area.lastSheet - area.firstSheet + 1;
  r->views = NewViews(ctx, sheets);
  // One view per sheet: sheets 2 to 4 give up to three. A sheet that PrintRange refuses is skipped
  // without a gap, so viewCount can end below the array's size.
  for (int sheet = area.firstSheet; r->views && sheet <= area.lastSheet; ++sheet) {
    char name[1100] = {};
    if (PrintRange(ctx, &area, text, 0, name, 1, sheet) < 0) continue;
    r->views[r->viewCount++] = SSPrintViewName{Copy(ctx, name), static_cast<int16_t>(sheet)};
  }
  // Set after the old views are released, which needed the earlier value. From now on, releasing
  // the views also deletes them from the document.
  p.previewRange = 1;
  return 0;
}

bool AllocMemForPreviewStruct(SSContext* ctx, int32_t viewCount) {
  SSPrintState& p = ctx->print;
  if (p.previewViews) return true;
  p.previewViews = static_cast<SSPreviewView*>(TaskCalloc(
      OwnerTask(ctx), static_cast<size_t>(viewCount > 0 ? viewCount : 1), sizeof(SSPreviewView)));
  return p.previewViews != nullptr;
}

// With releaseViews 0 the view array stays, its records zeroed and ready for formatting again;
// otherwise the array and the request's views go too.
void FreeAndNullPreviewStruct(SSContext* ctx, int32_t viewCount, int releaseViews) {
  SSPrintState& p = ctx->print;
  const TaskId task = OwnerTask(ctx);
  // This sets the request's count to 0. The loop below still runs over every view because
  // viewCount was passed by value.
  if (releaseViews && p.previewRequest) ReleaseViews(ctx, p.previewRequest, p.previewRange != 0);
  if (!p.previewViews) return;
  for (int32_t v = 0; v < viewCount; ++v) {
    SSPreviewView& view = p.previewViews[v];
    if (SSPagination* pg = view.pagination) {
      for (int32_t i = 0; pg->pages && i < pg->pageCount; ++i) {
        if (!pg->pages[i]) continue;
        TaskFree(task, pg->pages[i]->previewInfo);
        TaskFree(task, pg->pages[i]);
      }
      TaskFree(task, pg->pages);
      TaskFree(task, pg);
    }
    // Two allocations: the cell array and the pointer to it, freed from the inside out.
    if (view.pageBreakCell) {
      TaskFree(task, *view.pageBreakCell);
      TaskFree(task, view.pageBreakCell);
    }
    view = SSPreviewView{};
  }
  if (releaseViews) {
    TaskFree(task, p.previewViews);
    p.previewViews = nullptr;
  }
}

// Pages that already have a record keep it, so repeating the call is harmless. On failure the
// records made so far stay attached to their pages and are freed with them.
bool AllocFormatPages(SSContext* ctx, SSPagination* pagination) {
  for (int32_t i = 0; i < pagination->pageCount; ++i) {
    SSPageDesc* page = pagination->pages[i];
    if (!page || page->previewInfo) continue;
    page->previewInfo = TaskCalloc(OwnerTask(ctx), 1, sizeof(SSPreviewPageInfo));
    if (!page->previewInfo) return false;
  }
  return true;
}

void storeFmtInfoInStruct(SSContext*, SSPageDesc* page, int32_t xOffset, int32_t yOffset,
                          int32_t pageNumber, int32_t across, int32_t pageX, int32_t pageY,
                          int32_t sequence) {
  // Without a record from AllocFormatPages the values are dropped. The parameters follow a
  // different order from the struct, where sequence stands before pageX and pageY.
  auto* info = static_cast<SSPreviewPageInfo*>(page->previewInfo);
  if (!info) return;
  *info = SSPreviewPageInfo{xOffset, yOffset, pageNumber, across, sequence, pageX, pageY};
}

}  // namespace gridwork
