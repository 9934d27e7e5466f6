// Objects on printed pages (objects/object_printing.h): after a page's
// cells, each printable object whose corner lies on the page is fitted into
// the page's document window from there, shifted for the printed titles,
// mapped to the device, cleared and drawn through its embedded document,
// then framed; one that starts before the printed area is cut to each page
// it reaches. A chart
// that scales with the printed view is laid out at its printed size for
// the time it is drawn. A sheet drawn as a chart object's inset draws that
// object alone.
#include <algorithm>
#include <cstring>

#include "display/paint/draw_surface.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/print.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_printing.h"
#include "objects/object_rects.h"
#include "objects/sheet_object.h"
#include "printing/page_drawing.h"
#include "runtime/text_layout.h"
#include "state/context_flags.h"
#include "state/print_state.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

int32_t scaled(int32_t length, int32_t percent) {
  return static_cast<int32_t>(static_cast<int64_t>(length) * percent / 100);
}

}  // namespace

int ssScaleObjForPrintOnly(SSContext* ctx, SSObject* o, int32_t width, int32_t height,
                           int32_t* outWidth, int32_t* outHeight) {
  int laidOut = 0;
  // The chart task's answer is not recorded into the print stream.
  const int recording = TmAmSE;
  TmAmSE = 0;
  if (o->type == objtype::kChart) {
    SetCurSSTask(ctx);
    MoxData args[5] = {WqMakeIntData(o->childTaskId),
                       WqMakeStrData(static_cast<int32_t>(std::strlen(o->name)), o->name),
                       WqMakeIntData(o->openState), WqMakeIntData(width), WqMakeIntData(height)};
    MoxData result = 0;
    const int32_t code =
        MoxCallByName("ss_update_chart$", &result, 5, args[0], args[1], args[2], args[3], args[4]);
    if (code != 0) {
      ssShowMacroError(ctx, code, result);
    } else if (result != 0 && WqIsArray(result) && WqArraySize(result) >= 4) {
      *outWidth = WqIntFromArray(result, 2) - WqIntFromArray(result, 0) + 1;
      *outHeight = WqIntFromArray(result, 3) - WqIntFromArray(result, 1) + 1;
      laidOut = 1;
    }
    for (MoxData a : args) WqFreeData(a);
    if (result != 0) WqFreeData(result);
  }
  TmAmSE = recording;
  return laidOut;
}

void SSPrtObjBoundary(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  SSPrintState& p = ctx->print;
  const int32_t x1 = SSPrtMapX(ctx, x), y1 = SSPrtMapY(ctx, y);
  const int32_t x2 = x1 + scaled(width - 1, p.scaleX), y2 = y1 + scaled(height - 1, p.scaleY);
  const TmPoint points[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  const TmPolyDesc line{5, 0, points, 0};
  SSDrawAttrs& a = p.drawAttrs;
  a.drawMode = 4;
  a.dashStyle = 0;
  a.lineWidth = std::max(p.gridLineWidth, scaled(3, p.scaleX));
  a.lineKind = 1;
  a.styleWord = 3;
  a.flags |= (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8);
  SSPolyLine(p.drawHandle, 1, &a, &line, (p.drawFlags & prtdraw::kClipSet) ? &p.clipRect : nullptr);
}

void PrintAllGraphicObjs(SSContext* ctx, int sheet, const SSPageDesc*, int32_t docLeft,
                         int32_t docTop, int32_t devLeft, int32_t devTop) {
  SSPrintState& p = ctx->print;
  // A sheet drawn as a chart object's inset draws that one object.
  const bool chartSource = (p.drawFlags & prtdraw::kChartInset) != 0;
  SSObject* source = p.insetSourceObject;
  SSObject** list = chartSource ? &source : ssGetObjList(ctx, sheet);
  const int n = chartSource ? (source != nullptr ? 1 : 0) : ssGetNumObjs(ctx, sheet);
  if (list == nullptr || n == 0) return;
  const int32_t width = p.pageRight - p.pageLeft - p.titleColumnsWidth + 1;
  const int32_t height = p.pageBottom - p.pageTop - p.titleRowsHeight + 1;
  const int32_t L = docLeft, R = L + width - 1, T = docTop, B = T + height - 1;
  const bool windowless = TestFlag(ctx, ctxflag::kWindowless);
  for (int i = 0; i < n; ++i) {
    SSObject* o = list[i];
    if (!ssObjIsPrintAble(ctx, o, o->type)) continue;
    const bool chart = o->type == objtype::kChart;
    // Laid out at the printed size and back afterwards to the size it had;
    // a layout that failed changed nothing and is not laid back.
    int32_t w0 = o->printRect.width, h0 = o->printRect.height;
    const bool laidOut =
        ssIsObjScalable(ctx, o, p.printView) &&
        ssScaleObjForPrintOnly(ctx, o, o->printRect.width, o->printRect.height, &w0, &h0);
    int32_t vw = o->printRect.width, vh = o->printRect.height;
    const bool titled = !chartSource && p.printView != nullptr;
    const bool inTitleRows = titled && IsTitleRow(ctx, o->anchor.firstRow, p.printView);
    const bool inTitleCols = titled && IsTitleCol(ctx, o->anchor.firstColumn, p.printView);
    int32_t x1 = o->printRect.x, y1 = o->printRect.y;
    int32_t extraX = 0, extraY = 0;
    if (inTitleRows) extraY = p.titleRowsHeight, y1 = T + o->printRect.y;
    if (inTitleCols) extraX = p.titleColumnsWidth, x1 = L + o->printRect.x;
    const int32_t x2 = x1 + o->printRect.width - 1, y2 = y1 + o->printRect.height - 1;
    if (x2 < L || x1 > R || y2 < T || y1 > B) {
      if (laidOut) ssScaleObjForPrintOnly(ctx, o, w0, h0, &w0, &h0);
      continue;
    }
    const int32_t cutLeft = x1 > L ? 0 : L - x1;
    const int32_t cutTop = y1 > T ? 0 : T - y1;
    // An object is printed whole on the page where its corner lies, fitted
    // into the room the page leaves it (charts laid out at that size, others
    // shrunk in proportion), never cut at the page's edge; the pages after
    // it do not show it again. Only an object that starts
    // before the printed area shows its part on each page it reaches.
    const bool whole = cutLeft == 0 && cutTop == 0;
    if (!whole && x1 >= 0 && y1 >= 0) {
      if (laidOut) ssScaleObjForPrintOnly(ctx, o, w0, h0, &w0, &h0);
      continue;
    }
    if (!whole && !windowless && !chart) {
      vw = std::min(R, x2) - std::max(x1, L) + 1;
      vh = std::min(B, y2) - std::max(y1, T) + 1;
    }
    int32_t dx, dw, dy, dh;
    if (x1 > L)
      dx = x1 - L + devLeft, dw = std::min(R + extraX, x2) - x1 + 1;
    else
      dx = devLeft, dw = std::min(R + extraX, x2) - L + 1;
    if (y1 > T)
      dy = y1 - T + devTop, dh = std::min(B + extraY, y2) - y1 + 1;
    else
      dy = devTop, dh = std::min(B + extraY, y2) - T + 1;
    if (whole && !chart && (dw < o->printRect.width || dh < o->printRect.height)) {
      // A picture or document keeps its proportions as it shrinks into the
      // room; a chart is laid out anew at the size it is given.
      const double f = std::min(static_cast<double>(dw) / o->printRect.width,
                                static_cast<double>(dh) / o->printRect.height);
      dw = std::max<int32_t>(1, static_cast<int32_t>(o->printRect.width * f));
      dh = std::max<int32_t>(1, static_cast<int32_t>(o->printRect.height * f));
    }
    int32_t sw, sh, px, py;
    if (chart || whole) {
      sw = dw + cutLeft, sh = dh + cutTop, px = dx - cutLeft, py = dy - cutTop;
    } else {
      sw = o->printRect.width, sh = o->printRect.height;
      px = x1 - L + devLeft, py = y1 - T + devTop;
    }
    if (!inTitleCols) px += p.titleColumnsWidth, dx += p.titleColumnsWidth;
    if (!inTitleRows) py += p.titleRowsHeight, dy += p.titleRowsHeight;
    const bool trueSizePreview = !p.printing && p.previewTrueSize;
    SSRect clip;
    if (trueSizePreview) {
      clip = SSInsDispRect;
    } else {
      clip = SSRect{SSPrtMapX(ctx, dx - 1), SSPrtMapY(ctx, dy - 1), scaled(dw + 1, p.scaleX),
                    scaled(dh + 1, p.scaleY)};
      if (p.drawFlags & prtdraw::kInsetClip) getIntersectClip(ctx, &clip, &clip, &p.insetClipRect);
    }
    SSPrtSetClip(ctx, &clip);
    SSPrtClearBlock(ctx, px, py, sw, sh, &clip);
    const double sx = p.scaleX * o->xScale / 100.0, sy = p.scaleY * o->yScale / 100.0;
    const SSRect device{SSPrtMapX(ctx, px), SSPrtMapY(ctx, py), scaled(sw, p.scaleX),
                        scaled(sh, p.scaleY)};
    const int print = p.printing || (p.previewActive && p.previewDrawing) ? 1 : 0;
    if (trueSizePreview) {
      SSRect meet{};
      if (o->childTaskId != -1 &&
          callIntersectCoord(SSPrtMapX(ctx, dx), SSPrtMapY(ctx, dy), scaled(dh, p.scaleY),
                             scaled(dw, p.scaleX), &SSInsDispRect, &meet))
        ssDoDrawInsetObj(ctx, p.drawHandle, o, cutLeft, cutTop, vw, vh, &device, sx, sy, &clip, 0,
                         print);
    } else {
      const int recording = TmAmSE;
      if (o->childTaskId != -1) {
        ssDoDrawInsetObj(ctx, p.drawHandle, o, cutLeft, cutTop, vw, vh, &device, sx, sy, &clip, 0,
                         print);
        if (TmAmSE && !(o->flags & objflag::kNoBorder)) SSPrtObjBoundary(ctx, dx, dy, dw, dh);
      }
      TmAmSE = recording;
    }
    if (laidOut) ssScaleObjForPrintOnly(ctx, o, w0, h0, &w0, &h0);
  }
}

}  // namespace gridwork
