// Paging, views, true size, scrolling, painting, status line and scroll
// bars of the print preview (preview_navigation.h).
#include "printing/preview_navigation.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/display_setup.h"
#include "display/paint/draw_attrs.h"
#include "display/paint/draw_surface.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/painter_services.h"
#include "formula/compiler/ref_text.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "printing/hdrftr_expand.h"
#include "printing/pagination.h"
#include "printing/preview_window.h"
#include "printing/print_job.h"

namespace gridwork {
namespace {

// Moves the preview between pages and views, switches it to true size, scrolls it, and keeps its
// status line and scroll bars in step. Page and view changes repaint the whole page box through
// Show, while scrolling goes through Scrolled, which shifts the window's pixels and draws only the
// uncovered strip. Both end in PreviewPage, which updates the status line and bars after a
// successful drawing. The page's place is previewOriginX and previewOriginY, in mils, negative
// once the page's start has left the window. Outside true size the vertical bar selects a page
// instead of a position.
constexpr int32_t kSliderRange = 32767;
constexpr int kShadeGrey = 14;

bool Open(const SSContext* ctx) { return ctx->print.previewActive != 0; }

// Null when there are no views or the view index is past the request's last, which callers treat
// as no pages.
const SSPagination* Pages(const SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  if (!p.previewViews || !p.previewRequest || p.previewView >= p.previewRequest->viewCount)
    return nullptr;
  return p.previewViews[p.previewView].pagination;
}

void WhiteBox(SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  clearPreviewBlock(ctx, p.previewOriginX, p.previewOriginY, p.previewBoxWidth, p.previewBoxHeight,
                    1, 0);
}

// The white box must be laid down before the page is drawn, or the previous page would show
// through.
void Show(SSContext* ctx) {
  SSPreviewResetAppClip(ctx, false);
  WhiteBox(ctx);
  PreviewPage(ctx);
  SSPreviewPokeDialogs(ctx);
}

// The window's contents moved by (dx, dy) pixels, the uncovered strip
// painted white and drawn again under its own clip.
void Scrolled(SSContext* ctx, int32_t dx, int32_t dy, const SSRect& strip) {
  SSPrintState& p = ctx->print;
  const int32_t w = SSxmiltopix(ctx, p.previewWorkWidth), h = SSymiltopix(ctx, p.previewWorkHeight);
  GC gc = ctx->screen.dspGC;
  if (Dpy && gc && p.previewXWindow) {
    // A clip left by earlier drawing would cut the copy short, so it is lifted first and set to
    // the strip only afterwards.
    XSetFunction(Dpy, gc, GXcopy);
    XSetClipMask(Dpy, gc, None);
    // The source starts at the edge that stays visible. With dx = -30 in a window 600 wide, 570
    // pixels are copied from x = 30 to x = 0, and the strip at 570 is drawn anew.
    const int sx = dx > 0 ? 0 : -dx, sy = dy > 0 ? 0 : -dy;
    // A jump of the scroll bar can be longer than the window. Then nothing is kept, and the size
    // has to stop at 0 because a negative one would turn into a huge unsigned number.
    XCopyArea(Dpy, p.previewXWindow, p.previewXWindow, gc, sx, sy,
              static_cast<unsigned>(std::max(w - std::abs(dx), 0)),
              static_cast<unsigned>(std::max(h - std::abs(dy), 0)), sx + dx, sy + dy);
    XRectangle r{static_cast<short>(strip.x), static_cast<short>(strip.y),
                 static_cast<unsigned short>(strip.width),
                 static_cast<unsigned short>(strip.height)};
    XSetClipRectangles(Dpy, gc, 0, 0, &r, 1, Unsorted);
  }
  p.previewAppClip = strip;
  clearPreviewBlock(ctx, strip.x, strip.y, strip.width, strip.height, 0, 0);
  SSSetAppClip(p.previewWindow, &p.previewAppClip, 0);
  PreviewPage(ctx);
  // Otherwise later drawing with this graphics context would stay confined to the strip.
  if (Dpy && gc) XSetClipMask(Dpy, gc, None);
}

void Modify(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  if (p.previewWindow <= 0) return;
  if (WqWidget widget = WidgetOfWindow(static_cast<int16_t>(p.previewWindow)))
    TmModify(widget, &p.previewDesc, 0);
}

}  // namespace

int32_t SSPreviewPageCount(const SSContext* ctx) {
  const SSPagination* g = Pages(ctx);
  return g ? g->pageCount : 0;
}

void SSPreviewNextPage(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  // Pages are counted from 0, so with 3 pages the last move is from 1 to 2. A view without pages
  // has a count of 0 and never moves.
  if (!Open(ctx) || p.previewPage + 1 >= SSPreviewPageCount(ctx)) return;
  ++p.previewPage;
  p.previewRequest->firstPage = p.previewRequest->lastPage = p.previewPage;
  Show(ctx);
}

void SSPreviewPrevPage(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  if (!Open(ctx) || p.previewPage <= 0) return;
  --p.previewPage;
  p.previewRequest->firstPage = p.previewRequest->lastPage = p.previewPage;
  Show(ctx);
}

void SSPreviewNextView(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  if (!Open(ctx) || p.previewView + 1 >= p.previewRequest->viewCount) return;
  ++p.previewView;
  // The new view may have fewer pages, so the old index cannot be kept.
  p.previewPage = 0;
  Show(ctx);
}

void SSPreviewPrevView(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  if (!Open(ctx) || p.previewView <= 0) return;
  --p.previewView;
  p.previewPage = 0;
  Show(ctx);
}

void SSPreviewRepaintWindow(SSContext* ctx) {
  if (Open(ctx)) Show(ctx);
}

// Puts back the fitted box as width, height, scale and origin, in the order SSPreviewTrueZoomMode
// saved them. It is meaningful only after that function has switched true size on.
void SSPreviewLeaveTrueSize(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  p.previewTrueSize = 0;
  p.previewBoxWidth = p.previewSavedBox[0];
  p.previewBoxHeight = p.previewSavedBox[1];
  p.previewScale = p.previewSavedBox[2];
  p.previewOriginX = p.previewSavedBox[3];
  p.previewOriginY = p.previewSavedBox[4];
}

void SSPreviewTrueZoomMode(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  if (!Open(ctx)) return;
  if (!p.previewTrueSize) {
    // Set before the clearing below, because clearAreaWithGray chooses its clip and outline by
    // this flag.
    p.previewTrueSize = 1;
    p.previewSavedBox[0] = p.previewBoxWidth;
    p.previewSavedBox[1] = p.previewBoxHeight;
    p.previewSavedBox[2] = p.previewScale;
    p.previewSavedBox[3] = p.previewOriginX;
    p.previewSavedBox[4] = p.previewOriginY;
    SSPreviewResetAppClip(ctx, false);
    p.previewBoxWidth = p.previewPaperWidth;
    p.previewBoxHeight = p.previewPaperHeight;
    p.previewOriginX = p.previewOriginY = 0;
    p.previewScale = 100;
    WhiteBox(ctx);
    PreviewPage(ctx);
    return;
  }
  // The whole work area is greyed while true size is still on, so that the clip is the area
  // itself. Only then is the fitted box restored and painted white on the grey.
  clearPreviewBlock(ctx, 0, 0, p.previewWorkWidth, p.previewWorkHeight, 1, 1);
  SSPreviewLeaveTrueSize(ctx);
  SSPreviewResetAppClip(ctx, false);
  WhiteBox(ctx);
  PreviewPage(ctx);
}

// Codes 36 to 39 move by 30 pixels and 50 to 53 by 10; other codes are ignored. Right comes before
// left in the first group and after it in the second.
void SSPreviewScroll(SSContext* ctx, int code) {
  switch (code) {
    case 36:
      SSPreviewScrollUp(ctx, 30);
      break;
    case 37:
      SSPreviewScrollDown(ctx, 30);
      break;
    case 38:
      SSPreviewScrollRight(ctx, 30);
      break;
    case 39:
      SSPreviewScrollLeft(ctx, 30);
      break;
    case 50:
      SSPreviewScrollUp(ctx, 10);
      break;
    case 51:
      SSPreviewScrollDown(ctx, 10);
      break;
    case 52:
      SSPreviewScrollLeft(ctx, 10);
      break;
    case 53:
      SSPreviewScrollRight(ctx, 10);
      break;
    default:
      break;
  }
}

// Shows more of the page's left side by moving the contents right by n pixels, or by less if the
// edge is nearer. With the edge at -100 and n = 30 the full step is made; with the edge at -20, n
// becomes 20 and the origin exactly 0.
void SSPreviewScrollLeft(SSContext* ctx, int32_t n) {
  SSPrintState& p = ctx->print;
  const int32_t edge = SSxmiltopix(ctx, p.previewOriginX);
  if (n <= 0 || edge + n >= n) return;  // the page's left edge is in the window
  if (edge + n < 0) {
    p.previewOriginX += SSxpixtomil(ctx, n);
  } else {
    n = -edge;
    p.previewOriginX = 0;
  }
  Scrolled(ctx, n, 0, SSRect{0, 0, n, SSymiltopix(ctx, p.previewWorkHeight)});
}

// The limit is the page's right edge meeting the window's. With a window of 600 and the edge at
// 620, a step of 30 is cut to 20; an edge at 600 or less does not move.
void SSPreviewScrollRight(SSContext* ctx, int32_t n) {
  SSPrintState& p = ctx->print;
  const int32_t window = SSxmiltopix(ctx, p.previewWorkWidth);
  const int32_t edge = SSxmiltopix(ctx, p.previewOriginX) + SSxmiltopix(ctx, p.previewBoxWidth);
  if (n <= 0) return;
  if (edge - n >= window) {
    p.previewOriginX -= SSxpixtomil(ctx, n);
  } else if (edge > window) {
    n = edge - window;
    p.previewOriginX -= SSxpixtomil(ctx, n);
  } else {
    return;
  }
  // The contents go left, so the uncovered strip is the last n pixels of the window.
  Scrolled(ctx, -n, 0, SSRect{window - n, 0, n, SSymiltopix(ctx, p.previewWorkHeight)});
}

// The vertical counterpart of SSPreviewScrollLeft: it stops when the page's top reaches the
// window's top, and the uncovered strip is at the top.
void SSPreviewScrollUp(SSContext* ctx, int32_t n) {
  SSPrintState& p = ctx->print;
  const int32_t edge = SSymiltopix(ctx, p.previewOriginY);
  if (n <= 0 || edge + n >= n) return;
  if (edge + n < 0) {
    p.previewOriginY += SSypixtomil(ctx, n);
  } else {
    n = -edge;
    p.previewOriginY = 0;
  }
  Scrolled(ctx, 0, n, SSRect{0, 0, SSxmiltopix(ctx, p.previewWorkWidth), n});
}

// Stops when the page's bottom edge meets the window's, as SSPreviewScrollRight does for the right
// edge.
void SSPreviewScrollDown(SSContext* ctx, int32_t n) {
  SSPrintState& p = ctx->print;
  const int32_t window = SSymiltopix(ctx, p.previewWorkHeight);
  const int32_t edge = SSymiltopix(ctx, p.previewOriginY) + SSymiltopix(ctx, p.previewBoxHeight);
  if (n <= 0) return;
  if (edge - n >= window) {
    p.previewOriginY -= SSypixtomil(ctx, n);
  } else if (edge > window) {
    n = edge - window;
    p.previewOriginY -= SSypixtomil(ctx, n);
  } else {
    return;
  }
  Scrolled(ctx, 0, -n, SSRect{0, window - n, SSxmiltopix(ctx, p.previewWorkWidth), n});
}

void SSPreviewSliders(const SSContext* ctx, int32_t* hValue, int32_t* hSize, int32_t* vValue,
                      int32_t* vSize) {
  const SSPrintState& p = ctx->print;
  if (p.previewTrueSize) {
    // The thumb is as large as the share of the page that the window shows: 6000 of 8500 gives
    // 23129. The product is formed in 64 bits because lengths beyond 65,538 would overflow 32.
    const auto size = [](int32_t work, int32_t box) {
      return static_cast<int32_t>(
          std::max<int64_t>(int64_t{work} * kSliderRange / std::max(box, 1), 1));
    };
    // The value measures the hidden part against the window, not the page: an origin of -1500 with
    // a work width of 6000 gives 8191. SSPreviewGetPage multiplies by the same work size to get
    // back. 1 stands for the very start.
    const auto at = [](int32_t origin, int32_t work) {
      return origin == 0
                 ? 1
                 : static_cast<int32_t>(int64_t{-origin} * kSliderRange / std::max(work, 1));
    };
    *hSize = size(p.previewWorkWidth, p.previewBoxWidth);
    *hValue = at(p.previewOriginX, p.previewWorkWidth);
    *vSize = size(p.previewWorkHeight, p.previewBoxHeight);
    *vValue = at(p.previewOriginY, p.previewWorkHeight);
    return;
  }
  *hSize = kSliderRange - 1;
  *hValue = 1;
  // At least 1: a view without pages, or beyond 32,767 pages.
  const int32_t pages = SSPreviewPageCount(ctx);
  *vSize = std::max(kSliderRange / std::max(pages, 1), 1);
  *vValue = p.previewPage * *vSize;
}

// Both bars are computed but only the horizontal pair is stored; the vertical pair goes to locals,
// so the descriptor's vertical setting is sent unchanged.
void SSPreviewHorScroll(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  int32_t vValue = 0, vSize = 0;
  SSPreviewSliders(ctx, &p.previewDesc.hThumbValue, &p.previewDesc.hThumbSize, &vValue, &vSize);
  Modify(ctx);
}

void SSPreviewVertScroll(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  int32_t hValue = 0, hSize = 0;
  SSPreviewSliders(ctx, &hValue, &hSize, &p.previewDesc.vThumbValue, &p.previewDesc.vThumbSize);
  Modify(ctx);
}

// Acts on a bar the user has moved: in true size it scrolls to that position, otherwise the
// vertical bar picks the page.
void SSPreviewGetPage(SSContext* ctx, int horizontal) {
  SSPrintState& p = ctx->print;
  if (!Open(ctx) || p.previewWindow <= 0) return;
  int32_t h = 0, v = 0;
  TmInq(static_cast<int16_t>(p.previewWindow), nullptr, nullptr, nullptr, nullptr, &h, &v, nullptr,
        nullptr, nullptr);
  // Both positions are stored before anything is redrawn, because the bar updates send the whole
  // descriptor and would otherwise push an old position back to the window.
  p.previewDesc.hThumbValue = h;
  p.previewDesc.vThumbValue = v;
  if (p.previewTrueSize) {
    const int32_t position = horizontal ? h : v;
    const int32_t origin = horizontal ? p.previewOriginX : p.previewOriginY;
    const int32_t work = horizontal ? p.previewWorkWidth : p.previewWorkHeight;
    const auto pixels = [&](int32_t mils) {
      return horizontal ? SSxmiltopix(ctx, mils) : SSymiltopix(ctx, mils);
    };
    // The start value set by SSPreviewSliders. Scrolling by the whole origin lands exactly on 0,
    // free of the rounding in the formula below.
    if (position == 1) {
      horizontal ? SSPreviewScrollLeft(ctx, pixels(std::abs(origin)))
                 : SSPreviewScrollUp(ctx, pixels(std::abs(origin)));
      return;
    }
    // t is the distance still to go, in mils, positive towards the right or bottom. With origin
    // -1500, position 16384 and work size 6000, the target is 3000 in and t is 1500. The scroll
    // functions stop at the page's edges themselves.
    const int32_t t = origin + static_cast<int32_t>(int64_t{position} * work / kSliderRange);
    if (t >= 0)
      horizontal ? SSPreviewScrollRight(ctx, pixels(t)) : SSPreviewScrollDown(ctx, pixels(t));
    else
      horizontal ? SSPreviewScrollLeft(ctx, pixels(-t)) : SSPreviewScrollUp(ctx, pixels(-t));
    return;
  }
  if (horizontal || SSPreviewPageCount(ctx) <= 0) return;
  p.previewPage = SSPreviewPageAtSlider(ctx, v);
  WhiteBox(ctx);
  PreviewPage(ctx);
}

// The reverse of the value set by SSPreviewSliders: with 4 pages the size is 8191, so 16382 is
// page 2. The clamp takes up the remainder of the division: with 3 pages the size is 10922 and
// position 32767 would give 3.
int32_t SSPreviewPageAtSlider(const SSContext* ctx, int32_t position) {
  const int32_t pages = SSPreviewPageCount(ctx);
  if (pages <= 0) return 0;
  const int32_t size = std::max(kSliderRange / pages, 1);
  return std::clamp(position / size, 0, pages - 1);
}

// Pages of one band share a number, so the across letters tell them apart. Without page
// information the text is "0".
void getcurpagestr(SSContext*, char* out, size_t size, const void* pageInfo) {
  const auto* info = static_cast<const SSPreviewPageInfo*>(pageInfo);
  char letters[8] = {};
  if (info) ssAcrossLetters(info->across, letters);
  std::snprintf(out, size, "%d%s", info ? info->pageNumber : 0, letters);
}

// Needs a size of at least 1, since the text is emptied first. It stays empty when there is no
// request or no pagination.
void formPreviewStatusString(SSContext* ctx, char* out, size_t size) {
  const SSPrintState& p = ctx->print;
  out[0] = '\0';
  const SSPrintRequest* r = p.previewRequest;
  const SSPagination* pages = Pages(ctx);
  if (!r || !pages) return;
  const SSPrintViewName& view = r->views[p.previewView];
  std::string name = getplatestr(ctx, view.sheet, true);
  if (view.name && *view.name) name += view.name;
  char page[32] = {};
  if (p.previewPage < pages->pageCount)
    getcurpagestr(ctx, page, sizeof page, pages->pages[p.previewPage]->previewInfo);
  // The count is of the pages that print, across pages too, so that it
  // matches the printed file; the page's own name keeps its across letters.
  char count[16];
  std::snprintf(count, sizeof count, "%d", pages->pageCount);
  const char* format =
      XLT(p.previewTrueSize
              ? "View %d of %d          View: %s                     Page %s of %s           Zoom"
              : "View %d of %d          View: %s                     Page %s of %s ");
  // The view name gives way: the line keeps its page part.
  char probe[512];
  // The line is formatted once with an empty name to measure everything else; snprintf returns the
  // full length even when the probe is too small.
  const int rest =
      std::snprintf(probe, sizeof probe, format, p.previewView + 1, r->viewCount, "", page, count);
  // One byte is kept for the terminator: a size of 100 with 70 characters of other text leaves 29
  // for the name. If the rest alone does not fit, the name disappears and the line is cut.
  const size_t room =
      rest >= 0 && static_cast<size_t>(rest) < size ? size - 1 - static_cast<size_t>(rest) : 0;
  if (name.size() > room) name.resize(room);
  std::snprintf(out, size, format, p.previewView + 1, r->viewCount, name.c_str(), page, count);
}

void SSPreviewStatusMessage(SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  if (p.previewWindow <= 0) return;
  char text[100];
  formPreviewStatusString(ctx, text, sizeof text);
  if (WqWidget widget = WidgetOfWindow(static_cast<int16_t>(p.previewWindow)))
    XmUpdateStatusMessage(widget, text, 0);
}

void clearPreviewBlock(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                       int inMils, int grey) {
  // Empty blocks draw nothing. Otherwise the outline added outside true size could still leave a
  // line.
  if (width == 0 || height == 0) return;
  if (!inMils) {
    x = SSxpixtomil(ctx, x);
    y = SSypixtomil(ctx, y);
    width = SSxpixtomil(ctx, width);
    height = SSypixtomil(ctx, height);
  }
  clearAreaWithGray(ctx, x, y, width, height, grey, 0, nullptr);
}

void CreatePreviewWhitePage(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                            int inMils, int grey) {
  clearPreviewBlock(ctx, x, y, width, height, inMils, grey);
}

void clearAreaWithGray(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                       int grey, int hostFlag, const SSRect* clip) {
  SSPrintState& p = ctx->print;
  // Five points, the last repeating the first, so that the outline is closed.
  const TmPoint corners[5] = {
      {x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}};
  const TmPolyDesc polygon{5, 0, corners, 0};
  // The caller's clip comes first. In true size the block clips itself, and in the fitted view the
  // reset clip applies.
  SSRect area = clip ? *clip : p.previewTrueSize ? SSRect{x, y, width, height} : ResetClipRect;
  SSInitLineAttrs(ctx);
  SSDrawAttrs& a = p.drawAttrs;
  a.flags |= drawflag::kFill;
  a.fillType = ssFillTypeForTm(ctx, kShadeGrey);
  a.fillPattern = ssFillPatternForTm(ctx, kShadeGrey);
  // Grey and white use the same fill; what differs is whether the default colour bits are set, so
  // they must be cleared for white.
  if (grey)
    a.flags |= drawflag::kDefaultFg | drawflag::kDefaultBg;
  else
    a.flags &= ~(drawflag::kDefaultFg | drawflag::kDefaultBg);
  if (hostFlag) a.flags |= drawflag::kHost;
  // Only the fitted page gets a thin outline to set it off. In true size the block may be a
  // scrolled strip, where an outline would leave lines across the page.
  if (!p.previewTrueSize) {
    a.dashStyle = 0;
    a.lineWidth = 1;
    a.flags |= drawflag::kOutline;
  }
  a.styleWord = 3;
  SSPolyLine(p.drawHandle, 1, &a, &polygon, &area);
  // The attributes are shared with the page drawing that follows, so the grid's dash style is put
  // back and the fill, outline and colour bits are cleared.
  a.dashStyle = ssGridDashStyle(ctx);
  a.flags &= ~(drawflag::kFill | drawflag::kOutline | drawflag::kDefaultFg | drawflag::kDefaultBg |
               drawflag::kHost);
}

}  // namespace gridwork
